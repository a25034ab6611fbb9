#include <png.h>

#include <cstring>
#include <vector>

#include "formats/PictureReaders.h"

namespace tl {

// libpng's simplified interface reads any PNG (palette, grey, 16-bit,
// interlaced) as 8-bit RGBA; a picture whose every pixel is opaque keeps no alpha.
PictureResult readPng(const std::uint8_t* data, std::size_t size) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return PictureResult::failure(std::string("the PNG data cannot be read: ") + png.message);
    // 16-bit channels are sRGB-encoded like 8-bit ones, not linear light;
    // without this libpng would brighten them on the way down to 8 bits.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!pictureSizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        return PictureResult::failure("the PNG picture is too large");
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        const std::string why = png.message;
        png_image_free(&png);
        return PictureResult::failure("the PNG data is damaged: " + why);
    }
    Image out(static_cast<int>(png.width), static_cast<int>(png.height));
    out.alpha.resize(out.pixels.size());
    bool anyTransparency = false;
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint8_t* p = rgba.data() + i * 4;
        out.pixels[i] = rgb(p[0], p[1], p[2]);
        out.alpha[i] = p[3];
        anyTransparency = anyTransparency || p[3] != 255;
    }
    if (!anyTransparency) out.alpha.clear();
    return PictureResult::success(std::move(out));
}

}  // namespace tl
