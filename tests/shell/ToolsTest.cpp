/*
 * Checks choosing a tool and the tools that work on pixels directly: pencil, eraser, fill, picker
 * and colour changer. Choosing a tool sets the shared tool state, meaning the cursor, frame,
 * markers and erase flag, and the canvas events then act on that state. The tools differ in when
 * they record: pencil and changer edit from the press on and record at the release, fill records
 * at the press, and the picker records nothing. Start-up accounts for the first history entry.
 * Cells are 10 x 10 canvas units, with a grid line on the left and top of each.
 */
#include "shell/ToolFixture.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "imaging/History.h"
#include "shell/ShapeTools.h"
#include "shell/ToolState.h"
#include "editor/CommandSurface.h"

using namespace tl;
using tl::test::ToolFixture;

namespace {

struct Tools_ : ToolFixture {};

}  // namespace

TEST_F(Tools_, StartUpSelectsThePencilWithOneHistoryEntry) {
    EXPECT_EQ(editor.toolState.tool, ToolId::Pencil);
    EXPECT_FALSE(editor.toolState.eraseIt);
    EXPECT_EQ(editor.toolState.canvasCursor, CanvasCursor::Pencil);
    EXPECT_EQ(editor.toolState.leftToolMarker, (TwipPoint{60, 135}));
    // The right marker sits 480 to the right of the left one and 960 above it: 60 + 480 = 540 and
    // 135 - 960 = -825.
    EXPECT_EQ(editor.toolState.rightToolMarker, (TwipPoint{540, -825}));
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    // The one entry is the starting picture itself, so there is nothing to undo yet.
    EXPECT_FALSE(editor.history.cmdUndoVisible);
    EXPECT_FALSE(picture.DocumentModified);
}

TEST_F(Tools_, EachToolButtonSetsItsToolFrameCursorAndMarkers) {
    struct Case {
        const char* button;
        ToolId tool;
        bool erases;
        bool frameShown;
        CanvasCursor cursor;
    } cases[] = {
        {"cmdErase", ToolId::Eraser, true, true, CanvasCursor::Eraser},
        {"cmdLine", ToolId::Line, false, true, CanvasCursor::Pencil},
        {"cmdFlood", ToolId::Flood, false, false, CanvasCursor::Pencil},
        {"cmdRect", ToolId::Rect, false, true, CanvasCursor::Cross},
        {"cmdFillBox", ToolId::FilledRect, false, false, CanvasCursor::Cross},
        {"cmdCircleDraw", ToolId::Ellipse, false, true, CanvasCursor::Cross},
        {"cmdFillCircleDraw", ToolId::FilledEllipse, false, false, CanvasCursor::Cross},
        {"cmdText", ToolId::Text, false, false, CanvasCursor::TextBeam},
        {"cmdPicker", ToolId::Picker, false, false, CanvasCursor::Pencil},
        {"cmdChanger", ToolId::Changer, false, false, CanvasCursor::Pencil},
        {"cmdPencil", ToolId::Pencil, false, true, CanvasCursor::Pencil},
    };
    // The pencil comes last because it is the tool selected at start-up; after the other buttons
    // its row proves a real change back.
    for (const auto& c : cases) {
        // Stops the test on an unknown button, since the checks below would otherwise read the
        // state left by the previous row.
        ASSERT_TRUE(editor.commands.buttonClicked(c.button)) << c.button;
        EXPECT_EQ(editor.toolState.tool, c.tool) << c.button;
        EXPECT_EQ(editor.toolState.eraseIt, c.erases) << c.button;
        EXPECT_EQ(editor.toolState.frameBWVisible, c.frameShown) << c.button;
        EXPECT_EQ(editor.toolState.canvasCursor, c.cursor) << c.button;
        // Takes the button's position from the tool table, comparing names as strings because both
        // sides are plain character pointers.
        const TwipRect place = [&] {
            for (const ToolRow& t : Tools::table())
                if (std::string(t.button) == c.button) return t.place;
            return TwipRect{};
        }();
        // The marker lies 15 left of and 45 above the button. The pencil's marker at (60, 135)
        // thus belongs to a button at (75, 180).
        EXPECT_EQ(editor.toolState.leftToolMarker, (TwipPoint{place.left - 15, place.top - 45})) << c.button;
        EXPECT_EQ(editor.toolState.rightToolMarker, (TwipPoint{place.left - 15 + 480, place.top - 45 - 960})) << c.button;
    }
    EXPECT_FALSE(editor.commands.buttonClicked("cmdNothing"));
}

