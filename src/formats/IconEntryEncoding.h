#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Colour.h"
#include "core/Image.h"
#include "formats/IconEntries.h"

namespace tl {

// Making new images for an icon or cursor file of several images.

// The depth that stands for a 32-bit PNG image (with its alpha) rather than
// a bitmap; the only form a side of 256 can take.
inline constexpr int PngEntryDepth = 32;

// The depth that stands for a 32-bit bitmap with its alpha (BGRA rows and an
// AND mask), kept apart from PngEntryDepth, which 32 already names: a value
// that is no bit count.
inline constexpr int AlphaBitmapDepth = 32 + 256;

// The zlib level of PNG images: as small as zlib's default for detailed
// pictures, in well under its time (a 256-pixel image is encoded per icon made).
inline constexpr int IconPngCompression = 5;

// True for the depths makeIconEntry takes: 1, 4, 8, 24, AlphaBitmapDepth and
// PngEntryDepth.
bool isIconEntryDepth(int depth);

using IconEntryResult = ReadResult<IconEntry>;

// `image` as one icon entry. Transparent are the pixels that equal
// `transparent` (NoColour: none) and, when the image has alpha, the pixels
// whose alpha is below 128 in a bitmap of 1 to 24 bits. Depths 1, 4, 8 and 24
// give the bitmap today's one-image writer makes (encodeIconImage);
// AlphaBitmapDepth a 32-bit bitmap and PngEntryDepth an RGBA PNG, both
// keeping the image's alpha (the transparent pixels at alpha 0). The entry is an icon's (planes and
// bit count as the writer stores them; asCursorEntry gives it a hot spot).
// Pixels of InverseColour invert the screen in bitmaps (mask 1 over white);
// a PNG shows them black with a white edge.
// Fails for an empty image, a side over 256, a side of 256 at a bitmap depth
// or a depth of no form.
IconEntryResult makeIconEntry(const Image& image, Colour transparent, int depth);

// The image part of a 32-bit icon or cursor bitmap: its header, the BGRA
// rows bottom up with `image`'s alpha (255 where it has none), and the AND
// mask, 1 where alpha is 0. Colours are kept under alpha 0 unless no pixel
// has any alpha, where readers let the mask decide and would take a
// coloured masked pixel for one that inverts the screen: then they are 0.
// Pixels of InverseColour are mask 1 over white with every alpha byte 0
// (the form where the mask decides and they invert) when no other pixel
// has partial alpha; else they are drawn black with a white edge.
// Sides above 256 are stored in the header as they are.
std::vector<uint8_t> encodeAlphaBitmapImage(const Image& image);

// Puts `entry` among `icons.entries` where its size sorts (the larger side,
// then the area), in the direction the existing entries run (largest first
// when the first is larger than the last, else smallest first), after any
// entry of the same size; the others keep their order. Returns its index.
std::size_t insertIconEntry(IconEntries& icons, IconEntry entry);

}  // namespace tl
