/*
 * Drives the region tool with mouse presses, moves and releases and checks what becomes of the
 * selected cells. A drag is tracked in canvas units and settles at the release into a range of
 * cells, which the edit commands delete, cut or copy and to which the colour inversion is
 * confined. A paste goes the other way: the clipboard picture floats over the canvas, follows the
 * pointer cell by cell and enters the document at the release. Unless a test sets another size,
 * the expected numbers rest on a 32 x 32 icon drawn with cells of 10 units.
 */
#include <gtest/gtest.h>

#include "editor/HotKeys.h"
#include "shell/ToolFixture.h"
#include "editor/CommandSurface.h"
#include "imaging/Filters.h"
#include "imaging/History.h"
#include "imaging/RegionSelection.h"
#include "imaging/SelectionFrame.h"
#include "shell/SkinButtons.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"

using namespace tl;
using namespace tl::test;

namespace {

// The references bind to members of the editor that the base class has already constructed, so a
// test reads the current state through them at any moment.
struct RegionFixture : ToolFixture {
    ToolView regionView;
    RegionSelection& region = editor.region;
    const CanvasShape& frame = editor.selection.shRect;

    // GoogleTest calls this before each test body, so a test begins with the region tool started
    // and nothing selected. A test that needs a second drag from a clean state calls startRegion
    // again itself.
    void SetUp() override {
        ToolFixture::SetUp();
        attach(regionView);
        region.startRegion();
    }
    bool shownMessage(int number) const {
        for (const auto& m : platform.shown)
            if (m.text == editor.messages.message(number)) return true;
        return false;
    }
    // Puts one pixel straight into the document without going through a tool. Tests that compare
    // undo entries read the stack size after painting, so their difference covers the command
    // alone.
    void paint(int c, int r, Colour k) {
        picture.picReal.setPixel(c, r, k);
        picture.CommitDocument();
        picture.changed(DocumentChange::Picture);
    }
    // First and last column, then first and last row. Both ends belong to the selection, so 3 and
    // 6 mean four columns.
    std::vector<int> cells() const { return {region.xDelLo, region.xdelHi, region.yDelLo, region.ydelHi}; }
    // Canvas units in the order of the drag, not sorted: the Lo values belong to the cell of the
    // press and the Hi values to the pointer, so a drag up and to the left has Lo above Hi.
    std::vector<int> edges() const { return {region.XLo, region.XHi, region.YLo, region.YHi}; }
};

// The first case presses in cell (3, 4) and releases in (6, 8): the edges run from 3 * 10 = 30 to
// (6 + 1) * 10 = 70 across and from 40 to 90 down. The second case swaps the ends, and the edges
// swap with them so that the cell of the press stays inside. Only the release puts the cells in
// ascending order.
TEST_F(RegionFixture, DragsInEitherDirectionSelectTheSameCells) {
    struct Case {
        int c1, r1, c2, r2;
        std::vector<int> edges;
    };
    for (const Case& k : {Case{3, 4, 6, 8, {30, 70, 40, 90}}, Case{6, 8, 3, 4, {70, 30, 90, 40}}}) {
        region.startRegion();
        down(Left, cx(k.c1), cy(k.r1));
        move(Left, cx(k.c2), cy(k.r2));
        EXPECT_EQ(edges(), k.edges);
        up(Left, cx(k.c2), cy(k.r2));
        EXPECT_EQ(cells(), (std::vector<int>{3, 6, 4, 8}));
        // The outline surrounds the cells, one unit outside them.
        EXPECT_TRUE(frame.visible);
        // Cells 3 to 6 span 30 to 70, so the outline starts at 29 and is 40 + 2 = 42 wide. Rows 4
        // to 8 span 40 to 90, which gives 39 and 50 + 2 = 52.
        EXPECT_EQ(frame.left, 29);
        EXPECT_EQ(frame.top, 39);
        EXPECT_EQ(frame.width, 42);
        EXPECT_EQ(frame.height, 52);
        EXPECT_TRUE(editor.selection.picMove.visible);
        EXPECT_TRUE(editor.skinButtons.skinButtonEnabled("Copy"));
    }
    EXPECT_TRUE(platform.shown.empty());
}

// While the button is down the far edge is held at the last unit of the canvas, 319 of 320. The
// release moves it to the cell boundary at 320, from which the last cell follows as 320 / 10 - 1 =
// 31.
TEST_F(RegionFixture, DragsPastTheFarEdgesClampThenSnapToTheLastCells) {
    down(Left, cx(29), cy(2));
    move(Left, 400, cy(3));
    EXPECT_EQ(region.XHi, 319);
    up(Left, 400, cy(3));
    EXPECT_EQ(region.XHi, 320);
    EXPECT_EQ(cells(), (std::vector<int>{29, 31, 2, 3}));

    // 16 x 48: cells 20 x 7 units, canvas 320 x 336.
    editor.doc.setSize(16, 48);
    // The flag is raised before the change is announced, and the tool starts again afterwards, so
    // the next drag is measured in the new cells.
    picture.sizeChangePending = true;
    picture.changed(DocumentChange::Picture);
    region.startRegion();
    down(Left, cx(2), cy(40));
    move(Left, cx(2), cy(44));
    // Row 44 ends at 45 * 7 = 315, short of the canvas edge, so nothing is clamped and the release
    // gives 315 / 7 - 1 = 44.
    EXPECT_EQ(region.YHi, 315);
    up(Left, cx(2), cy(44));
    EXPECT_EQ(region.ydelHi, 44);

    region.startRegion();
    down(Left, cx(2), cy(40));
    move(Left, cx(2), 900);
    EXPECT_EQ(region.YHi, 335);
    up(Left, cx(2), 900);
    // The same snap with rows of 7 units: 335 becomes 336, and 336 / 7 - 1 = 47 is the last row.
    EXPECT_EQ(region.YHi, 336);
    EXPECT_EQ(region.ydelHi, 47);
}

// A press and release in one cell does not select that cell. The tool stays chosen but holds no
// selection, which is why the Delete below finds nothing to record.
TEST_F(RegionFixture, AClickShowsMessage23AndStartsTheToolAfresh) {
    down(Left, cx(5), cy(5));
    up(Left, cx(5), cy(5));
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, editor.messages.message(23));
    EXPECT_EQ(platform.shown[0].title, "Tesselink");
    EXPECT_EQ(editor.toolState.tool, ToolId::Region);
    EXPECT_FALSE(frame.visible);
    EXPECT_FALSE(editor.skinButtons.skinButtonEnabled("Copy"));
    // Nothing was selected, so Delete changes nothing.
    const size_t entries = editor.history.UndoStack.size();
    editor.runEditCommand(Editor::EditCommand::Delete);
    EXPECT_EQ(editor.history.UndoStack.size(), entries);
    EXPECT_FALSE(picture.DocumentModified);
}

