// The three canvas handlers and the freehand and click tools they serve.
#include <exception>

#include "core/Draw.h"
#include "core/Fill.h"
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
    if (toolState_.okToMove || toolState_.ChangeColor || toolState_.selRegion || toolState_.pickColor)
        return Raster::KeepAlpha;
    return toolState_.paintOpacity(button);
}

void Tools::canvasPress(int button, int shift, float x, float y) {
    Document& doc = services_.doc;
    const PaintOpacityScope opacity(doc.picReal, writeAlphaFor(button));
    shapes_.setBorderWidths((2 * toolState_.BrushRadius + 1) * doc.CellWidth);
    if (toolState_.okToMove) {
        if (region_) region_->grabPiece(button, shift, x, y);
        return;
    }
    if (toolState_.ChangeColor) {
        changeColourPress(button, x, y);
        return;
    }
    if (toolState_.selRegion) {
        if (region_) region_->startRegion(button, shift, x, y);
        return;
    }
    if (toolState_.pickColor) {
        pick(button, x, y);
        return;
    }
    if (toolState_.textDraw) {
        const CellPos p = doc.canvasToPixel(x, y);
        text_.textClick(toolState_.paintColour(button), p.column, p.row);
    }
    if (toolState_.floodDraw) fill(button, x, y);
    if (toolState_.lineDraw) {
        toolState_.lineOKDraw = true;
    } else if (toolState_.rectDraw || toolState_.fillBoxDraw) {
        toolState_.rectOKDraw = true;
    } else if (toolState_.circleDraw || toolState_.fillCircleDraw) {
        toolState_.circleOKDraw = true;
    } else {
        if (toolState_.pixelDraw) startStroke(button, x, y);
        return;
    }
    shapes_.startDrag(x, y);
}

void Tools::canvasMove(int button, int shift, float x, float y) {
    const PaintOpacityScope opacity(services_.doc.picReal, writeAlphaFor(button));
    services_.doc.updateMouseReadouts(x, y);
    if (toolState_.okToMove && region_ && region_->insideFrame(x, y)) toolState_.canvasCursor = CanvasCursor::Hand;
    if (toolState_.pieceMoving) {
        if (region_) region_->movePiece(button, shift, x, y);
    } else if (toolState_.selRegion) {
        if (region_) region_->updateRegion(button, shift, x, y);
    } else if (!toolState_.pickColor && !toolState_.floodDraw) {
        ShapeTools& shapes = shapes_;
        if (toolState_.lineOKDraw)
            shapes.linePreview(button, x, y);
        else if ((toolState_.rectDraw || toolState_.fillBoxDraw) && toolState_.rectOKDraw)
            shapes.rectPreview(button, x, y);
        else if ((toolState_.circleDraw || toolState_.fillCircleDraw) && toolState_.circleOKDraw)
            shapes.ellipsePreview(button, x, y);
        else if (toolState_.pixelDraw && toolState_.canDraw)
            continueStroke(button, x, y);
    }
    services_.view().refreshAfterCanvasMove();
}

void Tools::canvasRelease(int button, int shift, float x, float y) {
    if (toolState_.pickColor || toolState_.floodDraw) return;
    const PaintOpacityScope opacity(services_.doc.picReal, writeAlphaFor(button));
    ShapeTools& shapes = shapes_;
    // The release runs under an error trap: a failing step ends it at once,
    // leaving whatever it drew in the working raster, unrecorded.
    try {
        if (toolState_.pieceMoving) {
            if (region_) region_->stampPiece(button, shift, x, y);
            return;
        }
        if (toolState_.selRegion) {
            if (region_) region_->finishRegion(button, shift, x, y);
            return;
        }
        if (toolState_.lineDraw) {
            shapes.commitLine(button, x, y);
            return;
        }
        if (toolState_.ChangeColor) changeColourRelease();
        if (toolState_.rectDraw || toolState_.fillBoxDraw) {
            shapes.commitRect(button, x, y);
        } else if (toolState_.circleDraw || toolState_.fillCircleDraw) {
            shapes.commitEllipse(button);
        } else {
            if (toolState_.pixelDraw) endStroke();
            return;
        }
        services_.view().refreshWindow();
    } catch (const std::exception&) {
        if (toolState_.circleOKDraw) {
            shapes.Shape1.visible = false;
            toolState_.circleOKDraw = false;
        }
        services_.view().refreshWindow();
    }
}

void Tools::stampBrush(float x, float y, Colour k) {
    Document& doc = services_.doc;
    const CellPos p = doc.canvasToPixel(x, y);
    const int r = toolState_.BrushRadius;
    for (int i = -r; i <= r; ++i) {
        for (int j = -r; j <= r; ++j) {
            doc.picReal.setPixel(p.column + j, p.row + i, k);
            doc.paintCell(p.column + j, p.row + i);
        }
    }
}

void Tools::startStroke(int button, float x, float y) {
    toolState_.canDraw = true;
    services_.doc.DocumentModified = true;
    toolState_.strokeColor = toolState_.eraseIt ? services_.doc.TransparentColor : toolState_.paintColour(button);
    stampBrush(x, y, toolState_.strokeColor);
    services_.view().refreshWindow();
}

void Tools::continueStroke(int buttons, float x, float y) {
    services_.doc.DocumentModified = true;
    toolState_.strokeColor = toolState_.eraseIt ? services_.doc.TransparentColor : toolState_.paintColour(buttons);
    // Only the present position is stamped: nothing joins it to the last one.
    stampBrush(x, y, toolState_.strokeColor);
}

void Tools::endStroke() {
    toolState_.canDraw = false;
    services_.doc.drawCanvas();
    services_.PushUndo();
    services_.view().refreshWindow();
}

void Tools::fill(int button, float x, float y) {
    Document& doc = services_.doc;
    doc.DocumentModified = true;
    ShapeTools& shapes = shapes_;
    shapes.documentFillSolid = true;
    shapes.documentFillColour = toolState_.paintColour(button);
    const CellPos p = doc.canvasToPixel(x, y);
    floodFill(doc.picReal, p.column, p.row, shapes.documentFillColour);
    doc.CommitDocument();
    services_.PushUndo();
    doc.drawCanvas();
    services_.view().refreshWindow();
}

void Tools::pick(int button, float x, float y) {
    const Document& doc = services_.doc;
    Colour picked = doc.canvasColourAt(x, y);
    // A press on a dark grid line takes the colour just past the line.
    if (picked == Document::GridColour) {
        x += 1;
        y += 1;
        picked = doc.canvasColourAt(x, y);
    }
    (button == 1 ? toolState_.PicMseColor : toolState_.PicMseColorR) = picked;
    // On a picture with alpha the pixel's opacity comes with its colour.
    if (doc.pictureHasAlpha()) (button == 1 ? toolState_.PicMseOpacity : toolState_.PicMseOpacityR) = doc.canvasAlphaAt(x, y);
    services_.view().refreshWindow();
}

void Tools::changeColourPress(int button, float x, float y) {
    Document& doc = services_.doc;
    doc.DocumentModified = true;
    const Colour from = doc.canvasColourAt(x, y);
    const Colour to = toolState_.paintColour(button);
    if (to == from) return;
    replaceColour(doc.picReal, from, to);
}

void Tools::changeColourRelease() {
    services_.PushUndo();
    services_.platform.yieldOnce();
    services_.doc.CommitDocument();
    services_.doc.drawCanvas();
    services_.view().refreshWindow();
}

}  // namespace tl
