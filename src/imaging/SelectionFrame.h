#pragma once

namespace tl {

// A shape laid over the canvas: shown or hidden, place and size in canvas units.
struct CanvasShape {
    bool visible = false;
    double left = 0, top = 0, width = 0, height = 0;
};

// The selection as the canvas shows it: the rectangle shRect, whose outline
// lies one canvas unit outside the selected cells, and the overlay picMove,
// a copy of the canvas under the selection. The filters read the rectangle
// to find the selected cells; the region drag sets both.
struct SelectionFrame {
    CanvasShape shRect;
    CanvasShape picMove;

    // "C&ancel Select" of the Edit menu (also Escape and the first step of
    // every transform): hides the rectangle and the overlay and nothing else,
    // so a selection keeps its cells and an armed paste stays armed.
    void hide() { shRect.visible = picMove.visible = false; }
};

}  // namespace tl
