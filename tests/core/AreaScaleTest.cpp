/*
 * Shrinks small pictures with known averages and compares the results with values worked out by
 * hand: the fitted size first, then the colour and alpha means. The last test has no such values;
 * it scales one patterned picture to several sizes in one call and holds each result against a
 * separate areaScaled call. So it relies on the tests before it for areaScaled itself.
 */
#include <gtest/gtest.h>

#include "core/AreaScale.h"

using namespace tl;

TEST(AreaScale, FittedSizesKeepTheAspectRatio) {
    struct Case {
        int w, h, max, ow, oh;
    };
    // ow and oh are the expected size. 4000 x 3000 in 64 gives 3000 * 64 / 4000 = 48; 30 x 20
    // already fits and is not enlarged; 1000 x 1 would give a height of 0.064, which is raised to
    // 1.
    const Case cases[] = {{200, 100, 32, 32, 16}, {100, 200, 32, 16, 32}, {4000, 3000, 64, 64, 48},
                          {30, 20, 64, 30, 20},   {1000, 1, 64, 64, 1},   {65, 65, 64, 64, 64}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        fittedSize(c.w, c.h, c.max, w, h);
        EXPECT_EQ(w, c.ow) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.oh) << c.w << "x" << c.h;
    }
}

TEST(AreaScale, EveryTargetPixelIsTheMeanOfTheAreaItCovers) {
    // A 4 x 2 checkerboard of black and white halves to 2 x 1 mid grey;
    // a 3 x 1 row (0, 90, 180) to 2 x 1 covers 1.5 pixels each.
    Image board(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) board.set(x, y, (x + y) % 2 ? rgb(255, 255, 255) : rgb(0, 0, 0));
    const Image grey = areaScaled(board, 2, 1);
    // Two black and two white pixels: 510 / 4 = 127.5, rounded up to 128.
    EXPECT_EQ(grey.at(0, 0), rgb(128, 128, 128));
    EXPECT_EQ(grey.at(1, 0), rgb(128, 128, 128));
    EXPECT_FALSE(grey.hasAlpha());

    Image row(3, 1);
    row.set(0, 0, rgb(0, 0, 0));
    row.set(1, 0, rgb(90, 90, 90));
    row.set(2, 0, rgb(180, 180, 180));
    const Image two = areaScaled(row, 2, 1);
    EXPECT_EQ(two.at(0, 0), rgb(30, 30, 30));    // (0 + 0.5 * 90) / 1.5
    EXPECT_EQ(two.at(1, 0), rgb(150, 150, 150));  // (0.5 * 90 + 180) / 1.5
}

TEST(AreaScale, TransparentPixelsNeverTintTheirNeighbours) {
    // Red opaque beside fully transparent green: the mean is red at half alpha.
    Image pair(2, 1);
    pair.set(0, 0, rgb(255, 0, 0));
    pair.set(1, 0, rgb(0, 255, 0));
    // Colours are weighted by alpha, so the green counts 0 times and red stays 255. The alpha
    // itself is a plain mean: (255 + 0) / 2 = 127.5, rounded to 128.
    pair.alpha = {255, 0};
    const Image one = areaScaled(pair, 1, 1);
    EXPECT_EQ(one.at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(one.alphaAt(0, 0), 128);
}

TEST(AreaScale, SeveralSizesAtOnceAreEachTheAreaAverage) {
    // Sizes that divide each other (120, 60, 30, 24, 12) and ones that do not (49, 7, 5 x 3).
    Image source(240, 240);
    // The alpha plane needs one entry for each pixel before the loop writes into it by index.
    source.alpha.resize(source.pixels.size());
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 240; ++x) {
            source.set(x, y, rgb((x * 13 + y) % 256, (x * y) % 256, ((x / 3) % 2) * 255));
            source.alpha[source.index(x, y)] = static_cast<uint8_t>((x + 2 * y) % 256);
        }
    // Deliberately unsorted: the results must come back in the order asked for, whatever order
    // they are computed in.
    const std::vector<std::pair<int, int>> sizes = {{12, 12}, {120, 120}, {49, 49}, {60, 60}, {7, 7}, {24, 24}, {30, 30}, {5, 3}};
    const std::vector<Image> all = areaScaledSizes(source, sizes);
    ASSERT_EQ(all.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i].first);
        const Image one = areaScaled(source, sizes[i].first, sizes[i].second);
        ASSERT_EQ(all[i].width, one.width);
        ASSERT_EQ(all[i].height, one.height);
        int worst = 0;
        for (std::size_t p = 0; p < one.pixels.size(); ++p) {
            // The shifts pick out the three colour bytes; a difference of whole colour values
            // would say nothing about how far one channel is off.
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(((all[i].pixels[p] >> shift) & 0xFF) - ((one.pixels[p] >> shift) & 0xFF)));
            worst = std::max(worst, std::abs(all[i].alpha[p] - one.alpha[p]));
        }
        EXPECT_LE(worst, 1);  // the same average, summed in another order
    }
}
