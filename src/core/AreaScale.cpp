/*
 * Resizes pictures by averaging the source area that each target pixel covers. Each axis is first
 * turned into weighted spans of source cells, and rows are reduced across and then summed down.
 * Colours are summed multiplied by alpha and stay unrounded until the final picture is made. When
 * several sizes are asked for, those unrounded means are kept so that a smaller size can be made
 * from a larger one instead of from the whole source.
 */
#include "core/AreaScale.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tl {

namespace {

// One target cell's share of the source cells along one axis.
struct Span {
    int first = 0;
    // Weight k belongs to source cell first + k; the weights of one span add up to 1, apart from
    // rounding.
    std::vector<double> weights;
};

// Each target cell covers from / to source cells, and a cell covered in part counts in part. From
// 5 to 2 the scale is 2.5: the first span takes cells 0 to 2 with weights 0.4, 0.4 and 0.2, the
// second cells 2 to 4 with 0.2, 0.4 and 0.4. When enlarging, a target cell inside one source cell
// gets that cell with weight 1.
std::vector<Span> spansFor(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * scale, end = (i + 1) * scale;
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(start));
        // The limit keeps the span inside the source should rounding push the end just past it.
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
    // Alpha runs from 0 to 255 and colours are multiplied by it unscaled, so they reach 65025;
    // dividing a colour by a gives the byte back.
    double r = 0, g = 0, b = 0, a = 0;
};

}  // namespace

// Shrinks the longer side to maxSide and keeps the proportions, but never enlarges. With a limit
// of 256, 1000x500 becomes 256x128, and 1000x1 would round to a height of 0, so it is held at 1.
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

namespace {

// A reduced picture before rounding: each pixel the mean of the premultiplied
// values of the source area it covers.
struct Means {
    int width = 0, height = 0;
    std::vector<Rgba> values;
};

Means reducedMeans(const Image& source, int width, int height) {
    const std::vector<Span> columns = spansFor(source.width, width);
    const std::vector<Span> rows = spansFor(source.height, height);
    const size_t w = static_cast<size_t>(width);

    // Each source row is reduced across once, into premultiplied values; a
    // ring holds the rows the current target row spans (spans only move
    // down), so memory stays a few rows however large the source.
    size_t ringRows = 1;
    // The ring is as tall as the longest span, so the consecutive rows of one span never share a
    // slot.
    for (const Span& span : rows) ringRows = std::max(ringRows, span.weights.size());
    std::vector<Rgba> ring(ringRows * w);
    // -1 marks a slot that holds no row yet.
    std::vector<int> ringHolds(ringRows, -1);
    const auto reducedRow = [&](int y) -> const Rgba* {
        const size_t slot = static_cast<size_t>(y) % ringRows;
        Rgba* out = ring.data() + slot * w;
        // Neighbouring spans can share a row at their border. Going from 5 rows to 2, row 2 ends
        // the first span and starts the second: it is still in slot 2 and is reused, while rows 3
        // and 4 take over slots 0 and 1.
        if (ringHolds[slot] == y) return out;
        ringHolds[slot] = y;
        const size_t rowAt = source.index(0, y);
        const Colour* pixels = source.pixels.data() + rowAt;
        const uint8_t* alpha = source.hasAlpha() ? source.alpha.data() + rowAt : nullptr;
        for (size_t x = 0; x < w; ++x) {
            const Span& span = columns[x];
            Rgba sum;
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const size_t at = static_cast<size_t>(span.first) + k;
                // Colours of a picture are never negative: the channels are plain bytes.
                const uint32_t c = static_cast<uint32_t>(pixels[at]);
                // Alpha is part of the weight, so a transparent pixel adds no colour to its
                // neighbours. A picture without alpha counts as opaque.
                const double a = (alpha ? alpha[at] : 255) * span.weights[k];
                sum.r += (c & 0xFF) * a;
                sum.g += ((c >> 8) & 0xFF) * a;
                sum.b += ((c >> 16) & 0xFF) * a;
                sum.a += a;
            }
            out[x] = sum;
        }
        return out;
    };

    Means means{width, height, std::vector<Rgba>(w * static_cast<size_t>(height))};
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<size_t>(y)];
        Rgba* sums = means.values.data() + static_cast<size_t>(y) * w;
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
    }
    return means;
}

