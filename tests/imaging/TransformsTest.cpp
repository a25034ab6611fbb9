/*
 * Checks the quarter turns, flips and one-pixel shifts at two levels: as plain functions on
 * pictures, and as commands on a document with its canvas, readouts and undo history. A command
 * changes the whole icon, records the result as one undo entry and redraws the canvas, and a turn
 * of a non-square icon also changes the document's size. Since the newest undo entry is the
 * current picture, a step back needs an older entry beneath it, which the fixture's load supplies.
 */
#include <gtest/gtest.h>

#include "fakes/HistoryParts.h"
#include "fakes/ScriptedPlatform.h"
#include "imaging/PixelMoves.h"
#include "imaging/History.h"
#include "imaging/SelectionFrame.h"
#include "imaging/Transforms.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"
#include "support/PicturePixels.h"

using namespace tl;

namespace {

// Every pixel of a different colour, so that any lost or misplaced pixel shows.
Image distinctPicture(int w, int h) {
    // Red holds the column and green the row, so a pixel's colour names the place it came from.
    // This stays unique up to 256 pixels a side.
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.set(x, y, rgb(x, y, 7));
    return out;
}

// The members depend on their order, because C++ initialises them as declared: the platform comes
// before the parts built on it, and the tool state and selection before the transforms that take
// them.
struct TransformCommands : ::testing::Test {
    test::ScriptedPlatform platform;
    test::HistoryParts parts{platform};
    DocumentPicture& picture = parts.parts.picture;
    CanvasRaster& canvas = parts.parts.canvas;
    Readouts& readouts = parts.parts.readouts;
    History& history = parts.history;
    ToolState toolState;
    SelectionFrame selection;
    Transforms transforms{parts.parts.services, toolState, selection};

    static constexpr Colour Red = rgb(255, 0, 0), Blue = rgb(0, 0, 255);
    Colour transparent() const { return picture.TransparentColor; }
    std::vector<std::string> pixelsOf(Colour c) const { return test::pixelsOf(picture.picReal, c); }
    bool blockIs(int c1, int r1, int c2, int r2, Colour c) const {
        return test::blockIs(picture.picReal, c1, r1, c2, r2, c);
    }

    // A document of the given size holding `image`, recorded as a size change is.
    void load(const Image& image) {
        // The new size is announced before the pixels are replaced, and the picture is announced
        // again once they are in place and recorded. The entry pushed here is the state that an
        // undo of the first transform returns to.
        parts.parts.doc.setSize(image.width, image.height);
        picture.sizeChangePending = true;
        picture.changed(DocumentChange::Picture);
        picture.picReal.replace(image);
        history.PushUndo();
        picture.changed(DocumentChange::Picture);
    }
    const Image& pixels() const { return picture.picReal.working(); }
};

// The command is held as a pointer to a member function, so one loop can run them all on the same
// fixture, and the name labels a failure.
struct TransformCase {
    const char* name;
    void (Transforms::*click)();
    bool hidesBrushFrame;
};
// Only the four shifts hide the brush frame; turns and flips leave it showing.
const TransformCase AllTransforms[] = {
    {"rotate +90", &Transforms::turnLeft, false}, {"rotate -90", &Transforms::turnRight, false},
    {"flip horizontally", &Transforms::flipHorizontal, false}, {"flip vertically", &Transforms::flipVertical, false},
    {"move up", &Transforms::shiftUp, true},         {"move down", &Transforms::shiftDown, true},
    {"move left", &Transforms::shiftLeft, true},       {"move right", &Transforms::shiftRight, true}};

}  // namespace

// The sizes cover a small odd square, a large square and a non-square picture. For 20 x 36 the
// pixel (0, 0) goes to (0, 19) in a left turn and to (35, 0) in a right turn, and the result is 36
// x 20.
TEST(PixelMoves, QuarterTurnsMapRowsToColumnsAndKeepEveryPixel) {
    for (const auto& [w, h] : {std::pair{3, 3}, std::pair{48, 48}, std::pair{20, 36}}) {
        const Image src = distinctPicture(w, h);
        const Image left = turnedLeft(src), right = turnedRight(src);
        ASSERT_EQ(left.width, h);
        ASSERT_EQ(left.height, w);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Left: the top row becomes the left column, read from bottom to top.
                EXPECT_EQ(left.at(y, w - 1 - x), src.at(x, y));
                // Right: the top row becomes the right column, read from top to bottom.
                EXPECT_EQ(right.at(h - 1 - y, x), src.at(x, y));
            }
        }
        // The variable is already turned once, so three more turns complete the circle.
        EXPECT_EQ(turnedLeft(turnedLeft(turnedLeft(left))), src);
        EXPECT_EQ(turnedRight(left), src);
    }
}

// The picture is loaded once and each command works on the result of the one before. With every
// pixel distinct, no transform can leave the picture looking unchanged.
TEST_F(TransformCommands, EachCancelsTheSelectionRecordsOneEntryAndMarksTheDocument) {
    load(distinctPicture(32, 32));
    for (const TransformCase& t : AllTransforms) {
        SCOPED_TRACE(t.name);
        selection.shRect = CanvasShape{true, 29, 39, 42, 52};
        selection.picMove = CanvasShape{true, 30, 40, 40, 50};
        // Set back in every round, as the previous command left the document marked and may have
        // hidden the frame.
        picture.DocumentModified = false;
        toolState.frameBWVisible = true;
        const Image before = pixels();
        const size_t entries = history.UndoStack.size();

        (transforms.*t.click)();
        EXPECT_FALSE(selection.shRect.visible);
        EXPECT_FALSE(selection.picMove.visible);
        EXPECT_NE(pixels(), before);  // the whole icon, not the selection
        ASSERT_EQ(history.UndoStack.size(), entries + 1);
        // The top entry holds the picture after the command, not the one before it.
        EXPECT_EQ(history.UndoStack.back().pixels, pixels());
        EXPECT_EQ(*picture.picReal.committed(), pixels());
        EXPECT_EQ(canvas.canvasColourAt(canvas.CellWidth / 2, canvas.CellHeight / 2), picture.picReal.pixel(0, 0));
        EXPECT_TRUE(picture.DocumentModified);
        EXPECT_EQ(toolState.frameBWVisible, !t.hidesBrushFrame);
    }
}

