/*
 * Runs the blur, sharpen, greyscale and inverse commands on a real editor and checks the pixels
 * along with what surrounds them: history, commit, repaint, focus and selection. The helpers fill
 * the picture with one colour and lay a selection rectangle in canvas units, which the filters
 * turn back into pixel cells. Both filling and clicking add history entries, so the tests count
 * entries only after their setup.
 */
#include "shell/ToolFixture.h"
#include "imaging/Filters.h"
#include "imaging/History.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"

using namespace tl;
using tl::test::ToolFixture;

namespace {

struct FilterCommands : ToolFixture {
    Filters& filters = editor.filters;
    static constexpr Colour Dark = rgb(255, 0, 1);  // grays to 85

    // Records the fill as well as drawing it, so that the filter's own entry lands on top of a
    // known state.
    void fill(Colour c) {
        for (int y = 0; y < picture.IconHeight; ++y)
            for (int x = 0; x < picture.IconWidth; ++x) picture.picReal.setPixel(x, y, c);
        editor.history.PushUndo();
    }
    // The selection rectangle as a drag over columns c1..c2 and rows r1..r2
    // leaves it: its outline one canvas unit outside the cells.
    void select(int c1, int r1, int c2, int r2) {
        // With 10-unit cells, select(3, 4, 6, 8) gives left 29, top 39, width 42 and height 52.
        // The inner picMove shape then covers exactly the cells: 30, 40, 40 and 50.
        CanvasShape& frame = editor.selection.shRect;
        frame.visible = true;
        frame.left = c1 * canvas.CellWidth - 1;
        frame.top = r1 * canvas.CellHeight - 1;
        frame.width = (c2 - c1 + 1) * canvas.CellWidth + 2;
        frame.height = (r2 - r1 + 1) * canvas.CellHeight + 2;
        editor.selection.picMove = CanvasShape{true, frame.left + 1, frame.top + 1, frame.width - 2, frame.height - 2};
    }
};

struct FilterCase {
    const char* name;
    void (Filters::*click)();
    bool hidesBrushFrame;
};
const FilterCase AllFilters[] = {{"blur", &Filters::blur, true},
                                 {"sharpen", &Filters::sharpen, false},
                                 {"gray", &Filters::greyscale, true},
                                 {"inverse", &Filters::invertColours, true}};

}  // namespace

TEST_F(FilterCommands, EachFilterRunsTheCommonFrame) {
    for (const FilterCase& f : AllFilters) {
        SCOPED_TRACE(f.name);
        fill(Dark);
        click(Left, 0, 0);  // one red pixel; every filter changes the dark ones
        // Painting has set the flag, so it is cleared here to show that the filter sets it itself.
        picture.DocumentModified = false;
        editor.toolState.frameBWVisible = true;
        select(0, 0, 1, 1);
        const size_t entries = editor.history.UndoStack.size();
        const int focus = view.mainWindowFocus;

        (filters.*f.click)();
        EXPECT_TRUE(picture.DocumentModified);
        EXPECT_EQ(editor.toolState.frameBWVisible, !f.hidesBrushFrame);
        ASSERT_EQ(editor.history.UndoStack.size(), entries + 1);
        // The new entry holds the result of the filter, not the picture before it.
        EXPECT_EQ(editor.history.UndoStack.back().pixels, picture.picReal.working());
        EXPECT_EQ(*picture.picReal.committed(), picture.picReal.working());
        // Repainted, the overlay hidden so the result shows, the rectangle kept.
        EXPECT_EQ(canvas.canvasColourAt(cx(1), cy(1)), picture.picReal.pixel(1, 1));
        EXPECT_NE(picture.picReal.pixel(1, 1), Dark);
        EXPECT_FALSE(editor.selection.picMove.visible);
        EXPECT_TRUE(editor.selection.shRect.visible);
        EXPECT_EQ(view.mainWindowFocus, focus + 1);
        // The tool stays.
        EXPECT_EQ(editor.toolState.tool, ToolId::Pencil);
        // Hides the selection again, so the next filter starts from the same state.
        editor.runEditCommand(Editor::EditCommand::CancelSelect);
    }
}

