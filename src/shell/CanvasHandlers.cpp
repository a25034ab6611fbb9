// The three canvas handlers, which pass each event to the current tool's
// handler in the tool table, and the tools' handlers.
#include <exception>

#include "core/Draw.h"
#include "core/Fill.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"
#include "shell/EditorServices.h"
#include "shell/ShapeTools.h"
#include "shell/TextTool.h"
#include "shell/Tools.h"
#include "shell/ToolState.h"

namespace tl {

namespace {

// While a canvas handler runs, the document's colour writes carry the
// opacity of the paint colour in use (pictures with alpha only); after it,
// writes keep each pixel's alpha again.
class PaintOpacityScope {
public:
    PaintOpacityScope(Raster& picture, int writeAlpha) : picture_(picture) { picture_.setWriteAlpha(writeAlpha); }
    ~PaintOpacityScope() { picture_.setWriteAlpha(Raster::KeepAlpha); }
    PaintOpacityScope(const PaintOpacityScope&) = delete;
    PaintOpacityScope& operator=(const PaintOpacityScope&) = delete;

private:
    Raster& picture_;
};

}  // namespace

int Tools::writeAlphaFor(int button) const {
    // The colour changer, the picker and the selection move colours as
    // they are; the pencil, brush, shapes, fill and text paint.
    const ToolRow* t = current();
    if (toolState_.okToMove || (t && t->keepsAlpha)) return Raster::KeepAlpha;
    return toolState_.paintOpacity(button);
}

void Tools::canvasPress(int button, int shift, float x, float y) {
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    const PaintOpacityScope opacity(picture.picReal, writeAlphaFor(button));
    shapes_.setBorderWidths((2 * toolState_.BrushRadius + 1) * canvas.CellWidth);
    if (const ToolRow* t = current(); t && t->press) (this->*t->press)(button, shift, x, y);
}

void Tools::canvasMove(int button, int shift, float x, float y) {
    // Whatever the move changes goes out as one announcement.
    const auto moveChanges = services_.picture.holdAnnouncements();
    const PaintOpacityScope opacity(services_.picture.picReal, writeAlphaFor(button));
    services_.readouts.updateMouseReadouts(x, y);
    if (const ToolRow* t = current(); t && t->move) (this->*t->move)(button, shift, x, y);
    services_.picture.changed(DocumentChange::PointerMoved);
}

void Tools::canvasRelease(int button, int shift, float x, float y) {
    const ToolRow* t = current();
    if (!t || !t->release) return;
    const PaintOpacityScope opacity(services_.picture.picReal, writeAlphaFor(button));
    // The release runs under an error trap: a failing step ends it at once,
    // leaving whatever it drew in the working raster, unrecorded.
    try {
        (this->*t->release)(button, shift, x, y);
    } catch (const std::exception&) {
        if (toolState_.circleOKDraw) {
            shapes_.Shape1.visible = false;
            toolState_.circleOKDraw = false;
        }
        services_.picture.changed(DocumentChange::Selection);
    }
}

bool Tools::lineDragFollowed(int buttons, float x, float y) {
    if (!toolState_.lineOKDraw) return false;
    shapes_.linePreview(buttons, x, y);
    return true;
}

void Tools::followLineDrag(int buttons, int, float x, float y) { lineDragFollowed(buttons, x, y); }

void Tools::linePress(int, int, float x, float y) {
    toolState_.lineOKDraw = true;
    shapes_.startDrag(x, y);
}

void Tools::lineRelease(int button, int, float x, float y) { shapes_.commitLine(button, x, y); }

void Tools::boxPress(int, int, float x, float y) {
    toolState_.rectOKDraw = true;
    shapes_.startDrag(x, y);
}

void Tools::boxMove(int buttons, int, float x, float y) {
    if (!lineDragFollowed(buttons, x, y) && toolState_.rectOKDraw) shapes_.rectPreview(buttons, x, y);
}

void Tools::boxRelease(int button, int, float x, float y) { shapes_.commitRect(button, x, y); }

void Tools::ovalPress(int, int, float x, float y) {
    toolState_.circleOKDraw = true;
    shapes_.startDrag(x, y);
}

void Tools::ovalMove(int buttons, int, float x, float y) {
    if (!lineDragFollowed(buttons, x, y) && toolState_.circleOKDraw) shapes_.ellipsePreview(buttons, x, y);
}

void Tools::ovalRelease(int button, int, float, float) { shapes_.commitEllipse(button); }

void Tools::regionPress(int button, int shift, float x, float y) {
    if (region_) region_->press(button, shift, x, y);
}

void Tools::regionMove(int buttons, int shift, float x, float y) {
    if (region_) region_->move(buttons, shift, x, y);
}

void Tools::regionRelease(int button, int shift, float x, float y) {
    if (region_) region_->release(button, shift, x, y);
}

void Tools::textPress(int button, int, float x, float y) {
    const CellPos p = services_.canvas.canvasToPixel(x, y);
    text_.textClick(toolState_.paintColour(button), p.column, p.row);
}

void Tools::stampBrush(float x, float y, Colour k) {
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    const CellPos p = canvas.canvasToPixel(x, y);
    toolState_.eachBrushOffset([&](int dx, int dy) { picture.picReal.setPixel(p.column + dx, p.row + dy, k); });
    const int r = toolState_.BrushRadius;
    canvas.pixelsWritten(Rect{p.column - r, p.row - r, 2 * r + 1, 2 * r + 1});
}

void Tools::brushPress(int button, int, float x, float y) {
    toolState_.canDraw = true;
    services_.picture.DocumentModified = true;
    toolState_.strokeColor = toolState_.eraseIt ? services_.picture.TransparentColor : toolState_.paintColour(button);
    stampBrush(x, y, toolState_.strokeColor);
}

void Tools::brushMove(int buttons, int, float x, float y) {
    if (lineDragFollowed(buttons, x, y) || !toolState_.canDraw) return;
    services_.picture.DocumentModified = true;
    toolState_.strokeColor = toolState_.eraseIt ? services_.picture.TransparentColor : toolState_.paintColour(buttons);
    // Only the present position is stamped: nothing joins it to the last one.
    stampBrush(x, y, toolState_.strokeColor);
}

void Tools::brushRelease(int, int, float, float) {
    toolState_.canDraw = false;
    services_.PushUndo();
    services_.picture.changed(DocumentChange::Picture);
}

void Tools::fillPress(int button, int, float x, float y) {
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    picture.DocumentModified = true;
    ShapeTools& shapes = shapes_;
    shapes.documentFillSolid = true;
    shapes.documentFillColour = toolState_.paintColour(button);
    const CellPos p = canvas.canvasToPixel(x, y);
    floodFill(picture.picReal, p.column, p.row, shapes.documentFillColour);
    picture.CommitDocument();
    services_.PushUndo();
    picture.changed(DocumentChange::Picture);
}

void Tools::pickPress(int button, int, float x, float y) {
    const DocumentPicture& picture = services_.picture;
    const CanvasRaster& canvas = services_.canvas;
    Colour picked = canvas.canvasColourAt(x, y);
    // A press on a dark grid line takes the colour just past the line.
    if (picked == CanvasRaster::GridColour) {
        x += 1;
        y += 1;
        picked = canvas.canvasColourAt(x, y);
    }
    (button == 1 ? toolState_.PicMseColor : toolState_.PicMseColorR) = picked;
    // On a picture with alpha the pixel's opacity comes with its colour.
    if (picture.pictureHasAlpha()) (button == 1 ? toolState_.PicMseOpacity : toolState_.PicMseOpacityR) = canvas.canvasAlphaAt(x, y);
    services_.picture.changed(DocumentChange::Colours);
}

void Tools::changePress(int button, int, float x, float y) {
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    picture.DocumentModified = true;
    const Colour from = canvas.canvasColourAt(x, y);
    const Colour to = toolState_.paintColour(button);
    if (to == from) return;
    replaceColour(picture.picReal, from, to);
}

void Tools::changeRelease(int, int, float, float) {
    services_.PushUndo();
    services_.platform.yieldOnce();
    services_.picture.CommitDocument();
    services_.picture.changed(DocumentChange::Picture);
}

}  // namespace tl
