// The three canvas handlers and the freehand and click tools they serve.
#include <exception>

#include "core/Draw.h"
#include "core/Fill.h"
#include "shell/Editor.h"
#include "shell/Tools.h"

namespace tl {

void Tools::picContainer_MouseDown(int button, int shift, float x, float y) {
    Document& doc = editor_.doc;
    editor_.shapes.setBorderWidths((2 * editor_.BrushRadius + 1) * doc.CellWidth);
    if (okToMove) {
        if (region) region->grabPiece(button, shift, x, y);
        return;
    }
    if (ChangeColor) {
        changeColourPress(button, x, y);
        return;
    }
    if (selRegion) {
        if (region) region->startRegion(button, shift, x, y);
        return;
    }
    if (pickColor) {
        pick(button, x, y);
        return;
    }
    if (textDraw) {
        const CellPos p = doc.canvasToPixel(x, y);
        editor_.text.textClick(paintColour(button), p.column, p.row);
    }
    if (floodDraw) fill(button, x, y);
    if (lineDraw) {
        lineOKDraw = true;
    } else if (rectDraw || fillBoxDraw) {
        rectOKDraw = true;
    } else if (circleDraw || fillCircleDraw) {
        circleOKDraw = true;
    } else {
        if (pixelDraw) startStroke(button, x, y);
        return;
    }
    editor_.shapes.startDrag(x, y);
}

void Tools::picContainer_MouseMove(int button, int shift, float x, float y) {
    editor_.doc.updateMouseReadouts(x, y);
    if (okToMove && region && region->insideFrame(x, y)) canvasCursor = CanvasCursor::Hand;
    if (pieceMoving) {
        if (region) region->movePiece(button, shift, x, y);
    } else if (selRegion) {
        if (region) region->updateRegion(button, shift, x, y);
    } else if (!pickColor && !floodDraw) {
        ShapeTools& shapes = editor_.shapes;
        if (lineOKDraw)
            shapes.linePreview(button, x, y);
        else if ((rectDraw || fillBoxDraw) && rectOKDraw)
            shapes.rectPreview(button, x, y);
        else if ((circleDraw || fillCircleDraw) && circleOKDraw)
            shapes.ellipsePreview(button, x, y);
        else if (pixelDraw && canDraw)
            continueStroke(button, x, y);
    }
    editor_.view().refreshAfterCanvasMove();
}

void Tools::picContainer_MouseUp(int button, int shift, float x, float y) {
    if (pickColor || floodDraw) return;
    ShapeTools& shapes = editor_.shapes;
    // The release runs under an error trap: a failing step ends it at once,
    // leaving whatever it drew in the working raster, unrecorded.
    try {
        if (pieceMoving) {
            if (region) region->stampPiece(button, shift, x, y);
            return;
        }
        if (selRegion) {
            if (region) region->finishRegion(button, shift, x, y);
            return;
        }
        if (lineDraw) {
            shapes.commitLine(button, x, y);
            return;
        }
        if (ChangeColor) changeColourRelease();
        if (rectDraw || fillBoxDraw) {
            shapes.commitRect(button, x, y);
        } else if (circleDraw || fillCircleDraw) {
            shapes.commitEllipse(button);
        } else {
            if (pixelDraw) endStroke();
            return;
        }
        editor_.view().refreshWindow();
    } catch (const std::exception&) {
        if (circleOKDraw) {
            shapes.Shape1.visible = false;
            circleOKDraw = false;
        }
        editor_.view().refreshWindow();
    }
}

void Tools::stampBrush(float x, float y, Colour k) {
    Document& doc = editor_.doc;
    const CellPos p = doc.canvasToPixel(x, y);
    const int cw = doc.CellWidth, ch = doc.CellHeight;
    const int cx = cw * p.column, cy = ch * p.row;
    const int r = editor_.BrushRadius;
    for (int i = -r; i <= r; ++i) {
        for (int j = -r; j <= r; ++j) {
            doc.picReal.setPixel(p.column + j, p.row + i, k);
            fillBox(doc.picContainer, cx + 1 + j * cw, cy + 1 + i * ch, cx + cw - 1 + j * cw, cy + ch - 1 + i * ch, k);
        }
    }
}

void Tools::startStroke(int button, float x, float y) {
    canDraw = true;
    editor_.doc.DocumentModified = true;
    strokeColor = eraseIt ? editor_.doc.TransparentColor : paintColour(button);
    stampBrush(x, y, strokeColor);
    editor_.view().refreshWindow();
}

void Tools::continueStroke(int buttons, float x, float y) {
    editor_.doc.DocumentModified = true;
    strokeColor = eraseIt ? editor_.doc.TransparentColor : paintColour(buttons);
    // Only the present position is stamped: nothing joins it to the last one.
    stampBrush(x, y, strokeColor);
}

void Tools::endStroke() {
    canDraw = false;
    editor_.doc.MyPaint();
    editor_.history.PushUndo();
    editor_.view().refreshWindow();
}

void Tools::fill(int button, float x, float y) {
    Document& doc = editor_.doc;
    doc.DocumentModified = true;
    ShapeTools& shapes = editor_.shapes;
    shapes.documentFillSolid = true;
    shapes.documentFillColour = paintColour(button);
    const CellPos p = doc.canvasToPixel(x, y);
    floodFill(doc.picReal, p.column, p.row, shapes.documentFillColour);
    doc.CommitDocument();
    editor_.history.PushUndo();
    doc.MyPaint();
    editor_.view().refreshWindow();
}

void Tools::pick(int button, float x, float y) {
    const Document& doc = editor_.doc;
    Colour picked = doc.canvasColourAt(x, y);
    // A press on a dark grid line takes the colour just past the line.
    if (picked == Document::GridColour) picked = doc.canvasColourAt(x + 1, y + 1);
    (button == 1 ? editor_.PicMseColor : editor_.PicMseColorR) = picked;
    editor_.view().refreshWindow();
}

void Tools::changeColourPress(int button, float x, float y) {
    Document& doc = editor_.doc;
    doc.DocumentModified = true;
    const Colour from = doc.canvasColourAt(x, y);
    const Colour to = paintColour(button);
    if (to == from) return;
    replaceColour(doc.picReal, from, to);
}

void Tools::changeColourRelease() {
    editor_.history.PushUndo();
    editor_.platform.yieldOnce();
    editor_.doc.CommitDocument();
    editor_.doc.MyPaint();
    editor_.view().refreshWindow();
}

}  // namespace tl
