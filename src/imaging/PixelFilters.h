#pragma once
#include "core/Draw.h"
#include "core/Image.h"
#include "core/Raster.h"

namespace tl {

// The pixel loops of the four filters over a block of pixels `region`
// (columns region.x to region.x + region.width - 1, rows likewise), clipped
// to the picture. Blur, sharpen and gray read every pixel from `src` and
// write into `dst`, so no result feeds a later computation.

// A colour from three channel values that may lie outside 0..255: a triple
// with a negative channel is shifted up until its smallest channel is 0, and
// an out-of-range triple is then scaled so its largest channel becomes 255.
Colour colourInRange(int r, int g, int b);

// Blur by 2 x 2 blocks from the region's top left: each pixel moves halfway
// to its block's mean, per channel. Transparent pixels take part like any other.
void blurRegion(const Image& src, Raster& dst, Rect region);

// Sharpen by the same blocks: each channel moves away from the block mean by
// its own distance to it (normalised by colourInRange). A block holding a pixel of the
// transparent colour is left as it is.
void sharpenRegion(const Image& src, Raster& dst, Rect region, Colour transparent);

// Gray level: each pixel becomes the mean of its channels in all three.
void grayRegion(const Image& src, Raster& dst, Rect region);

// Inverse, in place: every pixel but those of the transparent colour becomes
// its complement (which may happen to be the transparent colour).
void inverseRegion(Raster& picture, Rect region, Colour transparent);

}  // namespace tl
