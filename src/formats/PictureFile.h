#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ReadResult.h"

namespace tl {

// Every picture format the program reads, told by the file's first bytes
// (never by its name).
enum class PictureFormat { Unknown, Icon, Bmp, Png, Jpeg, Gif, Wmf };

PictureFormat pictureFormatOf(const std::vector<std::uint8_t>& bytes);
// "ico", "bmp", "png", "jpeg", "gif", "wmf" or "unknown".
std::string_view pictureFormatName(PictureFormat format);

// Picture files are read whole; this bounds what a huge file costs.
inline constexpr std::size_t MaxPictureFileBytes = std::size_t{256} << 20;

// The picture held by the bytes of any format above. For icons and cursors
// it is the chosen image (chooseIconEntry) with its transparency as alpha.
// A picture over `limits` is refused from its header, before decoding.
PictureResult readPictureBytes(const std::vector<std::uint8_t>& bytes, const PictureLimits& limits);

// The same for a file; only regular files are read. The error is the reason
// alone, without the path.
PictureResult readPictureFile(const std::string& path, const PictureLimits& limits);

}  // namespace tl
