/*
 * Applies blur, sharpen, gray and inverse to a rectangular part of a picture. Two templates walk
 * the region after cutting it to the picture, one by 2 x 2 blocks with their mean and one by
 * single pixels, and hand what they find to the filter's lambda. Both pass over InverseColour
 * pixels, so these are not written by any filter here.
 */
#include "imaging/PixelFilters.h"

#include <algorithm>

#include "core/VbMath.h"

namespace tl {

namespace {

bool inRange(int v) { return v >= 0 && v <= 255; }

// The region cut to the picture's bounds (empty when they do not meet).
Rect clipped(Rect r, int width, int height) {
    // A region from x = -3 with width 10 on a picture 8 wide gives left 0, right 7 and width 7.
    // One wholly outside gets a width or height of 0, so the loops do not run.
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, width), bottom = std::min(r.y + r.height, height);
    return Rect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

struct Channels {
    int r = 0, g = 0, b = 0;
};

Channels channelsOf(Colour c) { return Channels{redOf(c), greenOf(c), blueOf(c)}; }

// One block of up to 2 x 2 pixels and its mean per channel. A block at the
// far column or row of an odd-sized region holds only the pixels inside it,
// so nothing outside the region is read or written. Inverting pixels have
// no channels: they are left out of the block and of the filters.
struct Block {
    // Entries from count up to 3 are unused and keep their zero values, so readers must stop at
    // count.
    int count = 0;
    int x[4] = {}, y[4] = {};
    Colour colour[4] = {};
    Channels mean;
};

template <class Fn>
void forEachBlock(const Image& src, Rect region, Fn&& fn) {
    // Blocks are laid from the clipped corner: a region starting at x = -1 has its first block at
    // column 0.
    const Rect r = clipped(region, src.width, src.height);
    const int right = r.x + r.width, bottom = r.y + r.height;
    for (int x = r.x; x < right; x += 2) {
        for (int y = r.y; y < bottom; y += 2) {
            Block block;
            Channels sum;
            for (int dx = 0; dx < 2 && x + dx < right; ++dx) {
                for (int dy = 0; dy < 2 && y + dy < bottom; ++dy) {
                    if (src.at(x + dx, y + dy) == InverseColour) continue;
                    const int i = block.count++;
                    block.x[i] = x + dx;
                    block.y[i] = y + dy;
                    block.colour[i] = src.at(x + dx, y + dy);
                    const Channels c = channelsOf(block.colour[i]);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            // A block made up of inverting pixels would divide by zero below.
            if (block.count == 0) continue;
            // Integer division drops the fraction: a sum of 10 over 4 pixels gives 2.
            block.mean = Channels{sum.r / block.count, sum.g / block.count, sum.b / block.count};
            fn(block);
        }
    }
}

template <class Fn>
void forEachPixel(const Image& src, Rect region, Fn&& fn) {
    const Rect r = clipped(region, src.width, src.height);
    for (int x = r.x; x < r.x + r.width; ++x)
        for (int y = r.y; y < r.y + r.height; ++y)
            if (const Colour c = src.at(x, y); c != InverseColour) fn(x, y, c);
}

}  // namespace

// For example, (300, 100, -20) is shifted to (320, 120, 0) and scaled by 255 / 320 to (255, 96,
// 0).
Colour colourInRange(int r, int g, int b) {
    if (inRange(r) && inRange(g) && inRange(b)) return rgb(r, g, b);
    int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    if (mn < 0) {
        r -= mn;
        g -= mn;
        b -= mn;
        mx -= mn;
    }
    // Three equal negative channels, such as (-5, -5, -5), are all 0 after the shift. A divisor of
    // 1 then gives black instead of a division by zero.
    if (mx == 0) mx = 1;
    const double scale = 255.0 / mx;
    return rgb(roundHalfEven(scale * r), roundHalfEven(scale * g), roundHalfEven(scale * b));
}

void blurRegion(const Image& src, Raster& dst, Rect region) {
    // With reds 10, 20, 30 and 40 the mean is 25, and the pixel of 10 becomes (10 + 25) / 2 = 17.
    forEachBlock(src, region, [&dst](const Block& block) {
        for (int i = 0; i < block.count; ++i) {
            const Channels p = channelsOf(block.colour[i]);
            dst.setPixel(block.x[i], block.y[i],
                         rgb((p.r + block.mean.r) / 2, (p.g + block.mean.g) / 2, (p.b + block.mean.b) / 2));
        }
    });
}

void sharpenRegion(const Image& src, Raster& dst, Rect region, Colour transparent) {
    forEachBlock(src, region, [&dst, transparent](const Block& block) {
        // The search ends at count, since a zero in an unused slot could match a transparent
        // colour of zero.
        const bool anyTransparent = std::find(block.colour, block.colour + block.count, transparent) !=
                                    block.colour + block.count;
        for (int i = 0; i < block.count; ++i) {
            const Channels p = channelsOf(block.colour[i]);
            // With a mean of 25, a red of 40 becomes 55, while a red of 10 becomes -15 and makes
            // colourInRange adjust all three channels.
            const Colour result = anyTransparent ? block.colour[i]
                                                 : colourInRange(2 * p.r - block.mean.r, 2 * p.g - block.mean.g,
                                                      2 * p.b - block.mean.b);
            dst.setPixel(block.x[i], block.y[i], result);
        }
    });
}

void grayRegion(const Image& src, Raster& dst, Rect region) {
    forEachPixel(src, region, [&dst](int x, int y, Colour c) {
        const Channels p = channelsOf(c);
        // Pure red (255, 0, 0) becomes level 85.
        const int g = (p.r + p.g + p.b) / 3;
        dst.setPixel(x, y, rgb(g, g, g));
    });
}

void inverseRegion(Raster& picture, Rect region, Colour transparent) {
    // Reading and writing the same picture works because a result depends on its own pixel alone,
    // and that pixel is visited once.
    forEachPixel(picture.working(), region, [&picture, transparent](int x, int y, Colour c) {
        if (c == transparent) return;
        const Channels p = channelsOf(c);
        picture.setPixel(x, y, rgb(255 - p.r, 255 - p.g, 255 - p.b));
    });
}

}  // namespace tl
