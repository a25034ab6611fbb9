#include "formats/AlphaImageEdit.h"

#include "formats/IconEntryEncoding.h"
#include "formats/IconImageLayout.h"
#include "formats/IconReader.h"
#include "formats/InvertingPixels.h"
#include "formats/PngWriter.h"

namespace tl {

namespace {

bool isPngData(const std::vector<uint8_t>& data) {
    return data.size() >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
}

std::optional<DibLayout> bitmapLayout(const std::vector<uint8_t>& data, DibHeader& h) {
    if (readDibHeader(data.data(), data.size(), h)) return std::nullopt;
    if (h.headerSize < 40 || h.compression != 0 || h.bitCount != 32 || h.width < 1 || h.height < 2) return std::nullopt;
    const DibLayout layout = dibLayout(h);
    if (layout.end > data.size()) return std::nullopt;
    return layout;
}

bool sameSize(const Image& a, const Image& b) { return a.width == b.width && a.height == b.height; }

// A picture's alpha at i: its own, or, for a picture without alpha, 0
// where it holds the transparent colour and 255 elsewhere.
uint8_t alphaOf(const Image& picture, std::size_t i, Colour transparent) {
    if (picture.hasAlpha()) return picture.alpha[i];
    return picture.pixels[i] == transparent ? 0 : 255;
}

// A pixel changed by the edit: another alpha, or another colour where it
// can be seen (two fully transparent pixels are the same whatever colour
// they hold).
bool changed(const Image& before, const Image& now, std::size_t i, Colour transparent) {
    const uint8_t alpha = alphaOf(now, i, transparent);
    return alpha != alphaOf(before, i, transparent) || (alpha != 0 && now.pixels[i] != before.pixels[i]);
}

// The PNG image `picture` (as read) with every pixel the edit changed.
std::optional<std::vector<uint8_t>> editedPng(Image picture, const Image& before, const Image& now, Colour transparent) {
    for (std::size_t i = 0; i < now.pixels.size(); ++i) {
        if (!changed(before, now, i, transparent)) continue;
        const uint8_t alpha = alphaOf(now, i, transparent);
        picture.pixels[i] = alpha == 0 ? 0 : now.pixels[i];
        picture.alpha[i] = alpha;
    }
    std::vector<uint8_t> png = encodePng(picture, IconPngCompression);
    if (png.empty()) return std::nullopt;
    return png;
}

// The 32-bit bitmap image `data` with every pixel the edit changed.
std::optional<std::vector<uint8_t>> editedBitmap(const std::vector<uint8_t>& data, const Image& givenBefore,
                                                 const Image& givenNow, Colour transparent) {
    DibHeader h;
    const std::optional<DibLayout> layout = bitmapLayout(data, h);
    if (!layout || h.width != givenNow.width || h.height / 2 != givenNow.height) return std::nullopt;
    std::vector<uint8_t> out = data;
    const int rows = h.height / 2;
    const auto pixelAt = [&](int x, int y) {
        return out.data() + layout->xorAt + static_cast<uint64_t>(rows - 1 - y) * layout->xorStride + static_cast<uint64_t>(x) * 4;
    };
    const auto maskByteAt = [&](int x, int y) -> uint8_t& {
        return out[layout->andAt + static_cast<uint64_t>(rows - 1 - y) * layout->andStride + static_cast<uint64_t>(x / 8)];
    };
    const auto maskBit = [](int x) { return static_cast<uint8_t>(0x80 >> (x % 8)); };
    // A bitmap whose alpha bytes are all 0 lets its mask decide (as the
    // desktop draws it): changed pixels then keep alpha 0 and use the mask
    // too, unless the edit brings partial alpha, which only the alpha bytes
    // can hold: then every pixel's alpha byte first says what its mask says.
    bool anyAlpha = false;
    for (int y = 0; y < rows && !anyAlpha; ++y)
        for (int x = 0; x < h.width && !anyAlpha; ++x) anyAlpha = pixelAt(x, y)[3] != 0;
    // Inverting pixels invert only where the mask decides: a bitmap with
    // alpha takes that form (every alpha byte 0, clear pixels black under
    // the mask) when no pixel has partial alpha; else they are drawn black
    // with a white edge.
    const bool inverting = holdsInverting(givenNow);
    const bool maskForm = inverting && maskCanDecide(givenNow);
    const Image before = inverting && !maskForm ? invertingDrawnVisible(givenBefore, transparent) : givenBefore;
    const Image now = inverting && !maskForm ? invertingDrawnVisible(givenNow, transparent) : givenNow;
    if (maskForm && anyAlpha) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < h.width; ++x) {
                uint8_t* p = pixelAt(x, y);
                const bool clear = alphaOf(now, now.index(x, y), transparent) == 0;
                if (clear) p[0] = p[1] = p[2] = 0;
                p[3] = 0;
                uint8_t& maskByte = maskByteAt(x, y);
                maskByte = clear ? static_cast<uint8_t>(maskByte | maskBit(x)) : static_cast<uint8_t>(maskByte & ~maskBit(x));
            }
        anyAlpha = false;
    }
    bool partialAlpha = false;
    for (std::size_t i = 0; i < now.pixels.size() && !partialAlpha; ++i) {
        const uint8_t alpha = alphaOf(now, i, transparent);
        partialAlpha = alpha != 0 && alpha != 255 && changed(before, now, i, transparent);
    }
    if (!anyAlpha && partialAlpha) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < h.width; ++x) pixelAt(x, y)[3] = (maskByteAt(x, y) & maskBit(x)) ? 0 : 255;
        anyAlpha = true;
    }
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const std::size_t i = now.index(x, y);
            if (!changed(before, now, i, transparent)) continue;
            const bool inverts = now.pixels[i] == InverseColour;  // mask 1 over white
            const Colour c = inverts ? rgb(255, 255, 255) : now.pixels[i];
            const uint8_t alpha = inverts ? 0 : alphaOf(now, i, transparent);
            const bool clear = alpha == 0;
            uint8_t* p = pixelAt(x, y);
            p[0] = clear && !inverts ? 0 : static_cast<uint8_t>(blueOf(c));
            p[1] = clear && !inverts ? 0 : static_cast<uint8_t>(greenOf(c));
            p[2] = clear && !inverts ? 0 : static_cast<uint8_t>(redOf(c));
            p[3] = anyAlpha ? alpha : 0;
            uint8_t& maskByte = maskByteAt(x, y);
            maskByte = clear ? static_cast<uint8_t>(maskByte | maskBit(x)) : static_cast<uint8_t>(maskByte & ~maskBit(x));
        }
    return out;
}

}  // namespace

bool isAlphaIconImage(const std::vector<uint8_t>& data) {
    DibHeader h;
    return isPngData(data) || bitmapLayout(data, h).has_value();
}

std::optional<std::vector<uint8_t>> editAlphaImage(const std::vector<uint8_t>& data, const Image& before, const Image& now,
                                                   Colour transparent) {
    if (!sameSize(before, now)) return std::nullopt;
    if (isPngData(data)) {
        IconImageResult read = readIconImage(data.data(), data.size());
        if (!read || !sameSize(read.value->image, now)) return std::nullopt;
        Image picture = std::move(read.value->image);
        if (!picture.hasAlpha()) picture.alpha.assign(picture.pixels.size(), 255);
        // A PNG cannot invert: inverting pixels are drawn so they stay visible.
        return editedPng(std::move(picture), invertingDrawnVisible(before, transparent),
                         invertingDrawnVisible(now, transparent), transparent);
    }
    return editedBitmap(data, before, now, transparent);
}

}  // namespace tl
