#include <gtest/gtest.h>

#include "core/AreaScale.h"

using namespace tl;

TEST(AreaScale, FittedSizesKeepTheAspectRatio) {
    struct Case {
        int w, h, max, ow, oh;
    };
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
    pair.alpha = {255, 0};
    const Image one = areaScaled(pair, 1, 1);
    EXPECT_EQ(one.at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(one.alphaAt(0, 0), 128);
}