TEST_F(Tools_, ShapeToolsPrepareThePreviewAndTheFillStyle) {
    const ShapeTools& shapes = editor.shapes;
    // The filled tool goes first, so that choosing the outline tool afterwards has to clear both
    // fill flags again.
    tools.select(ToolId::FilledEllipse);
    EXPECT_EQ(shapes.Shape1.kind, ShapeKind::Oval);
    EXPECT_TRUE(shapes.Shape1.filled);
    EXPECT_TRUE(shapes.documentFillSolid);
    tools.select(ToolId::Rect);
    EXPECT_EQ(shapes.Shape1.kind, ShapeKind::Rectangle);
    EXPECT_FALSE(shapes.Shape1.filled);
    EXPECT_FALSE(shapes.documentFillSolid);
}

TEST_F(Tools_, SwitchingOffKeepsThePerDragFlags) {
    editor.toolState.canDraw = editor.toolState.lineOKDraw = editor.toolState.rectOKDraw = editor.toolState.circleOKDraw = true;
    editor.toolState.okToMove = editor.toolState.selDragging = editor.toolState.pieceMoving = true;
    editor.toolState.eraseIt = true;
    // Dropping the tool clears the erase flag and the flags for moving a selection or a piece. The
    // four drawing flags set above stay as they are.
    tools.dropTool();
    EXPECT_EQ(editor.toolState.tool, ToolId::None);
    EXPECT_FALSE(editor.toolState.eraseIt || editor.toolState.okToMove);
    EXPECT_FALSE(editor.toolState.selDragging || editor.toolState.pieceMoving);
    EXPECT_TRUE(editor.toolState.canDraw && editor.toolState.lineOKDraw && editor.toolState.rectOKDraw && editor.toolState.circleOKDraw);
}

TEST_F(Tools_, BrushListSetsTheRadius) {
    // The radius is the shown size less one, so a brush covers 2 * radius + 1 pixels each way: "3"
    // gives radius 2 and a 5 x 5 block.
    for (const auto& [shown, radius] : {std::pair{"3", 2}, {"5", 4}, {"1", 0}}) {
        brush(shown);
        EXPECT_EQ(editor.toolState.BrushRadius, radius) << shown;
    }
    // "7" does not follow that rule: the radius is 0, not 6.
    brush("7");
    EXPECT_EQ(editor.toolState.BrushRadius, 0);
}

TEST_F(Tools_, PaintColourIsLeftOnlyForTheLeftButtonAlone) {
    EXPECT_EQ(editor.toolState.paintColour(1), Red);
    // The codes are button masks: 3 and 5 are Left together with Right or Middle, and 0 is no
    // button. Each of them gives the right colour.
    for (int code : {2, 3, 4, 5, 0}) EXPECT_EQ(editor.toolState.paintColour(code), Yellow) << code;
}