TEST_F(FilterCommands, AShownSelectionLimitsTheFilterToItsCellsAndCancellingItWidensItAgain) {
    fill(Dark);
    select(3, 4, 6, 8);
    EXPECT_EQ(filters.filterRegion().x, 3);
    filters.greyscale();
    const Colour gray = rgb(85, 85, 85);
    EXPECT_TRUE(blockIs(3, 4, 6, 8, gray));
    // The count equals the 4 by 5 block, which proves that no cell outside the selection turned
    // gray.
    EXPECT_EQ(countOf(gray), 4 * 5);

    editor.runEditCommand(Editor::EditCommand::CancelSelect);
    EXPECT_FALSE(editor.selection.shRect.visible);
    filters.invertColours();
    // The block was gray 85 and becomes 255 - 85 = 170, while the dark surroundings (255, 0, 1)
    // become (0, 255, 254): the whole picture was inverted.
    EXPECT_TRUE(blockIs(3, 4, 6, 8, rgb(170, 170, 170)));
    EXPECT_EQ(picture.picReal.pixel(0, 0), rgb(0, 255, 254));
    EXPECT_EQ(picture.picReal.pixel(31, 31), rgb(0, 255, 254));
}

TEST_F(FilterCommands, ASelectionOnANonSquareDocumentUsesEachAxisCellSize) {
    // 16 x 48: cells 20 x 7 canvas units.
    editor.doc.setSize(16, 48);
    picture.sizeChangePending = true;
    picture.changed(DocumentChange::Picture);
    fill(Dark);
    // The frame's top is 40 * 7 - 1 = 279 and its height 5 * 7 + 2 = 37. Dividing these by the
    // column size of 20 would pick rows near 14 instead of 40.
    select(2, 40, 4, 44);
    filters.greyscale();
    EXPECT_TRUE(blockIs(2, 40, 4, 44, rgb(85, 85, 85)));
    EXPECT_EQ(countOf(rgb(85, 85, 85)), 3 * 5);
}

TEST_F(FilterCommands, InverseRecordsThenYieldsAndCommitsAgain) {
    // 255 - 58 = 197, so the inverse of this gray is exactly the transparent colour.
    fill(rgb(58, 58, 58));
    const int yields = platform.yields;
    filters.invertColours();
    EXPECT_EQ(platform.yields, yields + 1);
    EXPECT_EQ(countOf(transparent()), 32 * 32);  // every pixel inverted onto the transparent colour
    EXPECT_EQ(editor.history.UndoStack.back().pixels.at(5, 5), transparent());
    // A second inverse spares them all now.
    filters.invertColours();
    EXPECT_EQ(countOf(transparent()), 32 * 32);
}

TEST_F(FilterCommands, TwoRunsRecordTwoEntriesAndOneUndoGoesBackToTheFirst) {
    fill(rgb(0, 0, 0));
    picture.picReal.setPixel(1, 0, rgb(255, 255, 255));
    picture.picReal.setPixel(0, 1, rgb(255, 255, 255));
    editor.history.PushUndo();
    const size_t entries = editor.history.UndoStack.size();
    filters.blur();
    const Image once = picture.picReal.working();
    EXPECT_EQ(once.at(0, 0), rgb(63, 63, 63));
    filters.blur();
    EXPECT_EQ(editor.history.UndoStack.size(), entries + 2);
    // Makes sure the second blur changed something, or the undo check below would pass without
    // undoing anything.
    EXPECT_NE(picture.picReal.working(), once);
    // The top entry is the current state, so one step restores the entry beneath it, the first
    // blur's result.
    editor.history.UndoStep();
    EXPECT_EQ(picture.picReal.working(), once);
}
