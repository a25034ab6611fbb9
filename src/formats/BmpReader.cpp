#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ByteOrder.h"
#include "formats/PictureReaders.h"

namespace tl {

namespace {

constexpr std::size_t FileHeaderSize = 14;

// Compression values; OS/2 2.x headers give 3 and 4 other meanings.
enum Compression : std::uint32_t {
    Uncompressed = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,  // OS/2 2.x: Huffman 1D
    Jpeg = 4,       // OS/2 2.x: RLE24
    PngData = 5,
    AlphaBitFields = 6,
};

enum class Kind { Os2v1, Os2v2, Windows };

struct Header {
    Kind kind = Kind::Windows;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative for rows stored from the top
    unsigned planes = 1;
    unsigned bitCount = 0;
    std::uint32_t compression = Uncompressed;
    std::uint32_t coloursUsed = 0;
};

// The information header after the 14-byte file header, `size` bytes of it
// present. Empty `why` on success.
Header parseHeader(const std::uint8_t* info, std::uint32_t size, std::string& why) {
    Header h;
    if (size == 12) {  // OS/2 1.x: 16-bit sizes
        h.kind = Kind::Os2v1;
        h.width = getU16(info + 4);
        h.height = getU16(info + 6);
        h.planes = getU16(info + 8);
        h.bitCount = getU16(info + 10);
        return h;
    }
    if (size == 40 || size == 52 || size == 56 || size == 108 || size == 124)
        h.kind = Kind::Windows;
    else if (size >= 16 && size <= 64 && size % 2 == 0)
        h.kind = Kind::Os2v2;  // 64 bytes, or cut short after any of its fields
    else {
        why = "the bitmap header has an unknown size (" + std::to_string(size) + " bytes)";
        return h;
    }
    h.width = getI32(info + 4);
    h.height = getI32(info + 8);
    h.planes = getU16(info + 12);
    h.bitCount = getU16(info + 14);
    if (size >= 20) h.compression = getU32(info + 16);
    if (size >= 36) h.coloursUsed = getU32(info + 32);
    return h;
}

// One channel of a packed 16- or 32-bit pixel.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t most = 0;  // the channel's largest value

    // Scaled to 0..255 over the full range, so the largest value of any width
    // is 255 (a 5-bit 31, a 1-bit 1) and wide channels keep their rounding.
    std::uint8_t operator()(std::uint32_t pixel) const {
        if (most == 0) return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>((v * 255 + most / 2) / most);
    }
};

// A mask must be one block of bits inside the pixel; an empty mask gives 0.
bool makeChannel(std::uint32_t mask, unsigned bitCount, Channel& c) {
    c.mask = mask;
    if (mask == 0) return true;
    if (bitCount < 32 && (mask >> bitCount) != 0) return false;
    c.shift = std::countr_zero(mask);
    const std::uint32_t value = mask >> c.shift;
    if ((value & (value + 1)) != 0) return false;
    c.most = value;
    return true;
}

const char* const EndsEarly = "the compressed pixel data ends before the end of the picture";
const char* const BeyondTable = "a pixel uses a colour beyond the colour table";

// Walks an RLE4, RLE8 or OS/2 RLE24 stream, calling put(x, rowFromBottom,
// value) for every pixel it sets: a palette index, or for RLE24 a colour.
// Returns why the stream is unusable, or an empty text.
template <typename Put>
std::string walkRle(const std::uint8_t* p, const std::uint8_t* end, std::int64_t width, std::int64_t height,
                    unsigned bitCount, std::size_t tableSize, Put put) {
    // The i-th pixel of values stored from `at`; RLE4 takes the high nibble first.
    auto valueAt = [bitCount](const std::uint8_t* at, unsigned i) -> std::uint32_t {
        if (bitCount == 24) return static_cast<std::uint32_t>(rgb(at[3 * i + 2], at[3 * i + 1], at[3 * i]));
        if (bitCount == 8) return at[i];
        return i % 2 ? at[i / 2] & 0x0F : at[i / 2] >> 4;
    };
    auto emit = [&](std::int64_t& x, std::int64_t y, unsigned count, auto value) -> std::string {
        if (y >= height) return "the compressed pixel data goes past the end of the picture";
        if (x + count > width) return "a run of pixels goes past the end of a row";
        for (unsigned i = 0; i < count; ++i) {
            const std::uint32_t v = value(i);
            if (bitCount != 24 && v >= tableSize) return BeyondTable;
            put(x++, y, v);
        }
        return {};
    };
    std::int64_t x = 0, y = 0;
    for (;;) {
        if (end - p < 2) {
            // Without an end marker the stream must at least have filled the picture.
            if (y >= height || (y == height - 1 && x == width)) return {};
            return EndsEarly;
        }
        const unsigned count = p[0], code = p[1];
        if (count > 0) {  // one value repeated; RLE4 alternates the two nibbles, RLE24 stores 3 bytes
            const std::size_t length = bitCount == 24 ? 4 : 2;
            if (static_cast<std::size_t>(end - p) < length) return EndsEarly;
            const std::uint8_t* run = p + 1;
            const std::string why =
                emit(x, y, count, [&](unsigned i) { return valueAt(run, bitCount == 4 ? i % 2 : 0); });
            if (!why.empty()) return why;
            p += length;
            continue;
        }
        p += 2;
        if (code == 0) {  // end of the row
            x = 0;
            ++y;
        } else if (code == 1) {  // end of the picture
            return {};
        } else if (code == 2) {  // skip right and up
            if (end - p < 2) return EndsEarly;
            x += p[0];
            y += p[1];
            p += 2;
            if (x > width || y > height) return "a skip moves outside the picture";
        } else {  // `code` values as they are, padded to 16 bits
            const std::size_t bytes = bitCount == 24 ? code * 3u : bitCount == 8 ? code : (code + 1u) / 2;
            if (static_cast<std::size_t>(end - p) < bytes) return EndsEarly;
            const std::uint8_t* literal = p;
            const std::string why = emit(x, y, code, [&](unsigned i) { return valueAt(literal, i); });
            if (!why.empty()) return why;
            p += std::min(bytes + bytes % 2, static_cast<std::size_t>(end - p));
        }
    }
}

bool allAre(const std::vector<std::uint8_t>& values, std::uint8_t v) {
    return std::all_of(values.begin(), values.end(), [v](std::uint8_t a) { return a == v; });
}

}  // namespace

