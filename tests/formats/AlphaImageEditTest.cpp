/*
 * Checks that editing an icon image that holds alpha changes the pixels that were edited and no
 * others. Each case decodes stored bytes, makes a picture before and a picture after the edit,
 * hands both to editAlphaImage and decodes the result to compare it with the stored picture. The
 * cases run over a bitmap with alpha bytes, a bitmap whose mask decides and a PNG, all built from
 * one 8 x 8 picture.
 */
#include <gtest/gtest.h>

#include "core/Draw.h"
#include "formats/AlphaImageEdit.h"
#include "formats/IconReader.h"
#include "formats/PngWriter.h"
#include "formats/AlphaBitmapFixture.h"

using namespace tl;

namespace {

constexpr Colour Transparent = rgb(197, 197, 197);
constexpr int Side = 8;

Image softPicture(bool withAlpha) {
    Image img = test::softPicture(Side);
    // Fully opaque, which is how a bitmap with alpha bytes of 0 and an empty mask is to be read.
    if (!withAlpha) img.alpha.assign(img.pixels.size(), 255);
    return img;
}

std::vector<uint8_t> bitmap32(const Image& img, bool withAlpha) { return test::alphaBitmap32(img, withAlpha); }

Image decoded(const std::vector<uint8_t>& data) {
    const IconImageResult read = readIconImage(data.data(), data.size());
    EXPECT_TRUE(read) << read.error;
    return read ? read.value->image : Image();
}

// The pixels (colour and alpha) in which two pictures differ.
int differing(const Image& a, const Image& b) {
    int n = 0;
    // Walks Side x Side pixels, so both pictures must have at least that size.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) n += a.at(x, y) != b.at(x, y) || a.alphaAt(x, y) != b.alphaAt(x, y);
    return n;
}

// The soft picture in each form that holds alpha.
struct AlphaForm {
    const char* form;
    std::vector<uint8_t> data;
};
std::vector<AlphaForm> alphaForms() {
    return {{"32-bit bitmap", bitmap32(softPicture(true), true)},
            {"32-bit bitmap whose mask decides", bitmap32(softPicture(false), false)},
            {"PNG", encodePng(softPicture(true))}};
}

}  // namespace

TEST(AlphaImageEdit, AnEditChangesItsPixelAloneAndEveryOtherKeepsItsAlpha) {
    for (const AlphaForm& f : alphaForms()) {
        SCOPED_TRACE(f.form);
        ASSERT_TRUE(isAlphaIconImage(f.data));
        const Image stored = decoded(f.data);
        const Image before = drawIconOver(stored, Transparent);
        // In the forms with alpha the pixel (5, 6) starts at (5 + 6 * 8) * 4 = 212, so both drawn
        // colours have to change it: an ordinary colour makes it opaque, and the transparent
        // colour makes it clear.
        for (Colour drawn : {rgb(1, 2, 3), Transparent}) {
            Image now = before;
            now.set(5, 6, drawn);
            const std::optional<std::vector<uint8_t>> edited = editAlphaImage(f.data, before, now, Transparent);
            ASSERT_TRUE(edited);
            const Image after = decoded(*edited);
            EXPECT_EQ(differing(after, stored), 1);
            EXPECT_EQ(after.alphaAt(5, 6), drawn == Transparent ? 0 : 255);
            if (drawn != Transparent) {
                EXPECT_EQ(after.at(5, 6), drawn);
            }
            // A PNG starts with the byte 0x89. It is compressed, so its size may change with its
            // pixels and is not compared.
            if (f.data[0] != 0x89) {
                EXPECT_EQ(edited->size(), f.data.size());  // a bitmap keeps its layout
            }
        }
    }
}

TEST(AlphaImageEdit, OtherImagesAreNotEditedHere) {
    const std::vector<uint8_t> data = bitmap32(softPicture(true), true);
    // The mask has 8 rows of 4 bytes, so cutting 8 bytes loses its last two rows.
    std::vector<uint8_t> cut(data.begin(), data.end() - 8);
    EXPECT_FALSE(isAlphaIconImage(cut));
    std::vector<uint8_t> twentyFour = data;
    // Byte 14 is the low byte of the header's bit count, after the sizes and the planes.
    twentyFour[14] = 24;
    EXPECT_FALSE(isAlphaIconImage(twentyFour));
    const Image before = drawIconOver(decoded(data), Transparent);
    EXPECT_FALSE(editAlphaImage(data, before, Image(4, 4), Transparent));
}

TEST(AlphaImageEdit, PixelsPaintedWithAlphaKeepItAndClearPixelsOfAnyColourAreUnchanged) {
    // The editor's pictures carry alpha: a pixel painted at half opacity is
    // written so, and a recoloured clear pixel (the transparent colour
    // changed) is no change. A bitmap whose mask decided takes alpha bytes.
    for (const AlphaForm& f : alphaForms()) {
        SCOPED_TRACE(f.form);
        const Image stored = decoded(f.data);
        const Image before = withClearPixels(stored, Transparent);
        // The only clear pixel of the soft picture is (0, 0), as alpha reaches just 63 * 4 = 252
        // at the end. Its colour differs between before and now, yet the stored colour must stay,
        // or two pixels would differ below.
        Image now = withClearPixels(stored, rgb(1, 1, 1));
        now.set(5, 6, rgb(10, 20, 30));
        now.alpha[now.index(5, 6)] = 128;
        const std::optional<std::vector<uint8_t>> edited = editAlphaImage(f.data, before, now, Transparent);
        ASSERT_TRUE(edited);
        const Image after = decoded(*edited);
        EXPECT_EQ(differing(after, stored), 1);
        EXPECT_EQ(after.at(5, 6), rgb(10, 20, 30));
        EXPECT_EQ(after.alphaAt(5, 6), 128);
    }
}
