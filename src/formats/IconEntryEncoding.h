#pragma once
#include <cstddef>

#include "core/Colour.h"
#include "core/Image.h"
#include "formats/IconEntries.h"

namespace tl {

// Making new images for an icon or cursor file of several images.

// The depth that stands for a 32-bit PNG image (with its alpha) rather than
// a bitmap; the only form a side of 256 can take.
inline constexpr int PngEntryDepth = 32;

// The zlib level of PNG images: as small as zlib's default for detailed
// pictures, in well under its time (a 256-pixel image is encoded per icon made).
inline constexpr int IconPngCompression = 5;

// True for the depths makeIconEntry takes: 1, 4, 8, 24 and PngEntryDepth.
bool isIconEntryDepth(int depth);

using IconEntryResult = ReadResult<IconEntry>;

// `image` as one icon entry. Transparent are the pixels that equal
// `transparent` (NoColour: none) and, when the image has alpha, the pixels
// whose alpha is below 128 in a bitmap. Depths 1, 4, 8 and 24 give the bitmap
// today's one-image writer makes (encodeIconImage); PngEntryDepth gives an
// RGBA PNG that keeps the image's alpha. The entry is an icon's (planes and
// bit count as the writer stores them; asCursorEntry gives it a hot spot).
// Fails for an empty image, a side over 256, a side of 256 at a bitmap depth
// or a depth of no form.
IconEntryResult makeIconEntry(const Image& image, Colour transparent, int depth);

// Puts `entry` among `icons.entries` where its size sorts (the larger side,
// then the area), in the direction the existing entries run (largest first
// when the first is larger than the last, else smallest first), after any
// entry of the same size; the others keep their order. Returns its index.
std::size_t insertIconEntry(IconEntries& icons, IconEntry entry);

}  // namespace tl
