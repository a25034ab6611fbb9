#include "formats/PngWriter.h"

#include <png.h>

#include <cstring>

namespace tl {

// libpng's simplified interface: it writes to memory in two passes, the
// first to learn the size.
std::vector<std::uint8_t> encodePng(const Image& picture) {
    if (picture.empty()) return {};
    std::vector<png_byte> rgba(picture.pixels.size() * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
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
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

}  // namespace tl
