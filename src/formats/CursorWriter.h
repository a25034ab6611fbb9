#pragma once
#include <cstdint>
#include <vector>

#include "formats/AnimatedCursor.h"

namespace tl {

// A cursor file (.cur) holding every frame as one image with its hot spot:
// 32-bit colour with an AND mask. A pixel with alpha below 128 is
// transparent (mask bit set, colour and alpha 0); every other pixel is
// opaque with its colour, so the file keeps exactly what a 1-bit mask can
// show. Sides above 256 are stored in the image header (the directory's
// byte says 0, as for 256). The caller keeps at most 65535 frames.
std::vector<uint8_t> encodeCursorFile(const std::vector<CursorFrame>& frames);

}  // namespace tl