// `level` reduced by whole factors: each pixel the mean of the block it covers.
// The areas of a block are equal, so this is the area average of the source too.
Means blockMeans(const Means& level, int width, int height) {
    // The level's sides must be whole multiples of the new ones, or the remainder would be left
    // out; areaScaledSizes checks this before calling. From 8x8 to 4x2 the blocks are 2 wide and 4
    // high, so count is 8.
    const int fx = level.width / width, fy = level.height / height;
    const double count = static_cast<double>(fx) * fy;
    Means means{width, height, std::vector<Rgba>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba sum;
            for (int by = 0; by < fy; ++by)
                for (int bx = 0; bx < fx; ++bx) {
                    const Rgba& v = level.values[static_cast<size_t>(y * fy + by) * static_cast<size_t>(level.width) +
                                                 static_cast<size_t>(x * fx + bx)];
                    sum.r += v.r;
                    sum.g += v.g;
                    sum.b += v.b;
                    sum.a += v.a;
                }
            means.values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                Rgba{sum.r / count, sum.g / count, sum.b / count, sum.a / count};
        }
    return means;
}

// Divides the alpha back out and rounds once. An opaque pixel of red 255 averaged with a
// transparent one has r 32512.5 and a 127.5, so it stays red 255 with alpha 128 instead of turning
// darker.
Image imageOf(const Means& means, bool withAlpha) {
    Image out(means.width, means.height);
    if (withAlpha) out.alpha.resize(out.pixels.size());
    const auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    for (size_t at = 0; at < out.pixels.size(); ++at) {
        const Rgba& sum = means.values[at];
        // Where nothing but transparent pixels was covered there is no colour to recover, and the
        // test avoids dividing by zero.
        out.pixels[at] = sum.a > 0 ? rgb(channel(sum.r / sum.a), channel(sum.g / sum.a), channel(sum.b / sum.a)) : 0;
        if (withAlpha) out.alpha[at] = static_cast<uint8_t>(channel(sum.a));
    }
    return out;
}

}  // namespace

Image areaScaled(const Image& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0) return Image();
    return imageOf(reducedMeans(source, width, height), source.hasAlpha());
}

// Fits the whole picture into the given frame with its proportions kept, enlarging it if need be,
// and centres it on a transparent ground. A 100x50 picture in a 64x64 frame is scaled by 0.64 to
// 64x32 and starts 16 rows down.
Image areaFitted(const Image& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0) return Image();
    const double scale = std::min(static_cast<double>(width) / source.width, static_cast<double>(height) / source.height);
    // The clamp keeps a very thin picture at least one pixel wide and the result within the frame,
    // which the copy below relies on.
    const int w = std::clamp(static_cast<int>(std::lround(source.width * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(source.height * scale)), 1, height);
    const Image scaled = areaScaled(source, w, h);
    Image out(width, height);
    out.alpha.assign(out.pixels.size(), 0);
    // An odd leftover pixel goes to the right or the bottom.
    const int left = (width - w) / 2, top = (height - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(top + y) * width + (left + x);
            out.pixels[at] = scaled.at(x, y);
            out.alpha[at] = scaled.alphaAt(x, y);
        }
    return out;
}

// Results stand in the order of the request, whatever order they are made in. An empty source or a
// size that is not positive leaves its place an empty picture.
std::vector<Image> areaScaledSizes(const Image& source, const std::vector<std::pair<int, int>>& sizes) {
    std::vector<Image> out(sizes.size());
    if (source.empty()) return out;
    // Largest first, so that each smaller size can come from a larger one.
    std::vector<size_t> order(sizes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto area = [&](size_t i) { return static_cast<int64_t>(sizes[i].first) * sizes[i].second; };
    // Sorts indices, not sizes, so each result can still be stored under its own position.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area(a) > area(b); });
    std::vector<Means> levels;
    for (size_t i : order) {
        const auto [width, height] = sizes[i];
        if (width <= 0 || height <= 0) continue;
        // The smallest level already made that divides into whole blocks of this size.
        const Means* from = nullptr;
        // The smallest fitting level leaves the fewest pixels to read. For a 256x256 source and
        // squares of 128, 64, 48 and 32, 64 comes from 128 and 32 from 64, while 48 divides
        // neither level and is made from the source.
        for (const Means& level : levels)
            if (level.width % width == 0 && level.height % height == 0 &&
                (!from || static_cast<int64_t>(level.width) * level.height < static_cast<int64_t>(from->width) * from->height))
                from = &level;
        // This must finish before the push below, which may move the levels that from points into.
        // A repeated size has blocks of one pixel and so simply copies its level.
        Means means = from ? blockMeans(*from, width, height) : reducedMeans(source, width, height);
        out[i] = imageOf(means, source.hasAlpha());
        // Sizes at least as large as the source both ways are not kept, so later sizes never start
        // from an enlarged copy. The move comes last because the picture above still needed the
        // means.
        if (width < source.width || height < source.height) levels.push_back(std::move(means));
    }
    return out;
}

}  // namespace tl
