#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/CursorSizes.h"
#include "formats/ReadResult.h"

namespace tl {

// Reads X cursor files (the pointers of a Linux cursor theme) without
// libXcursor: the table of contents, then each image chunk it lists, as
// frames grouped by nominal size (smallest first), each size's images in
// the file's order as the steps of its animation with their delays (in
// jiffies, the nearest whole sixtieth of a second, at least 1; a size with
// one image is shown in one step of 0). Colours are stored premultiplied by
// alpha and come back straight. Tolerant like libXcursor: comment chunks
// and unknown chunks are skipped, a hot spot outside its image is moved to
// its edge, and a table entry naming an image chunk already listed is
// skipped (the image is read once). Every offset and count is checked;
// image chunks that overlap are refused, and so are images over `limits`,
// or over its pixel count together, before any pixel is read, so the
// pixels decoded never exceed the file's own.

inline constexpr std::size_t MaxXcursorFileBytes = std::size_t{64} << 20;
inline constexpr std::size_t MaxXcursorChunks = 65536;

// True when the bytes start with the X cursor magic "Xcur".
bool looksLikeXcursor(const std::vector<uint8_t>& bytes);

// One image chunk as its header gives it, checked against the file.
struct XcursorImageChunk {
    uint32_t offset = 0;      // where the chunk starts
    uint64_t pixelsAt = 0;    // where its width x height ARGB pixels start
    uint32_t width = 0, height = 0;
    uint32_t hotSpotX = 0, hotSpotY = 0;  // as stored, maybe outside the image
    uint32_t delay = 0;       // milliseconds
    uint64_t pixels() const { return uint64_t{width} * height; }
};

// The image chunks of one nominal size, in the file's order.
struct XcursorSizeChunks {
    uint32_t nominal = 0;
    std::vector<XcursorImageChunk> images;
};

// What the table of contents lists, smallest nominal size first: every
// check readXcursorBytes makes, without reading a pixel.
using XcursorTable = std::vector<XcursorSizeChunks>;
ReadResult<XcursorTable> readXcursorTable(const std::vector<uint8_t>& bytes, const PictureLimits& limits);

// One image of `bytes` (from its readXcursorTable) as a frame with straight colours.
CursorFrame decodeXcursorImage(const std::vector<uint8_t>& bytes, const XcursorImageChunk& chunk);
// One size of `bytes` (from its readXcursorTable), every image decoded, as its animation.
AnimatedCursor decodeXcursorSize(const std::vector<uint8_t>& bytes, const XcursorSizeChunks& size);

ReadResult<CursorSizes> readXcursorBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits);
ReadResult<CursorSizes> readXcursorFile(const std::string& path, const PictureLimits& limits);

}  // namespace tl
