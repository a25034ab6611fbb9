#include "shell/ShapeTools.h"

#include <cmath>

#include "core/Draw.h"
#include "core/Ellipse.h"
#include "core/VbMath.h"
#include "shell/EditorServices.h"
#include "shell/ToolState.h"

namespace tl {

void ShapeTools::prepare(ShapeKind kind, bool filled) {
    Shape1.kind = kind;
    Shape1.filled = filled;
    documentFillSolid = filled;
}

void ShapeTools::setBorderWidths(int width) {
    Line2.borderWidth = width;
    Shape1.borderWidth = width;
}

void ShapeTools::startDrag(float x, float y) {
    dragStartX = x;
    dragStartY = y;
}

void ShapeTools::linePreview(int buttons, float x, float y) {
    Line2.x1 = dragStartX;
    Line2.y1 = dragStartY;
    Line2.x2 = x;
    Line2.y2 = y;
    Line2.colour = toolState_.paintColour(buttons);
    Line2.visible = true;
}

void ShapeTools::rectPreview(int buttons, float x, float y) {
    Shape1.left = x > dragStartX ? dragStartX : x;
    Shape1.top = y > dragStartY ? dragStartY : y;
    Shape1.width = std::abs(x - dragStartX);
    Shape1.height = std::abs(y - dragStartY);
    Shape1.colour = toolState_.paintColour(buttons);
    Shape1.visible = true;
}

void ShapeTools::ellipsePreview(int buttons, float x, float y) {
    // The pointer's distance from the press point is the oval's full width
    // and height; the oval stays centred on the press point.
    Shape1.width = std::abs(x - dragStartX);
    Shape1.height = std::abs(y - dragStartY);
    Shape1.left = x > dragStartX ? dragStartX - Shape1.width / 2 : x + Shape1.width / 2;
    Shape1.top = y > dragStartY ? dragStartY - Shape1.height / 2 : y + Shape1.height / 2;
    Shape1.colour = toolState_.paintColour(buttons);
    Shape1.visible = true;
}

void ShapeTools::commitLine(int button, float x, float y) {
    Document& doc = services_.doc;
    ToolState& tools = toolState_;
    doc.DocumentModified = true;
    const Colour k = tools.paintColour(button);
    if (tools.lineOKDraw) {
        const CellPos s = doc.canvasToPixel(dragStartX, dragStartY), e = doc.canvasToPixel(x, y);
        const int r = toolState_.BrushRadius;
        for (int i = -r; i <= r; ++i) {
            for (int j = -r; j <= r; ++j) {
                drawLine(doc.picReal, s.column + j, s.row + i, e.column + j, e.row + i, k);
                doc.picReal.setPixel(e.column + j, e.row + i, k);
            }
        }
        services_.PushUndo();
    }
    services_.platform.yieldOnce();
    doc.CommitDocument();
    doc.drawCanvas();
    services_.view().refreshWindow();
    tools.lineOKDraw = false;
    Line2.visible = false;
}

void ShapeTools::commitRect(int button, float x, float y) {
    Document& doc = services_.doc;
    ToolState& tools = toolState_;
    doc.DocumentModified = true;
    const Colour k = tools.paintColour(button);
    const CellPos s = doc.canvasToPixel(dragStartX, dragStartY), e = doc.canvasToPixel(x, y);
    if (tools.rectDraw) {
        services_.platform.yieldOnce();
        const int r = toolState_.BrushRadius;
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j) drawBox(doc.picReal, s.column + j, s.row + i, e.column + j, e.row + i, k);
    } else {
        fillBox(doc.picReal, s.column, s.row, e.column, e.row, k);
    }
    Shape1.visible = false;
    tools.rectOKDraw = false;
    services_.PushUndo();
    services_.platform.yieldOnce();
    doc.CommitDocument();
    doc.drawCanvas();
}

void ShapeTools::commitEllipse(int button) {
    Document& doc = services_.doc;
    ToolState& tools = toolState_;
    const int w = truncDiv(roundHalfEven(Shape1.width), doc.CellWidth);
    const int h = truncDiv(roundHalfEven(Shape1.height), doc.CellHeight);
    doc.DocumentModified = true;
    const Colour k = tools.paintColour(button);
    documentFillColour = k;
    const CellPos centre = doc.canvasToPixel(dragStartX, dragStartY);
    const double radius = w / 2.0;
    // Draws one ellipse of the given aspect fraction; a zero denominator is
    // the failure the release's trap catches.
    auto ellipse = [&](int vertical, int horizontal) {
        if (horizontal == 0) throw DrawFailure("Division by zero");
        const EllipseRadii radii = ellipseRadii(radius, static_cast<double>(vertical) / horizontal);
        if (documentFillSolid)
            fillEllipse(doc.picReal, centre.column, centre.row, radii, documentFillColour);
        drawEllipse(doc.picReal, centre.column, centre.row, radii, k);
    };
    if (tools.circleDraw) {
        services_.platform.yieldOnce();
        const int r = toolState_.BrushRadius;
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j) ellipse(h + i, w + j);
    } else {
        ellipse(h, w);
    }
    Shape1.visible = false;
    tools.circleOKDraw = false;
    services_.PushUndo();
    services_.platform.yieldOnce();
    doc.CommitDocument();
    doc.drawCanvas();
}

}  // namespace tl
