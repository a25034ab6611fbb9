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
// its edge. Every offset and count is checked; images over `limits`, or
// over its pixel count together, are refused before they are read.

inline constexpr std::size_t MaxXcursorFileBytes = std::size_t{64} << 20;
inline constexpr std::size_t MaxXcursorChunks = 65536;

// True when the bytes start with the X cursor magic "Xcur".
bool looksLikeXcursor(const std::vector<uint8_t>& bytes);

ReadResult<CursorSizes> readXcursorBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits);
ReadResult<CursorSizes> readXcursorFile(const std::string& path, const PictureLimits& limits);

}  // namespace tl
