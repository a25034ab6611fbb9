/*
 * Works out an icon image's size, depth and byte length from its own header, without decoding a
 * pixel. iconImageLength starts from the directory's stored length and asks iconImageLayout only
 * when a quick look at the end does not settle it. iconImageLayout tells PNG from bitmap by the
 * signature: a PNG's chunks are walked, a bitmap's header goes through readDibHeader and then
 * dibLayout. A length of 0 means "not known" and leaves the stored length standing.
 */
#include "formats/IconImageLayout.h"

#include <algorithm>
#include <cstring>

#include "formats/ByteOrder.h"

namespace tl {

namespace {

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t ChunkFrame = 12;  // length, type and CRC around a chunk's data
constexpr uint32_t BitFields = 3;
// Real icon PNGs have a few dozen chunks; a walk this long is a file built to be slow.
constexpr int MaxPngChunksWalked = 4096;

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

using LayoutResult = ReadResult<IconImageLayout>;

// The caller has matched the 8 signature bytes, so `available - at` cannot wrap at the start. The
// 25 bytes then required hold the whole IHDR chunk, width and height included.
LayoutResult pngLayout(const uint8_t* data, std::size_t available) {
    std::size_t at = sizeof PngSignature;
    if (available - at < ChunkFrame + 13 || bigEndian32(data + at) != 13 || std::memcmp(data + at + 4, "IHDR", 4) != 0)
        return LayoutResult::failure("the image is not a PNG: its header chunk is missing");
    IconImageLayout layout;
    layout.png = true;
    layout.bitCount = 32;
    const uint32_t width = bigEndian32(data + at + 8), height = bigEndian32(data + at + 12);
    // Sides past an int are as wrong as any side over 256; keep them visible as such.
    layout.width = static_cast<int>(std::min<uint32_t>(width, 0x7FFFFFFF));
    layout.height = static_cast<int>(std::min<uint32_t>(height, 0x7FFFFFFF));
    for (int walked = 0; walked < MaxPngChunksWalked && available - at >= ChunkFrame; ++walked) {
        // Summed in 64 bits, since a chunk may claim nearly 4 GiB. `at` moves only to a `next`
        // within `available`, which keeps the loop's subtraction from wrapping. With IHDR ending
        // at 33 and a 100-byte IDAT after it, IEND starts at 145 and the length is 157.
        const uint64_t next = at + ChunkFrame + uint64_t{bigEndian32(data + at)};
        if (next > available) break;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) {
            layout.length = next;
            break;
        }
        at = static_cast<std::size_t>(next);
    }
    return LayoutResult::success(layout);
}

}  // namespace

// `h` should come in freshly constructed: the core header branch sets neither `compression` nor
// `coloursUsed`, and the info header branch relies on the default of 4 palette bytes.
std::optional<std::string> readDibHeader(const uint8_t* data, std::size_t size, DibHeader& h) {
    if (size < 4) return "the bitmap header is cut short";
    h.headerSize = getU32(data);
    if (h.headerSize == 12) {  // the old core header: 16-bit sizes, 3-byte colour entries
        if (size < 12) return "the bitmap header is cut short";
        h.width = getU16(data + 4);
        h.height = getU16(data + 6);
        h.bitCount = getU16(data + 10);
        h.paletteEntryBytes = 3;
        return std::nullopt;
    }
    if (h.headerSize < 40 || h.headerSize > 1024) return "the bitmap header has an unknown size";
    if (size < h.headerSize) return "the bitmap header is cut short";
    h.width = getI32(data + 4);
    h.height = getI32(data + 8);
    h.bitCount = getU16(data + 14);
    h.compression = getU32(data + 16);
    h.coloursUsed = getU32(data + 32);
    return std::nullopt;
}

// A 32 x 32 image at 4 bits has a header height of 64. Its 40-byte header and 16 colours of 4
// bytes put the colour rows at 104; 32 rows of 16 bytes put the mask at 616, and 32 rows of 4
// bytes end it at 744. Both strides round up to whole 4-byte units.
DibLayout dibLayout(const DibHeader& h) {
    DibLayout l;
    const uint64_t width = static_cast<uint64_t>(std::max(h.width, 0));
    const uint64_t height = static_cast<uint64_t>(std::max(h.height, 0) / 2);
    const uint64_t bpp = static_cast<uint64_t>(std::max(h.bitCount, 0));
    l.tableEntries = bpp <= 8 ? (h.coloursUsed ? h.coloursUsed : (uint64_t{1} << bpp)) : h.coloursUsed;
    // A 40-byte header of a bit-field bitmap is followed by its three masks.
    const uint64_t masks = h.headerSize == 40 && h.compression == BitFields ? 12 : 0;
    l.xorAt = h.headerSize + masks + l.tableEntries * static_cast<uint64_t>(h.paletteEntryBytes);
    l.xorStride = ((width * bpp + 31) / 32) * 4;
    l.andAt = l.xorAt + l.xorStride * height;
    l.andStride = ((width + 31) / 32) * 4;
    l.end = l.andAt + l.andStride * height;
    return l;
}

ReadResult<IconImageLayout> iconImageLayout(const uint8_t* data, std::size_t available) {
    if (available >= sizeof PngSignature && std::equal(PngSignature, PngSignature + sizeof PngSignature, data))
        return pngLayout(data, available);
    DibHeader h;
    if (auto why = readDibHeader(data, available, h))
        return LayoutResult::failure("the image is neither a bitmap nor a PNG (" + *why + ")");
    IconImageLayout layout;
    layout.width = h.width;
    layout.height = h.height / 2;
    layout.bitCount = h.bitCount;
    // These limits also keep dibLayout's sums within 64 bits. Any other header still succeeds,
    // with its length left at 0.
    const bool plain = h.compression == 0 || h.compression == BitFields;
    if (plain && h.width > 0 && h.height > 0 && h.bitCount > 0 && h.bitCount <= 32 && h.coloursUsed <= 256)
        layout.length = dibLayout(h).end;
    return LayoutResult::success(layout);
}

uint64_t iconImageLength(const uint8_t* file, std::size_t fileSize, uint32_t offset, uint32_t storedLength) {
    if (offset >= fileSize) return storedLength;
    // The usual case, a PNG whose stored size ends with its IEND chunk, needs no walk.
    const uint64_t storedEnd = uint64_t{offset} + storedLength;
    // IEND carries no data, so its type stands 8 bytes before the chunk's end, ahead of the 4-byte
    // CRC.
    if (storedLength >= sizeof PngSignature + ChunkFrame && storedEnd <= fileSize &&
        std::memcmp(file + storedEnd - 8, "IEND", 4) == 0)
        return storedLength;
    const ReadResult<IconImageLayout> layout = iconImageLayout(file + offset, fileSize - offset);
    if (layout && layout.value->length > storedLength && offset + layout.value->length <= fileSize)
        return layout.value->length;
    return storedLength;
}

}  // namespace tl
