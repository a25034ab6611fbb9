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

// Pictures larger than this are refused before any pixel memory is taken,
// so a header that claims a huge size cannot exhaust memory.
inline constexpr int MaxPictureSide = 32768;
inline constexpr std::uint64_t MaxPicturePixels = std::uint64_t{64} << 20;

inline bool pictureSizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

}  // namespace tl
