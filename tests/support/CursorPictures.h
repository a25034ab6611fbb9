#pragma once
#include <cstddef>

#include "core/Image.h"

namespace tl::test {

// A side x side picture for cursor tests: opaque pixels, pixels of alpha 100
// (below 128, so a Windows cursor keeps them transparent) and transparent
// ones, in colours that differ from pixel to pixel and with `variant`.
inline Image cursorPicture(int side, int variant) {
    Image image(side, side);
    image.alpha.resize(image.pixels.size());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::size_t i = image.index(x, y);
            image.pixels[i] = rgb((x * 7 + variant * 40) % 256, (y * 5 + variant) % 256, (x * y + variant * 3) % 256);
            image.alpha[i] = (x + y + variant) % 3 == 0 ? 0 : (x + y) % 5 == 0 ? 100 : 255;
        }
    return image;
}

}  // namespace tl::test
