#include "formats/CursorWriter.h"

#include <algorithm>

#include "formats/ByteOrder.h"
#include "formats/WriteIconMod.h"

namespace tl {

namespace {

constexpr uint32_t DirectoryHeaderBytes = 6;
constexpr uint32_t EntryBytes = 16;
constexpr uint32_t InfoHeaderBytes = 40;

uint32_t imageBytes(const Image& image) {
    const uint64_t rows = static_cast<uint64_t>(image.height);
    return static_cast<uint32_t>(InfoHeaderBytes + rows * (4 * static_cast<uint64_t>(image.width)) +
                                 rows * static_cast<uint64_t>(IconLayout::andStride(image.width)));
}

void putImage(std::vector<uint8_t>& out, const Image& image) {
    const int w = image.width, h = image.height;
    putU32(out, InfoHeaderBytes);
    putU32(out, static_cast<uint32_t>(w));
    putU32(out, static_cast<uint32_t>(2 * h));
    putU16(out, 1);   // planes
    putU16(out, 32);  // bit count
    putU32(out, 0);   // no compression
    putU32(out, imageBytes(image) - InfoHeaderBytes);
    for (int i = 0; i < 4; ++i) putU32(out, 0);
    const auto opaque = [&](int x, int y) { return image.alphaAt(x, y) >= 128; };
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Colour c = image.at(x, y);
            const bool on = opaque(x, y);
            out.push_back(on ? static_cast<uint8_t>(blueOf(c)) : 0);
            out.push_back(on ? static_cast<uint8_t>(greenOf(c)) : 0);
            out.push_back(on ? static_cast<uint8_t>(redOf(c)) : 0);
            out.push_back(on ? 255 : 0);
        }
    const int stride = IconLayout::andStride(w);
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < w; ++x)
            if (!opaque(x, y)) row[static_cast<std::size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<uint8_t> encodeCursorFile(const std::vector<CursorFrame>& frames) {
    std::vector<uint8_t> out;
    putU16(out, 0);
    putU16(out, IconLayout::TypeCursor);
    putU16(out, static_cast<uint32_t>(frames.size()));
    uint32_t offset = DirectoryHeaderBytes + EntryBytes * static_cast<uint32_t>(frames.size());
    for (const CursorFrame& f : frames) {
        const Image& image = f.image;
        out.push_back(static_cast<uint8_t>(image.width >= 256 ? 0 : image.width));
        out.push_back(static_cast<uint8_t>(image.height >= 256 ? 0 : image.height));
        out.push_back(0);  // colour count
        out.push_back(0);  // reserved
        putU16(out, static_cast<uint32_t>(std::clamp(f.hotSpotX, 0, std::max(0, image.width - 1))));
        putU16(out, static_cast<uint32_t>(std::clamp(f.hotSpotY, 0, std::max(0, image.height - 1))));
        putU32(out, imageBytes(image));
        putU32(out, offset);
        offset += imageBytes(image);
    }
    for (const CursorFrame& f : frames) putImage(out, f.image);
    return out;
}

}  // namespace tl
