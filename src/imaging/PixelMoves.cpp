#include "imaging/PixelMoves.h"

namespace tl {

Image turnedLeft(const Image& src) {
    Image out(src.height, src.width);
    for (int x = 0; x < src.width; ++x)
        for (int y = 0; y < src.height; ++y) out.set(y, src.width - 1 - x, src.at(x, y));
    return out;
}

Image turnedRight(const Image& src) {
    Image out(src.height, src.width);
    for (int x = 0; x < src.width; ++x)
        for (int y = 0; y < src.height; ++y) out.set(src.height - 1 - y, x, src.at(x, y));
    return out;
}

Image shiftedAround(const Image& src, int dx, int dy) {
    Image out(src.width, src.height);
    if (out.empty()) return out;
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    for (int x = 0; x < src.width; ++x)
        for (int y = 0; y < src.height; ++y) out.set(wrap(x + dx, src.width), wrap(y + dy, src.height), src.at(x, y));
    return out;
}

}  // namespace tl
