#include "formats/AlphaImageEdit.h"

#include "formats/IconEntryEncoding.h"
#include "formats/IconImageLayout.h"
#include "formats/IconReader.h"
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
        for (std::size_t i = 0; i < now.pixels.size(); ++i) {
            if (now.pixels[i] == before.pixels[i]) continue;
            const bool clear = now.pixels[i] == transparent;
            picture.pixels[i] = clear ? 0 : now.pixels[i];
            picture.alpha[i] = clear ? 0 : 255;
        }
        std::vector<uint8_t> png = encodePng(picture, IconPngCompression);
        if (png.empty()) return std::nullopt;
        return png;
    }
    DibHeader h;
    const std::optional<DibLayout> layout = bitmapLayout(data, h);
    if (!layout || h.width != now.width || h.height / 2 != now.height) return std::nullopt;
    std::vector<uint8_t> out = data;
    const int rows = h.height / 2;
    // A bitmap whose alpha bytes are all 0 lets its mask decide (as the
    // desktop draws it): changed pixels then keep alpha 0 and use the mask too.
    bool anyAlpha = false;
    for (int y = 0; y < rows && !anyAlpha; ++y)
        for (int x = 0; x < h.width && !anyAlpha; ++x) anyAlpha = out[layout->xorAt + y * layout->xorStride + x * 4 + 3] != 0;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const Colour c = now.at(x, y);
            if (c == before.at(x, y)) continue;
            const bool clear = c == transparent;
            const uint64_t row = static_cast<uint64_t>(rows - 1 - y);
            uint8_t* p = out.data() + layout->xorAt + row * layout->xorStride + static_cast<uint64_t>(x) * 4;
            p[0] = clear ? 0 : static_cast<uint8_t>(blueOf(c));
            p[1] = clear ? 0 : static_cast<uint8_t>(greenOf(c));
            p[2] = clear ? 0 : static_cast<uint8_t>(redOf(c));
            p[3] = clear || !anyAlpha ? 0 : 255;
            uint8_t& maskByte = out[layout->andAt + row * layout->andStride + static_cast<uint64_t>(x / 8)];
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            maskByte = clear ? static_cast<uint8_t>(maskByte | bit) : static_cast<uint8_t>(maskByte & ~bit);
        }
    return out;
}

}  // namespace tl
