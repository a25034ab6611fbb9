/*
 * Drives the line, rectangle and ellipse tools with pointer events and checks the preview shape,
 * the pixels drawn and the undo history. A press fixes the start point, a move reshapes the
 * preview in canvas units, and the release draws document pixels, hides the preview and records
 * one entry. Start-up has already recorded one entry, so a stack of 2 means one finished drawing.
 * On the 32 x 32 document a cell is 10 x 10 canvas units, which is the scale behind the expected
 * numbers; an ellipse that fails on release hides its preview but records nothing.
 */
#include <array>

#include "shell/ToolFixture.h"
#include "imaging/History.h"
#include "shell/ShapeTools.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"

using namespace tl;
using tl::test::ToolFixture;

namespace {
struct Shapes_ : ToolFixture {
    ShapeTools& shapes = editor.shapes;
};
}  // namespace

TEST_F(Shapes_, LineIncludesBothEndsAndSizeTwoDrawsItNineTimes) {
    tools.select(ToolId::Line);
    drag(Left, 2, 3, 6, 3);
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"2,3", "3,3", "4,3", "5,3", "6,3"}));
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
    EXPECT_FALSE(editor.toolState.lineOKDraw);
    EXPECT_FALSE(shapes.Line2.visible);

    // Size "2" means radius 1, so the line is repeated at offsets -1, 0 and 1 in both directions:
    // nine lines, whose shifted ends form the square blocks.
    brush("2");
    drag(Right, 10, 10, 14, 14);
    // A 3-pixel-thick diagonal with square ends: the 3 x 3 blocks at both ends and
    // every pixel within one step of the diagonal.
    EXPECT_TRUE(blockIs(9, 9, 11, 11, Yellow));
    EXPECT_TRUE(blockIs(13, 13, 15, 15, Yellow));
    // Counted by diagonals within columns and rows 9 to 15: 7 pixels where c equals r, 6 on each
    // diagonal one off and 5 on each two off, 29 in all.
    EXPECT_EQ(countOf(Yellow), 7 + 2 * 6 + 2 * 5);
    for (int r = 9; r <= 15; ++r)
        for (int c = 9; c <= 15; ++c) EXPECT_EQ(picture.picReal.pixel(c, r) == Yellow, std::abs(c - r) <= 2) << c << "," << r;
}

TEST_F(Shapes_, LinePreviewFollowsThePointerInTheHeldButtonsColour) {
    tools.select(ToolId::Line);
    brush("2");
    down(Left, 12.0f, 13.0f);
    // The preview is as thick as the line to come: 3 pixels of 10 canvas units each.
    EXPECT_EQ(shapes.Line2.borderWidth, 30);
    move(Left, 50.0f, 60.0f);
    EXPECT_TRUE(shapes.Line2.visible);
    // The preview keeps the raw pointer position; 12 is not moved to the cell centre at 15.
    EXPECT_EQ(shapes.Line2.x1, 12.0f);
    EXPECT_EQ(shapes.Line2.y2, 60.0f);
    EXPECT_EQ(shapes.Line2.colour, Red);
    // Left and Right together give the mask 3, which counts as the right colour, so the preview
    // changes colour in the middle of the drag.
    move(Left | Right, 55.0f, 60.0f);
    EXPECT_EQ(shapes.Line2.colour, Yellow);
    // Nothing goes into the document or the canvas before the release.
    EXPECT_EQ(countOf(Red) + countOf(Yellow), 0);
}

TEST_F(Shapes_, RectangleOutlineAndFillCoverTheCornerPixelsInEitherDirection) {
    const std::vector<std::string> outline{"2,2", "3,2", "4,2", "5,2", "2,3", "5,3", "2,4", "3,4", "4,4", "5,4"};
    tools.select(ToolId::Rect);
    drag(Left, 2, 2, 5, 4);
    EXPECT_EQ(pixelsOf(Red), outline);
    EXPECT_FALSE(editor.toolState.rectOKDraw);
    EXPECT_FALSE(shapes.Shape1.visible);
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);

    tools.select(ToolId::FilledRect);
    // Dragged from the bottom right corner to the top left one. The 4 x 3 block also paints over
    // the red outline, hence 12 yellow pixels.
    drag(Right, 5, 4, 2, 2);
    EXPECT_EQ(countOf(Yellow), 12);
    EXPECT_TRUE(blockIs(2, 2, 5, 4, Yellow));
    EXPECT_EQ(editor.history.UndoStack.size(), 3u);
}

