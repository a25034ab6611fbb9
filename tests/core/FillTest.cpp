#include <gtest/gtest.h>

#include "core/Draw.h"
#include "core/Fill.h"

using namespace tl;

namespace {
constexpr Colour White = rgb(255, 255, 255), Black = 0, Red = rgb(255, 0, 0);

int count(const Raster& r, Colour c) {
    int n = 0;
    for (Colour p : r.working().pixels) n += p == c;
    return n;
}
}  // namespace

TEST(FloodFill, StopsAtADiagonalLineBecauseItIsFourConnected) {
    Raster r(8, 8, White);
    for (int i = 0; i < 8; ++i) r.setPixel(i, i, Black);
    floodFill(r, 7, 0, Red);
    // The upper-right triangle (28 pixels) fills; the diagonal and the lower-left stay.
    EXPECT_EQ(count(r, Red), 28);
    EXPECT_EQ(r.pixel(0, 7), White);
    EXPECT_EQ(r.pixel(3, 3), Black);
}

TEST(FloodFill, FillsOnlyTheExactStartColourAroundWindingShapes) {
    Raster r(9, 7, White);
    // A spiral-like wall forcing the fill to turn back on itself.
    drawBox(r, 1, 1, 7, 5, Black);
    r.setPixel(4, 1, White);  // opening at the top
    fillBox(r, 3, 3, 5, 3, Black);
    r.setPixel(2, 2, rgb(255, 255, 254));  // a near-white pixel is another colour
    floodFill(r, 4, 0, Red);
    EXPECT_EQ(r.pixel(0, 6), Red);         // outside the box
    EXPECT_EQ(r.pixel(6, 4), Red);         // inside, reached through the opening
    EXPECT_EQ(r.pixel(2, 4), Red);
    EXPECT_EQ(r.pixel(2, 2), rgb(255, 255, 254));
    EXPECT_EQ(r.pixel(4, 3), Black);
}

TEST(FloodFill, SameColourOrOutsideStartChangesNothing) {
    Raster r(4, 4, White);
    const Image before = r.working();
    floodFill(r, 1, 1, White);
    floodFill(r, -1, 0, Red);
    floodFill(r, 4, 4, Red);
    EXPECT_EQ(r.working(), before);
}

TEST(ReplaceColour, ChangesEveryPixelOfExactlyThatColour) {
    Raster r(3, 2, White);
    r.setPixel(0, 0, Black);
    r.setPixel(2, 1, Black);
    r.setPixel(1, 1, rgb(0, 0, 1));
    replaceColour(r, Black, Red);
    EXPECT_EQ(r.pixel(0, 0), Red);
    EXPECT_EQ(r.pixel(2, 1), Red);
    EXPECT_EQ(r.pixel(1, 1), rgb(0, 0, 1));
    EXPECT_EQ(count(r, White), 3);
}
