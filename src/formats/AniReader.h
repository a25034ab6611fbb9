#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/AnimatedCursor.h"
#include "formats/IconReader.h"

namespace tl {

// Reads animated cursor files (RIFF form "ACON") as other programs write
// them, not only as this program does: chunks in any order, unknown chunks
// skipped, odd sizes with or without their pad byte, RIFF and LIST sizes
// that disagree with their content (they are not trusted), optional "rate"
// and "seq " chunks, a header that counts fewer frames than are present, and frames that are icon or cursor files of any size and
// depth the icon reader takes. Every offset and count is checked; a file
// that cannot be played gives the reason, never a partial cursor: so is a
// file that ends inside a chunk, or whose header counts more frames than
// its chunks hold (both were cut short).

inline constexpr std::size_t MaxAniFileBytes = std::size_t{64} << 20;
inline constexpr std::size_t MaxAniFrames = 4096;
inline constexpr std::size_t MaxAniSteps = 65536;
// Each frame is an icon image; `maxPixels` bounds all frames together.
inline constexpr PictureLimits AnimationLimits{MaxIconSide, LargestPicture.maxPixels};

// True when the bytes start like an animated cursor ("RIFF", size, "ACON").
bool looksLikeAni(const std::vector<uint8_t>& bytes);

AnimatedCursorResult readAniBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits = AnimationLimits);

// The animated cursor at every size its frames hold, one cursor per nominal
// size (see formats/CursorSizes.h).
ReadResult<std::vector<AnimatedCursor>> readAniSizes(const std::vector<uint8_t>& bytes,
                                                     const PictureLimits& limits = AnimationLimits);

// Any pointer file: an animated cursor, or a cursor or icon file (its chosen
// image as one frame shown in one step; an icon's hot spot is its centre).
AnimatedCursorResult readCursorBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits = AnimationLimits);
// The same for a file; only regular files are read. The error is the reason
// alone, without the path.
AnimatedCursorResult readCursorFile(const std::string& path);

}  // namespace tl
