#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/ReadResult.h"

namespace tl {

// What an icon image's own header says of it, read before any pixel is
// decoded: the image readers and the reader of every entry agree on it.

// The fields of a bitmap header (the 12-byte core header or a 40-byte or
// longer info header) that an icon image needs.
struct DibHeader {
    uint32_t headerSize = 0;
    int width = 0;
    int height = 0;  // both halves: the colour rows and the mask rows
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    int paletteEntryBytes = 4;
};

// Reads the header at `data`; the reason when it is cut short or of an unknown size.
std::optional<std::string> readDibHeader(const uint8_t* data, std::size_t size, DibHeader& h);

// Where the parts of an uncompressed icon bitmap lie, counted from its header.
struct DibLayout {
    uint64_t tableEntries = 0;
    uint64_t xorAt = 0, xorStride = 0;
    uint64_t andAt = 0, andStride = 0;
    uint64_t end = 0;  // just past the mask rows
};
DibLayout dibLayout(const DibHeader& h);

struct IconImageLayout {
    bool png = false;
    int width = 0;  // the picture's, so a bitmap's height is half its header's
    int height = 0;
    int bitCount = 0;  // 32 for PNG
    // The bytes the image takes by its header (bitmap: header, colour table,
    // colour and mask rows; PNG: the chunks up to IEND); 0 when the header
    // does not tell (a compressed bitmap, a PNG whose IEND is not in `available`).
    uint64_t length = 0;
};

// The layout of the image at `data`, `available` bytes being readable from
// there. Fails when the bytes are neither a bitmap header nor a PNG with its
// header chunk first.
ReadResult<IconImageLayout> iconImageLayout(const uint8_t* data, std::size_t available);

// The bytes of the image at `offset` in a file of `fileSize` bytes: the
// directory's `storedLength`, or what the image's header says when that is
// more and lies within the file (writers that store too small a size).
uint64_t iconImageLength(const uint8_t* file, std::size_t fileSize, uint32_t offset, uint32_t storedLength);

}  // namespace tl
