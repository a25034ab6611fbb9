#pragma once
#include <stdexcept>

#include "core/Colour.h"

namespace tl {

class EditorServices;
struct ToolState;

// The line preview Line2, laid over the canvas (canvas units).
struct LinePreview {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour colour = 0;
    int borderWidth = 1;  // screen pixels
    bool visible = false;
};

enum class ShapeKind { Rectangle, Oval };

// The rectangle and ellipse preview Shape1, laid over the canvas.
struct ShapePreview {
    ShapeKind kind = ShapeKind::Rectangle;
    bool filled = false;
    float left = 0, top = 0, width = 0, height = 0;
    Colour colour = 0;  // border and fill
    int borderWidth = 1;  // screen pixels
    bool visible = false;
};

// A shape that cannot be drawn: the ellipse whose aspect divides by zero.
struct DrawFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The drag-shaped tools: line, rectangle, filled rectangle, ellipse and
// filled ellipse. The press stores the start point, moves show a preview over
// the canvas, the release draws the shape into the document in pixel
// coordinates and records it.
class ShapeTools {
public:
    ShapeTools(EditorServices& services, ToolState& toolState) : services_(services), toolState_(toolState) {}

    float dragStartX = 0, dragStartY = 0;
    LinePreview Line2;
    ShapePreview Shape1;
    // The document's fill style (solid or outline only) and fill colour for
    // closed shapes.
    bool documentFillSolid = false;
    Colour documentFillColour = 0;

    // Tool preparation: Shape1's kind and fill, and the document fill style.
    void prepare(ShapeKind kind, bool filled);
    // Every press: both previews' border width.
    void setBorderWidths(int width);
    void startDrag(float x, float y);

    void linePreview(int buttons, float x, float y);
    void rectPreview(int buttons, float x, float y);
    void ellipsePreview(int buttons, float x, float y);

    void commitLine(int button, float x, float y);
    void commitRect(int button, float x, float y);
    // Throws DrawFailure when a ring's horizontal size w' + j comes to zero.
    void commitEllipse(int button);

private:
    // A rectangle or ellipse: draw(dx, dy) once filled, for every brush
    // offset outlined.
    template <typename Draw>
    void drawClosedShape(Draw draw);
    // The closed shape's end: the preview gone, its drag over, recorded.
    void finishClosedShape(bool& dragging);

    EditorServices& services_;
    ToolState& toolState_;
};

}  // namespace tl
