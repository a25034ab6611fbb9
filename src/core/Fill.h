#pragma once
#include "core/Raster.h"

namespace tl {

// Surface flood fill: every pixel connected to (x, y) through edge-adjacent
// pixels of exactly the starting pixel's colour takes `fill`. A starting pixel outside the raster,
// or one already of the fill colour, changes nothing.
void floodFill(Raster& r, int x, int y, Colour fill);

// Every pixel of exactly colour `from` becomes `to`.
void replaceColour(Raster& r, Colour from, Colour to);

}  // namespace tl
