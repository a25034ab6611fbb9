// The region drag and the floating piece, as the canvas handlers drive them.
#include "imaging/RegionSelection.h"

#include <algorithm>
#include <cmath>

#include "core/VbMath.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/EditorServices.h"
#include "shell/Dialogs.h"
#include "shell/WindowFocus.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"
#include "shell/SkinButtons.h"
#include "shell/Tools.h"

namespace tl {

void RegionSelection::crawlOutline() {
    if (timerEnabled) outlineDotted = !outlineDotted;
}

void RegionSelection::startRegion() { tools_.select(ToolId::Region); }

// The three commands stay disabled until finishRegion has run, since a freshly chosen tool has no
// new rectangle for them to work on.
void RegionSelection::chosen() {
    for (const char* name : {"Cut", "Copy", "Delete"}) skinButtons_.enableSkinButton(name, false);
    timerEnabled = true;
    services_.picture.changed(DocumentChange::Selection | DocumentChange::Tools);
    services_.focus().focusMainWindow();
}

void RegionSelection::press(int button, int shift, float x, float y) {
    // okToMove decides what a press means: with a piece ready to move it picks the piece up,
    // otherwise it anchors a new rectangle.
    if (toolState_.okToMove)
        grabPiece(button, shift, x, y);
    else
        startRegion(button, shift, x, y);
}

void RegionSelection::move(int button, int shift, float x, float y) {
    if (toolState_.okToMove && insideFrame(x, y)) toolState_.canvasCursor = CanvasCursor::Hand;
    // The branch depends on pieceMoving, not okToMove. A piece that is ready but not yet grabbed
    // therefore stays put while the pointer passes over it.
    if (toolState_.pieceMoving)
        movePiece(button, shift, x, y);
    else
        updateRegion(button, shift, x, y);
}

void RegionSelection::release(int button, int shift, float x, float y) {
    if (toolState_.pieceMoving)
        stampPiece(button, shift, x, y);
    else
        finishRegion(button, shift, x, y);
}

void RegionSelection::dropSelection() {
    timerEnabled = false;
    selection_.hide();
    // hide clears the visible flags alone, so the overlay's extent is reset here as well.
    selection_.picMove.width = selection_.picMove.height = 0;
}

void RegionSelection::startRegion(int, int, float x, float y) {
    const CanvasRaster& canvas = services_.canvas;
    toolState_.selDragging = true;
    const CellPos p = canvas.canvasToPixel(x, y);
    // The anchor is the top left corner of the pressed cell, not the pointer position: column 3
    // with cells 10 wide gives 30.
    selAnchorX = canvas.CellWidth * p.column;
    selAnchorY = canvas.CellHeight * p.row;
    XLo = XHi = selAnchorX;
    YLo = YHi = selAnchorY;
    CanvasShape& frame = selection_.shRect;
    frame.width = frame.height = 0;
    // The frame stays hidden until updateRegion gives it a size, so a press alone shows no
    // rectangle.
    frame.visible = false;
    selection_.picMove.visible = false;
}

void RegionSelection::updateRegion(int, int, float x, float y) {
    const CanvasRaster& canvas = services_.canvas;
    const int cw = canvas.CellWidth, ch = canvas.CellHeight;
    const CellPos p = canvas.canvasToPixel(x, y);
    const int a = selAnchorX, b = selAnchorY;
    // The rectangle always holds the anchor cell and the cell under the
    // pointer; on the anchor's own border line the edges stay as they were.
    if (x != a && y != b) {
        // With cells 10 wide and the anchor at 30, a pointer in column 5 gives edges 30 and 60. In
        // column 1 the anchor edge moves over to 40 and the other edge is 10, so the anchor cell
        // stays inside.
        const bool right = x > a, down = y > b;
        XLo = right ? a : a + cw;
        YLo = down ? b : b + ch;
        XHi = right ? cw * (p.column + 1) : cw * p.column;
        YHi = down ? ch * (p.row + 1) : ch * p.row;
    }
    // One unit inside the canvas's far edges, not on them.
    const int maxX = canvas.canvasWidth() - 1, maxY = canvas.canvasHeight() - 1;
    XHi = std::clamp(XHi, 0, maxX);
    YHi = std::clamp(YHi, 0, maxY);
    XLo = std::clamp(XLo, 0, maxX);
    YLo = std::clamp(YLo, 0, maxY);

    // Pointer moves without a drag also get here. They may change the edges but must not show or
    // resize the frame.
    if (!toolState_.selDragging) return;
    CanvasShape& frame = selection_.shRect;
    frame.width = std::abs(XHi - XLo);
    frame.height = std::abs(YHi - YLo);
    frame.visible = true;
    // A rectangle without area keeps its former corner. Otherwise the smaller edge is taken,
    // because a drag to the left or upwards has XHi below XLo or YHi below YLo.
    if (XHi != XLo && YHi != YLo) {
        frame.left = std::min(XLo, XHi);
        frame.top = std::min(YLo, YHi);
    }
}

void RegionSelection::finishRegion(int, int, float, float) {
    for (const char* name : {"Cut", "Copy", "Delete"}) skinButtons_.enableSkinButton(name, true);
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    CanvasShape& frame = selection_.shRect;
    if (toolState_.selDragging) {
        picture.CommitDocument();
        canvas.picContainer.commit();
        services_.platform.yieldOnce();
        // A rectangle reaching the last unit before the far edge takes in the last cells.
        if (XHi > canvas.canvasWidth() - canvas.CellWidth) XHi = canvas.canvasWidth();
        if (YHi > canvas.canvasHeight() - canvas.CellHeight) YHi = canvas.canvasHeight();
        // A press and release without a move leaves the frame at 0 x 0 and is refused here, before
        // the selected cells are touched.
        if (frame.width < 2 || frame.height < 2) {
            services_.platform.messageBox(services_.messages.message(Msg::RegionTooSmall), MsgButtons::OK, MsgIcon::None,
                                        EditorServices::ProductTitle);
            startRegion();
            return;
        }
        // Copied before the frame is widened below, so the overlay covers the cells themselves and
        // not the outline around them.
        CanvasShape& overlay = selection_.picMove;
        overlay = frame;
        overlay.visible = true;
        // With cells 10 wide, left 30 and width 30 give columns 3 to 5. Rounding also makes up for
        // the unit lost at the far edge: on a canvas 320 wide, left 290 and width 29 end at 31.9,
        // which rounds to 32 and gives last column 31.
        xDelLo = roundHalfEven(frame.left / canvas.CellWidth);
        xdelHi = roundHalfEven((frame.left + frame.width) / canvas.CellWidth) - 1;
        yDelLo = roundHalfEven(frame.top / canvas.CellHeight);
        ydelHi = roundHalfEven((frame.top + frame.height) / canvas.CellHeight) - 1;
        regionChosen_ = true;
    }
    toolState_.selDragging = false;
    // The outline surrounds the selected cells instead of covering their outer units.
    frame.left -= 1;
    frame.top -= 1;
    frame.width += 2;
    frame.height += 2;
    services_.picture.changed(DocumentChange::Selection);
}

bool RegionSelection::insideFrame(float x, float y) {
    const CanvasShape& f = selection_.shRect;
    return x > f.left && x < f.left + f.width && y > f.top && y < f.top + f.height;
}

bool RegionSelection::overlayContains(double x, double y) const {
    const CanvasShape& o = selection_.picMove;
    // The left and top edges count as inside, the right and bottom ones do not, so the overlay
    // takes in exactly its width and height in units.
    return o.visible && x >= o.left && x < o.left + o.width && y >= o.top && y < o.top + o.height;
}

void RegionSelection::pressOnSelection(int button) {
    if (button == 2) {
        services_.dialogs().showEditPopup();
        return;
    }
    services_.platform.messageBox(services_.messages.message(Msg::DragThePiece), MsgButtons::OK, MsgIcon::None, EditorServices::ProductTitle);
}

void RegionSelection::grabPiece(int, int, float x, float y) {
    toolState_.pieceMoving = true;
    const CellPos p = services_.canvas.canvasToPixel(x, y);
    // The starting cell is remembered so that movePiece can tell when the pointer has entered
    // another one.
    prevX = static_cast<int16_t>(p.column);
    prevY = static_cast<int16_t>(p.row);
    const CanvasShape& frame = selection_.shRect;
    // The distance from the frame's corner to the pointer keeps the piece from jumping when
    // grabbed: a press at 45 on a frame at 29 stores 16, and a move to 65 puts the frame at 49.
    grabOffsetX = static_cast<int16_t>(roundHalfEven(x - frame.left));
    grabOffsetY = static_cast<int16_t>(roundHalfEven(y - frame.top));
}

void RegionSelection::movePiece(int, int, float x, float y) {
    CanvasRaster& canvas = services_.canvas;
    const CellPos p = canvas.canvasToPixel(x, y);
    // The piece jumps from cell to cell: moves within one cell leave it be.
    if (p.column != prevX || p.row != prevY) {
        timerEnabled = false;
        CanvasShape& frame = selection_.shRect;
        frame.visible = false;
        // Cleared before drawPiece, because its And and Or copies combine with what the canvas
        // already holds.
        canvas.picContainer.clear();
        frame.left = x - grabOffsetX;
        frame.top = y - grabOffsetY;
        drawPiece();
    }
    prevX = static_cast<int16_t>(p.column);
    prevY = static_cast<int16_t>(p.row);
}

int RegionSelection::pieceColumn() const {
    // The 2 makes up for an outline one unit outside its cells: with cells 10 wide, a left of 29
    // gives 31 and column 3. A frame dragged to 36 gives 38 and still column 3, so the piece lands
    // on whole cells.
    return truncDiv(roundHalfEven(selection_.shRect.left + 2), services_.canvas.CellWidth);
}

int RegionSelection::pieceRow() const {
    return truncDiv(roundHalfEven(selection_.shRect.top + 2), services_.canvas.CellHeight);
}

void RegionSelection::drawPiece() {
    CanvasRaster& canvas = services_.canvas;
    const int cw = canvas.CellWidth, ch = canvas.CellHeight;
    // One piece pixel fills one canvas cell: a piece 8 wide in column 3, with cells 10 wide,
    // covers 80 units from 30.
    const Rect to{cw * pieceColumn(), ch * pieceRow(), cw * picCB.width, ch * picCB.height};
    // The mask must go first. It blackens the places the piece will fill, and the Or then puts the
    // colours there; in the other order the mask would wipe out the colours just drawn.
    stretchCopy(picCBmask, canvas.picContainer, to, RasterOp::And);
    stretchCopy(picCBsprite, canvas.picContainer, to, RasterOp::Or);
}

void RegionSelection::stampPiece(int, int, float, float) {
    DocumentPicture& picture = services_.picture;
    // Transparent piece pixels keep the document's pixel (white AND, black OR);
    // the others replace it. What lies beyond the document is dropped.
    const Rect to{pieceColumn(), pieceRow(), picCB.width, picCB.height};
    if (picture.pictureHasAlpha()) {
        // The same rule pixel by pixel, each placed pixel with its alpha.
        for (int y = 0; y < picCB.height; ++y)
            for (int x = 0; x < picCB.width; ++x)
                if (picCBmask.at(x, y) == 0) picture.picReal.setPixelAndAlpha(to.x + x, to.y + y, picCB.at(x, y), picCB.alphaAt(x, y));
    } else {
        // The same two copies as in drawPiece, here at one document pixel for each piece pixel
        // instead of a whole cell.
        stretchCopy(picCBmask, picture.picReal, to, RasterOp::And);
        stretchCopy(picCBsprite, picture.picReal, to, RasterOp::Or);
    }
    // The buffers are emptied once the piece is in the document, as both branches above read them.
    picCB = picCBmask = picCBsprite = Image();
    picture.CommitDocument();
    // Recorded after the stamp, so the newest history entry includes the piece and one Undo takes
    // it away.
    services_.PushUndo();
    picture.changed(DocumentChange::Picture | DocumentChange::Selection);
    startRegion();
    // From here on, moves and releases go to the region branches again.
    toolState_.pieceMoving = false;
}

}  // namespace tl
