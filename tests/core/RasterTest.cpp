/*
 * Exercises the raster that the drawing functions write to, from the arithmetic under it up to
 * lines, boxes and stretched copies. A raster holds a working picture, which writes change, and a
 * committed one, to which clear() returns; it also notes the rectangle written since
 * forgetChanges(). The tests change one of these and check that the others follow or stay. The
 * last test adds the alpha plane, where the alpha of a write depends on the current write mode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/Draw.h"
#include "core/Raster.h"
#include "core/VbMath.h"

using namespace tl;

TEST(VbMath, RoundsHalvesToEvenAndDividesTowardZero) {
    // A value exactly between two whole numbers goes to the even one: 2.5 to 2, 3.5 to 4.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(6.6667), 7);
    EXPECT_EQ(truncDiv(-7, 2), -3);
    // The remainder takes the sign of the dividend and fits the division above: -3 * 2 + -1 = -7.
    EXPECT_EQ(signedMod(-7, 2), -1);
}

TEST(Colour, SplitsWithTruncatingArithmetic) {
    const Colour c = rgb(12, 34, 56);
    EXPECT_EQ(redOf(c), 12);
    EXPECT_EQ(greenOf(c), 34);
    EXPECT_EQ(blueOf(c), 56);
    // "No colour" splits as R = -1, G = B = 0.
    EXPECT_EQ(redOf(NoColour), -1);
    // In truncating arithmetic a whole value of -1 gives -1 % 256 = -1 for red, while -1 / 256 = 0
    // leaves nothing for the other two.
    EXPECT_EQ(greenOf(NoColour), 0);
    EXPECT_EQ(blueOf(NoColour), 0);
}

TEST(Raster, ReadsOutsideGiveNoColourAndWritesOutsideAreIgnored) {
    Raster r(4, 3, rgb(1, 2, 3));
    // Valid positions run from 0 to 3 and from 0 to 2, so 4 and 3 are the first ones outside.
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
    // The state clear() goes back to. The pixel written after this is lost, and (1, 1) shows 100
    // again.
    r.commit();
    r.setPixel(1, 1, 6);
    r.clear();
    EXPECT_EQ(r.pixel(0, 0), 5);
    EXPECT_EQ(r.pixel(1, 1), 100);
    r.setBackground(200);  // also clears back to the committed picture
    EXPECT_EQ(r.pixel(0, 0), 5);
    EXPECT_EQ(r.pixel(1, 1), 100);
    // Only now does the new background show; before, (1, 1) kept the 100 of the committed picture.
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
    // Gives 9 and not the old 0, because replace() has made the new picture the committed one too.
    r.clear();
    EXPECT_EQ(r.pixel(2, 0), 9);
}

TEST(Raster, SpansAndRowCopiesClipToTheRaster) {
    Raster r(5, 3, 0);
    // The arguments are the row, the first pixel, the end pixel, which is left out, and the
    // colour.
    r.fillSpan(1, -2, 3, 7);  // pixels 0 to 2
    r.fillSpan(1, 4, 99, 8);  // pixel 4
    r.fillSpan(-1, 0, 5, 9);  // outside: nothing
    r.fillSpan(3, 0, 5, 9);
    r.fillSpan(0, 3, 3, 9);  // no pixels
    const std::vector<Colour> row1{7, 7, 7, 0, 8};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(r.pixel(x, 1), row1[static_cast<size_t>(x)]) << x;
        EXPECT_EQ(r.pixel(x, 0), 0) << x;
    }
    r.copyRow(1, 2);
    r.copyRow(1, 3);  // outside: nothing
    for (int x = 0; x < 5; ++x) EXPECT_EQ(r.pixel(x, 2), row1[static_cast<size_t>(x)]) << x;
}

TEST(Raster, RemembersTheAreaWrittenSinceItsChangesWereTaken) {
    Raster r(10, 8, 0);
    EXPECT_EQ(r.changes(), (Rect{0, 0, 10, 8}));  // a new raster has never been shown
    r.forgetChanges();
    EXPECT_EQ(r.changes(), Rect{});
    r.setPixel(-1, 3, 1);  // outside: no change
    r.fillSpan(9, 0, 10, 1);
    EXPECT_EQ(r.changes(), Rect{});
    r.setPixel(2, 3, 1);
    EXPECT_EQ(r.changes(), (Rect{2, 3, 1, 1}));
    r.fillSpan(5, -4, 4, 1);
    fillBox(r, 6, 1, 7, 1, 2);
    // The smallest rectangle around all three writes: x from 0 (the clipped span in row 5) to 7
    // (the box), y from 1 (the box) to 5, so 8 wide and 5 high.
    EXPECT_EQ(r.changes(), (Rect{0, 1, 8, 5}));
    r.forgetChanges();
    r.copyRow(0, 7);
    // Only the row copied to is noted, not the one read.
    EXPECT_EQ(r.changes(), (Rect{0, 7, 10, 1}));

    // Whole-raster operations change everything; a shrink cuts what was noted.
    for (const auto& whole : std::vector<std::function<void(Raster&)>>{
             [](Raster& x) { x.clear(); }, [](Raster& x) { x.setBackground(5); }, [](Raster& x) { x.empty(); },
             [](Raster& x) { x.replace(Image(4, 3)); }, [](Raster& x) { x.resize(6, 2); },
             [](Raster& x) { x.restart(3, 3); }}) {
        Raster t(10, 8, 0);
        // A new raster counts as changed everywhere, so without this the check would pass even if
        // the operation noted nothing.
        t.forgetChanges();
        // The far corner lies outside the raster after the shrinking operations; it must not
        // stretch the noted area past the new size.
        t.setPixel(9, 7, 1);
        whole(t);
        EXPECT_EQ(t.changes(), (Rect{0, 0, t.width(), t.height()}));
    }
    r.forgetChanges();
    r.commit();
    EXPECT_EQ(r.changes(), Rect{});  // committing writes nothing that is shown
}

TEST(Raster, RestartDropsThePictureAndKeepsTheMemoryOfAnUnchangedSize) {
    Raster r(4, 4, 3);
    r.setPixel(1, 1, 9);
    r.commit();
    // Comparing the address later shows that the pixel buffer was reused and not allocated again.
    // It holds only until the size changes.
    const Colour* memory = r.working().pixels.data();
    r.restart(4, 4);
    EXPECT_FALSE(r.committed().has_value());
    EXPECT_EQ(r.working().pixels.data(), memory);
    r.restart(6, 5);
    EXPECT_EQ(r.width(), 6);
    EXPECT_EQ(r.height(), 5);
    r.clear();  // no picture left: the background everywhere
    EXPECT_EQ(r.pixel(1, 1), 3);
}

TEST(Draw, LineLeavesOutItsEndPoint) {
    Raster r(5, 5, 0);
    drawLine(r, 0, 0, 4, 0, 1);
    EXPECT_EQ(r.pixel(0, 0), 1);
    EXPECT_EQ(r.pixel(3, 0), 1);
    EXPECT_EQ(r.pixel(4, 0), 0);
    // Rows 4, 3 and 2 are drawn; row 1 is the end point, left out in this direction too.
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
    // The corners are given bottom right first. Only the border is drawn, so (2, 2) stays 0.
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
    // A negative width runs leftwards from x = 3, so the source row 1, 2, 4 arrives as 4, 2, 1.
    stretchCopy(src, r, Rect{3, 0, -3, 1});
    EXPECT_EQ(r.pixel(0, 0), 4);
    EXPECT_EQ(r.pixel(1, 0), 2);
    EXPECT_EQ(r.pixel(2, 0), 1);

    Raster anded(3, 1, 6);
    // Bit by bit: 6 & 1 = 0, 6 & 2 = 2, 6 & 4 = 4. The Or below works on that result: 0 | 1 = 1, 4
    // | 4 = 4.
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
    // Each source pixel covers 2 x 2 target pixels, so columns 0 and 1 show source column 0, and 2
    // and 3 show column 1.
    EXPECT_EQ(big.at(1, 1), 1);
    EXPECT_EQ(big.at(2, 1), 2);
    EXPECT_EQ(big.at(3, 3), 4);
    const Image small = stretched(big, 2, 2);
    // Equal to the source because shrinking picks one pixel for each target and never averages,
    // which would give colours that are not in the picture.
    EXPECT_EQ(small, src);
}

TEST(RasterAlpha, WritesTakeThePaintAlphaOrKeepThePixelsAndTheClearColourIsAlwaysClear) {
    constexpr Colour Clear = 7;
    Image start(3, 1, 1);
    start.alpha = {0, 128, 255};
    start.pixels[0] = 99;  // a clear pixel of any colour holds the clear colour
    Raster r(3, 1, Clear);
    r.setAlphaPlane(true, Clear);
    r.replace(start);
    EXPECT_EQ(r.pixel(0, 0), Clear);
    EXPECT_EQ(r.alphaAt(1, 0), 128);

    const struct {
        const char* what;
        // Either a paint alpha from 0 to 255, or KeepAlpha to hold on to the alpha of the pixel
        // written.
        int writeAlpha;
        int x;
        Colour colour;
        Colour expectedColour;
        uint8_t expectedAlpha;
    } cases[] = {
        {"a filter keeps a soft pixel's alpha", Raster::KeepAlpha, 1, 5, 5, 128},
        {"a filter makes a clear pixel opaque", Raster::KeepAlpha, 0, 5, 5, 255},
        {"the clear colour clears", 200, 2, Clear, Clear, 0},
        {"a paint alpha is taken", 60, 2, 5, 5, 60},
        {"paint alpha 0 clears", 0, 1, 5, Clear, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same picture, as the case before has changed a pixel.
        r.replace(withClearPixels(start, Clear));
        r.setWriteAlpha(c.writeAlpha);
        r.setPixel(c.x, 0, c.colour);
        EXPECT_EQ(r.pixel(c.x, 0), c.expectedColour);
        EXPECT_EQ(r.alphaAt(c.x, 0), c.expectedAlpha);
        // A span writes by the same rule.
        r.replace(withClearPixels(start, Clear));
        // The write alpha set above outlasts replace(), so this span of one pixel is written in
        // the same mode as setPixel.
        r.fillSpan(0, c.x, c.x + 1, c.colour);
        EXPECT_EQ(r.alphaAt(c.x, 0), c.expectedAlpha);
    }

    // Clearing goes back to the committed alpha; a copy onto a raster with
    // a plane carries the source's alpha; taking the plane away drops it.
    r.setWriteAlpha(30);
    r.setPixel(1, 0, 5);
    r.clear();
    // 128 comes from the last replace(), which committed the starting alpha; the 30 was only in
    // the working picture.
    EXPECT_EQ(r.alphaAt(1, 0), 128);
    Raster copy(3, 1, Clear);
    copy.setAlphaPlane(true, Clear);
    stretchCopy(r.working(), copy, Rect{3, 0, -3, 1});
    // Mirrored like the colours: the alphas 0, 128, 255 arrive as 255, 128, 0.
    EXPECT_EQ(copy.alphaAt(1, 0), 128);
    EXPECT_EQ(copy.alphaAt(0, 0), 255);
    EXPECT_EQ(copy.alphaAt(2, 0), 0);
    copy.setAlphaPlane(false, Clear);
    EXPECT_FALSE(copy.working().hasAlpha());
}
