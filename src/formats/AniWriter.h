#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/FileError.h"
#include "formats/SafeFile.h"

namespace tl {

// Animated cursor files as this program writes them: RIFF form "ACON"; an
// INFO list with a fixed name and artist; an "anih" header (every frame
// shown once, in order, at one rate; flags 1: the frames are icon or cursor
// files); and a "fram" list with each cursor file copied whole. No "rate" or
// "seq " chunk. Odd chunks get a zero pad byte, which the enclosing sizes count.
namespace AniLayout {
inline constexpr std::string_view NameText = "__Animated___Cursur___Created___With___Quor_Glimmerpane___  ";
inline constexpr std::string_view ArtistText = " Glimmerpane ";
inline constexpr std::size_t FramesAt = 172;  // where the first frame chunk starts
}  // namespace AniLayout

// The display rate in jiffies (sixtieths of a second) for an interval in
// milliseconds, as the builder's box and the converter's --interval take it:
// the nearest whole number of sixtieths (halves to even), at least 1. So
// 10 -> 1, 25 -> 2, 100 -> 6, 1000 -> 60. Nothing when the rate does not fit
// 32 bits.
std::optional<uint32_t> aniDisplayRate(double milliseconds);

// The whole file for `frames` (each one cursor file's bytes) at `rate`.
// The caller keeps the total below 4 GB (WriteAniFile checks it).
std::vector<uint8_t> encodeAniFile(const std::vector<std::vector<uint8_t>>& frames, uint32_t rate);
// The same with each frame shown once for its own rate (one per frame): a
// "rate" chunk follows the header when the rates differ, else the file is
// encodeAniFile's for that one rate.
std::vector<uint8_t> encodeTimedAniFile(const std::vector<std::vector<uint8_t>>& frames, const std::vector<uint32_t>& rates);

// Reads every frame file and writes the animated cursor to `path`, at
// `rate` jiffies a step, through a temporary file renamed over `path` when
// complete: a frame that cannot be read, a file too large for its 32-bit
// sizes, or a failed write leaves `path` as it was.
FileStatus WriteAniFile(const std::string& path, const std::vector<std::string>& framePaths, uint32_t rate,
                        SyncToDisk sync = SyncToDisk::Yes);

}  // namespace tl