TEST_F(Tools_, PencilClickWithBrushThreeGivesAFiveByFiveBlockClippedAtTheCorner) {
    brush("3");
    click(Left, 10, 10);
    EXPECT_EQ(countOf(Red), 25);
    // Radius 2 around pixel 10 reaches from 8 to 12 in both directions.
    EXPECT_TRUE(blockIs(8, 8, 12, 12, Red));
    // The canvas shows each painted cell's inside and keeps its grid lines.
    EXPECT_EQ(canvas.picContainer.pixel(81, 81), Red);
    // Column 8 starts with its grid line at x = 80, so its inside begins at 81; column 12 ends at
    // 129, just before the next line at 130.
    EXPECT_EQ(canvas.picContainer.pixel(129, 129), Red);
    EXPECT_EQ(canvas.picContainer.pixel(80, 85), CanvasRaster::GridColour);
    EXPECT_TRUE(picture.DocumentModified);
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);

    click(Right, 0, 0);
    // Around (0, 0) the block would span -2 to 2; columns and rows 0 to 2 remain, 3 x 3 = 9
    // pixels.
    EXPECT_EQ(countOf(Yellow), 9);
    EXPECT_TRUE(blockIs(0, 0, 2, 2, Yellow));
}

TEST_F(Tools_, StrokeStampsOnlyTheVisitedPositionsAndRecordsOnRelease) {
    down(Left, cx(1), cy(1));
    EXPECT_TRUE(editor.toolState.canDraw);
    // While the stroke lasts the document is drawn but not recorded.
    move(Left, cx(5), cy(1));
    move(Left, cx(9), cy(1));
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    up(Left, cx(9), cy(1));
    EXPECT_FALSE(editor.toolState.canDraw);
    // The pointer jumped four columns at a time, and the gaps are not joined up. The release at
    // column 9 adds no further pixel.
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"1,1", "5,1", "9,1"}));
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
    // Moves without a stroke paint nothing.
    move(Left, cx(20), cy(20));
    EXPECT_EQ(countOf(Red), 3);
}

TEST_F(Tools_, AMoveWithBothButtonsHeldPaintsTheRightColour) {
    down(Left, cx(1), cy(1));
    // Each move reads its own button mask, so the colour can change within a stroke. The release
    // with Left at the same pixel does not paint it red again.
    move(Left | Right, cx(2), cy(1));
    up(Left, cx(2), cy(1));
    EXPECT_EQ(picture.picReal.pixel(1, 1), Red);
    EXPECT_EQ(picture.picReal.pixel(2, 1), Yellow);
}

TEST_F(Tools_, DragJustLeftOfTheCanvasKeepsStampingColumnZero) {
    brush("3");
    down(Left, cx(3), cy(5));
    // -4 / 10 is -0.4, which truncates to column 0, so the 5 x 5 block keeps columns 0 to 2.
    move(Left, -4.0f, cy(10));  // less than a cell out: column 0 by truncation
    EXPECT_TRUE(blockIs(0, 8, 2, 12, Red));
    // -12 / 10 truncates to -1. The block spans columns -3 to 1, of which 0 and 1 are on the
    // document.
    move(Left, -12.0f, cy(20));  // further out: centred on column -1
    up(Left, -12.0f, cy(20));
    EXPECT_TRUE(blockIs(0, 18, 1, 22, Red));
    EXPECT_EQ(picture.picReal.pixel(2, 20), transparent());
}

TEST_F(Tools_, EraserPaintsTheTransparentColourAndTheFillFollowsIt) {
    // A fully blue document makes the erased pixels the odd ones out, and the blue later bounds
    // the fill to those two.
    picture.picReal.replace(Image(32, 32, Blue));
    tools.select(ToolId::Eraser);
    click(Left, 4, 4);
    // The right button erases too; it does not paint the right colour.
    click(Right, 5, 4);
    EXPECT_EQ(pixelsOf(transparent()), (std::vector<std::string>{"4,4", "5,4"}));
    tools.select(ToolId::Flood);
    down(Left, cx(4), cy(4));
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"4,4", "5,4"}));
}