TEST_F(Shapes_, RectanglePreviewSpansThePressAndThePointer) {
    tools.select(ToolId::Rect);
    down(Left, 100.0f, 80.0f);
    move(Left, 40.0f, 120.0f);
    EXPECT_TRUE(shapes.Shape1.visible);
    // The pointer went left of the press, so the left edge is the smaller x, 40, and the width is
    // 100 - 40 = 60.
    EXPECT_EQ(shapes.Shape1.left, 40.0f);
    EXPECT_EQ(shapes.Shape1.top, 80.0f);
    EXPECT_EQ(shapes.Shape1.width, 60.0f);
    EXPECT_EQ(shapes.Shape1.height, 40.0f);
    EXPECT_EQ(shapes.Shape1.colour, Red);
}

TEST_F(Shapes_, FilledRectangleOnANonSquareDocumentCoversThePixelsUnderPressAndRelease) {
    editor.doc.setSize(16, 48);
    // The flag is set before the change is announced; the cell size checked next must already fit
    // the new document, because cx and cy compute pointer positions from it.
    picture.sizeChangePending = true;
    picture.changed(DocumentChange::Picture);
    ASSERT_EQ(canvas.CellWidth, 20);
    ASSERT_EQ(canvas.CellHeight, 7);
    tools.select(ToolId::FilledRect);
    // Cells are 20 wide and 7 high here, so using one size for both axes would miss: the press at
    // x = 70 is column 3 by width but would be column 10 by height.
    drag(Left, 3, 40, 1, 30);
    EXPECT_EQ(countOf(Red), 3 * 11);
    EXPECT_TRUE(blockIs(1, 30, 3, 40, Red));
}

TEST_F(Shapes_, EllipsePreviewIsCentredOnThePressPoint) {
    tools.select(ToolId::Ellipse);
    down(Left, 100.0f, 100.0f);
    // The distance from press to pointer is the full width, not the radius: 40 wide puts the left
    // edge at 100 - 20 = 80, and 30 high puts the top at 100 - 15 = 85.
    move(Left, 140.0f, 70.0f);
    EXPECT_EQ(shapes.Shape1.width, 40.0f);
    EXPECT_EQ(shapes.Shape1.height, 30.0f);
    EXPECT_EQ(shapes.Shape1.left, 80.0f);
    EXPECT_EQ(shapes.Shape1.top, 85.0f);
    // The mirrored pointer position has the same distances, 40 and 30, so the box must not move.
    move(Left, 60.0f, 130.0f);
    EXPECT_EQ(shapes.Shape1.left, 80.0f);
    EXPECT_EQ(shapes.Shape1.top, 85.0f);
}

// Extent of the pixels of colour c: left, right, top, bottom.
static std::array<int, 4> extent(const DocumentPicture& picture, Colour c) {
    // Starts inverted so that the first match replaces all four values. With no match the array
    // comes back unchanged and cannot equal a real extent.
    std::array<int, 4> e{1000, -1000, 1000, -1000};
    for (int r = 0; r < picture.IconHeight; ++r)
        for (int col = 0; col < picture.IconWidth; ++col)
            if (picture.picReal.pixel(col, r) == c) e = {std::min(e[0], col), std::max(e[1], col), std::min(e[2], r), std::max(e[3], r)};
    return e;
}

