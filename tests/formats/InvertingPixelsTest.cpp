// Pixels that invert the screen, held as InverseColour: every bitmap form
// stores them as mask 1 over white, so readers find them inverting again;
// forms that cannot invert (PNG, 32 bits with partial alpha) draw them
// black with a white edge.
#include <gtest/gtest.h>

#include "formats/AlphaImageEdit.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "formats/InvertingPixels.h"
#include "formats/PalettedFixture.h"
#include "formats/PalettedImageEdit.h"
#include "formats/PngWriter.h"

using namespace tl;

namespace {

constexpr Colour Transparent = rgb(197, 197, 197);
constexpr Colour White = rgb(255, 255, 255);
constexpr int Side = 16;

// A 16 x 16 picture: transparent but for a blue block at (8..11, 8..11)
// and an inverting bar at (2, 2..5).
Image barPicture() {
    Image picture(Side, Side, Transparent);
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 12; ++x) picture.set(x, y, rgb(0, 0, 255));
    for (int y = 2; y < 6; ++y) picture.set(2, y, InverseColour);
    return picture;
}

IconImage readBack(const std::vector<uint8_t>& data) {
    const IconImageResult read = readIconImage(data.data(), data.size());
    EXPECT_TRUE(read) << read.error;
    return read ? *read.value : IconImage{};
}

bool invertsAt(const IconImage& image, int x, int y) {
    return !image.inverting.empty() && image.inverting[image.image.index(x, y)] != 0;
}

// The bar inverts, and nothing else does; the blue block is as drawn.
void expectBarInverts(const IconImage& image) {
    ASSERT_EQ(image.image.width, Side);
    for (int y = 2; y < 6; ++y) EXPECT_TRUE(invertsAt(image, 2, y)) << y;
    EXPECT_FALSE(invertsAt(image, 3, 3));
    EXPECT_FALSE(invertsAt(image, 9, 9));
    EXPECT_EQ(image.image.at(9, 9), rgb(0, 0, 255));
    EXPECT_EQ(image.image.alphaAt(9, 9), 255);
    EXPECT_EQ(image.image.alphaAt(0, 0), 0);
}

// The bar black and opaque, ringed by white where it was transparent.
void expectBarDrawnVisible(const Image& image) {
    for (int y = 2; y < 6; ++y) {
        EXPECT_EQ(image.at(2, y), rgb(0, 0, 0)) << y;
        EXPECT_EQ(image.alphaAt(2, y), 255) << y;
    }
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{3, 4}, std::pair{2, 6}}) {
        EXPECT_EQ(image.at(x, y), White) << x << "," << y;
        EXPECT_EQ(image.alphaAt(x, y), 255) << x << "," << y;
    }
    EXPECT_EQ(image.alphaAt(0, 0), 0);
    EXPECT_EQ(image.alphaAt(4, 3), 0);
}

}  // namespace

TEST(InvertingPixels, EveryBitmapDepthStoresThemAsMaskOverWhite) {
    Image withAlpha = barPicture();  // as the grid holds a 32-bit image: opaque or clear
    withAlpha.alpha.assign(withAlpha.pixels.size(), 255);
    for (std::size_t i = 0; i < withAlpha.pixels.size(); ++i)
        if (withAlpha.pixels[i] == Transparent) withAlpha.alpha[i] = 0;
    const struct {
        int depth;
        Image picture;
    } cases[] = {{1, barPicture()}, {4, barPicture()},          {8, barPicture()},
                 {24, barPicture()}, {AlphaBitmapDepth, barPicture()}, {AlphaBitmapDepth, withAlpha}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        SCOPED_TRACE(c.picture.hasAlpha());
        const IconEntryResult made = makeIconEntry(c.picture, Transparent, c.depth);
        ASSERT_TRUE(made) << made.error;
        const IconImage image = readBack(made.value->data);
        if (c.depth != 1) expectBarInverts(image);  // blue has no place in 1 bit
        for (int y = 2; y < 6; ++y) EXPECT_TRUE(invertsAt(image, 2, y)) << y;
    }
}

