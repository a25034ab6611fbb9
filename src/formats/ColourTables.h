#pragma once
#include <vector>

#include "core/Colour.h"

namespace tl {

// The fixed colour tables of icons written at 1, 4 and 8 bits: black and
// white, the palette's 16 colours, and a 256-colour table (the 16 colours,
// a 6 x 6 x 6 colour cube and a gray ramp). Each holds black at index 0.
const std::vector<Colour>& colourTableFor(int depth);

// The index of the table entry nearest to `c` (smallest squared distance in
// RGB; the lowest index on ties).
int nearestColourIndex(const std::vector<Colour>& table, Colour c);

}  // namespace tl
