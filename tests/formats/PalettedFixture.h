#pragma once
#include <cstdint>
#include <vector>

#include "core/Colour.h"
#include "formats/ByteOrder.h"

namespace tl::test {

// Table entry `i` of palettedImageBytes: colours no fixed table holds.
inline Colour palettedEntryColour(int i) { return rgb(i * 7 % 256, 255 - i, i); }

// An 8-bit icon image (bitmap header onwards) of `side` x `side` with a
// table of `colours` entries (clrUsed), pixel (x, y) of entry
// (x + y * side) % colours, the top left pixel masked.
inline std::vector<uint8_t> palettedImageBytes(int side, int colours) {
    std::vector<uint8_t> data;
    putU32(data, 40);
    putU32(data, static_cast<uint32_t>(side));
    putU32(data, static_cast<uint32_t>(2 * side));
    putU16(data, 1);
    putU16(data, 8);
    for (int field = 0; field < 4; ++field) putU32(data, 0);  // compression, size, resolutions
    putU32(data, static_cast<uint32_t>(colours));
    putU32(data, 0);
    for (int i = 0; i < colours; ++i) {
        const Colour c = palettedEntryColour(i);
        data.insert(data.end(), {uint8_t(blueOf(c)), uint8_t(greenOf(c)), uint8_t(redOf(c)), 0});
    }
    const int stride = (side + 3) / 4 * 4;
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < stride; ++x) data.push_back(x < side ? uint8_t((x + y * side) % colours) : 0);
    const int maskStride = ((side + 31) / 32) * 4;
    for (int y = side - 1; y >= 0; --y)
        for (int b = 0; b < maskStride; ++b) data.push_back(y == 0 && b == 0 ? 0x80 : 0);
    return data;
}

}  // namespace tl::test
