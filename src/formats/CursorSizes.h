#pragma once
#include <cstdint>
#include <vector>

#include "formats/AnimatedCursor.h"
#include "formats/ReadResult.h"

namespace tl {

// A pointer at every size its file holds: one animated cursor per nominal
// size, smallest first, all with the same steps. A plain cursor is one frame
// shown in one step at each size.
using CursorSizes = std::vector<AnimatedCursor>;

// The nominal size of a cursor: the largest side of any of its frames.
int nominalSize(const AnimatedCursor& cursor);

// The size of `sizes` whose nominal size is nearest `wanted` among those of
// at most `largest` (the larger of two as near, it has more detail);
// nullptr when none is that small.
const AnimatedCursor* sizeNearest(const CursorSizes& sizes, int wanted, int largest);
// The same rule over nominal sizes alone: the index of the one nearest
// `wanted` among those of at most `largest`; nominals.size() when none is.
std::size_t nominalNearest(const std::vector<int>& nominals, int wanted, int largest);

// Every image of an icon or cursor file as a frame with its hot spot (an
// icon's is its centre), one per nominal size (the deepest image when
// several share a size; images that cannot be decoded are left out),
// smallest first, for X cursors. Pixels that invert the screen, which an X
// cursor cannot do, are drawn black with a white edge, so that they stay
// visible on light and dark backgrounds alike. Fails only when no image can be read.
ReadResult<std::vector<CursorFrame>> readIconFrames(const std::vector<uint8_t>& bytes, const PictureLimits& limits);

// `image` with the pixels marked in `inverting` black and opaque, and the
// transparent pixels around them white: how an X cursor shows them.
void drawInvertingVisible(Image& image, const std::vector<uint8_t>& inverting);

// A cursor, icon or animated cursor file at every size it holds. For an
// animated cursor, a frame that lacks one of the sizes the other frames
// have is scaled from its nearest image (see scaledFrame).
ReadResult<CursorSizes> readCursorSizesBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits);
ReadResult<CursorSizes> readCursorSizesFile(const std::string& path);

// `frame` scaled so that its larger side is `nominal`, with its hot spot
// moved along (the pixel under it stays under it). Reducing averages the
// area each new pixel covers, weighted by alpha, so thin lines and edges
// stay visible and transparent pixels never tint opaque ones; enlarging
// repeats pixels (nearest neighbour), so the crisp edges cursors are drawn
// with stay crisp instead of blurring.
CursorFrame scaledFrame(const CursorFrame& frame, int nominal);

// The frame of `choices` (one per size, smallest first) to scale to
// `nominal`: the smallest one at least that large, else the largest.
const CursorFrame& sourceFrameFor(const std::vector<CursorFrame>& choices, int nominal);

// `sizes` with every nominal size of `wanted` added that it lacks, each
// scaled from the nearest larger size (the largest when none is larger).
CursorSizes withSizes(CursorSizes sizes, const std::vector<int>& wanted);

// Exactly the nominal sizes of `wanted` (those `sizes` lacks made as
// withSizes makes them), the others left out.
CursorSizes onlySizes(CursorSizes sizes, const std::vector<int>& wanted);

}  // namespace tl
