#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "formats/DynamicLibrary.h"
#include "formats/PictureReaders.h"

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace tl {

namespace {

// Largest side we render (at 96 dots per inch): a metafile is a drawing
// whose header may claim any size; more than this is no icon's source.
constexpr unsigned MaxSide = 2048;
// libwmf reserves memory for the largest record and every object slot the
// header announces; a record is at most the file itself.
constexpr std::size_t PlaceableHeaderBytes = 22;
constexpr std::size_t StandardHeaderBytes = 18;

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

    bool loaded() const {
        return apiCreate && apiDestroy && memOpen && scan && displaySize && play && gdFunction;
    }
};

const WmfLibrary* wmfLibrary() {
    return loadedOnce<WmfLibrary>("libwmf-0.2.so.7", [](void* handle, WmfLibrary& l) {
        bindSymbol(handle, "wmf_api_create", l.apiCreate);
        bindSymbol(handle, "wmf_api_destroy", l.apiDestroy);
        bindSymbol(handle, "wmf_mem_open", l.memOpen);
        bindSymbol(handle, "wmf_scan", l.scan);
        bindSymbol(handle, "wmf_display_size", l.displaySize);
        bindSymbol(handle, "wmf_play", l.play);
        bindSymbol(handle, "wmf_gd_function", l.gdFunction);
    });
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

std::uint32_t u32At(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Where the device-independent bitmap of a record lies, counted from the
// record's start, for the records that carry one; 0 for the others. The
// blits carry one only when they are longer than their plain form.
std::size_t bitmapOffset(unsigned function, std::uint64_t recordBytes) {
    switch (function) {
        case 0x0142: return 10;  // DIBCREATEPATTERNBRUSH: style, colour use
        case 0x0F43: return 28;  // STRETCHDIB: raster op, colour use, eight coordinates
        case 0x0D33: return 24;  // SETDIBTODEV: colour use, eight counts and coordinates
        case 0x0940: return recordBytes > 24 ? 22 : 0;  // DIBBITBLT: raster op, six coordinates
        case 0x0B41: return recordBytes > 28 ? 26 : 0;  // DIBSTRETCHBLT: raster op, eight coordinates
        default: return 0;
    }
}

// Whether a record's bitmap header lies within the record and its picture
// is one libwmf can be given: within the largest side, and, when stored
// uncompressed, no more rows than the record holds.
bool bitmapFits(const std::uint8_t* record, std::uint64_t recordBytes, std::size_t offset) {
    if (recordBytes < offset + 12) return false;
    const std::uint8_t* info = record + offset;
    const std::uint32_t infoBytes = u32At(info);
    std::int64_t width = 0, height = 0;
    unsigned bits = 0, compression = 0;
    if (infoBytes == 12) {
        width = info[4] | info[5] << 8;
        height = info[6] | info[7] << 8;
        bits = info[10] | info[11] << 8;
    } else {
        if (infoBytes < 40 || recordBytes < offset + infoBytes) return false;
        width = static_cast<std::int32_t>(u32At(info + 4));
        height = static_cast<std::int32_t>(u32At(info + 8));
        bits = info[14] | info[15] << 8;
        compression = u32At(info + 16);
    }
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || bits == 0 || bits > 32) return false;
    if (compression != 0 && compression != 3) return true;  // run-length coded: libwmf checks the runs
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    return rowBytes * static_cast<std::uint64_t>(height) <= recordBytes - offset;
}

// Why the header and the records do not describe a metafile that lies
// within its bytes (so libwmf is never asked to reserve or read more than
// the file holds), or nothing when they do.
std::optional<std::string> structureProblem(const std::uint8_t* data, std::size_t size) {
    std::size_t at = data[0] == 0xD7 ? PlaceableHeaderBytes : 0;
    if (size < at + StandardHeaderBytes) return "the metafile header is cut short";
    const std::uint8_t* header = data + at;
    const std::uint64_t maxRecordBytes = std::uint64_t{u32At(header + 12)} * 2;
    if (maxRecordBytes > size) return "the metafile announces records larger than the file";
    at += StandardHeaderBytes;
    while (true) {
        if (size - at < 6) return "the metafile's records are cut short (no end record)";
        const std::uint64_t recordBytes = std::uint64_t{u32At(data + at)} * 2;
        const unsigned function = static_cast<unsigned>(data[at + 4]) | static_cast<unsigned>(data[at + 5]) << 8;
        if (function == 0) return std::nullopt;  // the end record
        if (recordBytes < 6 || recordBytes > size - at) return "a metafile record lies outside the file";
        if (recordBytes > maxRecordBytes) return "a metafile record is larger than its header says";
        if (const std::size_t offset = bitmapOffset(function, recordBytes);
            offset && !bitmapFits(data + at, recordBytes, offset))
            return "a bitmap of the metafile does not fit in its record";
        at += static_cast<std::size_t>(recordBytes);
    }
}

}  // namespace

PictureResult readWmf(const std::uint8_t* data, std::size_t size, const PictureLimits& limits) {
    if (!looksLikeMetafile(data, size)) return PictureResult::failure("the file is not a metafile");
    if (const auto problem = structureProblem(data, size)) return PictureResult::failure(*problem);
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
    if (width > MaxSide || height > MaxSide || !limits.allows(width, height))
        return PictureResult::failure("the metafile's picture is too large");

    // Rendered as PNG into a sink of ours: libwmf then frees its own
    // picture (a picture handed over as a gd image could not be freed).
    wmf_gd_t* device = WMF_GD_GetData(guard.api);
    if (!(device->flags & WMF_GD_SUPPORTS_PNG)) return PictureResult::failure("libwmf was built without PNG output");
    char* pngData = nullptr;
    std::size_t pngSize = 0;
    FILE* sink = ::open_memstream(&pngData, &pngSize);
    if (!sink) return fail();
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_FILE;
    device->file = sink;
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    const bool played = wmf->play(guard.api, 0, &bbox) == wmf_E_None;
    // The PNG is written, and libwmf's picture freed, when the player closes.
    wmf->apiDestroy(guard.api);
    guard.api = nullptr;
    std::fclose(sink);
    const std::vector<std::uint8_t> png(pngData, pngData + pngSize);
    std::free(pngData);
    if (!played) return fail();
    PictureResult out = readPng(png.data(), png.size(), limits);
    if (!out) return fail();
    out.value->alpha.clear();  // a metafile's background is opaque white
    return out;
}

}  // namespace tl
