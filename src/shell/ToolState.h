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

// The state of the canvas tools that the tools, the shape tools, the region
// selection, the filters and the colour panel share: which tool is active,
// the drag in progress, the brush and the paint colours.
struct ToolState {
    // Tool flags.
    bool pixelDraw = false, eraseIt = false, canDraw = false;
    bool floodDraw = false, pickColor = false, ChangeColor = false, textDraw = false;
    bool lineDraw = false, lineOKDraw = false;
    bool rectDraw = false, fillBoxDraw = false, rectOKDraw = false;
    bool circleDraw = false, fillCircleDraw = false, circleOKDraw = false;
    bool selRegion = false, okToMove = false, selDragging = false, pieceMoving = false;

    Colour strokeColor = 0;
    bool frameBWVisible = true;  // the brush frame frameBW
    CanvasCursor canvasCursor = CanvasCursor::Pencil;
    // The two tool markers shSelx(1) and shSelx(2), in twips within the tool box.
    TwipPoint leftToolMarker, rightToolMarker;

    int16_t BrushRadius = 0;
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
