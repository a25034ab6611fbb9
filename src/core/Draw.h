#pragma once
#include "core/Image.h"
#include "core/Raster.h"
#include "core/Rect.h"

namespace tl {

// Drawing primitives on the working raster. All of them clip silently: a
// point outside the raster is simply not written.

// Line from (x1, y1) to (x2, y2); the end point itself is not drawn.
void drawLine(Raster& r, int x1, int y1, int x2, int y2, Colour c);

// Outline of the rectangle with both corners included.
void drawBox(Raster& r, int x1, int y1, int x2, int y2, Colour c);

// Filled rectangle with both corners included.
void fillBox(Raster& r, int x1, int y1, int x2, int y2, Colour c);

// How a copied pixel combines with the pixel it lands on.
enum class RasterOp { Copy, And, Or };

// Nearest-neighbour stretch of `src` (its sub-rectangle `from`) onto the
// destination rectangle `to`. The destination spans the half-open range
// between x and x + width (and likewise in y); a negative width or height
// mirrors the copy. Source pixels outside `src` are skipped.
void stretchCopy(const Image& src, Rect from, Raster& dst, Rect to, RasterOp op = RasterOp::Copy);

// The whole of `src` stretched onto `to`.
inline void stretchCopy(const Image& src, Raster& dst, Rect to, RasterOp op = RasterOp::Copy) {
    stretchCopy(src, Rect{0, 0, src.width, src.height}, dst, to, op);
}

// A width x height picture of `background` with `src` at its top left, cut
// where it is larger.
Image onBackground(const Image& src, int width, int height, Colour background);

// A new picture of the given size holding `src` stretched nearest-neighbour.
Image stretched(const Image& src, int width, int height);

}  // namespace tl
