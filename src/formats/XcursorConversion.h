#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/ReadResult.h"

namespace tl {

// An X cursor file in Windows form, as the converter's `convert X OUT.cur`
// and `convert X OUT.ani` write it. A .cur gets one image of every size
// (the first of an animated size); an .ani gets one frame per step of the
// size with the most steps, each frame a .cur of every size (a size with
// fewer steps repeats its own), with that size's delays as the nearest
// whole sixtieth of a second, at least 1. Alpha below 128 becomes
// transparent, every other pixel opaque.
//
// What the output would hold is checked from the X cursor's table of
// contents before a pixel is decoded, so a small file cannot make a huge
// one, and what is written is a file this program opens again: images of
// at most 256 x 256 (the most a .cur image can be), at most MaxIconEntries
// sizes, MaxConvertedImages images in all, and no more bytes than the
// readers of cursors and animated cursors take.

enum class WindowsCursorForm { Cursor, AnimatedCursor };

// 4096 frames (the most an animated cursor holds, MaxAniFrames) of 4 sizes,
// or 64 frames of 256 sizes: 50 times the images of the largest pointer of
// the usual themes (Adwaita's busy pointer, 60 frames of 5 sizes).
inline constexpr std::size_t MaxConvertedImages = 16384;
// The X cursor reader is asked for no image a .cur cannot hold, and for at
// most 16 M pixels in all: what a 64 MB .ani holds.
inline constexpr int MaxConvertedSide = 256;
inline constexpr PictureLimits XcursorConversionLimits{MaxConvertedSide, std::uint64_t{16} << 20};

struct ConvertedXcursor {
    std::vector<std::uint8_t> bytes;  // the whole .cur or .ani file
    std::size_t frames = 0;           // 1 for a .cur, else the .ani's frames
    std::size_t imagesPerFrame = 0;   // the sizes each frame holds
};

// The X cursor `bytes` as a .cur or .ani, or the one-line reason why not.
ReadResult<ConvertedXcursor> convertXcursor(const std::vector<std::uint8_t>& bytes, WindowsCursorForm form);

}  // namespace tl
