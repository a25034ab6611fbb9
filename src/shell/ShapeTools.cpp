/*
 * Draws lines, rectangles and ellipses from a drag. startDrag stores the press point, the preview
 * methods fit Line2 or Shape1 to it and the pointer in canvas units, and the commit methods
 * convert to pixel positions and draw into picReal. prepare sets the fill flags that the closed
 * shapes read, so it has to come before their drag: filled means one drawing, outlined means one
 * per brush offset. Rectangle and ellipse share one ending, which hides the preview, clears the
 * drag flag, pushes the undo step and commits the document.
 */
#include "shell/ShapeTools.h"

#include <cmath>

#include "core/Draw.h"
#include "core/Ellipse.h"
#include "core/VbMath.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/EditorServices.h"
#include "shell/ToolState.h"

namespace tl {

// The fill choice is kept twice: Shape1.filled selects one drawing or a brush-wide outline,
// documentFillSolid makes commitEllipse fill. The two must stay equal.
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
    // During a move this is the set of held buttons, so left alone (1) gives the left colour and
    // left with right (3) gives the right colour.
    Line2.colour = toolState_.paintColour(buttons);
    Line2.visible = true;
}

void ShapeTools::rectPreview(int buttons, float x, float y) {
    // The smaller coordinate becomes the corner, so dragging up or left keeps the size positive:
    // press at 50, pointer at 20 gives left 20 and width 30.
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
    // Both branches centre on the press point. Press at 100, pointer at 140: width 40, left 100 -
    // 20 = 80. Pointer at 60: width 40, left 60 + 20 = 80.
    Shape1.left = x > dragStartX ? dragStartX - Shape1.width / 2 : x + Shape1.width / 2;
    Shape1.top = y > dragStartY ? dragStartY - Shape1.height / 2 : y + Shape1.height / 2;
    Shape1.colour = toolState_.paintColour(buttons);
    Shape1.visible = true;
}

void ShapeTools::commitLine(int button, float x, float y) {
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    picture.DocumentModified = true;
    const Colour k = toolState_.paintColour(button);
    // Without a line drag in progress nothing is drawn and no undo step is pushed, but the commit
    // and the change notice below still run.
    if (toolState_.lineOKDraw) {
        const CellPos s = canvas.canvasToPixel(dragStartX, dragStartY), e = canvas.canvasToPixel(x, y);
        toolState_.eachBrushOffset([&](int dx, int dy) {
            drawLine(picture.picReal, s.column + dx, s.row + dy, e.column + dx, e.row + dy, k);
            // Sets the end pixel explicitly for each offset, so it is coloured whatever drawLine
            // does with its last point.
            picture.picReal.setPixel(e.column + dx, e.row + dy, k);
        });
        services_.PushUndo();
    }
    services_.platform.yieldOnce();
    picture.CommitDocument();
    picture.changed(DocumentChange::Picture);
    toolState_.lineOKDraw = false;
    Line2.visible = false;
}

template <typename Draw>
void ShapeTools::drawClosedShape(Draw draw) {
    // Filled, the shape is drawn once; outlined, once for every offset of
    // the brush.
    if (Shape1.filled) {
        draw(0, 0);
    } else {
        services_.platform.yieldOnce();
        toolState_.eachBrushOffset(draw);
    }
}

// The flag is passed by reference so that rectangle and ellipse can each clear their own. The
// pixels must already be in picReal when this runs.
void ShapeTools::finishClosedShape(bool& dragging) {
    DocumentPicture& picture = services_.picture;
    Shape1.visible = false;
    dragging = false;
    services_.PushUndo();
    services_.platform.yieldOnce();
    picture.CommitDocument();
    picture.changed(DocumentChange::Picture);
}

void ShapeTools::commitRect(int button, float x, float y) {
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    picture.DocumentModified = true;
    const Colour k = toolState_.paintColour(button);
    const CellPos s = canvas.canvasToPixel(dragStartX, dragStartY), e = canvas.canvasToPixel(x, y);
    // The filled box can ignore the offsets because drawClosedShape then passes only (0, 0).
    // Outlined with BrushRadius 1, nine boxes are drawn, shifted by -1 to 1 each way.
    drawClosedShape([&](int dx, int dy) {
        if (Shape1.filled)
            fillBox(picture.picReal, s.column, s.row, e.column, e.row, k);
        else
            drawBox(picture.picReal, s.column + dx, s.row + dy, e.column + dx, e.row + dy, k);
    });
    finishClosedShape(toolState_.rectOKDraw);
}

void ShapeTools::commitEllipse(int button) {
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    // The size comes from Shape1 as ellipsePreview left it, which is why no pointer position is
    // passed in. A width of 84.5 rounds to 84, and with cells 8 wide gives 10 pixels.
    const int w = truncDiv(roundHalfEven(Shape1.width), canvas.CellWidth);
    const int h = truncDiv(roundHalfEven(Shape1.height), canvas.CellHeight);
    picture.DocumentModified = true;
    const Colour k = toolState_.paintColour(button);
    documentFillColour = k;
    const CellPos centre = canvas.canvasToPixel(dragStartX, dragStartY);
    const double radius = w / 2.0;
    // One ellipse per ring: the aspect fraction (h + dy) / (w + dx); a zero
    // denominator is the failure the release's trap catches.
    drawClosedShape([&](int dx, int dy) {
        // With w = 10, h = 6 and BrushRadius 1, horizontal runs from 9 to 11 and vertical from 5
        // to 7, while radius stays 5. Zero is reached when w is no larger than BrushRadius, as
        // with w = 1 and dx = -1.
        const int vertical = h + dy, horizontal = w + dx;
        if (horizontal == 0) throw DrawFailure("Division by zero");
        const EllipseRadii radii = ellipseRadii(radius, static_cast<double>(vertical) / horizontal);
        // The fill goes first so that the outline lands on top of it.
        if (documentFillSolid) fillEllipse(picture.picReal, centre.column, centre.row, radii, documentFillColour);
        drawEllipse(picture.picReal, centre.column, centre.row, radii, k);
    });
    finishClosedShape(toolState_.circleOKDraw);
}

}  // namespace tl
