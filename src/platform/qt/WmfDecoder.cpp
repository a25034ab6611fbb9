/*
 * Turns a metafile into an Image by playing it through libwmf onto a gd canvas held in memory. The
 * file is read whole and its header checked before libwmf sees it; a scan then gives the bounding
 * box, from which the pixel size follows, and the canvas must be set up with both before playing.
 * A failure at any of these steps gives nothing.
 */
#include "platform/qt/WmfDecoder.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace tl {

namespace {

// Largest side we are prepared to render; a hostile header could ask for more.
constexpr unsigned MaxSide = 4096;

struct ApiGuard {
    wmfAPI* api = nullptr;
    // Frees the libwmf handle on every way out of renderMetafile(), including the early returns.
    ~ApiGuard() {
        if (api) wmf_api_destroy(api);
    }
};

bool looksLikeMetafile(const std::vector<unsigned char>& bytes) {
    // Shorter input is turned away before any byte is indexed, which also covers an empty file.
    if (bytes.size() < 18) return false;
    // Placeable metafiles start with the key 0x9AC6CDD7; plain ones with type 1 or 2 and header size 9.
    const bool placeable = bytes[0] == 0xD7 && bytes[1] == 0xCD && bytes[2] == 0xC6 && bytes[3] == 0x9A;
    const bool plain = (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 && bytes[3] == 0;
    return placeable || plain;
}

}  // namespace

std::optional<Image> renderMetafile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Declared before the guard, so the buffer is still there when the guard destroys the API that
    // reads from it.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!looksLikeMetafile(bytes)) return std::nullopt;

    ApiGuard guard;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL;
    if (wmf_api_create(&guard.api, flags, &options) != wmf_E_None) return std::nullopt;
    if (wmf_mem_open(guard.api, bytes.data(), static_cast<long>(bytes.size())) != wmf_E_None) return std::nullopt;

    wmfD_Rect bbox{};
    if (wmf_scan(guard.api, 0, &bbox) != wmf_E_None) return std::nullopt;
    unsigned width = 0, height = 0;
    if (wmf_display_size(guard.api, &width, &height, 96, 96) != wmf_E_None) return std::nullopt;
    // Checked before playing, so no canvas is made for an empty or oversized picture; sides of
    // exactly 4096 still pass.
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) return std::nullopt;

    wmf_gd_t* device = WMF_GD_GetData(guard.api);
    device->type = wmf_gd_image;
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    if (wmf_play(guard.api, 0, &bbox) != wmf_E_None || !device->gd_image) return std::nullopt;

    // The pixels belong to the gd image, which goes when the guard does, so they are copied out
    // row by row. At width 100, pixel (5, 2) is entry 205; a value of 0x204060 gives red 32, green
    // 64, blue 96.
    const int* pixels = wmf_gd_image_pixels(device->gd_image);
    if (!pixels) return std::nullopt;
    Image out(static_cast<int>(width), static_cast<int>(height));
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            // gd true-colour pixels are 0x7FRRGGBB with a 7-bit transparency on top.
            const unsigned v = static_cast<unsigned>(pixels[y * width + x]);
            out.set(static_cast<int>(x), static_cast<int>(y),
                    rgb(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                        static_cast<int>(v & 0xFF)));
        }
    }
    return out;
}

}  // namespace tl
