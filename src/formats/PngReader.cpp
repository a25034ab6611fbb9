#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/PictureReaders.h"

namespace tl {

namespace {

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t ChunkFrame = 12;  // length, type and CRC around a chunk's data
constexpr std::uint32_t LargestChunk = 0x7FFFFFFF;

// libpng's own bounds, beside the picture's: how many ancillary chunks it
// keeps and how much it allocates for one chunk, decompressed or not.
constexpr png_uint_32 MaxCachedChunks = 64;
constexpr png_alloc_size_t MaxChunkBytes = png_alloc_size_t{1} << 20;

// The chunks before the pixel data, checked before libpng sees them: the
// header comes first and its size is within the limits, and every chunk's
// declared length lies inside the data, so no length makes libpng reserve
// (and clear) more memory than the file holds. Empty on success.
std::string checkChunksBeforePixels(const std::uint8_t* data, std::size_t size, const PictureLimits& limits) {
    if (size < sizeof Signature || !std::equal(Signature, Signature + sizeof Signature, data))
        return "the file is not a PNG picture";
    std::size_t at = sizeof Signature;
    if (size - at < ChunkFrame + 13 || png_get_uint_32(data + at) != 13 || std::memcmp(data + at + 4, "IHDR", 4) != 0)
        return "the PNG header is missing or cut short";
    if (!limits.allows(png_get_uint_32(data + at + 8), png_get_uint_32(data + at + 12))) return "the PNG picture is too large";
    while (size - at >= 8) {
        const std::uint32_t length = png_get_uint_32(data + at);
        if (length > LargestChunk || length > size - at - 8)
            return "a PNG chunk claims more data than the file holds";
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) return {};
        at += std::min<std::size_t>(size - at, ChunkFrame + length);
    }
    return "the PNG file holds no picture data";
}

// libpng reports errors by longjmp; everything it touches is plain data, so
// the jump skips no destructor.
struct PngSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    char error[160] = {};
};

void onError(png_structp png, png_const_charp message) {
    auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(session->error, sizeof session->error, "%s", message ? message : "unknown error");
    std::longjmp(png_jmpbuf(png), 1);
}

void onWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, std::size_t count) {
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    if (count > session->size - session->at) png_error(png, "read beyond end of data");
    std::memcpy(out, session->data + session->at, count);
    session->at += count;
}

// Reads the chunks up to the pixels and asks for 8-bit RGBA rows, exactly
// as libpng's simplified interface does for that format: palettes, grey and
// low depths expanded, 16 bits scaled down (treated as sRGB-encoded, not as
// linear light), gamma brought to sRGB, opaque alpha added where none is.
bool readHeader(PngSession& s, const PictureLimits& limits) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_user_limits(s.png, static_cast<png_uint_32>(limits.maxSide), static_cast<png_uint_32>(limits.maxSide));
    png_set_chunk_cache_max(s.png, MaxCachedChunks);
    png_set_chunk_malloc_max(s.png, MaxChunkBytes);
    // Only the chunks that change the pixels are read; text, times and the
    // rest are skipped unread, as the simplified interface skips them.
    static const png_byte wanted[] = {'b', 'K', 'G', 'D', 0, 'c', 'H', 'R', 'M', 0, 'g', 'A', 'M', 'A', 0,
                                      'i', 'C', 'C', 'P', 0, 's', 'B', 'I', 'T', 0, 's', 'R', 'G', 'B', 0};
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_AS_DEFAULT, wanted, sizeof wanted / 5);
    png_set_benign_errors(s.png, 1);
    png_set_read_fn(s.png, &s, readFromMemory);
    png_read_info(s.png, s.info);

    const png_byte colourType = png_get_color_type(s.png, s.info);
    const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(s.png, s.info, PNG_INFO_tRNS);
    png_set_expand(s.png);
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(s.png);
    png_set_alpha_mode_fixed(s.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    if (png_get_bit_depth(s.png, s.info) == 16) png_set_scale_16(s.png);
    if (!hasAlpha) png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
    png_set_alpha_mode_fixed(s.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    return true;
}

bool readRows(PngSession& s, png_bytepp rows) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_image(s.png, rows);
    return true;
}

struct SessionCloser {
    PngSession& session;
    ~SessionCloser() { png_destroy_read_struct(&session.png, session.info ? &session.info : nullptr, nullptr); }
};

}  // namespace

// Any PNG (palette, grey, 16-bit, interlaced) as 8-bit RGBA; a picture whose
// every pixel is opaque keeps no alpha. Chunks after the pixel data are not
// read.
PictureResult readPng(const std::uint8_t* data, std::size_t size, const PictureLimits& limits) {
    if (const std::string why = checkChunksBeforePixels(data, size, limits); !why.empty())
        return PictureResult::failure(why);
    PngSession s;
    s.data = data;
    s.size = size;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
    if (!s.png) return PictureResult::failure("the PNG data cannot be read: out of memory");
    const SessionCloser closer{s};
    s.info = png_create_info_struct(s.png);
    if (!s.info) return PictureResult::failure("the PNG data cannot be read: out of memory");
    if (!readHeader(s, limits)) return PictureResult::failure(std::string("the PNG data cannot be read: ") + s.error);

    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    if (!limits.allows(width, height)) return PictureResult::failure("the PNG picture is too large");
    const std::size_t stride = std::size_t{width} * 4;
    if (png_get_rowbytes(s.png, s.info) != stride)
        return PictureResult::failure("the PNG data cannot be read: unexpected row layout");
    std::vector<std::uint8_t> rgba(stride * height);
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y) rows[y] = rgba.data() + y * stride;
    if (!readRows(s, rows.data())) return PictureResult::failure(std::string("the PNG data is damaged: ") + s.error);

    Image out(static_cast<int>(width), static_cast<int>(height));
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
