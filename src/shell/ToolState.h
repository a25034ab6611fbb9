#pragma once
#include <cstdint>

#include "core/Colour.h"
#include "core/Geometry.h"

namespace tl {

// The canvas pointer pictures: items 0 to 4 of the cursor set, and the hand
// shown over a floating piece.
enum class CanvasCursor { Pencil = 0, Eraser = 1, Cross = 2, Move = 3, TextBeam = 4, Hand = 5 };

struct TwipPoint {
    int left = 0, top = 0;
    bool operator==(const TwipPoint&) const = default;
};

// The canvas tools, one per tool-box button (Tools::table() holds a row for
// each); None until the first tool is chosen, and between a New's drop of
// the tool and its choice of the pencil.
enum class ToolId { None, Pencil, Eraser, Line, Flood, Rect, FilledRect, Ellipse, FilledEllipse, Text, Picker, Changer, Region };

// The state of the canvas tools that the tools, the shape tools, the region
// selection, the filters and the colour panel share: which tool is active,
// the drag in progress, the brush and the paint colours.
struct ToolState {
    ToolId tool = ToolId::None;
    // The brush paints the transparent colour: set by choosing the eraser,
    // cleared when More Colours gives a paint colour (the eraser then paints).
    bool eraseIt = false;
    // The drag in progress: a brush stroke, a line, a rectangle or an
    // ellipse (these stay when another tool is chosen mid-drag), the region
    // drag and the floating piece's move.
    bool canDraw = false, lineOKDraw = false, rectOKDraw = false, circleOKDraw = false;
    bool selDragging = false, pieceMoving = false;
    // A pasted piece floats over the canvas (the region tool's): the next
    // press grabs it.
    bool okToMove = false;

    Colour strokeColor = 0;
    bool frameBWVisible = true;  // the brush frame frameBW
    CanvasCursor canvasCursor = CanvasCursor::Pencil;
    // The two tool markers shSelx(1) and shSelx(2), in twips within the tool box.
    TwipPoint leftToolMarker, rightToolMarker;

    int16_t BrushRadius = 0;
    // Runs draw(dx, dy) for every offset of the brush square, row by row:
    // what the brush, the line, the outlines and the ellipse rings repeat.
    template <typename Draw>
    void eachBrushOffset(Draw draw) const {
        for (int dy = -BrushRadius; dy <= BrushRadius; ++dy)
            for (int dx = -BrushRadius; dx <= BrushRadius; ++dx) draw(dx, dy);
    }
    // The paint colours of the left and right mouse button, shown on the
    // swatches PicMseColor and PicMseColorR.
    Colour PicMseColor = rgb(255, 0, 0);
    Colour PicMseColorR = rgb(255, 255, 0);

    // The paint colour of a button code: the left colour for the left button
    // alone, the right colour for anything else.
    Colour paintColour(int button) const { return button == 1 ? PicMseColor : PicMseColorR; }

    // The opacity (0 transparent .. 255 opaque) each paint colour paints
    // with on an image that has alpha; images without alpha ignore it.
    uint8_t PicMseOpacity = 255;
    uint8_t PicMseOpacityR = 255;
    uint8_t paintOpacity(int button) const { return button == 1 ? PicMseOpacity : PicMseOpacityR; }
};

}  // namespace tl
