#include "formats/IconEntryEncoding.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/ByteOrder.h"
#include "formats/IconReader.h"
#include "formats/InvertingPixels.h"
#include "formats/PngWriter.h"
#include "formats/WriteIconMod.h"

namespace tl {

namespace {

constexpr int MaxEntrySide = 256;

bool transparentAt(const Image& image, std::size_t i, Colour transparent) {
    return image.pixels[i] == transparent || (image.hasAlpha() && image.alpha[i] < 128);
}

// A colour no opaque pixel of `image` has, to stand for its transparent
// pixels in the one-image writer, which knows transparency only by colour.
Colour unusedColour(const Image& image, Colour transparent) {
    std::vector<Colour> used;
    used.reserve(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (!transparentAt(image, i, transparent)) used.push_back(image.pixels[i]);
    std::sort(used.begin(), used.end());
    Colour candidate = transparent != NoColour ? transparent : rgb(197, 197, 197);
    while (std::binary_search(used.begin(), used.end(), candidate)) candidate = (candidate + 1) & 0xFFFFFF;
    return candidate;
}

IconEntryResult bitmapEntry(const Image& image, Colour transparent, int depth) {
    std::vector<uint8_t> file;
    if (!image.hasAlpha()) {
        file = encodeIconImage(image, transparent, depth);
    } else {
        const Colour key = unusedColour(image, transparent);
        Image keyed = image;
        keyed.alpha.clear();
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            if (transparentAt(image, i, transparent)) keyed.pixels[i] = key;
        file = encodeIconImage(keyed, key, depth);
    }
    if (file.size() <= static_cast<std::size_t>(IconLayout::DirectoryBytes))
        return IconEntryResult::failure("the image cannot be written at " + std::to_string(depth) + " bits");
    // The one-image file's directory entry and its image, which starts right after it.
    const IconDirEntry stored = readIconDirEntry(file.data() + 6);
    IconEntry entry;
    entry.width = image.width;
    entry.height = image.height;
    entry.colourCount = stored.colourCount;
    entry.planes = stored.planes;
    entry.bitCount = stored.bitCount;
    entry.imageBitCount = depth;
    entry.data.assign(file.begin() + IconLayout::DirectoryBytes, file.end());
    return IconEntryResult::success(std::move(entry));
}

// `image` with an alpha value for every pixel: its own (255 where it has
// none), 0 where it holds the transparent colour.
Image withAlphaOf(const Image& image, Colour transparent) {
    Image withAlpha = image;
    if (!withAlpha.hasAlpha()) withAlpha.alpha.assign(image.pixels.size(), 255);
    if (transparent != NoColour)
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            if (image.pixels[i] == transparent) withAlpha.alpha[i] = 0;
    return withAlpha;
}

// A 32-bit entry, bitmap or PNG, of `image` with its alpha.
IconEntryResult alphaEntry(const Image& image, Colour transparent, bool png) {
    const Image withAlpha = withAlphaOf(image, transparent);
    IconEntry entry;
    entry.width = image.width;
    entry.height = image.height;
    entry.planes = 1;
    entry.bitCount = 32;
    entry.imageBitCount = 32;
    entry.png = png;
    // A PNG cannot invert: its inverting pixels are drawn so they stay visible.
    entry.data = png ? encodePng(invertingDrawnVisible(withAlpha, NoColour), IconPngCompression)
                     : encodeAlphaBitmapImage(withAlpha);
    if (entry.data.empty()) return IconEntryResult::failure("the image cannot be written as PNG");
    return IconEntryResult::success(std::move(entry));
}

// The sort key of an entry's size: its larger side, then its area.
std::pair<int, int> sizeKey(const IconEntry& e) { return {std::max(e.width, e.height), e.width * e.height}; }

}  // namespace

bool isIconEntryDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == AlphaBitmapDepth || depth == PngEntryDepth;
}

IconEntryResult makeIconEntry(const Image& image, Colour transparent, int depth) {
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    if (image.empty()) return IconEntryResult::failure("the image is empty");
    if (image.width > MaxEntrySide || image.height > MaxEntrySide)
        return IconEntryResult::failure("the image is " + size + ", larger than 256 x 256");
    if (!isIconEntryDepth(depth))
        return IconEntryResult::failure("an image cannot be stored at " + std::to_string(depth) + " bits");
    if (depth == PngEntryDepth) return alphaEntry(image, transparent, true);
    if (image.width == MaxEntrySide || image.height == MaxEntrySide)
        return IconEntryResult::failure("a " + size + " image is stored as PNG only, not at " + std::to_string(depth) +
                                        " bits");
    if (depth == AlphaBitmapDepth) return alphaEntry(image, transparent, false);
    return bitmapEntry(image, transparent, depth);
}

std::vector<uint8_t> encodeAlphaBitmapImage(const Image& picture) {
    // Inverting pixels invert only where the mask alone decides (every alpha
    // byte 0): there they are mask 1 over white. A picture with partial
    // alpha cannot take that form and shows them black with a white edge.
    const bool inverting = holdsInverting(picture);
    const bool maskDecides = inverting && maskCanDecide(picture);
    std::optional<Image> drawn;
    if (inverting && !maskDecides) drawn = invertingDrawnVisible(picture, NoColour);
    const Image& image = drawn ? *drawn : picture;
    const auto clearAt = [&](int x, int y) { return image.alphaAt(x, y) == 0 || image.at(x, y) == InverseColour; };
    constexpr uint32_t InfoHeaderBytes = 40;
    const int w = image.width, h = image.height;
    const uint64_t rows = static_cast<uint64_t>(h);
    const int maskStride = IconLayout::andStride(w);
    const uint64_t pixelBytes = rows * 4 * static_cast<uint64_t>(w) + rows * static_cast<uint64_t>(maskStride);
    std::vector<uint8_t> out;
    out.reserve(InfoHeaderBytes + pixelBytes);
    putU32(out, InfoHeaderBytes);
    putU32(out, static_cast<uint32_t>(w));
    putU32(out, static_cast<uint32_t>(2 * h));
    putU16(out, 1);   // planes
    putU16(out, 32);  // bit count
    putU32(out, 0);   // no compression
    putU32(out, static_cast<uint32_t>(pixelBytes));
    for (int i = 0; i < 4; ++i) putU32(out, 0);
    const bool anyAlpha = !maskDecides && (!image.hasAlpha() || std::any_of(image.alpha.begin(), image.alpha.end(),
                                                                             [](uint8_t a) { return a != 0; }));
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = maskDecides ? 0 : image.alphaAt(x, y);
            Colour c = anyAlpha ? image.at(x, y) : 0;
            if (maskDecides && !clearAt(x, y)) c = image.at(x, y);
            if (image.at(x, y) == InverseColour) c = rgb(255, 255, 255);
            out.insert(out.end(), {static_cast<uint8_t>(blueOf(c)), static_cast<uint8_t>(greenOf(c)),
                                   static_cast<uint8_t>(redOf(c)), a});
        }
    for (int y = h - 1; y >= 0; --y) {
        const std::size_t row = out.size();
        out.resize(row + static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < w; ++x)
            if (clearAt(x, y)) out[row + static_cast<std::size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    return out;
}

std::size_t insertIconEntry(IconEntries& icons, IconEntry entry) {
    std::vector<IconEntry>& entries = icons.entries;
    const bool largestFirst = entries.size() >= 2 && sizeKey(entries.front()) > sizeKey(entries.back());
    const auto key = sizeKey(entry);
    // The first entry the new one sorts before; equal sizes stay ahead of it.
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const IconEntry& e) {
        return largestFirst ? sizeKey(e) < key : sizeKey(e) > key;
    });
    const std::size_t index = static_cast<std::size_t>(at - entries.begin());
    entries.insert(at, std::move(entry));
    return index;
}

}  // namespace tl