TEST_F(Shapes_, WideEllipseMatchesItsPreviewAndATallOneIsSmaller) {
    tools.select(ToolId::Ellipse);
    // Wide: w' = 8, h' = 4 -> horizontal radius 4, vertical 2 around pixel (15, 15).
    down(Left, cx(15), cy(15));
    move(Left, cx(15) + 80, cy(15) + 40);
    up(Left, cx(15) + 80, cy(15) + 40);
    EXPECT_EQ(extent(picture, Red), (std::array<int, 4>{11, 19, 13, 17}));
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);

    // Tall: w' = 4, h' = 8 -> vertical radius w'/2 = 2, horizontal 2 * 4/8 = 1.
    down(Right, cx(8), cy(8));
    move(Right, cx(8) + 40, cy(8) + 80);
    up(Right, cx(8) + 40, cy(8) + 80);
    // Columns 8 - 1 to 8 + 1 and rows 8 - 2 to 8 + 2. The drawn ellipse spans about half of the 4
    // x 8 cells that were dragged.
    EXPECT_EQ(extent(picture, Yellow), (std::array<int, 4>{7, 9, 6, 10}));
}

TEST_F(Shapes_, FilledEllipseIsSolidInTheReleasedButtonsColour) {
    tools.select(ToolId::FilledEllipse);
    down(Left, cx(10), cy(10));
    move(Left, cx(10) + 40, cy(10) + 40);
    // The drag was made with Left, but the button passed to the release picks the colour, so the
    // result is yellow.
    up(Right, cx(10) + 40, cy(10) + 40);
    EXPECT_EQ(countOf(Yellow), 21);  // radius 2: the 5 x 5 square without its corners
    // The three middle rows are full, 15 pixels; the top and bottom rows add 3 each to make 21.
    EXPECT_TRUE(blockIs(8, 9, 12, 11, Yellow));
}

TEST_F(Shapes_, ThickEllipseRingsShareTheRadiusAndDifferInAspect) {
    tools.select(ToolId::Ellipse);
    brush("2");
    down(Left, cx(15), cy(15));
    move(Left, cx(15) + 60, cy(15) + 60);
    up(Left, cx(15) + 60, cy(15) + 60);
    // w' = h' = 6, radius 3: every ring has a radius of 3 along its longer axis,
    // so nothing reaches past three pixels from the centre.
    EXPECT_EQ(extent(picture, Red), (std::array<int, 4>{12, 18, 12, 18}));
    EXPECT_EQ(picture.picReal.pixel(15, 15), transparent());
}

TEST_F(Shapes_, ZeroWidthEllipseEndsLikeATrappedFailure) {
    tools.select(ToolId::Ellipse);
    down(Left, cx(10), cy(10));
    move(Left, cx(10) + 4, cy(10) + 60);  // narrower than one cell: w' = 0
    ASSERT_TRUE(shapes.Shape1.visible);
    // Read after the press and the move, so that the later comparison counts just the yields of
    // the release.
    const int paints = platform.yields;
    up(Left, cx(10) + 4, cy(10) + 60);
    EXPECT_FALSE(shapes.Shape1.visible);
    EXPECT_FALSE(editor.toolState.circleOKDraw);
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    EXPECT_EQ(countOf(Red), 0);
    EXPECT_EQ(platform.yields, paints + 1);  // the yield before the rings, no commit steps after
}

TEST_F(Shapes_, FailingRingLeavesTheEarlierRingsUnrecordedAndUnpainted) {
    tools.select(ToolId::Ellipse);
    brush("3");
    down(Left, cx(15), cy(15));
    move(Left, cx(15) + 10, cy(15) + 60);  // w' = 1: the ring with j = -2 draws, j = -1 fails
    up(Left, cx(15) + 10, cy(15) + 60);
    EXPECT_GT(countOf(Red), 0);
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    EXPECT_EQ(picture.picReal.pixel(15, 13), Red);
    // The picture holds a working image beside the committed one. The ring drawn before the
    // failure is in the working image, while the committed one still has the old pixel.
    EXPECT_EQ(picture.picReal.committed()->at(15, 13), transparent());
    // The canvas was not repainted: it still shows the empty document.
    EXPECT_EQ(canvas.canvasColourAt(cx(15), cy(13)), transparent());
}
