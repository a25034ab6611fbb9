#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Image.h"

namespace tl {

// The outcome of reading something from bytes: the value, or why it could
// not be read. Readers never give a partial value.
template <typename T>
struct ReadResult {
    std::optional<T> value;
    std::string error;  // why reading failed; empty on success
    explicit operator bool() const { return value.has_value(); }
    static ReadResult failure(std::string why) { return ReadResult{std::nullopt, std::move(why)}; }
    static ReadResult success(T v) { return ReadResult{std::move(v), {}}; }
};

// A decoded picture: pixels as 0x00BBGGRR colours, row by row from the top
// left; `alpha` is empty for opaque formats, else one value per pixel
// (0 transparent .. 255 opaque).
using PictureResult = ReadResult<Image>;

// The largest picture a reader is to decode, chosen by its caller. A picture
// over it is refused from its header, before any pixel memory is taken, so a
// header that claims a huge size costs nothing.
struct PictureLimits {
    int maxSide = 0;               // the largest width or height
    std::uint64_t maxPixels = 0;   // the largest width x height

    constexpr bool allows(std::uint64_t width, std::uint64_t height) const {
        return width > 0 && height > 0 && width <= static_cast<std::uint64_t>(maxSide) &&
               height <= static_cast<std::uint64_t>(maxSide) && width * height <= maxPixels;
    }
    // The stricter of the two, bound by bound.
    constexpr PictureLimits within(const PictureLimits& other) const {
        return {maxSide < other.maxSide ? maxSide : other.maxSide,
                maxPixels < other.maxPixels ? maxPixels : other.maxPixels};
    }
};

// What the editor opens and imports and the converter converts: any side
// programs write, and pixels enough for a 8192 x 8192 picture.
inline constexpr PictureLimits LargestPicture{32768, std::uint64_t{64} << 20};

}  // namespace tl
