/*
 * Encodes a picture in memory as an RGBA PNG through libpng's write interface. encodePng first
 * interleaves the colour and alpha arrays into one byte buffer with a pointer to each row, then
 * creates the libpng structs and passes them to writeRows. libpng hands its output piece by piece
 * to appendToVector, which finds the result vector through the io pointer set in writeRows. When
 * libpng fails, the result is empty, not a partial file.
 */
#include "formats/PngWriter.h"

#include <png.h>

#include <csetjmp>

namespace tl {

namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// libpng reports errors by longjmp; everything it touches here is plain data
// owned by the caller, so the jump skips no destructor.
bool writeRows(png_structp png, png_infop info, const Image& picture, int compressionLevel,
               std::vector<png_bytep>& rows, std::vector<std::uint8_t>& out) {
    // Must come before the other libpng calls here: an error in one of them jumps back to this
    // line and ends in false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    png_set_compression_level(png, compressionLevel);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& picture, int compressionLevel) {
    if (picture.empty()) return {};
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 4;
    std::vector<png_byte> rgba(picture.pixels.size() * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const Colour c = picture.pixels[i];
        rgba[i * 4] = static_cast<png_byte>(redOf(c));
        rgba[i * 4 + 1] = static_cast<png_byte>(greenOf(c));
        rgba[i * 4 + 2] = static_cast<png_byte>(blueOf(c));
        rgba[i * 4 + 3] = picture.hasAlpha() ? picture.alpha[i] : 255;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = rgba.data() + y * stride;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> out;
    // Only a first guess at the compressed size: 16 x 16 pixels are 1024 raw bytes, so 512 are
    // reserved, and the vector grows if more come.
    out.reserve(rgba.size() / 2);
    // A missing info struct skips the writing but still reaches the destroy call, which frees the
    // write struct.
    const bool written = info && writeRows(png, info, picture, compressionLevel, rows, out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written) return {};
    return out;
}

}  // namespace tl
