#pragma once
#include <cstdint>

namespace tl {

// A colour is R + 256*G + 65536*B (0x00BBGGRR) with no alpha; -1 is "no colour",
// the result of reading outside a raster.
using Colour = int32_t;
inline constexpr Colour NoColour = -1;

// A pixel that inverts the screen under it (a cursor's or icon's mask set
// over a colour): a value no RGB colour takes, carried by every tool as a
// colour, never split into channels. Writers give it each format's form.
inline constexpr Colour InverseColour = 0x01000000;

constexpr Colour rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Channel split with truncating integer arithmetic, so -1 splits into R = -1, G = B = 0.
constexpr int redOf(Colour c) { return c % 256; }
constexpr int greenOf(Colour c) { return (c / 256) % 256; }
constexpr int blueOf(Colour c) { return c / 65536; }

}  // namespace tl
