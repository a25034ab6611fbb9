#include <gtest/gtest.h>

#include "imaging/PixelFilters.h"

using namespace tl;

namespace {

constexpr Colour Transparent = rgb(197, 197, 197);

// A picture of the given size, every pixel `fill`, with `pixels` set.
Image picture(int w, int h, Colour fill, std::initializer_list<std::tuple<int, int, Colour>> pixels = {}) {
    Image out(w, h, fill);
    for (const auto& [x, y, c] : pixels) out.set(x, y, c);
    return out;
}

// Runs a copy-filter as the command does: the working copy starts as the source.
template <class Filter>
Image through(const Image& src, Rect region, Filter filter) {
    Raster copy(src.width, src.height, 0);
    copy.replace(src);
    filter(src, copy, region);
    return copy.working();
}

Image blurred(const Image& src, Rect region) {
    return through(src, region, [](const Image& s, Raster& d, Rect r) { blurRegion(s, d, r); });
}
Image sharpened(const Image& src, Rect region) {
    return through(src, region, [](const Image& s, Raster& d, Rect r) { sharpenRegion(s, d, r, Transparent); });
}

}  // namespace

TEST(PixelFilters, XRKeepsInRangeTriplesAndShiftsAndScalesTheOthers) {
    struct Case {
        int r, g, b;
        Colour expected;
    } cases[] = {
        {10, 20, 30, rgb(10, 20, 30)},       {0, 255, 0, rgb(0, 255, 0)},
        {300, 100, 50, rgb(255, 85, 42)},    // 42.5 rounds to the even 42
        {-10, 100, 50, rgb(0, 255, 139)},    // shifted to (0, 110, 60), then scaled up
        {350, 350, 350, rgb(255, 255, 255)}, {-50, -50, -50, rgb(0, 0, 0)},  // all equal: nothing to scale
        {-1, 0, 0, rgb(0, 255, 255)},        {0, 0, 256, rgb(0, 0, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(colourInRange(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
}

TEST(PixelFilters, BlurMovesEachPixelHalfwayToItsBlockMean) {
    const Colour black = rgb(0, 0, 0), white = rgb(255, 255, 255);
    const Image out = blurred(picture(2, 2, black, {{1, 0, white}, {0, 1, white}}), Rect{0, 0, 2, 2});
    // Mean 510 div 4 = 127: black (0 + 127) div 2, white (255 + 127) div 2.
    EXPECT_EQ(out.at(0, 0), rgb(63, 63, 63));
    EXPECT_EQ(out.at(1, 1), rgb(63, 63, 63));
    EXPECT_EQ(out.at(1, 0), rgb(191, 191, 191));
    EXPECT_EQ(out.at(0, 1), rgb(191, 191, 191));

    // Blocks never mix: the second block's colours stay its own, channels apart.
    const Image two = blurred(picture(4, 2, rgb(200, 0, 0), {{2, 0, rgb(0, 40, 80)}, {3, 0, rgb(0, 40, 80)},
                                                             {2, 1, rgb(0, 40, 80)}, {3, 1, rgb(0, 40, 80)}}),
                              Rect{0, 0, 4, 2});
    EXPECT_EQ(two.at(1, 1), rgb(200, 0, 0));
    EXPECT_EQ(two.at(2, 0), rgb(0, 40, 80));

    // Transparent pixels take part: next to a coloured one they turn opaque.
    const Image mixed = blurred(picture(2, 2, Transparent, {{0, 0, rgb(1, 1, 1)}}), Rect{0, 0, 2, 2});
    EXPECT_NE(mixed.at(1, 1), Transparent);
}

TEST(PixelFilters, SharpenPushesPixelsAwayFromTheMeanAndSparesBlocksWithTransparency) {
    const Colour light = rgb(200, 200, 200);
    // Mean 50: black gets -50 (shifted to 0), the light pixel 350 (scaled to 255).
    const Image out = sharpened(picture(2, 2, rgb(0, 0, 0), {{1, 1, light}}), Rect{0, 0, 2, 2});
    EXPECT_EQ(out.at(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(out.at(1, 1), rgb(255, 255, 255));

    const Image spared = picture(2, 2, rgb(0, 0, 0), {{1, 1, light}, {0, 1, Transparent}});
    EXPECT_EQ(sharpened(spared, Rect{0, 0, 2, 2}), spared);
}

TEST(PixelFilters, GrayAndInverseWorkPixelByPixel) {
    Raster gray(2, 1, 0);
    grayRegion(picture(2, 1, rgb(255, 0, 1), {{1, 0, Transparent}}), gray, Rect{0, 0, 2, 1});
    EXPECT_EQ(gray.pixel(0, 0), rgb(85, 85, 85));
    EXPECT_EQ(gray.pixel(1, 0), Transparent);  // the default transparent colour maps to itself

    Raster inverse(3, 1, 0);
    inverse.replace(picture(3, 1, rgb(58, 58, 58), {{1, 0, Transparent}, {2, 0, rgb(255, 0, 10)}}));
    inverseRegion(inverse, Rect{0, 0, 3, 1}, Transparent);
    EXPECT_EQ(inverse.pixel(0, 0), Transparent);  // RGB(58, 58, 58) becomes transparent
    EXPECT_EQ(inverse.pixel(1, 0), Transparent);  // the transparent pixel is spared
    EXPECT_EQ(inverse.pixel(2, 0), rgb(0, 255, 245));
}

TEST(PixelFilters, OddRegionsClipTheirLastBlocksToTheRegionAndThePicture) {
    // A 5 x 3 picture of distinct colours; the region is its 3 x 3 top left.
    Image src(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) src.set(x, y, rgb(40 * x, 60 * y, 100));
    for (const Image& out : {blurred(src, Rect{0, 0, 3, 3}), sharpened(src, Rect{0, 0, 3, 3})}) {
        for (int y = 0; y < 3; ++y)
            for (int x = 3; x < 5; ++x) EXPECT_EQ(out.at(x, y), src.at(x, y)) << x << "," << y;
        // The corner block holds one pixel: its mean is itself.
        EXPECT_EQ(out.at(2, 2), src.at(2, 2));
    }
    // The last column's block holds (2, 0) and (2, 1) only: means of those two.
    const Image out = blurred(src, Rect{0, 0, 3, 3});
    EXPECT_EQ(out.at(2, 0), rgb(80, 15, 100));  // G: mean 30, (0 + 30) div 2
    EXPECT_EQ(out.at(2, 1), rgb(80, 45, 100));

    // At the picture's edge the same: a region reaching past it reads no -1.
    const Image edge = blurred(src, Rect{3, 2, 4, 4});
    EXPECT_EQ(edge.at(3, 2), rgb(130, 120, 100));  // R: mean of 120 and 160 is 140
    EXPECT_EQ(edge.at(4, 2), rgb(150, 120, 100));
}

TEST(PixelFilters, InvertingPixelsAreLeftAsTheyAreAndOutOfTheBlockMeans) {
    // A 2 x 2 block: one inverting pixel, three of one grey; the grey's
    // mean is the grey itself only when the inverting pixel is left out.
    const Image src = picture(2, 2, rgb(100, 100, 100), {{0, 0, InverseColour}});
    const struct {
        const char* filter;
        Image result;
    } cases[] = {
        {"blur", blurred(src, Rect{0, 0, 2, 2})},
        {"sharpen", sharpened(src, Rect{0, 0, 2, 2})},
        {"gray", through(src, Rect{0, 0, 2, 2}, [](const Image& s, Raster& d, Rect r) { grayRegion(s, d, r); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(c.result.at(0, 0), InverseColour);
        EXPECT_EQ(c.result.at(1, 1), rgb(100, 100, 100));
    }
    Raster inverted(2, 2, 0);
    inverted.replace(src);
    inverseRegion(inverted, Rect{0, 0, 2, 2}, Transparent);
    EXPECT_EQ(inverted.pixel(0, 0), InverseColour);
    EXPECT_EQ(inverted.pixel(1, 0), rgb(155, 155, 155));
}
