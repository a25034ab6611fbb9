#include "core/AreaScale.h"

#include <algorithm>
#include <cmath>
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

    // Horizontal pass into premultiplied values, then the vertical pass.
    std::vector<Rgba> across(static_cast<size_t>(width) * static_cast<size_t>(source.height));
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Span& span = columns[static_cast<size_t>(x)];
            Rgba sum;
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const size_t at = source.index(span.first + static_cast<int>(k), y);
                const Colour c = source.pixels[at];
                const double a = (source.hasAlpha() ? source.alpha[at] : 255) * span.weights[k];
                sum.r += redOf(c) * a;
                sum.g += greenOf(c) * a;
                sum.b += blueOf(c) * a;
                sum.a += a;
            }
            across[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
        }
    }
    Image out(width, height);
    if (source.hasAlpha()) out.alpha.resize(out.pixels.size());
    const auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            Rgba sum;
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const Rgba& v = across[static_cast<size_t>(span.first + static_cast<int>(k)) * static_cast<size_t>(width) +
                                       static_cast<size_t>(x)];
                sum.r += v.r * span.weights[k];
                sum.g += v.g * span.weights[k];
                sum.b += v.b * span.weights[k];
                sum.a += v.a * span.weights[k];
            }
            const size_t at = out.index(x, y);
            out.pixels[at] = sum.a > 0 ? rgb(channel(sum.r / sum.a), channel(sum.g / sum.a), channel(sum.b / sum.a)) : 0;
            if (out.hasAlpha()) out.alpha[at] = static_cast<uint8_t>(channel(sum.a));
        }
    }
    return out;
}

}  // namespace tl