TEST_F(TransformCommands, FourTurnsEitherWayOrATurnAndItsReverseGiveTheIconBack) {
    const Image start = distinctPicture(48, 48);
    load(start);
    for (int i = 0; i < 4; ++i) transforms.turnLeft();
    EXPECT_EQ(pixels(), start);
    transforms.turnLeft();
    // With a width of 48 the left turn sends (x, y) to (y, 47 - x), so (0, 0) lands at (0, 47).
    EXPECT_EQ(pixels().at(0, 47), start.at(0, 0));  // the top-left pixel goes to the bottom left
    transforms.turnRight();
    EXPECT_EQ(pixels(), start);
    EXPECT_EQ(picture.IconWidth, 48);
    EXPECT_EQ(canvas.CellWidth, 7);
}

// The cells swap along with the sides: 20 columns of 16 units and 36 rows of 9 become 36 columns
// of 9 and 20 rows of 16. A single undo must restore the size, the cells and the size text
// together with the pixels.
TEST_F(TransformCommands, ANonSquareIconTurnsIntoTheSwappedSizeAndOneUndoBringsItBack) {
    const Image start = distinctPicture(20, 36);
    load(start);
    EXPECT_EQ(canvas.CellWidth, 16);
    EXPECT_EQ(canvas.CellHeight, 9);
    const std::string sizeText = readouts.lblD;

    transforms.turnRight();
    EXPECT_EQ(picture.IconWidth, 36);
    EXPECT_EQ(picture.IconHeight, 20);
    EXPECT_EQ(canvas.CellWidth, 9);
    EXPECT_EQ(canvas.CellHeight, 16);
    EXPECT_EQ(pixels(), turnedRight(start));
    EXPECT_EQ(canvas.picContainer.width(), 36 * 9 + 1);
    EXPECT_EQ(readouts.picRealRect.width, 36 * 15);
    EXPECT_NE(readouts.lblD, sizeText);
    // The canvas shows the turned picture: the top-left pixel is now top right.
    EXPECT_EQ(canvas.canvasColourAt(35 * 9 + 4, 8), start.at(0, 0));

    history.UndoStep();
    EXPECT_EQ(picture.IconWidth, 20);
    EXPECT_EQ(picture.IconHeight, 36);
    EXPECT_EQ(canvas.CellWidth, 16);
    EXPECT_EQ(pixels(), start);
    EXPECT_EQ(readouts.lblD, sizeText);
}

// Each mark lies on an edge, where a mirror that is off by one would lose it. Across, 31 - 0 = 31
// and 31 - 7 = 24; then down, 31 - 5 = 26 and 31 - 0 = 31.
TEST_F(TransformCommands, FlipsMirrorTheEdgeColumnAndRowToTheOtherSide) {
    load(Image(32, 32, transparent()));
    picture.picReal.setPixel(0, 5, Red);
    picture.picReal.setPixel(7, 0, Blue);
    history.PushUndo();
    transforms.flipHorizontal();
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"31,5"}));
    EXPECT_EQ(pixelsOf(Blue), (std::vector<std::string>{"24,0"}));
    transforms.flipVertical();
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"31,26"}));
    EXPECT_EQ(pixelsOf(Blue), (std::vector<std::string>{"24,31"}));
}

// A shift loses no pixels: the row or column pushed out returns on the opposite side, so as many
// presses as the icon is wide give it back.
TEST_F(TransformCommands, ShiftsWrapAroundAndWPressesWithWUndosWalkBack) {
    Image start(32, 32, Blue);
    for (int x = 0; x < 32; ++x) start.set(x, 31, Red);
    load(start);
    transforms.shiftDown();
    EXPECT_TRUE(blockIs(0, 0, 31, 0, Red));
    EXPECT_TRUE(blockIs(0, 1, 31, 31, Blue));
    transforms.shiftUp();
    EXPECT_EQ(pixels(), start);

    const Image distinct = distinctPicture(24, 16);
    load(distinct);
    const size_t entries = history.UndoStack.size();
    transforms.shiftRight();
    EXPECT_EQ(pixels().at(0, 3), distinct.at(23, 3));  // the right column comes back at the left
    transforms.shiftLeft();
    EXPECT_EQ(pixels(), distinct);
    for (int i = 0; i < 24; ++i) transforms.shiftRight();
    EXPECT_EQ(pixels(), distinct);
    // The first right and left shifts count too, although they cancel out, and so does the last of
    // the 24 presses, which restores the starting picture. Each press has its own entry, so one
    // undo leaves 23 shifts and the next 22.
    EXPECT_EQ(history.UndoStack.size(), entries + 2 + 24);
    history.UndoStep();
    EXPECT_EQ(pixels(), shiftedAround(distinct, 23, 0));
    history.UndoStep();
    EXPECT_EQ(pixels(), shiftedAround(distinct, 22, 0));
}
