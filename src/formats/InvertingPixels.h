#pragma once
#include <cstdint>
#include <vector>

#include "core/Image.h"

namespace tl {

// Pixels that invert the screen (an icon's or cursor's mask set over a
// colour) as the editor holds them: InverseColour, opaque. Bitmaps store
// them as mask 1 over white; formats that cannot invert (PNG, X cursors)
// show them black with a white edge.

bool holdsInverting(const Image& picture);

// The pixels marked in `inverting` (IconImage::inverting: 1 a pixel, or
// empty) become InverseColour, alpha 255 when the picture has alpha.
void markInverting(Image& picture, const std::vector<uint8_t>& inverting);

// `picture` with its InverseColour pixels black and opaque, and the
// transparent pixels around them (alpha 0, or `transparent` in a picture
// without alpha) white and opaque: what a format that cannot invert keeps.
// The result has alpha (255, and 0 for `transparent`, where the picture had
// none); a picture without InverseColour comes back as it is.
Image invertingDrawnVisible(Image picture, Colour transparent);

// True when every pixel of `picture` is either opaque or fully clear (or
// InverseColour): such a picture can be stored in the form where the mask
// alone decides, the one 32-bit form in which pixels invert.
bool maskCanDecide(const Image& picture);

}  // namespace tl
