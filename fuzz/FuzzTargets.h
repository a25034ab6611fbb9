#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ReadResult.h"

namespace tl {

// The fuzz targets ask for small pictures, so an input that declares a huge
// one is refused from its header rather than allocated and cleared, and a
// run explores thousands of inputs a second.
inline constexpr PictureLimits FuzzLimits{1024, std::uint64_t{1} << 16};

// The names of the fuzz targets, one per reader of outside bytes.
const std::vector<std::string>& fuzzTargetNames();

// What the reader behind `target` makes of the bytes, under FuzzLimits:
// "refused", or "read WxH" (with ", N frames" for animated cursors, and
// the sizes and frames of all sizes for X cursors, WxH their smallest; the
// counts read for language packs and skins, whose readers refuse nothing).
// The fuzz targets and the test that replays kept inputs both call this.
std::string readFuzzInput(std::string_view target, const std::vector<std::uint8_t>& bytes);

}  // namespace tl
