/*
 * Checks what the document announces to its listeners, when, and in what state they find it. The
 * first tests drive a ChangeAnnouncer alone: holds gather changes, and a subscription lasts as
 * long as its object. The next ones change a Document and look at picContainer from inside the
 * listener, since the canvas raster has to be up to date before anyone hears of a change. The last
 * ones run editor actions through the tool fixture and compare the announced flags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/CommandSurface.h"
#include "imaging/ColourPanel.h"
#include "imaging/History.h"
#include "resources/MessageTable.h"
#include "shell/Document.h"
#include "shell/ToolFixture.h"

using namespace tl;

namespace {

constexpr Colour Red = rgb(255, 0, 0);

TEST(ChangeAnnouncer, AHoldGathersItsChangesIntoOneAnnouncementWhenTheOutermostHoldEnds) {
    ChangeAnnouncer announcer;
    std::vector<DocumentChanges> heard;
    const auto subscription = announcer.subscribe([&](DocumentChanges c) { heard.push_back(c); });
    {
        const ChangeAnnouncer::Hold outer(announcer);
        // Announced under the outer hold, so it is only noted down; the flag joins Title and
        // PointerMoved in the one announcement below.
        announcer.announce(DocumentChange::Cells);
        {
            const ChangeAnnouncer::Hold inner(announcer);
            announcer.announce(DocumentChange::Title);
        }
        // The inner hold has ended by now, but the outer one still stands, so nothing may have
        // gone out.
        EXPECT_TRUE(heard.empty());
        announcer.announce(DocumentChange::PointerMoved);
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], DocumentChange::Cells | DocumentChange::Title | DocumentChange::PointerMoved);
    // A hold with nothing in it announces nothing.
    { const ChangeAnnouncer::Hold quiet(announcer); }
    EXPECT_EQ(heard.size(), 1u);
}

TEST(ChangeAnnouncer, ListenersHearInTheirOrderUntilTheirSubscriptionEnds) {
    std::vector<int> heard;
    auto announcer = std::make_unique<ChangeAnnouncer>();
    // Declared before the first listener, which captures it by reference and ends it from inside
    // an announcement.
    ChangeAnnouncer::Subscription second;
    auto first = announcer->subscribe([&](DocumentChanges) {
        heard.push_back(1);
        second = {};  // ends the second listener within the round: it hears nothing more
    });
    second = announcer->subscribe([&](DocumentChanges) { heard.push_back(2); });
    announcer->announce(DocumentChange::Picture);
    EXPECT_EQ(heard, std::vector<int>{1});
    {
        const auto third = announcer->subscribe([&](DocumentChanges) { heard.push_back(3); });
        announcer->announce(DocumentChange::Picture);
    }
    announcer->announce(DocumentChange::Picture);
    // The first round gives 1, the second 1 and 3, and the last only 1, because the third
    // subscription ended with its block.
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 3, 1}));
    // A subscription outliving its announcer ends quietly.
    announcer.reset();
    // The announcer is already gone here, so ending the subscription must not reach back into it.
    first = {};
}

TEST(DocumentAnnouncements, APictureChangeRedrawsTheCanvasRasterBeforeListenersHearIt) {
    MessageTable messages;
    Document doc(messages);
    doc.changed(DocumentChange::Picture);
    // Starts as a value other than Red, so the check below passes only if the listener ran and
    // found the cell already drawn.
    Colour seen = -1;
    const auto subscription = doc.subscribe([&](DocumentChanges) { seen = doc.picContainer.pixel(15, 15); });
    doc.picReal.setPixel(1, 1, Red);
    // Writing to picReal does not touch the canvas by itself. Cells are 10 units wide at the
    // starting size of 32, so canvas point (15, 15) lies in the middle of cell (1, 1).
    EXPECT_NE(doc.picContainer.pixel(15, 15), Red);
    doc.changed(DocumentChange::Picture);
    EXPECT_EQ(seen, Red);
    // A change that is not the picture's leaves the canvas raster alone.
    doc.picReal.setPixel(2, 2, Red);
    doc.changed(DocumentChange::Title);
    EXPECT_NE(doc.picContainer.pixel(25, 25), Red);
}

TEST(DocumentAnnouncements, WrittenPixelsUpdateOnlyTheirCellsAndAnnounceCells) {
    MessageTable messages;
    Document doc(messages);
    doc.changed(DocumentChange::Picture);
    std::vector<DocumentChanges> heard;
    const auto subscription = doc.subscribe([&](DocumentChanges c) { heard.push_back(c); });
    doc.picReal.setPixel(3, 4, Red);
    doc.picReal.setPixel(5, 5, Red);  // written, but not said to be
    // The area covers columns 2 and 3 of row 4. Pixel (3, 4) lies in it and shows at canvas (35,
    // 45); pixel (5, 5) does not, so (55, 55) keeps its old colour.
    doc.pixelsWritten(Rect{2, 4, 2, 1});
    EXPECT_EQ(heard, std::vector<DocumentChanges>{DocumentChange::Cells});
    EXPECT_EQ(doc.picContainer.pixel(35, 45), Red);
    EXPECT_NE(doc.picContainer.pixel(55, 55), Red);
    EXPECT_EQ(doc.picContainer.pixel(30, 45), Document::GridColour);  // the grid stays
    // Cells of an area reaching past the picture are skipped.
    doc.pixelsWritten(Rect{30, 30, 5, 5});
    // The area is announced although it runs from 30 to 34 and the picture ends at 31.
    EXPECT_EQ(heard.size(), 2u);
}

TEST(DocumentAnnouncements, AStretchAnnouncesSizeWithTheCanvasRasterLaidOutAtTheNewSize) {
    MessageTable messages;
    Document doc(messages);
    // Stays 0 until a Size change is heard.
    int heardWidth = 0;
    const auto subscription = doc.subscribe([&](DocumentChanges c) {
        if (c.has(DocumentChange::Size)) heardWidth = doc.picContainer.width();
    });
    doc.setSize(16, 16);
    EXPECT_EQ(heardWidth, 0);  // the size alone is not yet the picture's
    doc.stretchPictureToSize();
    // 16 cells of 20 units plus one unit for the closing grid line make 321.
    EXPECT_EQ(heardWidth, 16 * 20 + 1);
    EXPECT_EQ(doc.picReal.width(), 16);
}

// What an editor's actions announce: each action's announcements, in order.
struct ActionAnnouncements : test::ToolFixture {
    Document& doc = editor.doc;
    std::vector<DocumentChanges> heard;
    // Declared after heard and so destroyed before it: the listener is gone before the list it
    // writes to.
    ChangeAnnouncer::Subscription subscription;

    void SetUp() override {
        // The base fixture has to be set up first; what that announces is not recorded.
        ToolFixture::SetUp();
        subscription = doc.subscribe([this](DocumentChanges c) { heard.push_back(c); });
    }
    // Everything the announcements of `action` said.
    DocumentChanges all(const std::function<void()>& action) {
        // Drops what earlier actions announced, so the result holds the flags of this action
        // alone. The order and number of announcements are lost in the union.
        heard.clear();
        action();
        DocumentChanges out;
        for (const DocumentChanges c : heard) out |= c;
        return out;
    }
};

TEST_F(ActionAnnouncements, EachActionAnnouncesWhatItChanged) {
    struct Case {
        const char* action;
        std::function<void()> run;
        DocumentChanges expected;  // all of these, at least
    };
    // The cases share one editor and run in this order. The release ends the stroke that the press
    // began, and the undo follows actions that changed the picture, so a case moved or left out
    // can change the later ones.
    const Case cases[] = {
        {"pencil press", [&] { down(Left, cx(1), cy(1)); }, DocumentChange::Cells},
        {"pencil release", [&] { up(Left, cx(1), cy(1)); }, DocumentChange::Picture},
        {"fill", [&] { tools.select(ToolId::Flood); down(Left, cx(9), cy(9)); }, DocumentChange::Picture},
        {"picker", [&] { tools.select(ToolId::Picker); down(Right, cx(1), cy(1)); }, DocumentChange::Colours},
        {"palette colour", [&] { editor.colours.pickFromPalette(3, Left); }, DocumentChange::Colours},
        {"palette read-out", [&] { editor.colours.pointerOverPalette(3); }, DocumentChange::Readouts},
        {"flip command", [&] { editor.commands.run("FlipHorizontally"); },
         DocumentChange::Picture | DocumentChange::Modified | DocumentChange::Commands | DocumentChange::Tools},
        {"undo", [&] { editor.history.UndoStep(); }, DocumentChange::Picture},
        {"cancel select", [&] { editor.runEditCommand(Editor::EditCommand::CancelSelect); }, DocumentChange::Selection},
        {"new document", [&] { doc.DocumentModified = false; editor.commands.run("New"); },
         DocumentChange::Cells | DocumentChange::Title | DocumentChange::Modified},
        {"pointer off the controls", [&] { editor.pointerOffControls(); }, DocumentChange::Readouts},
    };
    for (const Case& c : cases) {
        const DocumentChanges said = all(c.run);
        // Adding flags that are already there changes nothing, so this holds exactly when all
        // expected flags were announced. Further flags are allowed.
        EXPECT_EQ(said | c.expected, said) << c.action;
        EXPECT_FALSE(said.has(DocumentChange::PointerMoved)) << c.action;
    }
}

TEST_F(ActionAnnouncements, AStrokeMoveIsOneAnnouncementWhoseCellsAreAlreadyOnTheCanvasRaster) {
    down(Left, cx(1), cy(1));
    Colour onCanvas = -1;
    // Assigning here ends the fixture's own listener. With both alive each announcement would be
    // recorded twice, and the count of one below would fail.
    subscription = doc.subscribe([&](DocumentChanges c) {
        heard.push_back(c);
        // Two units inside cell (6, 7), clear of the grid line on its border.
        onCanvas = doc.picContainer.pixel(6 * doc.CellWidth + 2, 7 * doc.CellHeight + 2);
    });
    // Forgets the press, so that only the move is counted.
    heard.clear();
    move(Left, cx(6), cy(7));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], DocumentChange::Cells | DocumentChange::PointerMoved);
    EXPECT_EQ(onCanvas, doc.picReal.pixel(6, 7));
    // A move without a stroke says only that the pointer moved.
    up(Left, cx(6), cy(7));
    heard.clear();
    // A button value of 0 means that no button is held, so no stroke goes on.
    move(0, cx(8), cy(8));
    EXPECT_EQ(heard, std::vector<DocumentChanges>{DocumentChange::PointerMoved});
}

}  // namespace
