/*
 * Builds a cursor file in memory: a 6-byte header, a 16-byte entry for each frame, then the image
 * data in frame order. The pictures are reduced to clear or opaque pixels and encoded first,
 * because each entry needs its image's length and the running sum of lengths gives the offsets.
 */
#include "formats/CursorWriter.h"

#include <algorithm>

#include "formats/ByteOrder.h"
#include "formats/IconEntryEncoding.h"
#include "formats/WriteIconMod.h"

namespace tl {

namespace {

constexpr uint32_t DirectoryHeaderBytes = 6;
constexpr uint32_t EntryBytes = 16;

// The frame's picture as a 1-bit mask keeps it: alpha below 128 clear
// (colour and alpha 0), every other pixel opaque with its colour.
Image maskedPicture(const Image& image) {
    Image out = image;
    // Opaque is the starting state, so an image without alpha skips the loop and stays wholly
    // opaque.
    out.alpha.assign(image.pixels.size(), 255);
    for (std::size_t i = 0; i < image.alpha.size() && i < out.pixels.size(); ++i)
        if (image.alpha[i] < 128) {
            out.pixels[i] = 0;
            out.alpha[i] = 0;
        }
    return out;
}

}  // namespace

std::vector<uint8_t> encodeCursorFile(const std::vector<CursorFrame>& frames) {
    std::vector<std::vector<uint8_t>> images;
    images.reserve(frames.size());
    for (const CursorFrame& f : frames) images.push_back(encodeAlphaBitmapImage(maskedPicture(f.image)));
    std::vector<uint8_t> out;
    putU16(out, 0);
    putU16(out, IconLayout::TypeCursor);
    putU16(out, static_cast<uint32_t>(frames.size()));
    // Image data starts right after the whole directory: with two frames at 6 + 16 * 2 = 38.
    uint32_t offset = DirectoryHeaderBytes + EntryBytes * static_cast<uint32_t>(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const CursorFrame& f = frames[i];
        const Image& image = f.image;
        const auto bytes = static_cast<uint32_t>(images[i].size());
        out.push_back(static_cast<uint8_t>(image.width >= 256 ? 0 : image.width));
        out.push_back(static_cast<uint8_t>(image.height >= 256 ? 0 : image.height));
        out.push_back(0);  // colour count
        out.push_back(0);  // reserved
        // At width 32 a hot spot of 40 becomes 31 and -3 becomes 0. The inner max keeps clamp's
        // upper bound from dropping below 0.
        putU16(out, static_cast<uint32_t>(std::clamp(f.hotSpotX, 0, std::max(0, image.width - 1))));
        putU16(out, static_cast<uint32_t>(std::clamp(f.hotSpotY, 0, std::max(0, image.height - 1))));
        putU32(out, bytes);
        putU32(out, offset);
        offset += bytes;
    }
    for (const std::vector<uint8_t>& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace tl
