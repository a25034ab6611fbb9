/*
 * Round-trips pictures through encodePng and the general picture reader, comparing colours and
 * alpha exactly. One picture carries its own alpha, one has none, and one is empty.
 */
#include <gtest/gtest.h>

#include "formats/PictureFile.h"
#include "formats/PngWriter.h"

using namespace tl;

TEST(PngWriter, WritesWhatThePngReaderReadsBackPixelForPixel) {
    // Every channel value in some pixel, and alpha from 0 to 255.
    Image picture(16, 16);
    // Alpha needs one value per pixel before the loop may index it.
    picture.alpha.resize(picture.pixels.size());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // v takes 0 to 255 once each. Multiplying by the odd number 7 modulo 256 only reorders
            // them: 37 gives 259, so 3.
            const int v = y * 16 + x;
            picture.set(x, y, rgb(v, 255 - v, (v * 7) % 256));
            picture.alpha[picture.index(x, y)] = static_cast<uint8_t>(v);
        }
    const std::vector<uint8_t> bytes = encodePng(picture);
    ASSERT_EQ(pictureFormatOf(bytes), PictureFormat::Png);
    const PictureResult back = readPictureBytes(bytes, LargestPicture);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value->width, 16);
    EXPECT_EQ(back.value->height, 16);
    EXPECT_EQ(back.value->alpha, picture.alpha);
    // Fully transparent pixels keep their colour too: the writer does not premultiply.
    EXPECT_EQ(back.value->pixels, picture.pixels);
}

TEST(PngWriter, APictureWithoutAlphaIsOpaqueAndAnEmptyOneGivesNothing) {
    const std::vector<uint8_t> bytes = encodePng(Image(3, 2, rgb(10, 20, 30)));
    const PictureResult back = readPictureBytes(bytes, LargestPicture);
    ASSERT_TRUE(back) << back.error;
    EXPECT_FALSE(back.value->hasAlpha());
    EXPECT_EQ(back.value->pixels, std::vector<Colour>(6, rgb(10, 20, 30)));
    // writePngFile relies on this empty result to report failure.
    EXPECT_TRUE(encodePng(Image()).empty());
}
