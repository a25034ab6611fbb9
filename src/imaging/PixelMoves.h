#pragma once
#include "core/Image.h"

namespace tl {

// Pictures with their pixels moved, colours unchanged. The quarter turns
// swap width and height, so a picture of any shape keeps every pixel.

// A quarter turn counter-clockwise: the top row becomes the left column,
// read from bottom to top.
Image turnedLeft(const Image& src);

// A quarter turn clockwise: the top row becomes the right column, read from
// top to bottom.
Image turnedRight(const Image& src);

// Every pixel moved by (dx, dy) with wrap-around: what leaves at one edge
// comes back in at the opposite one.
Image shiftedAround(const Image& src, int dx, int dy);

}  // namespace tl
