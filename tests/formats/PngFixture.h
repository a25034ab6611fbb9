#pragma once
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Image.h"

namespace tl::test {

// Writes a picture as an RGBA PNG file (alpha 255 where the picture has none).
inline bool writePngFile(const std::string& path, const Image& picture) {
    std::vector<png_byte> rgba(picture.pixels.size() * 4);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const Colour c = picture.pixels[i];
        rgba[i * 4] = static_cast<png_byte>(redOf(c));
        rgba[i * 4 + 1] = static_cast<png_byte>(greenOf(c));
        rgba[i * 4 + 2] = static_cast<png_byte>(blueOf(c));
        rgba[i * 4 + 3] = picture.hasAlpha() ? picture.alpha[i] : 255;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(picture.width);
    png.height = static_cast<png_uint_32>(picture.height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace tl::test
