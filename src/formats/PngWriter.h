#pragma once
#include <cstdint>
#include <vector>

#include "core/Image.h"

namespace tl {

// A picture as the bytes of an RGBA PNG file (alpha 255 where the picture
// has none). Empty when libpng refuses the picture (an empty one, say).
std::vector<std::uint8_t> encodePng(const Image& picture);

}  // namespace tl
