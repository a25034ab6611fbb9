#pragma once
#include <cstdint>
#include <vector>

#include "core/Image.h"

namespace tl {

// A picture as a 24-bit Windows bitmap file: the 14-byte file header, a
// 40-byte info header (96 dots per inch), rows bottom first, each padded to
// four bytes. Alpha is dropped.
std::vector<std::uint8_t> encodeBmp24(const Image& picture);

}  // namespace tl
