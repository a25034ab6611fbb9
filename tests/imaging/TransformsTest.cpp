#include "imaging/PixelMoves.h"
#include "shell/ToolFixture.h"
#include "imaging/History.h"
#include "imaging/SelectionFrame.h"
#include "imaging/Transforms.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;
using tl::test::ToolFixture;

namespace {

// Every pixel of a different colour, so that any lost or misplaced pixel shows.
Image distinctPicture(int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.set(x, y, rgb(x, y, 7));
    return out;
}

struct TransformCommands : ToolFixture {
    Transforms& transforms = editor.transforms;

    // A document of the given size holding `image`, recorded as a size change is.
    void load(const Image& image) {
        editor.doc.setSize(image.width, image.height);
        picture.sizeChangePending = true;
        picture.changed(DocumentChange::Picture);
        picture.picReal.replace(image);
        editor.history.PushUndo();
        picture.changed(DocumentChange::Picture);
    }
    const Image& pixels() const { return picture.picReal.working(); }
};

struct TransformCase {
    const char* name;
    void (Transforms::*click)();
    bool hidesBrushFrame;
};
const TransformCase AllTransforms[] = {
    {"rotate +90", &Transforms::turnLeft, false}, {"rotate -90", &Transforms::turnRight, false},
    {"flip horizontally", &Transforms::flipHorizontal, false}, {"flip vertically", &Transforms::flipVertical, false},
    {"move up", &Transforms::shiftUp, true},         {"move down", &Transforms::shiftDown, true},
    {"move left", &Transforms::shiftLeft, true},       {"move right", &Transforms::shiftRight, true}};

}  // namespace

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
        EXPECT_EQ(turnedLeft(turnedLeft(turnedLeft(left))), src);
        EXPECT_EQ(turnedRight(left), src);
    }
}

TEST_F(TransformCommands, EachCancelsTheSelectionRecordsOneEntryAndMarksTheDocument) {
    load(distinctPicture(32, 32));
    for (const TransformCase& t : AllTransforms) {
        SCOPED_TRACE(t.name);
        editor.selection.shRect = CanvasShape{true, 29, 39, 42, 52};
        editor.selection.picMove = CanvasShape{true, 30, 40, 40, 50};
        picture.DocumentModified = false;
        editor.toolState.frameBWVisible = true;
        const Image before = pixels();
        const size_t entries = editor.history.UndoStack.size();

        (transforms.*t.click)();
        EXPECT_FALSE(editor.selection.shRect.visible);
        EXPECT_FALSE(editor.selection.picMove.visible);
        EXPECT_NE(pixels(), before);  // the whole icon, not the selection
        ASSERT_EQ(editor.history.UndoStack.size(), entries + 1);
        EXPECT_EQ(editor.history.UndoStack.back().pixels, pixels());
        EXPECT_EQ(*picture.picReal.committed(), pixels());
        EXPECT_EQ(canvas.canvasColourAt(cx(0), cy(0)), picture.picReal.pixel(0, 0));
        EXPECT_TRUE(picture.DocumentModified);
        EXPECT_EQ(editor.toolState.frameBWVisible, !t.hidesBrushFrame);
    }
}

TEST_F(TransformCommands, FourTurnsEitherWayOrATurnAndItsReverseGiveTheIconBack) {
    const Image start = distinctPicture(48, 48);
    load(start);
    for (int i = 0; i < 4; ++i) transforms.turnLeft();
    EXPECT_EQ(pixels(), start);
    transforms.turnLeft();
    EXPECT_EQ(pixels().at(0, 47), start.at(0, 0));  // the top-left pixel goes to the bottom left
    transforms.turnRight();
    EXPECT_EQ(pixels(), start);
    EXPECT_EQ(picture.IconWidth, 48);
    EXPECT_EQ(canvas.CellWidth, 7);
}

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

    editor.history.UndoStep();
    EXPECT_EQ(picture.IconWidth, 20);
    EXPECT_EQ(picture.IconHeight, 36);
    EXPECT_EQ(canvas.CellWidth, 16);
    EXPECT_EQ(pixels(), start);
    EXPECT_EQ(readouts.lblD, sizeText);
}

TEST_F(TransformCommands, FlipsMirrorTheEdgeColumnAndRowToTheOtherSide) {
    load(Image(32, 32, transparent()));
    picture.picReal.setPixel(0, 5, Red);
    picture.picReal.setPixel(7, 0, Blue);
    editor.history.PushUndo();
    transforms.flipHorizontal();
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"31,5"}));
    EXPECT_EQ(pixelsOf(Blue), (std::vector<std::string>{"24,0"}));
    transforms.flipVertical();
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"31,26"}));
    EXPECT_EQ(pixelsOf(Blue), (std::vector<std::string>{"24,31"}));
}

TEST_F(TransformCommands, ShiftsWrapAroundAndWPressesWithWUndosWalkBack) {
    Image start(32, 32, Blue);
    for (int x = 0; x < 32; ++x) start.set(x, 31, Red);
    load(start);
    transforms.shiftDown();
    EXPECT_TRUE(blockIs(0, 0, 31, 0, Red));
    EXPECT_TRUE(blockIs(0, 1, 31, 31, Blue));
    transforms.shiftUp();
    EXPECT_EQ(pixels(), start);

    const Image picture = distinctPicture(24, 16);
    load(picture);
    const size_t entries = editor.history.UndoStack.size();
    transforms.shiftRight();
    EXPECT_EQ(pixels().at(0, 3), picture.at(23, 3));  // the right column comes back at the left
    transforms.shiftLeft();
    EXPECT_EQ(pixels(), picture);
    for (int i = 0; i < 24; ++i) transforms.shiftRight();
    EXPECT_EQ(pixels(), picture);
    EXPECT_EQ(editor.history.UndoStack.size(), entries + 2 + 24);
    editor.history.UndoStep();
    EXPECT_EQ(pixels(), shiftedAround(picture, 23, 0));
    editor.history.UndoStep();
    EXPECT_EQ(pixels(), shiftedAround(picture, 22, 0));
}
