#include <algorithm>
#include <memory>
#include <string>

#include "shell/ToolFixture.h"
#include "imaging/History.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;
using tl::test::ToolFixture;

namespace {
struct History_ : ToolFixture {
    History& history = editor.history;
    // The colour of pixel (1, 1) in each UndoStack entry, oldest first.
    std::vector<Colour> undoColours() const {
        std::vector<Colour> out;
        for (const Snapshot& s : editor.history.UndoStack.all()) out.push_back(s.pixels.at(1, 1));
        return out;
    }
};
}  // namespace

TEST_F(History_, StrokeUndoRedoWalkTheStatesAndTheAvailability) {
    EXPECT_FALSE(history.cmdUndoVisible);
    EXPECT_FALSE(history.cmdRedoVisible);
    click(Left, 1, 1);
    EXPECT_TRUE(history.cmdUndoVisible);
    EXPECT_EQ(view.skinButtons.back(), (std::pair<std::string, bool>{"Redo", false}));

    view.skinButtons.clear();
    history.UndoStep();
    EXPECT_EQ(picture.picReal.pixel(1, 1), transparent());
    EXPECT_EQ(canvas.canvasColourAt(cx(1), cy(1)), transparent());
    EXPECT_FALSE(history.cmdUndoVisible);
    EXPECT_TRUE(history.cmdRedoVisible);
    // Undo refreshes Undo first, then Redo; Redo the other way round.
    EXPECT_EQ(view.skinButtons, (std::vector<std::pair<std::string, bool>>{{"Undo", false}, {"Redo", true}}));

    view.skinButtons.clear();
    history.RedoStep();
    EXPECT_EQ(picture.picReal.pixel(1, 1), Red);
    EXPECT_EQ(canvas.canvasColourAt(cx(1), cy(1)), Red);
    EXPECT_EQ(view.skinButtons, (std::vector<std::pair<std::string, bool>>{{"Redo", false}, {"Undo", true}}));
}

TEST_F(History_, ANewChangeKeepsTheRedoStackAndRedoBringsTheUndoneStateBackOnTop) {
    click(Left, 1, 1);   // stroke A
    history.UndoStep();
    click(Right, 1, 1);  // stroke B
    EXPECT_EQ(history.RedoStack.size(), 1u);
    history.RedoStep();
    EXPECT_EQ(picture.picReal.pixel(1, 1), Red);
    EXPECT_EQ(undoColours(), (std::vector<Colour>{transparent(), Yellow, Red}));
    EXPECT_TRUE(history.RedoStack.empty());
}

TEST_F(History_, UnavailableStepsChangeNothing) {
    picture.DocumentModified = true;
    history.UndoStep();
    history.RedoStep();
    EXPECT_EQ(history.UndoStack.size(), 1u);
    EXPECT_TRUE(history.RedoStack.empty());
    // Only the first entry's refresh set Undo and Redo (start-up also disables Cut, Copy, Paste, Delete).
    const auto undoRedoCalls = std::count_if(view.skinButtons.begin(), view.skinButtons.end(),
                                             [](const auto& call) { return call.first == "Undo" || call.first == "Redo"; });
    EXPECT_EQ(undoRedoCalls, 2);
    click(Left, 1, 1);
    history.UndoStep();
    history.UndoStep();  // one entry left: nothing happens
    EXPECT_EQ(history.UndoStack.size(), 1u);
    EXPECT_EQ(history.RedoStack.size(), 1u);
    // Undo and Redo leave the modified flag and the tool alone.
    EXPECT_TRUE(picture.DocumentModified);
    EXPECT_EQ(editor.toolState.tool, ToolId::Pencil);
}

TEST_F(History_, RestoringAnEntryOfAnotherSizeRestoresSizeCellsAndPixels) {
    click(Left, 1, 1);
    const std::string sizeText = readouts.lblD;
    // A size change recorded as the size dialog does it.
    editor.doc.setSize(16, 48);
    picture.sizeChangePending = true;
    picture.changed(DocumentChange::Picture);
    picture.picReal.setPixel(15, 47, Blue);
    history.PushUndo();

    history.UndoStep();
    EXPECT_EQ(picture.IconWidth, 32);
    EXPECT_EQ(picture.IconHeight, 32);
    EXPECT_EQ(canvas.CellWidth, 10);
    EXPECT_EQ(canvas.CellHeight, 10);
    EXPECT_EQ(picture.picReal.width(), 32);
    EXPECT_EQ(picture.picReal.pixel(1, 1), Red);
    EXPECT_EQ(canvas.picContainer.width(), 321);
    EXPECT_EQ(readouts.lblD, sizeText);

    history.RedoStep();
    EXPECT_EQ(picture.IconWidth, 16);
    EXPECT_EQ(picture.IconHeight, 48);
    EXPECT_EQ(canvas.CellWidth, 20);
    EXPECT_EQ(canvas.CellHeight, 7);
    EXPECT_EQ(picture.picReal.pixel(15, 47), Blue);
    EXPECT_EQ(readouts.picRealRect.width, 16 * 15);
    EXPECT_EQ(canvas.canvasColourAt(15 * 20 + 5, 47 * 7 + 3), Blue);
}

