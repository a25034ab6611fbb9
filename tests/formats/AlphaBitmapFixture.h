#pragma once
#include <cstdint>
#include <vector>

#include "core/Image.h"
#include "formats/ByteOrder.h"

namespace tl::test {

// The picture as a 32-bit icon bitmap (BGRA rows bottom up, then an AND
// mask with no bit set); without alpha its alpha bytes are 0 and the mask
// decides, as old programs wrote them.
inline std::vector<uint8_t> alphaBitmap32(const Image& img, bool withAlpha) {
    std::vector<uint8_t> data;
    for (uint32_t v : {40u, uint32_t(img.width), uint32_t(2 * img.height)}) putU32(data, v);
    putU16(data, 1);
    putU16(data, 32);
    for (int field = 0; field < 6; ++field) putU32(data, 0);
    for (int y = img.height - 1; y >= 0; --y)
        for (int x = 0; x < img.width; ++x) {
            const Colour c = img.at(x, y);
            data.insert(data.end(), {uint8_t(blueOf(c)), uint8_t(greenOf(c)), uint8_t(redOf(c)),
                                     uint8_t(withAlpha ? img.alphaAt(x, y) : 0)});
        }
    const std::size_t maskRow = static_cast<std::size_t>((img.width + 31) / 32) * 4;
    data.insert(data.end(), maskRow * static_cast<std::size_t>(img.height), 0);
    return data;
}

// A side x side picture whose alpha runs from 0 up in steps of `step`
// (wrapping), its colours varying: soft edges of every strength.
inline Image softPicture(int side, int step = 4) {
    Image img(side, side);
    img.alpha.resize(img.pixels.size());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            img.set(x, y, rgb((x * 30) % 256, (y * 30) % 256, 200));
            img.alpha[img.index(x, y)] = static_cast<uint8_t>(((x + y * side) * step) % 256);
        }
    return img;
}

}  // namespace tl::test
