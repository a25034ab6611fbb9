#include <gtest/gtest.h>

#include "core/Draw.h"
#include "core/Raster.h"
#include "core/VbMath.h"

using namespace tl;

TEST(VbMath, RoundsHalvesToEvenAndDividesTowardZero) {
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(6.6667), 7);
    EXPECT_EQ(truncDiv(-7, 2), -3);
    EXPECT_EQ(signedMod(-7, 2), -1);
}

TEST(Colour, SplitsWithTruncatingArithmetic) {
    const Colour c = rgb(12, 34, 56);
    EXPECT_EQ(redOf(c), 12);
    EXPECT_EQ(greenOf(c), 34);
    EXPECT_EQ(blueOf(c), 56);
    // "No colour" splits as R = -1, G = B = 0.
    EXPECT_EQ(redOf(NoColour), -1);
    EXPECT_EQ(greenOf(NoColour), 0);
    EXPECT_EQ(blueOf(NoColour), 0);
}

TEST(Raster, ReadsOutsideGiveNoColourAndWritesOutsideAreIgnored) {
    Raster r(4, 3, rgb(1, 2, 3));
    EXPECT_EQ(r.pixel(-1, 0), NoColour);
    EXPECT_EQ(r.pixel(4, 0), NoColour);
    EXPECT_EQ(r.pixel(0, 3), NoColour);
    r.setPixel(4, 0, 7);
    r.setPixel(-1, -1, 7);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(r.pixel(x, y), rgb(1, 2, 3));
}

TEST(Raster, ClearReturnsToTheCommittedPictureAndEmptyToTheBackground) {
    Raster r(2, 2, 100);
    r.setPixel(0, 0, 5);
    r.commit();
    r.setPixel(1, 1, 6);
    r.clear();
    EXPECT_EQ(r.pixel(0, 0), 5);
    EXPECT_EQ(r.pixel(1, 1), 100);
    r.setBackground(200);  // also clears back to the committed picture
    EXPECT_EQ(r.pixel(0, 0), 5);
    EXPECT_EQ(r.pixel(1, 1), 100);
    r.empty();
    EXPECT_EQ(r.pixel(0, 0), 200);
}

TEST(Raster, ReplaceSetsBothLayersAndTheSize) {
    Raster r(2, 2, 0);
    Image pic(3, 1, 9);
    r.replace(pic);
    EXPECT_EQ(r.width(), 3);
    EXPECT_EQ(r.height(), 1);
    r.setPixel(2, 0, 1);
    r.clear();
    EXPECT_EQ(r.pixel(2, 0), 9);
}

TEST(Draw, LineLeavesOutItsEndPoint) {
    Raster r(5, 5, 0);
    drawLine(r, 0, 0, 4, 0, 1);
    EXPECT_EQ(r.pixel(0, 0), 1);
    EXPECT_EQ(r.pixel(3, 0), 1);
    EXPECT_EQ(r.pixel(4, 0), 0);
    drawLine(r, 0, 4, 0, 1, 2);  // upward
    EXPECT_EQ(r.pixel(0, 4), 2);
    EXPECT_EQ(r.pixel(0, 2), 2);
    EXPECT_EQ(r.pixel(0, 1), 0);
    drawLine(r, 1, 1, 4, 4, 3);  // diagonal
    EXPECT_EQ(r.pixel(1, 1), 3);
    EXPECT_EQ(r.pixel(3, 3), 3);
    EXPECT_EQ(r.pixel(4, 4), 0);
}

TEST(Draw, BoxesIncludeBothCornersInEitherOrder) {
    Raster r(6, 6, 0);
    drawBox(r, 4, 4, 1, 1, 1);
    EXPECT_EQ(r.pixel(1, 1), 1);
    EXPECT_EQ(r.pixel(4, 4), 1);
    EXPECT_EQ(r.pixel(4, 1), 1);
    EXPECT_EQ(r.pixel(2, 2), 0);
    fillBox(r, 2, 2, 3, 3, 2);
    EXPECT_EQ(r.pixel(2, 2), 2);
    EXPECT_EQ(r.pixel(3, 3), 2);
    EXPECT_EQ(r.pixel(4, 4), 1);
    fillBox(r, -10, -10, 0, 0, 3);  // clipped, no crash
    EXPECT_EQ(r.pixel(0, 0), 3);
}

TEST(Draw, StretchMirrorsOnNegativeSizesAndCombines) {
    Image src(3, 1);
    src.set(0, 0, 1);
    src.set(1, 0, 2);
    src.set(2, 0, 4);
    Raster r(3, 1, 0);
    stretchCopy(src, r, Rect{3, 0, -3, 1});
    EXPECT_EQ(r.pixel(0, 0), 4);
    EXPECT_EQ(r.pixel(1, 0), 2);
    EXPECT_EQ(r.pixel(2, 0), 1);

    Raster anded(3, 1, 6);
    stretchCopy(src, anded, Rect{0, 0, 3, 1}, RasterOp::And);
    EXPECT_EQ(anded.pixel(0, 0), 0);
    EXPECT_EQ(anded.pixel(1, 0), 2);
    stretchCopy(src, anded, Rect{0, 0, 3, 1}, RasterOp::Or);
    EXPECT_EQ(anded.pixel(0, 0), 1);
    EXPECT_EQ(anded.pixel(2, 0), 4);
}

TEST(Draw, StretchEnlargesByWholeCellsAndShrinksWithoutMixing) {
    Image src(2, 2);
    src.set(0, 0, 1);
    src.set(1, 0, 2);
    src.set(0, 1, 3);
    src.set(1, 1, 4);
    const Image big = stretched(src, 4, 4);
    EXPECT_EQ(big.at(1, 1), 1);
    EXPECT_EQ(big.at(2, 1), 2);
    EXPECT_EQ(big.at(3, 3), 4);
    const Image small = stretched(big, 2, 2);
    EXPECT_EQ(small, src);
}