TEST_F(History_, UndoAndRedoWalkALongHistoryAcrossSizeChanges) {
    // Every recorded state: its size and its pixels.
    std::vector<std::pair<std::pair<int, int>, Image>> recorded{{{32, 32}, picture.picReal.working()}};
    const auto record = [&] { recorded.push_back({{picture.IconWidth, picture.IconHeight}, picture.picReal.working()}); };
    const auto resizeTo = [&](int w, int h) {  // as the size dialog does it
        editor.doc.setSize(w, h);
        picture.sizeChangePending = true;
        picture.changed(DocumentChange::Picture);
        history.PushUndo();
        record();
    };
    for (int i = 0; i < 4; ++i) {
        click(i % 2 ? Right : Left, i, i);
        record();
    }
    resizeTo(16, 48);
    click(Left, 15, 47);
    record();
    resizeTo(64, 64);
    for (int i = 0; i < 6; ++i) {
        click(Left, 60 - i, i * 9);
        record();
    }
    resizeTo(24, 24);
    ASSERT_EQ(history.UndoStack.size(), recorded.size());

    const auto shows = [&](size_t i) {
        const auto& [size, pixels] = recorded[i];
        EXPECT_EQ(picture.IconWidth, size.first) << i;
        EXPECT_EQ(picture.IconHeight, size.second) << i;
        EXPECT_EQ(canvas.CellWidth, CanvasRaster::cellSizeFor(size.first)) << i;
        EXPECT_EQ(picture.picReal.working(), pixels) << i;
        EXPECT_EQ(canvas.picContainer.width(), size.first * canvas.CellWidth + 1) << i;
        // The canvas shows the restored pixels.
        const int c = size.first - 1, r = size.second / 2;
        EXPECT_EQ(canvas.canvasColourAt(cx(c), cy(r)), pixels.at(c, r)) << i;
    };
    for (size_t i = recorded.size() - 1; i-- > 0;) {
        history.UndoStep();
        shows(i);
    }
    EXPECT_FALSE(history.undoAvailable());
    for (size_t i = 1; i < recorded.size(); ++i) {
        history.RedoStep();
        shows(i);
    }
    EXPECT_FALSE(history.redoAvailable());
}

TEST_F(History_, PushRecordsTheCommittedDocumentAndClearEmptiesBothStacks) {
    picture.picReal.setPixel(1, 1, Blue);  // drawn, not yet committed
    history.PushUndo();
    EXPECT_EQ(history.UndoStack.back().pixels.at(1, 1), Blue);
    EXPECT_EQ(picture.picReal.committed()->at(1, 1), Blue);
    history.UndoStep();
    history.ClearHistory();
    EXPECT_TRUE(history.UndoStack.empty());
    EXPECT_TRUE(history.RedoStack.empty());
    // The availability stays as it was until the caller records the new document.
    EXPECT_TRUE(history.cmdRedoVisible);
}

namespace {
// A change of the image list, as the history sees it: it writes what it did.
struct LoggedStep : DocumentStep {
    std::vector<std::string>& log;
    std::string name;
    LoggedStep(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~LoggedStep() override { log.push_back("gone " + name); }
    void undo() override { log.push_back("undo " + name); }
    void redo() override { log.push_back("redo " + name); }
};
}  // namespace

TEST_F(History_, StepsOfTheImageListTakeTheirTurnWithTheGridsStates) {
    std::vector<std::string> log;
    click(Left, 1, 1);  // A
    history.recordStep(std::make_unique<LoggedStep>(log, "S"));
    EXPECT_TRUE(history.cmdUndoVisible);
    click(Right, 1, 1);  // B

    // Undo takes back the newest: B, then S, then A.
    history.UndoStep();
    EXPECT_EQ(picture.picReal.pixel(1, 1), Red);
    EXPECT_TRUE(log.empty());
    history.UndoStep();
    EXPECT_EQ(log, (std::vector<std::string>{"undo S"}));
    EXPECT_EQ(picture.picReal.pixel(1, 1), Red);
    history.UndoStep();
    EXPECT_EQ(picture.picReal.pixel(1, 1), transparent());
    EXPECT_FALSE(history.undoAvailable());

    // Redo makes again what was undone last first: A, then S, then B.
    history.RedoStep();
    EXPECT_EQ(picture.picReal.pixel(1, 1), Red);
    EXPECT_EQ(log.size(), 1u);
    history.RedoStep();
    EXPECT_EQ(log.back(), "redo S");
    history.RedoStep();
    EXPECT_EQ(picture.picReal.pixel(1, 1), Yellow);
    EXPECT_FALSE(history.redoAvailable());

    // A new step drops the undone ones: they were taken on another list.
    history.UndoStep();  // B
    history.UndoStep();  // S
    history.recordStep(std::make_unique<LoggedStep>(log, "T"));
    EXPECT_EQ(log.back(), "gone S");
    history.RedoStep();  // B comes back; S does not
    EXPECT_EQ(picture.picReal.pixel(1, 1), Yellow);
    EXPECT_FALSE(history.redoAvailable());

    // Clearing the history (New, Open, Extract) lets the steps go with it.
    history.ClearHistory();
    EXPECT_EQ(log.back(), "gone T");
    EXPECT_FALSE(history.undoAvailable());
    EXPECT_FALSE(history.redoAvailable());
}