TEST_F(Tools_, FillStopsAtADiagonalAndRecordsOnThePress) {
    // The pixels of this diagonal touch at their corners alone. A fill that spread diagonally
    // would slip through to the other half.
    for (int i = 0; i < 32; ++i) picture.picReal.setPixel(i, i, Blue);
    tools.select(ToolId::Flood);
    down(Right, cx(31), cy(0));
    // The half above the diagonal has 31 + 30 + ... + 1 = 496 pixels.
    EXPECT_EQ(countOf(Yellow), 32 * 31 / 2);
    EXPECT_EQ(picture.picReal.pixel(0, 31), transparent());
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
    EXPECT_EQ(canvas.canvasColourAt(cx(31), cy(0)), Yellow);  // repainted
    up(Right, cx(31), cy(0));
    // The press has already recorded the fill, so the release must not add a second entry.
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
    // Filling with the colour the area has still records an entry.
    down(Right, cx(31), cy(0));
    EXPECT_EQ(editor.history.UndoStack.size(), 3u);
}

TEST_F(Tools_, PickerReadsTheCanvasAndSkipsTheDarkGridLine) {
    picture.picReal.setPixel(3, 2, Blue);
    picture.picReal.setPixel(4, 3, rgb(0, 128, 0));
    // The pixels were set straight in the picture. The picker reads the canvas, so the canvas has
    // to be redrawn first.
    picture.changed(DocumentChange::Picture);
    tools.select(ToolId::Picker);
    down(Left, cx(3), cy(2));
    EXPECT_EQ(editor.toolState.PicMseColor, Blue);
    // x = 40 lies on the grid line left of column 4; the colour one unit
    // right and below, inside pixel (4, 3), is taken.
    down(Right, 40.0f, 35.0f);
    // The right button stores its pick in a field of its own, apart from the left button's colour.
    EXPECT_EQ(editor.toolState.PicMseColorR, rgb(0, 128, 0));
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    EXPECT_EQ(editor.toolState.tool, ToolId::Picker);
}

TEST_F(Tools_, PickerTakesThePinkGridItself) {
    // Changing the background changes the grid colour at the next redraw. Pressing the same spot
    // as in the dark grid case now gives the line's own colour.
    canvas.picContainer.setBackground(CanvasRaster::PinkGridColour);
    picture.changed(DocumentChange::Picture);
    tools.select(ToolId::Picker);
    down(Left, 40.0f, 35.0f);
    EXPECT_EQ(editor.toolState.PicMseColor, CanvasRaster::PinkGridColour);
}

TEST_F(Tools_, ChangerReplacesTheWholeDocumentAndRecordsOnRelease) {
    picture.picReal.setPixel(1, 1, Blue);
    picture.picReal.setPixel(30, 20, Blue);
    picture.changed(DocumentChange::Picture);
    tools.select(ToolId::Changer);
    down(Left, cx(1), cy(1));
    // Both blue pixels change though they do not touch: the changer goes by colour over the whole
    // document, unlike the fill.
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"1,1", "30,20"}));
    // The pixels have changed already, but the entry waits for the release.
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    up(Left, cx(1), cy(1));
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
    EXPECT_EQ(canvas.canvasColourAt(cx(30), cy(20)), Red);

    // On its own colour: nothing changes, one entry all the same.
    picture.DocumentModified = false;
    // Pixel (1, 1) is red by now and Left paints red, so the click replaces red with red. The
    // modified flag was cleared above to show that it is set again.
    click(Left, 1, 1);
    EXPECT_EQ(countOf(Red), 2);
    EXPECT_TRUE(picture.DocumentModified);
    EXPECT_EQ(editor.history.UndoStack.size(), 3u);
}

TEST_F(Tools_, ChangerOnAGridLineChangesOnlyPixelsOfTheGridColour) {
    picture.picReal.setPixel(7, 7, CanvasRaster::GridColour);
    picture.changed(DocumentChange::Picture);
    tools.select(ToolId::Changer);
    // The same point on a grid line as in the picker test, but here the line's colour is taken as
    // it is, with no step into pixel (4, 3). Pixel (7, 7) was given that colour and is the one
    // that changes.
    down(Left, 40.0f, 35.0f);
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"7,7"}));
}