// Opposite corners are painted so that a range one cell short at either end would leave a colour
// behind. The 1024 cleared pixels make a single undo entry, and the tool then waits for a new
// selection.
TEST_F(RegionFixture, SelectAllThenDeleteClearsEveryPixelInOneEntry) {
    paint(0, 0, Red);
    paint(31, 31, Blue);
    const size_t entries = editor.history.UndoStack.size();
    region.selectAll();
    EXPECT_EQ(cells(), (std::vector<int>{0, 31, 0, 31}));
    editor.runEditCommand(Editor::EditCommand::Delete);
    EXPECT_EQ(countOf(transparent()), 32 * 32);
    EXPECT_EQ(editor.history.UndoStack.size(), entries + 1);
    EXPECT_TRUE(picture.DocumentModified);
    EXPECT_EQ(editor.toolState.tool, ToolId::Region);
    EXPECT_FALSE(frame.visible);
}

TEST_F(RegionFixture, CutPutsTheCellsOnTheClipboardAndClearsThem) {
    paint(4, 5, Red);
    paint(6, 6, Blue);
    paint(7, 5, Yellow);  // just outside
    drag(Left, 4, 5, 6, 6);
    editor.runEditCommand(Editor::EditCommand::Cut);
    ASSERT_TRUE(platform.clipboard);
    // Columns 4 to 6 and rows 5 to 6 make a 3 x 2 picture. Its pixel (2, 1) is the document's (6,
    // 6), counted from the selection's corner (4, 5).
    EXPECT_EQ(platform.clipboard->width, 3);
    EXPECT_EQ(platform.clipboard->height, 2);
    EXPECT_EQ(platform.clipboard->at(0, 0), Red);
    EXPECT_EQ(platform.clipboard->at(2, 1), Blue);
    EXPECT_TRUE(blockIs(4, 5, 6, 6, transparent()));
    EXPECT_EQ(picture.picReal.pixel(7, 5), Yellow);
    EXPECT_TRUE(picture.DocumentModified);
    EXPECT_TRUE(editor.skinButtons.skinButtonEnabled("Paste"));
}

