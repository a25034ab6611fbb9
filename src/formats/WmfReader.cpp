#include <mutex>
#include <vector>

#include "formats/DynamicLibrary.h"
#include "formats/PictureReaders.h"

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace tl {

namespace {

// Largest side we are prepared to render; a hostile header could ask for more.
constexpr unsigned MaxSide = 4096;

// libwmf and the libraries it needs (X11, FreeType, ...) are loaded the
// first time a metafile is read, so that every other program start, the
// converter's above all, does not pay for them.
struct WmfLibrary {
    decltype(&::wmf_api_create) apiCreate = nullptr;
    decltype(&::wmf_api_destroy) apiDestroy = nullptr;
    decltype(&::wmf_mem_open) memOpen = nullptr;
    decltype(&::wmf_scan) scan = nullptr;
    decltype(&::wmf_display_size) displaySize = nullptr;
    decltype(&::wmf_play) play = nullptr;
    decltype(&::wmf_gd_function) gdFunction = nullptr;
    decltype(&::wmf_gd_image_pixels) gdImagePixels = nullptr;

    bool loaded() const {
        return apiCreate && apiDestroy && memOpen && scan && displaySize && play && gdFunction && gdImagePixels;
    }
};

const WmfLibrary* wmfLibrary() {
    static const WmfLibrary library = [] {
        WmfLibrary l;
        void* handle = ::dlopen("libwmf-0.2.so.7", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return l;
        bindSymbol(handle, "wmf_api_create", l.apiCreate);
        bindSymbol(handle, "wmf_api_destroy", l.apiDestroy);
        bindSymbol(handle, "wmf_mem_open", l.memOpen);
        bindSymbol(handle, "wmf_scan", l.scan);
        bindSymbol(handle, "wmf_display_size", l.displaySize);
        bindSymbol(handle, "wmf_play", l.play);
        bindSymbol(handle, "wmf_gd_function", l.gdFunction);
        bindSymbol(handle, "wmf_gd_image_pixels", l.gdImagePixels);
        return l;  // kept loaded for the rest of the process
    }();
    return library.loaded() ? &library : nullptr;
}

struct ApiGuard {
    const WmfLibrary& wmf;
    wmfAPI* api = nullptr;
    ~ApiGuard() {
        if (api) wmf.apiDestroy(api);
    }
};

bool looksLikeMetafile(const std::uint8_t* bytes, std::size_t size) {
    if (size < 18) return false;
    // Placeable metafiles start with the key 0x9AC6CDD7; plain ones with type 1 or 2 and header size 9.
    const bool placeable = bytes[0] == 0xD7 && bytes[1] == 0xCD && bytes[2] == 0xC6 && bytes[3] == 0x9A;
    const bool plain = (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 && bytes[3] == 0;
    return placeable || plain;
}

}  // namespace

PictureResult readWmf(const std::uint8_t* data, std::size_t size) {
    if (!looksLikeMetafile(data, size)) return PictureResult::failure("the file is not a metafile");
    const auto fail = [] { return PictureResult::failure("the metafile cannot be rendered"); };
    // libwmf reads from a buffer it may not change; it takes a non-const pointer all the same.
    std::vector<unsigned char> bytes(data, data + size);
    // libwmf keeps state of its own between calls; one rendering at a time.
    static std::mutex renderLock;
    const std::lock_guard lock(renderLock);

    const WmfLibrary* wmf = wmfLibrary();
    if (!wmf) return PictureResult::failure("metafiles cannot be read: libwmf is not installed");

    ApiGuard guard{*wmf};
    wmfAPI_Options options{};
    options.function = wmf->gdFunction;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL;
    if (wmf->apiCreate(&guard.api, flags, &options) != wmf_E_None) return fail();
    if (wmf->memOpen(guard.api, bytes.data(), static_cast<long>(bytes.size())) != wmf_E_None) return fail();

    wmfD_Rect bbox{};
    if (wmf->scan(guard.api, 0, &bbox) != wmf_E_None) return fail();
    unsigned width = 0, height = 0;
    if (wmf->displaySize(guard.api, &width, &height, 96, 96) != wmf_E_None) return fail();
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide)
        return PictureResult::failure("the metafile's picture is too large");

    wmf_gd_t* device = WMF_GD_GetData(guard.api);
    device->type = wmf_gd_image;
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    if (wmf->play(guard.api, 0, &bbox) != wmf_E_None || !device->gd_image) return fail();

    const int* pixels = wmf->gdImagePixels(device->gd_image);
    if (!pixels) return fail();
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
    return PictureResult::success(std::move(out));
}

}  // namespace tl
