#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/ReadResult.h"

namespace tl {

// One reader per picture format, each taking the whole file's bytes. They
// check every offset and size against the input and refuse, with a reason,
// what they cannot read completely; they never read outside the input. A
// picture over `limits` is refused from its header, before it is decoded.

// Windows and OS/2 bitmaps ("BM" files).
PictureResult readBmp(const std::uint8_t* data, std::size_t size, const PictureLimits& limits);
// PNG (libpng); the picture keeps its alpha when it has any.
PictureResult readPng(const std::uint8_t* data, std::size_t size, const PictureLimits& limits);
// JPEG (libjpeg-turbo); opaque.
PictureResult readJpeg(const std::uint8_t* data, std::size_t size, const PictureLimits& limits);
// GIF (giflib): the first frame, its transparent colour as alpha 0.
PictureResult readGif(const std::uint8_t* data, std::size_t size, const PictureLimits& limits);
// Windows metafiles, placeable or plain (libwmf), rendered at 96 dots per inch.
PictureResult readWmf(const std::uint8_t* data, std::size_t size, const PictureLimits& limits);
// X PixMaps in their C-source form, with "None" and hexadecimal colours only
// (colour names are refused); "None" becomes alpha 0.
PictureResult readXpm(const std::uint8_t* data, std::size_t size, const PictureLimits& limits);

}  // namespace tl
