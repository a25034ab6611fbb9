#pragma once
#include <cstdint>
#include <vector>

#include "core/Image.h"

namespace tl {

// zlib's own default; icon images take a quicker one (see IconPngCompression).
inline constexpr int DefaultPngCompression = 6;

// A picture as the bytes of an RGBA PNG file (alpha 255 where the picture
// has none), compressed at zlib level `compressionLevel` (0 to 9). Empty
// when libpng refuses the picture (an empty one, say).
std::vector<std::uint8_t> encodePng(const Image& picture, int compressionLevel = DefaultPngCompression);

}  // namespace tl