// The filter runs between the drag and the Copy, so the clipboard shows whether the pixels are
// read at the command or were kept from the drag. Copy also ends the selection, hence the second
// drag.
TEST_F(RegionFixture, CopyTakesThePixelsAsTheyAreAtTheCommand) {
    drag(Left, 0, 0, 1, 1);
    editor.filters.invertColours();  // works on the selection
    editor.runEditCommand(Editor::EditCommand::Copy);
    ASSERT_TRUE(platform.clipboard);
    EXPECT_EQ(platform.clipboard->width, 2);
    // The transparent colour is left alone by the inverse filter.
    EXPECT_EQ(platform.clipboard->at(0, 0), transparent());
    paint(0, 0, Red);
    drag(Left, 0, 0, 1, 1);
    editor.filters.invertColours();
    editor.runEditCommand(Editor::EditCommand::Copy);
    EXPECT_EQ(platform.clipboard->at(0, 0), rgb(0, 255, 255));
    EXPECT_FALSE(frame.visible);
}

// The piece has colour on one diagonal only and is dropped on a yellow block, so the other
// diagonal tells whether transparent pixels overwrite the document.
TEST_F(RegionFixture, APastedPieceLeavesTheDocumentWhereItIsTransparent) {
    paint(0, 0, Red);
    paint(1, 1, Blue);
    drag(Left, 0, 0, 1, 1);  // red, transparent / transparent, blue
    editor.runEditCommand(Editor::EditCommand::Copy);
    for (int c = 10; c < 12; ++c)
        for (int r = 10; r < 12; ++r) paint(c, r, Yellow);
    const size_t entries = editor.history.UndoStack.size();

    editor.runEditCommand(Editor::EditCommand::Paste);
    EXPECT_TRUE(editor.toolState.okToMove);
    EXPECT_TRUE(frame.visible);
    EXPECT_EQ(frame.width, 24);
    // Grab the piece, drag it ten cells right and down, release.
    down(Left, cx(0), cy(0));
    move(Left, cx(10), cy(10));
    EXPECT_EQ(canvas.picContainer.pixel(cx(10), cy(10)), Red);
    EXPECT_EQ(canvas.picContainer.pixel(cx(0), cy(0)), Red);  // the document's own pixel
    up(Left, cx(10), cy(10));

    EXPECT_EQ(picture.picReal.pixel(10, 10), Red);
    EXPECT_EQ(picture.picReal.pixel(11, 11), Blue);
    EXPECT_EQ(picture.picReal.pixel(11, 10), Yellow);
    EXPECT_EQ(picture.picReal.pixel(10, 11), Yellow);
    // Pasting, dragging and dropping together add one entry, since the document itself changes
    // only at the drop.
    EXPECT_EQ(editor.history.UndoStack.size(), entries + 1);
    EXPECT_TRUE(picture.DocumentModified);
    EXPECT_FALSE(editor.toolState.okToMove);
    EXPECT_EQ(editor.toolState.tool, ToolId::Region);
    EXPECT_TRUE(region.picCB.empty());
}

// The press and the first move both fall in cell (1, 1). Going to x = 23 enters cell (2, 1), one
// column to the right, so the piece shifts by one cell, not by the 11 units the pointer travelled.
TEST_F(RegionFixture, APieceMovesOnlyWhenThePointerEntersAnotherCell) {
    platform.clipboard = Image(10, 10, Red);
    editor.runEditCommand(Editor::EditCommand::Paste);
    down(Left, 12, 12);
    move(Left, 18, 18);  // still cell (1, 1)
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(canvas.picContainer.pixel(105, 55), transparent());
    move(Left, 23, 12);  // cell (2, 1)
    EXPECT_EQ(frame.left, 11);
    EXPECT_FALSE(frame.visible);
    // Unit 105 lies in column 10, which the 10-cell piece reaches only after the shift. Column 0
    // is uncovered by it and shows the document again.
    EXPECT_EQ(canvas.picContainer.pixel(105, 55), Red);
    EXPECT_EQ(canvas.picContainer.pixel(5, 5), transparent());  // cleared back
    up(Left, 23, 12);
    EXPECT_TRUE(blockIs(1, 0, 10, 9, Red));
    EXPECT_EQ(picture.picReal.pixel(0, 0), transparent());
}

TEST_F(RegionFixture, ASmallPasteFloatsAtTheCornerAndOneClickStampsItThere) {
    platform.clipboard = Image(10, 10, Blue);
    editor.runEditCommand(Editor::EditCommand::Paste);
    EXPECT_EQ(picture.picReal.pixel(0, 0), transparent());  // not yet in the document
    click(Left, 20, 20);
    EXPECT_TRUE(blockIs(0, 0, 9, 9, Blue));
    EXPECT_EQ(countOf(Blue), 100);
}

