/*
 * Builds one-image icon files in memory and passes the finished bytes to writeFileSafely. At 24
 * bits encodeIconImage derives a mask and hands over to encodeTrueColorIcon; at 1, 4 and 8 bits it
 * adds a colour table and packs palette indexes. Both routes append header, colour rows and AND
 * rows to one vector, so the order of the appends is the file layout. The sizes stored in the
 * header come from the IconLayout functions, which must agree with what the row writers append.
 */
#include "formats/WriteIconMod.h"

#include <algorithm>

#include "formats/ByteOrder.h"
#include "formats/ColourTables.h"
#include "formats/SafeFile.h"

namespace tl {

namespace IconLayout {

// Rows are padded to whole 32-bit words: width 17 at depth 4 is 68 bits, (68 + 31) / 32 = 3 words,
// 12 bytes.
int xorStride(int width, int depth) { return ((width * depth + 31) / 32) * 4; }
int andStride(int width) { return ((width + 31) / 32) * 4; }
// Four bytes per entry, so depth 4 gives 16 * 4 = 64; depths above 8 have no table and give 0.
int colourTableBytes(int depth) { return depth >= 1 && depth <= 8 ? (1 << depth) * 4 : 0; }
uint32_t imageSize(int width, int height, int depth) {
    return static_cast<uint32_t>((xorStride(width, depth) + andStride(width)) * height);
}
// Leaves out the 22 directory bytes, which is why callers add DirectoryBytes to get the file size.
// 16 x 16 at depth 4: 40 + 64 + (8 + 4) * 16 = 296.
uint32_t bytesInResource(int width, int height, int depth) {
    return static_cast<uint32_t>(InfoHeaderBytes + colourTableBytes(depth)) + imageSize(width, height, depth);
}

}  // namespace IconLayout

IconHeader iconHeader(int width, int height, int depth) {
    std::vector<uint8_t> b;
    b.reserve(IconLayout::HeaderBytes);
    putU16(b, 0);                     // reserved
    putU16(b, IconLayout::TypeIcon);  // type
    putU16(b, 1);                     // image count
    // A side of 256 wraps to 0 in this byte, which is how the icon format spells 256.
    b.push_back(static_cast<uint8_t>(width));
    b.push_back(static_cast<uint8_t>(height));
    b.push_back(depth == 4 ? 16 : 0);  // colour count
    b.push_back(0);                    // reserved
    putU16(b, depth == 1 ? 5 : depth == 24 ? 1 : 0);   // planes
    putU16(b, depth == 1 ? 1 : depth == 24 ? 24 : 0);  // bit count
    putU32(b, IconLayout::bytesInResource(width, height, depth));
    putU32(b, IconLayout::DirectoryBytes);  // image offset

    putU32(b, IconLayout::InfoHeaderBytes);
    putU32(b, static_cast<uint32_t>(width));
    // The bitmap header counts the colour rows and the AND rows as one stacked picture, so a
    // 32-pixel icon stores 64.
    putU32(b, static_cast<uint32_t>(2 * height));
    putU16(b, 1);  // planes
    putU16(b, static_cast<uint32_t>(depth));
    putU32(b, 0);  // compression
    putU32(b, IconLayout::imageSize(width, height, depth));
    putU32(b, 0);                      // horizontal resolution
    putU32(b, 0);                      // vertical resolution
    putU32(b, depth == 8 ? 256 : 0);   // colours used
    putU32(b, 0);                      // important colours
    IconHeader header{};
    // Nothing bounds this copy: the fields above must add up to exactly HeaderBytes (6 + 16 + 40 =
    // 62), so a new field needs the constant changed too.
    std::copy(b.begin(), b.end(), header.begin());
    return header;
}

IconHeader FillIconHeaderTemplate(int width, int height) { return iconHeader(width, height, 24); }

// Characters past the eighth are ignored and anything but '1' counts as 0. A short string fills
// from the top bit: "101" gives 128 + 32 = 160.
uint8_t BitsToByte(std::string_view bits) {
    int value = 0;
    for (size_t i = 0; i < 8 && i < bits.size(); ++i)
        if (bits[i] == '1') value |= 1 << (7 - i);
    return static_cast<uint8_t>(value);
}

bool ChangePixels(const Image& source, Rect area, Colour oldColour, Colour newColour, Image& dest) {
    // An empty area is refused before its last row and column are computed, since they would fall
    // before its first.
    if (area.width <= 0 || area.height <= 0) return false;
    const int right = area.x + area.width - 1, bottom = area.y + area.height - 1;
    // Two opposite corners inside a picture put the whole rectangle inside it. On false, dest has
    // not been touched.
    if (!source.contains(area.x, area.y) || !source.contains(right, bottom) || !dest.contains(area.x, area.y) ||
        !dest.contains(right, bottom))
        return false;
    for (int y = area.y; y <= bottom; ++y)
        for (int x = area.x; x <= right; ++x) {
            const Colour c = source.at(x, y);
            dest.set(x, y, c == oldColour ? newColour : c);
        }
    return true;
}

// Inverting pixels are masked as well, because the screen shows through only where the AND bit is
// 1; the white stored in the colour half then flips it.
Image transparencyMask(const Image& source, Colour transparent) {
    Image mask(source.width, source.height, 0);
    for (size_t i = 0; i < source.pixels.size(); ++i)
        if (source.pixels[i] == transparent || source.pixels[i] == InverseColour) mask.pixels[i] = 0xFFFFFF;
    return mask;
}

namespace {

constexpr Colour White = 0xFFFFFF;

// The AND rows, bottom row first: 1 where the mask is white, each row
// padded to its stride. A row whose width is not a multiple of eight ends
// with a partly filled byte.
void appendAndRows(std::vector<uint8_t>& out, const Image& mask) {
    const int stride = IconLayout::andStride(mask.width);
    for (int y = mask.height - 1; y >= 0; --y) {
        // Counts the bytes of this row so that the padding can be worked out: width 10 writes 2
        // bytes and stride 4 leaves 2 to add.
        int written = 0;
        std::string bits;
        for (int x = 0; x < mask.width; ++x) {
            bits += mask.at(x, y) == White ? '1' : '0';
            if (bits.size() == 8) {
                out.push_back(BitsToByte(bits));
                ++written;
                bits.clear();
            }
        }
        // Left-over pixels are filled up with zeros on the right: two masked pixels "11" become
        // "11000000", 192.
        if (!bits.empty()) {
            out.push_back(BitsToByte(bits + std::string(8 - bits.size(), '0')));
            ++written;
        }
        out.insert(out.end(), static_cast<size_t>(stride - written), 0);
    }
}

// Packs the nearest palette index of each pixel, leftmost pixel in the highest bits. Depth must
// divide 8, so that no pixel straddles two bytes.
void appendPaletteRows(std::vector<uint8_t>& out, const Image& working, int depth) {
    const NearestColourSearch& nearest = nearestColourSearchFor(depth);
    const int stride = IconLayout::xorStride(working.width, depth);
    for (int y = working.height - 1; y >= 0; --y) {
        // The zero fill matters twice: the indexes are ORed in, and the bytes past the last pixel
        // serve as the row padding.
        std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
        for (int x = 0; x < working.width; ++x) {
            const int index = nearest.indexOf(working.at(x, y));
            const int bit = x * depth;
            // At depth 4, pixel 2 starts at bit 8 and shifts by 4 into the high half of byte 1;
            // pixel 3 starts at bit 12 and shifts by 0 into the low half.
            const int shift = 8 - depth - bit % 8;
            row[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(index << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<uint8_t> encodeIconImage(const Image& source, Colour transparent, int depth) {
    if (depth == 24) return encodeTrueColorIcon(source, transparencyMask(source, transparent));
    // The empty vector is the signal by which WriteIconImage knows to write nothing.
    if (depth != 1 && depth != 4 && depth != 8) return {};
    // The colour half holds black under every transparent pixel and white
    // under every inverting one.
    Image working(source.width, source.height);
    // This must run before the inverting pixels turn white: with white as the transparent colour,
    // they would otherwise be blackened here and no longer invert.
    ChangePixels(source, Rect{0, 0, source.width, source.height}, transparent, 0, working);
    std::replace(working.pixels.begin(), working.pixels.end(), InverseColour, White);

    const IconHeader header = iconHeader(source.width, source.height, depth);
    std::vector<uint8_t> out(header.begin(), header.end());
    out.reserve(IconLayout::DirectoryBytes + IconLayout::bytesInResource(source.width, source.height, depth));
    // Entries are stored blue, green, red, zero. Their number must match colourTableBytes(depth),
    // or the sizes in the header are wrong.
    for (Colour c : colourTableFor(depth)) {
        out.push_back(static_cast<uint8_t>(blueOf(c)));
        out.push_back(static_cast<uint8_t>(greenOf(c)));
        out.push_back(static_cast<uint8_t>(redOf(c)));
        out.push_back(0);
    }
    appendPaletteRows(out, working, depth);
    // The mask is taken from source, because in working the transparent and inverting pixels have
    // already lost their marker colours.
    appendAndRows(out, transparencyMask(source, transparent));
    return out;
}

// The mask must have the size of the image: it is read at the image's coordinates here, and
// appendAndRows takes the row count and stride from the mask itself.
std::vector<uint8_t> encodeTrueColorIcon(const Image& image, const Image& mask) {
    const int w = image.width, h = image.height;
    const IconHeader header = FillIconHeaderTemplate(w, h);
    std::vector<uint8_t> out(header.begin(), header.end());
    out.reserve(IconLayout::DirectoryBytes + IconLayout::bytesInResource(w, h, 24));
    // Width 5 needs 15 colour bytes in a stride of 16, so pad is 1.
    const int pad = IconLayout::xorStride(w, 24) - 3 * w;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            // Tested before the mask, since transparencyMask marks inverting pixels white too and
            // they would otherwise be stored as black.
            if (image.at(x, y) == InverseColour) {
                out.insert(out.end(), {0xFF, 0xFF, 0xFF});  // with its mask bit set: inverts the screen
            } else if (mask.at(x, y) == White) {
                out.insert(out.end(), {0, 0, 0});
            } else {
                const Colour c = image.at(x, y);
                // The highest of the three colour bytes goes out first: 0x102030 is written as
                // 0x10, 0x20, 0x30.
                out.push_back(static_cast<uint8_t>(c / 65536));
                out.push_back(static_cast<uint8_t>((c % 65536) / 256));
                out.push_back(static_cast<uint8_t>(c % 256));
            }
        }
        out.insert(out.end(), static_cast<size_t>(pad), 0);
    }
    appendAndRows(out, mask);
    return out;
}

FileStatus WriteIconImage(const std::string& path, const Image& source, int depth, Colour transparent) {
    const std::vector<uint8_t> bytes = encodeIconImage(source, transparent, depth);
    // The path is not touched in this case, and the empty status returned carries no failure
    // reason.
    if (bytes.empty()) return std::nullopt;
    return writeFileSafely(path, bytes);
}

// Needs no test for empty bytes, as the encoder's result holds at least the header.
FileStatus WriteTrueColorIcon(const std::string& path, const Image& image, const Image& mask) {
    return writeFileSafely(path, encodeTrueColorIcon(image, mask));
}

}  // namespace tl
