#include "imaging/PixelMoves.h"

#include <utility>

namespace tl {

namespace {

// A width x height picture with every pixel of `src` (its colour and its
// alpha, when it has one) at the place `placeOf(x, y)` gives.
template <typename Place>
Image moved(const Image& src, int width, int height, Place placeOf) {
    Image out(width, height);
    if (src.hasAlpha()) out.alpha.assign(out.pixels.size(), 0);
    for (int x = 0; x < src.width; ++x)
        for (int y = 0; y < src.height; ++y) {
            const auto [toX, toY] = placeOf(x, y);
            if (!out.contains(toX, toY)) continue;
            out.set(toX, toY, src.at(x, y));
            if (src.hasAlpha()) out.alpha[out.index(toX, toY)] = src.alphaAt(x, y);
        }
    return out;
}

}  // namespace

Image turnedLeft(const Image& src) {
    return moved(src, src.height, src.width, [&](int x, int y) { return std::pair{y, src.width - 1 - x}; });
}

Image turnedRight(const Image& src) {
    return moved(src, src.height, src.width, [&](int x, int y) { return std::pair{src.height - 1 - y, x}; });
}

Image shiftedAround(const Image& src, int dx, int dy) {
    if (src.empty()) return Image(src.width, src.height);
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    return moved(src, src.width, src.height,
                 [&](int x, int y) { return std::pair{wrap(x + dx, src.width), wrap(y + dy, src.height)}; });
}

}  // namespace tl