PictureResult readBmp(const std::uint8_t* data, std::size_t size, const PictureLimits& limits) {
    if (size < FileHeaderSize + 4) return PictureResult::failure("the file is too short to be a bitmap");
    if (data[0] == 'B' && data[1] == 'A') return PictureResult::failure("bitmap arrays are not supported");
    if (data[0] != 'B' || data[1] != 'M') return PictureResult::failure("the file is not a bitmap");
    const std::uint64_t pixelOffset = getU32(data + 10);
    const std::uint32_t infoSize = getU32(data + FileHeaderSize);
    if (infoSize > size - FileHeaderSize) return PictureResult::failure("the bitmap header is cut short");
    const std::uint8_t* info = data + FileHeaderSize;

    std::string why;
    const Header h = parseHeader(info, infoSize, why);
    if (!why.empty()) return PictureResult::failure(why);
    if (h.planes != 1) return PictureResult::failure("the bitmap has " + std::to_string(h.planes) + " planes, not 1");
    if (h.width <= 0) return PictureResult::failure("the picture width is not positive");
    if (h.height == 0) return PictureResult::failure("the picture height is zero");
    const bool topDown = h.height < 0;
    const std::int64_t width = h.width;
    const std::int64_t height = topDown ? -h.height : h.height;
    if (!limits.allows(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return PictureResult::failure("the picture is too large");

    // What the pixels are: the compression and depth together.
    const unsigned bpp = h.bitCount;
    const std::uint32_t compression = h.compression;
    const bool windows = h.kind == Kind::Windows;
    bool rle = false, fields = false;
    if (compression == Uncompressed) {
        if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            return PictureResult::failure(std::to_string(bpp) + " bits per pixel are not supported");
    } else if (compression == Rle8 || compression == Rle4 || (h.kind == Kind::Os2v2 && compression == Jpeg)) {
        rle = true;
        const unsigned wanted = compression == Rle8 ? 8 : compression == Rle4 ? 4 : 24;
        if (bpp != wanted)
            return PictureResult::failure("run-length compression does not go with " + std::to_string(bpp) +
                                          " bits per pixel");
        if (topDown) return PictureResult::failure("a compressed bitmap cannot be stored top-down");
    } else if (h.kind == Kind::Os2v2 && compression == BitFields) {
        return PictureResult::failure("Huffman-compressed bitmaps are not supported");
    } else if (windows && (compression == BitFields || compression == AlphaBitFields)) {
        fields = true;
        if (bpp != 16 && bpp != 32)
            return PictureResult::failure("colour masks do not go with " + std::to_string(bpp) + " bits per pixel");
    } else if (windows && (compression == Jpeg || compression == PngData)) {
        return PictureResult::failure("JPEG and PNG pictures inside bitmaps are not supported");
    } else {
        return PictureResult::failure("the compression method " + std::to_string(compression) + " is not supported");
    }

    // Colour masks: inside headers of 52 bytes and more, else right after a
    // 40-byte header. Plain 32-bit pixels take their alpha from a header mask
    // in the otherwise unused top byte.
    std::size_t tableStart = FileHeaderSize + infoSize;
    std::uint32_t masks[4] = {};
    if (fields) {
        const std::uint8_t* at = info + 40;
        unsigned count = infoSize >= 56 ? 4 : 3;
        if (infoSize < 52) {
            count = compression == AlphaBitFields ? 4 : 3;
            if (size - tableStart < 4 * count) return PictureResult::failure("the colour masks lie outside the file");
            at = data + tableStart;
            tableStart += 4 * count;
        }
        for (unsigned i = 0; i < count; ++i) masks[i] = getU32(at + 4 * i);
        if ((masks[0] | masks[1] | masks[2]) == 0) return PictureResult::failure("the colour masks are empty");
    } else if (bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
        if (windows && infoSize >= 56 && (getU32(info + 52) & 0x00FFFFFF) == 0) masks[3] = getU32(info + 52);
    }

    // The colour table: 3-byte entries after an OS/2 1.x header, else 4-byte.
    const std::size_t entrySize = h.kind == Kind::Os2v1 ? 3 : 4;
    std::uint64_t tableSize = h.coloursUsed;  // kept but unused above 8 bits per pixel
    if (bpp <= 8) {
        const std::uint64_t most = std::uint64_t{1} << bpp;
        if (h.coloursUsed > most)
            return PictureResult::failure("the colour table has more colours than " + std::to_string(bpp) +
                                          " bits per pixel allow");
        // A table of the implied size may be cut short by where the pixels start.
        if (tableSize == 0) {
            tableSize = most;
            if (pixelOffset >= tableStart)
                tableSize = std::min<std::uint64_t>(tableSize, (pixelOffset - tableStart) / entrySize);
        }
    }
    const std::uint64_t tableEnd = tableStart + tableSize * entrySize;
    if (tableEnd > size) return PictureResult::failure("the colour table lies outside the file");
    if (pixelOffset >= size) return PictureResult::failure("the pixel data offset lies outside the file");
    if (pixelOffset < tableEnd)
        return PictureResult::failure("the pixel data offset lies inside the headers or the colour table");
    std::vector<Colour> table(bpp <= 8 ? static_cast<std::size_t>(tableSize) : 0);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint8_t* e = data + tableStart + i * entrySize;
        table[i] = rgb(e[2], e[1], e[0]);
    }

    const std::uint8_t* pixels = data + pixelOffset;
    const std::uint8_t* end = data + size;
    const auto w = static_cast<std::size_t>(width);
    const auto rows = static_cast<std::size_t>(height);

    if (rle) {
        // A first walk only checks the stream, so a broken one takes no memory.
        why = walkRle(pixels, end, width, height, bpp, table.size(), [](std::int64_t, std::int64_t, std::uint32_t) {});
        if (!why.empty()) return PictureResult::failure(why);
        // Pixels the stream skips are left transparent.
        Image out(static_cast<int>(width), static_cast<int>(height));
        out.alpha.assign(out.pixels.size(), 0);
        walkRle(pixels, end, width, height, bpp, table.size(),
                [&](std::int64_t x, std::int64_t fromBottom, std::uint32_t value) {
                    const std::size_t i = (rows - 1 - static_cast<std::size_t>(fromBottom)) * w +
                                          static_cast<std::size_t>(x);
                    out.pixels[i] = bpp == 24 ? static_cast<Colour>(value) : table[value];
                    out.alpha[i] = 255;
                });
        if (allAre(out.alpha, 255)) out.alpha.clear();
        return PictureResult::success(std::move(out));
    }

    // Rows are padded to 4 bytes; the last row need not carry its padding.
    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * bpp;
    const std::uint64_t stride = (rowBits + 31) / 32 * 4;
    if (stride * (rows - 1) + (rowBits + 7) / 8 > static_cast<std::uint64_t>(end - pixels))
        return PictureResult::failure("the pixel data is cut short");

    Channel red, green, blue, alpha;
    if (bpp == 16 || bpp == 32) {
        if (!makeChannel(masks[0], bpp, red) || !makeChannel(masks[1], bpp, green) ||
            !makeChannel(masks[2], bpp, blue) || !makeChannel(masks[3], bpp, alpha))
            return PictureResult::failure("a colour mask is not one block of bits inside the pixel");
    }

    Image out(static_cast<int>(width), static_cast<int>(height));
    if (alpha.mask) out.alpha.resize(out.pixels.size());
    for (std::size_t r = 0; r < rows; ++r) {
        const std::uint8_t* row = pixels + r * stride;
        const std::size_t first = (topDown ? r : rows - 1 - r) * w;
        for (std::size_t x = 0; x < w; ++x) {
            Colour& c = out.pixels[first + x];
            if (bpp <= 8) {
                const std::size_t bit = x * bpp;
                const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                if (index >= table.size()) return PictureResult::failure(BeyondTable);
                c = table[index];
            } else if (bpp == 24) {
                c = rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                const std::uint32_t v = bpp == 16 ? getU16(row + 2 * x) : getU32(row + 4 * x);
                c = rgb(red(v), green(v), blue(v));
                if (alpha.mask) out.alpha[first + x] = alpha(v);
            }
        }
    }
    // An all-opaque picture keeps no alpha; neither do plain 32-bit pixels
    // whose top bytes are all 0, as most writers leave them.
    if (allAre(out.alpha, 255) || (!fields && allAre(out.alpha, 0))) out.alpha.clear();
    return PictureResult::success(std::move(out));
}

}  // namespace tl
