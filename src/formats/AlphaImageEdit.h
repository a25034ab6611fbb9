#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Image.h"

namespace tl {

// An icon image with an alpha channel (a 32-bit bitmap or a PNG) written
// again after an edit: every pixel the edit did not change keeps its exact
// colour and alpha, a changed pixel takes its new colour and alpha. The
// pictures carry their alpha, or, without one, are drawn over the
// transparent colour (a pixel of it is fully transparent, others opaque).
// A 32-bit bitmap keeps its bytes but for the changed pixels; a PNG is
// encoded again. Pixels of InverseColour become mask 1 over white in a
// bitmap, which then takes the form where the mask decides (every alpha
// byte 0) when no pixel has partial alpha; a PNG, or a bitmap with partial
// alpha, shows them black with a white edge.

// True when `data` is a PNG or an uncompressed 32-bit bitmap whose rows and
// mask lie within it.
bool isAlphaIconImage(const std::vector<uint8_t>& data);

// `data` with `now` in place of `before` (the picture the bytes gave over
// `transparent`); none when `data` is not such an image or the pictures'
// size differs from the image's.
std::optional<std::vector<uint8_t>> editAlphaImage(const std::vector<uint8_t>& data, const Image& before, const Image& now,
                                                   Colour transparent);

}  // namespace tl