TEST(InvertingPixels, FormsThatCannotInvertDrawThemBlackWithAWhiteEdge) {
    Image soft = barPicture();  // partial alpha elsewhere: no form where the mask decides
    soft.alpha.assign(soft.pixels.size(), 0);
    for (std::size_t i = 0; i < soft.pixels.size(); ++i)
        if (soft.pixels[i] != Transparent) soft.alpha[i] = 255;
    soft.alpha[soft.index(9, 9)] = 128;
    const struct {
        const char* form;
        int depth;
        Image picture;
    } cases[] = {{"PNG", PngEntryDepth, barPicture()}, {"32 bits, partial alpha", AlphaBitmapDepth, soft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const IconEntryResult made = makeIconEntry(c.picture, Transparent, c.depth);
        ASSERT_TRUE(made) << made.error;
        const IconImage image = readBack(made.value->data);
        EXPECT_TRUE(image.inverting.empty());
        expectBarDrawnVisible(image.image);
    }
    // A picture without inverting pixels comes back as it was.
    const Image plain(4, 4, rgb(1, 2, 3));
    EXPECT_EQ(invertingDrawnVisible(plain, Transparent), plain);
}

TEST(InvertingPixels, AnEditedPalettedImageTakesItsTablesWhiteOrAddsIt) {
    // 8 bits, 16 entries none of which is white: the edit adds it.
    const std::vector<uint8_t> stored = test::palettedImageBytes(Side, 16);
    const IconImage before = readBack(stored);
    // As the grid holds it: clear pixels in the transparent colour, the
    // masked coloured one at the top left inverting.
    Image now = drawIconOver(before.image, Transparent);
    markInverting(now, before.inverting);
    ASSERT_EQ(now.at(0, 0), InverseColour);
    const Image was = now;
    for (int y = 2; y < 6; ++y) now.set(2, y, InverseColour);
    const std::optional<PalettedEdit> edit = editPalettedImage(stored, was, now, Transparent, PaletteFull::Fail);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->coloursAdded, 1);
    const IconImage after = readBack(edit->data);
    EXPECT_EQ(after.bitCount, 8);
    for (int y = 2; y < 6; ++y) EXPECT_TRUE(invertsAt(after, 2, y)) << y;
    EXPECT_TRUE(invertsAt(after, 0, 0));
    EXPECT_EQ(after.image.at(3, 3), before.image.at(3, 3));  // the others as stored
    EXPECT_FALSE(invertsAt(after, 3, 3));
}

TEST(InvertingPixels, AnEdited32BitImageInvertsWhereTheMaskCanDecideElseShowsThem) {
    // An opaque-or-clear picture with alpha (stored with alpha bytes, which
    // the edit turns to the form where the mask decides), a soft one, a PNG.
    Image hard = barPicture();
    for (int y = 2; y < 6; ++y) hard.set(2, y, Transparent);
    hard.alpha.assign(hard.pixels.size(), 255);
    for (std::size_t i = 0; i < hard.pixels.size(); ++i)
        if (hard.pixels[i] == Transparent) hard.alpha[i] = 0;
    Image soft = hard;
    soft.alpha[soft.index(10, 10)] = 100;
    const struct {
        const char* form;
        std::vector<uint8_t> stored;
        Image before;
        bool inverts;
    } cases[] = {{"32 bits, opaque or clear", encodeAlphaBitmapImage(hard), hard, true},
                 {"32 bits, partial alpha", encodeAlphaBitmapImage(soft), soft, false},
                 {"PNG", encodePng(hard), hard, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Image now = c.before;
        markInverting(now, [] {
            std::vector<uint8_t> bar(Side * Side, 0);
            for (int y = 2; y < 6; ++y) bar[static_cast<std::size_t>(y * Side + 2)] = 1;
            return bar;
        }());
        const std::optional<std::vector<uint8_t>> edited = editAlphaImage(c.stored, c.before, now, Transparent);
        ASSERT_TRUE(edited);
        const IconImage after = readBack(*edited);
        if (c.inverts) {
            expectBarInverts(after);
        } else {
            EXPECT_TRUE(after.inverting.empty());
            expectBarDrawnVisible(after.image);
            EXPECT_EQ(after.image.alphaAt(10, 10), c.before.alphaAt(10, 10));  // the soft pixel kept
        }
    }
}
