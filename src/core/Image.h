#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Colour.h"

namespace tl {

// A plain picture: width x height colours, row by row from the top left.
// `alpha` is empty for opaque pictures, else one value (0..255) per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    std::vector<uint8_t> alpha;

    Image() = default;
    Image(int w, int h, Colour fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool hasAlpha() const { return !alpha.empty(); }

    Colour at(int x, int y) const { return contains(x, y) ? pixels[index(x, y)] : NoColour; }
    void set(int x, int y, Colour c) {
        if (contains(x, y)) pixels[index(x, y)] = c;
    }
    uint8_t alphaAt(int x, int y) const { return hasAlpha() && contains(x, y) ? alpha[index(x, y)] : 255; }

    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    bool operator==(const Image&) const = default;
};

// The picture as a Windows cursor keeps it: pixels with alpha below 128 take
// `transparent`, all others keep their colour, opaque (no alpha left).
inline Image alphaCut(Image picture, Colour transparent) {
    for (std::size_t i = 0; i < picture.alpha.size() && i < picture.pixels.size(); ++i)
        if (picture.alpha[i] < 128) picture.pixels[i] = transparent;
    picture.alpha.clear();
    return picture;
}

// The picture with alpha 0 where it holds the transparent colour and 255
// elsewhere (a picture with alpha as it is).
inline Image withTransparency(Image picture, Colour transparent) {
    if (picture.hasAlpha()) return picture;
    picture.alpha.assign(picture.pixels.size(), 255);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        if (picture.pixels[i] == transparent) picture.alpha[i] = 0;
    return picture;
}

// The picture with its alpha kept, each pixel of alpha 0 holding
// `transparent` (as the editor keeps pictures with alpha).
inline Image withClearPixels(Image picture, Colour transparent) {
    for (std::size_t i = 0; i < picture.alpha.size() && i < picture.pixels.size(); ++i)
        if (picture.alpha[i] == 0) picture.pixels[i] = transparent;
    return picture;
}

}  // namespace tl