// The click afterwards proves that no piece is left waiting to be stamped.
TEST_F(RegionFixture, PasteWithAnEmptyClipboardDoesNothing) {
    const size_t entries = editor.history.UndoStack.size();
    editor.runEditCommand(Editor::EditCommand::Paste);
    EXPECT_FALSE(editor.toolState.okToMove);
    EXPECT_FALSE(picture.DocumentModified);
    click(Left, 3, 3);
    EXPECT_EQ(editor.history.UndoStack.size(), entries);
}

TEST_F(RegionFixture, AClipboardPictureLargerThanTheIconNeedsTheImport) {
    // The view shows no import window, which ends it as cancelled.
    platform.clipboard = Image(100, 100, Blue);
    const Image before = picture.picReal.working();
    editor.runEditCommand(Editor::EditCommand::Paste);
    EXPECT_FALSE(editor.toolState.okToMove);
    EXPECT_FALSE(picture.DocumentModified);
    EXPECT_EQ(picture.picReal.working(), before);
    EXPECT_EQ(canvas.picContainer.pixel(5, 5), transparent());
}

// A left press on the selection explains what to do in a message, while a right press opens the
// menu and adds no message.
TEST_F(RegionFixture, TheOverlayTakesPressesForItsMenu) {
    drag(Left, 2, 2, 5, 5);
    ASSERT_TRUE(region.overlayContains(cx(3), cy(3)));
    EXPECT_FALSE(region.overlayContains(cx(8), cy(3)));
    region.pressOnSelection(Left);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, editor.messages.message(Msg::DragThePiece));
    region.pressOnSelection(Right);
    EXPECT_EQ(regionView.popups, 1);
    EXPECT_EQ(platform.shown.size(), 1u);
}

TEST_F(RegionFixture, TheEditCommandsFollowTheSelectionAndTheClipboard) {
    const char* const edit[] = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "ClearClipboard", "CancelSelect"};
    // Asks for the availability anew at each call, in the order of the names above, so index 2
    // below is Cut.
    auto states = [&] {
        std::vector<bool> now;
        for (const char* name : edit) now.push_back(editor.commands.available(*commandNamed(name)));
        return now;
    };
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, false, false, false, false, false}));
    EXPECT_FALSE(editor.skinButtons.skinButtonEnabled("Cut"));
    drag(Left, 2, 2, 5, 5);
    platform.clipboard = Image(2, 2, Red);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, true, true, true, true, true}));
    // The test filled the clipboard directly, not through a command, so the buttons are brought up
    // to date by hand.
    editor.commands.updateButtonStates();
    EXPECT_TRUE(editor.skinButtons.skinButtonEnabled("Paste"));
    EXPECT_TRUE(editor.skinButtons.skinButtonEnabled("Cut"));
    // The menu's Cancel Select hides the rectangle: the filters go back to the whole icon.
    EXPECT_TRUE(editor.commands.run("CancelSelect"));
    EXPECT_FALSE(states()[2]);
    EXPECT_FALSE(editor.skinButtons.skinButtonEnabled("Cut"));
    EXPECT_EQ(editor.filters.filterRegion().width, 32);
    EXPECT_TRUE(editor.commands.run("ClearClipboard"));
    EXPECT_FALSE(platform.clipboard);
    EXPECT_FALSE(editor.skinButtons.skinButtonEnabled("Paste"));
    // Unavailable commands do not run.
    EXPECT_FALSE(editor.commands.run("Paste"));
    EXPECT_FALSE(editor.commands.run("Undo"));
}

TEST_F(RegionFixture, TheToolbarAndTheKeyStartTheRegionTool) {
    tools.select(ToolId::Pencil);
    EXPECT_EQ(editor.commands.skinButtonClicked("Region"), RouteResult::Ran);
    EXPECT_EQ(editor.toolState.tool, ToolId::Region);
    EXPECT_TRUE(region.timerEnabled);
    // One step of the outline's animation flips its dotted state. The timer behind it runs only
    // while the region tool is chosen.
    const bool dotted = region.outlineDotted;
    region.crawlOutline();
    EXPECT_NE(region.outlineDotted, dotted);
    tools.select(ToolId::Pencil);
    EXPECT_FALSE(region.timerEnabled);
    HotKeys(editor, 'i', 0);
    EXPECT_EQ(editor.toolState.tool, ToolId::Region);
}

}  // namespace
