#include "core/AreaScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tl {

namespace {

// One target cell's share of the source cells along one axis.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

std::vector<Span> spansFor(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * scale, end = (i + 1) * scale;
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(start));
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int k = s.first; k <= last; ++k) {
            const double covered = std::min(end, k + 1.0) - std::max(start, static_cast<double>(k));
            s.weights.push_back(covered / scale);
        }
    }
    return spans;
}

// Premultiplied red, green, blue and alpha.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

}  // namespace

void fittedSize(int width, int height, int maxSide, int& outWidth, int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (width <= maxSide && height <= maxSide) return;
    if (width >= height) {
        outWidth = maxSide;
        outHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * maxSide / width)));
    } else {
        outHeight = maxSide;
        outWidth = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * maxSide / height)));
    }
}

Image areaScaled(const Image& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0) return Image();
    const std::vector<Span> columns = spansFor(source.width, width);
    const std::vector<Span> rows = spansFor(source.height, height);
    const size_t w = static_cast<size_t>(width);

    // Each source row is reduced across once, into premultiplied values; a
    // ring holds the rows the current target row spans (spans only move
    // down), so memory stays a few rows however large the source.
    size_t ringRows = 1;
    for (const Span& span : rows) ringRows = std::max(ringRows, span.weights.size());
    std::vector<Rgba> ring(ringRows * w);
    std::vector<int> ringHolds(ringRows, -1);
    const auto reducedRow = [&](int y) -> const Rgba* {
        const size_t slot = static_cast<size_t>(y) % ringRows;
        Rgba* out = ring.data() + slot * w;
        if (ringHolds[slot] == y) return out;
        ringHolds[slot] = y;
        const size_t rowAt = source.index(0, y);
        for (size_t x = 0; x < w; ++x) {
            const Span& span = columns[x];
            Rgba sum;
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const size_t at = rowAt + static_cast<size_t>(span.first) + k;
                // Colours of a picture are never negative: the channels are plain bytes.
                const uint32_t c = static_cast<uint32_t>(source.pixels[at]);
                const double a = (source.hasAlpha() ? source.alpha[at] : 255) * span.weights[k];
                sum.r += (c & 0xFF) * a;
                sum.g += ((c >> 8) & 0xFF) * a;
                sum.b += ((c >> 16) & 0xFF) * a;
                sum.a += a;
            }
            out[x] = sum;
        }
        return out;
    };

    Image out(width, height);
    if (source.hasAlpha()) out.alpha.resize(out.pixels.size());
    const auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    std::vector<Rgba> sums(w);
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<size_t>(y)];
        std::fill(sums.begin(), sums.end(), Rgba{});
        for (size_t k = 0; k < span.weights.size(); ++k) {
            const Rgba* across = reducedRow(span.first + static_cast<int>(k));
            const double weight = span.weights[k];
            for (size_t x = 0; x < w; ++x) {
                sums[x].r += across[x].r * weight;
                sums[x].g += across[x].g * weight;
                sums[x].b += across[x].b * weight;
                sums[x].a += across[x].a * weight;
            }
        }
        for (size_t x = 0; x < w; ++x) {
            const Rgba& sum = sums[x];
            const size_t at = out.index(static_cast<int>(x), y);
            out.pixels[at] = sum.a > 0 ? rgb(channel(sum.r / sum.a), channel(sum.g / sum.a), channel(sum.b / sum.a)) : 0;
            if (out.hasAlpha()) out.alpha[at] = static_cast<uint8_t>(channel(sum.a));
        }
    }
    return out;
}

}  // namespace tl
