/*
 * Draws lines, boxes and scaled pictures onto a Raster and builds new pictures from old ones. The
 * shapes come down to single pixel or row writes. Scaling goes through one loop, stretchCopy,
 * which picks a source pixel for each destination pixel; stretched runs it on a temporary raster
 * and hands back that raster's picture.
 */
#include "core/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tl {

void drawLine(Raster& r, int x1, int y1, int x2, int y2, Colour c) {
    // Bresenham, stopping before the end point.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        r.setPixel(x, y, c);
        const int e2 = 2 * err;
        // Both tests use the e2 taken before err changes, so one pass can step in x and y
        // together. From (0, 0) to (3, 1) err starts at 2 and the pixels written are (0, 0), (1,
        // 0) and (2, 1).
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void drawBox(Raster& r, int x1, int y1, int x2, int y2, Colour c) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int x = left; x <= right; ++x) {
        r.setPixel(x, top, c);
        r.setPixel(x, bottom, c);
    }
    for (int y = top; y <= bottom; ++y) {
        r.setPixel(left, y, c);
        r.setPixel(right, y, c);
    }
}

void fillBox(Raster& r, int x1, int y1, int x2, int y2, Colour c) {
    // Cutting to the raster first bounds the loop for huge boxes; fillSpan's end is exclusive,
    // hence right + 1.
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), r.width() - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), r.height() - 1);
    for (int y = top; y <= bottom; ++y) r.fillSpan(y, left, right + 1, c);
}

namespace {

// Packed colours hold 8 bits a channel, so the bitwise operators act on R, G and B separately.
Colour combine(Colour under, Colour over, RasterOp op) {
    switch (op) {
    case RasterOp::And: return under & over;
    case RasterOp::Or: return under | over;
    case RasterOp::Copy: break;
    }
    return over;
}

// Source coordinate for destination step i of n over a source span of m,
// sampling at the centre of each destination pixel.
int sourceIndex(int i, int n, int m) {
    // With n = 2 and m = 5 the steps read 1 and 3. For a negative m a plain cast could give 0,
    // which lies outside the span; floor does not.
    return static_cast<int>(std::floor((i + 0.5) * m / static_cast<double>(n)));
}

}  // namespace

void stretchCopy(const Image& src, Rect from, Raster& dst, Rect to, RasterOp op) {
    if (to.width == 0 || to.height == 0 || from.width == 0 || from.height == 0) return;
    const int nx = std::abs(to.width), ny = std::abs(to.height);
    // A width of -4 at x = 10 covers columns 6 to 9.
    const int left = std::min(to.x, to.x + to.width);
    const int top = std::min(to.y, to.y + to.height);
    // A copy of a picture with alpha onto a raster with an alpha plane keeps it.
    const bool carryAlpha = op == RasterOp::Copy && src.hasAlpha() && dst.hasAlphaPlane();
    for (int j = 0; j < ny; ++j) {
        const int dy = top + j;
        if (dy < 0 || dy >= dst.height()) continue;
        // A mirrored copy walks the destination forwards and counts source steps from the far end.
        const int step = to.height < 0 ? ny - 1 - j : j;
        const int sy = from.y + sourceIndex(step, ny, from.height);
        for (int i = 0; i < nx; ++i) {
            const int dx = left + i;
            if (dx < 0 || dx >= dst.width()) continue;
            const int stepX = to.width < 0 ? nx - 1 - i : i;
            const int sx = from.x + sourceIndex(stepX, nx, from.width);
            if (!src.contains(sx, sy)) continue;
            if (carryAlpha)
                dst.setPixelAndAlpha(dx, dy, src.at(sx, sy), src.alphaAt(sx, sy));
            else
                dst.setPixel(dx, dy, combine(dst.pixel(dx, dy), src.at(sx, sy), op));
        }
    }
}

Image onBackground(const Image& src, int width, int height, Colour background) {
    Image out(width, height, background);
    // Pixels that src does not reach keep alpha 0, though they hold the background colour.
    if (src.hasAlpha()) out.alpha.assign(out.pixels.size(), 0);
    for (int y = 0; y < std::min(height, src.height); ++y)
        for (int x = 0; x < std::min(width, src.width); ++x) {
            out.set(x, y, src.at(x, y));
            if (src.hasAlpha()) out.alpha[out.index(x, y)] = src.alphaAt(x, y);
        }
    return out;
}

Image stretched(const Image& src, int width, int height) {
    Raster target(width, height, 0);
    // No RGB colour equals NoColour, so none is taken for the clear one; pixels of alpha 0 come
    // back holding NoColour.
    if (src.hasAlpha()) target.setAlphaPlane(true, NoColour);
    stretchCopy(src, target, Rect{0, 0, width, height});
    return target.working();
}

}  // namespace tl
