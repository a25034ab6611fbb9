#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/PictureReaders.h"

// DGifSlurp has de-interlaced frames since giflib 5.0; older versions left
// the rows in the order they are stored.
static_assert(GIFLIB_MAJOR >= 5, "giflib 5 or later is needed");

namespace tl {

namespace {

constexpr std::uint8_t TrailerByte = 0x3B;

// Where the first frame lies, found by walking the blocks of the file
// without decoding anything.
struct FirstFrame {
    std::size_t end = 0;  // just past the frame's last data block
    int left = 0, top = 0, width = 0, height = 0;
};

int le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

std::size_t colourTableBytes(std::uint8_t flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }

// Skips a chain of data sub-blocks starting at `pos`; false if it runs off the end.
bool skipSubBlocks(const std::uint8_t* data, std::size_t size, std::size_t& pos) {
    for (;;) {
        if (pos >= size) return false;
        const std::size_t length = data[pos++];
        if (length == 0) return true;
        if (length > size - pos) return false;
        pos += length;
    }
}

// Finds the first frame, or says why there is none to read.
ReadResult<FirstFrame> findFirstFrame(const std::uint8_t* data, std::size_t size) {
    using Result = ReadResult<FirstFrame>;
    const auto cutShort = [] { return Result::failure("the GIF data is cut short"); };
    if (size < 13) return cutShort();
    std::size_t pos = 13;
    const std::size_t globalTable = colourTableBytes(data[10]);
    if (globalTable > size - pos) return cutShort();
    pos += globalTable;
    for (;;) {
        if (pos >= size) return cutShort();
        switch (data[pos++]) {
        case 0x21:  // extension: a label, then data blocks
            if (pos >= size) return cutShort();
            ++pos;
            if (!skipSubBlocks(data, size, pos)) return cutShort();
            break;
        case 0x2C: {  // image descriptor, local colour table, code size, data blocks
            if (size - pos < 9) return cutShort();
            FirstFrame frame;
            frame.left = le16(data + pos);
            frame.top = le16(data + pos + 2);
            frame.width = le16(data + pos + 4);
            frame.height = le16(data + pos + 6);
            if (frame.width == 0 || frame.height == 0) return Result::failure("the GIF frame is empty");
            const std::size_t localTable = colourTableBytes(data[pos + 8]);
            pos += 9;
            if (localTable > size - pos) return cutShort();
            pos += localTable + 1;
            if (!skipSubBlocks(data, size, pos)) return cutShort();
            frame.end = pos;
            return Result::success(frame);
        }
        case TrailerByte:
            return Result::failure("the GIF file holds no picture");
        default:
            return Result::failure("the GIF data is damaged");
        }
    }
}

// giflib reads through this callback: the file up to the end of its first
// frame, then a trailer, so that it neither decodes nor keeps later frames.
struct GifSource {
    const std::uint8_t* data;
    std::size_t size;  // bytes of `data` to give, the trailer follows
    std::size_t pos;
};

int readFromSource(GifFileType* gif, GifByteType* out, int wanted) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    int given = 0;
    for (; given < wanted && source->pos <= source->size; ++given, ++source->pos)
        out[given] = source->pos < source->size ? source->data[source->pos] : TrailerByte;
    return given;
}

std::string giflibReason(int code) {
    const char* text = GifErrorString(code);
    return std::string("the GIF data cannot be read: ") + (text ? text : "unknown error");
}

struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

}  // namespace

// giflib; the first frame on the logical screen, which is widened to hold
// the frame if need be. Pixels outside the frame and pixels of its
// transparent colour get alpha 0.
PictureResult readGif(const std::uint8_t* data, std::size_t size, const PictureLimits& limits) {
    if (size < 6 || std::memcmp(data, "GIF", 3) != 0) return PictureResult::failure("the file is not a GIF picture");
    const ReadResult<FirstFrame> found = findFirstFrame(data, size);
    if (!found) return PictureResult::failure(found.error);
    const FirstFrame& frame = *found.value;
    // The picture holds the frame, so this limits what giflib allocates for it too.
    const int width = std::max(le16(data + 6), frame.left + frame.width);
    const int height = std::max(le16(data + 8), frame.top + frame.height);
    if (!limits.allows(static_cast<unsigned>(width), static_cast<unsigned>(height)))
        return PictureResult::failure("the GIF picture is too large");

    GifSource source{data, frame.end, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readFromSource, &error);
    if (!gif) return PictureResult::failure(giflibReason(error));
    const GifCloser closer{gif};
    if (DGifSlurp(gif) != GIF_OK) return PictureResult::failure(giflibReason(gif->Error));
    if (gif->ImageCount < 1) return PictureResult::failure("the GIF file holds no picture");

    const SavedImage& saved = gif->SavedImages[0];
    const GifImageDesc& desc = saved.ImageDesc;
    if (desc.Left != frame.left || desc.Top != frame.top || desc.Width != frame.width ||
        desc.Height != frame.height || !saved.RasterBits)
        return PictureResult::failure("the GIF data is damaged");
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0)
        return PictureResult::failure("the GIF picture has no colour table");

    GraphicsControlBlock control;
    int transparent = NO_TRANSPARENT_COLOR;
    if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK) transparent = control.TransparentColor;

    Image image(width, height);
    image.alpha.assign(image.pixels.size(), 0);
    bool anyTransparent = frame.left > 0 || frame.top > 0 || frame.width < width || frame.height < height;
    for (int y = 0; y < frame.height; ++y) {
        // DGifSlurp stores the rows top to bottom, interlaced or not.
        const GifByteType* in = saved.RasterBits + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width);
        const std::size_t first = image.index(frame.left, frame.top + y);
        for (int x = 0; x < frame.width; ++x) {
            const int index = in[x];
            if (index == transparent) {
                anyTransparent = true;
                continue;  // colour 0, alpha 0, whatever the table holds there
            }
            if (index >= map->ColorCount)
                return PictureResult::failure("a pixel's colour lies outside the GIF colour table");
            const GifColorType& c = map->Colors[index];
            image.pixels[first + x] = rgb(c.Red, c.Green, c.Blue);
            image.alpha[first + x] = 255;
        }
    }
    if (!anyTransparent) image.alpha.clear();
    return PictureResult::success(std::move(image));
}

}  // namespace tl
