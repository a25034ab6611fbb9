/*
 * Makes single icon entries from pictures with makeIconEntry and decodes them again to see which
 * pixels, alpha and mask bits survive each form. The depth argument picks the form: a bitmap of 1,
 * 4, 8 or 24 bits, a bitmap with alpha, or a PNG. insertIconEntry is checked on its own with
 * entries that hold no real image, and the last test joins the two and sends the file through both
 * readers.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "formats/WriteIconMod.h"
#include "formats/IconEntriesFixture.h"

using namespace tl;

namespace {

constexpr Colour Transparent = rgb(197, 197, 197);

// ASSERT cannot be used in a function that returns a value, so a failed read is recorded and an
// empty image returned; the width checks in the callers then stop the test.
IconImage decoded(const IconEntry& entry) {
    const IconImageResult image = readIconImage(entry.data.data(), entry.data.size());
    EXPECT_TRUE(image) << image.error;
    return image ? *image.value : IconImage{};
}

// The single data byte is no readable image; these entries serve only to test where an entry is
// placed.
IconEntry entryOfSide(int side) {
    IconEntry e;
    e.width = e.height = side;
    e.data = {static_cast<uint8_t>(side)};
    return e;
}

std::vector<int> sidesOf(const IconEntries& icons) {
    std::vector<int> sides;
    for (const IconEntry& e : icons.entries) sides.push_back(e.width);
    return sides;
}

}  // namespace

TEST(IconEntryEncoding, BitmapEntriesAreTheOneImageWritersImage) {
    // `bitCount` is what the directory entry says, 0 at depths 4 and 8, while imageBitCount must
    // give the true depth in every case. `colourCount` is 16 at depth 4 and 0 at the others.
    struct Case {
        int side, depth, colourCount, planes, bitCount;
    } cases[] = {
        {16, 1, 0, 5, 1}, {24, 4, 16, 0, 0}, {32, 8, 0, 0, 0}, {48, 24, 0, 1, 24}, {100, 24, 0, 1, 24}, {255, 8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " at " << c.depth);
        const Image picture = test::patternedSquare(c.side, Transparent);
        const IconEntryResult made = makeIconEntry(picture, Transparent, c.depth);
        ASSERT_TRUE(made) << made.error;
        const std::vector<uint8_t> single = encodeIconImage(picture, Transparent, c.depth);
        // A file of one image has 6 bytes of header and 16 of directory before its data, hence 22.
        EXPECT_EQ(made.value->data, std::vector<uint8_t>(single.begin() + 22, single.end()));
        EXPECT_EQ(made.value->width, c.side);
        EXPECT_EQ(made.value->height, c.side);
        EXPECT_EQ(made.value->colourCount, c.colourCount);
        EXPECT_EQ(made.value->planes, c.planes);
        EXPECT_EQ(made.value->bitCount, c.bitCount);
        EXPECT_EQ(made.value->imageBitCount, c.depth);
        EXPECT_FALSE(made.value->png);
    }
}

TEST(IconEntryEncoding, PngEntriesKeepEveryPixelAndTheAlpha) {
    Image picture = test::patternedSquare(256, Transparent);
    picture.alpha.assign(picture.pixels.size(), 255);
    // Pixel 5 is at x = 5, y = 0, where (5 + 0 + 256) % 4 is 1, so it has a colour of its own and
    // its alpha is not overruled by the transparent colour.
    picture.alpha[5] = 77;  // partly transparent stays so
    const IconEntryResult made = makeIconEntry(picture, Transparent, PngEntryDepth);
    ASSERT_TRUE(made) << made.error;
    EXPECT_TRUE(made.value->png);
    EXPECT_EQ(made.value->bitCount, 32);
    EXPECT_EQ(made.value->planes, 1);
    const IconImage back = decoded(*made.value);
    ASSERT_EQ(back.image.width, 256);
    EXPECT_TRUE(back.png);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // The transparent colour wins over the alpha plane: such a pixel had alpha 255 and comes
        // back as 0. Its colour is not compared.
        const bool clear = picture.pixels[i] == Transparent;
        ASSERT_EQ(back.image.alpha[i], clear ? 0 : picture.alpha[i]) << i;
        if (!clear) {
            ASSERT_EQ(back.image.pixels[i], picture.pixels[i]) << i;
        }
    }
}

TEST(IconEntryEncoding, AlphaBitmapEntriesKeepEveryPixelAndMaskTheClearOnes) {
    // Soft alpha kept as it is, the transparent colour clear, and the AND mask
    // set exactly where alpha is 0; 5 and 33 wide cross a mask byte and its
    // padding to 4 bytes a row.
    for (const int side : {5, 33}) {
        Image soft = test::patternedSquare(side, Transparent);
        soft.alpha.resize(soft.pixels.size());
        // Every fifth pixel is fully clear and the others vary: pixel 1 gets 41, pixel 6 gets 246
        // and pixel 7 gets 287 - 256 = 31.
        for (std::size_t i = 0; i < soft.alpha.size(); ++i) soft.alpha[i] = i % 5 == 0 ? 0 : static_cast<uint8_t>(i * 41 % 256);
        const Image opaque = test::patternedSquare(side, Transparent);
        for (const Image& picture : {soft, opaque}) {
            SCOPED_TRACE(testing::Message() << side << (picture.hasAlpha() ? " with alpha" : " opaque"));
            const IconEntryResult made = makeIconEntry(picture, Transparent, AlphaBitmapDepth);
            ASSERT_TRUE(made) << made.error;
            const IconEntry& e = *made.value;
            EXPECT_FALSE(e.png);
            EXPECT_EQ(std::make_tuple(e.colourCount, e.planes, e.bitCount, e.imageBitCount), std::make_tuple(0, 1, 32, 32));
            const IconImage back = decoded(e);
            EXPECT_EQ(back.bitCount, 32);
            EXPECT_TRUE(back.inverting.empty());
            ASSERT_EQ(back.image.width, side);
            // The mask follows the 40-byte header and 4 bytes for each pixel. For side 5 it starts
            // at 40 + 100 = 140 with 4 bytes a row, 160 in all; for side 33 a row needs 5 bytes
            // and is padded to 8.
            const std::size_t maskAt = 40 + 4 * picture.pixels.size();
            const std::size_t stride = static_cast<std::size_t>(IconLayout::andStride(side));
            ASSERT_EQ(e.data.size(), maskAt + stride * static_cast<std::size_t>(side));
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const std::size_t i = picture.index(x, y);
                    const uint8_t alpha = picture.pixels[i] == Transparent ? 0 : picture.alphaAt(x, y);
                    ASSERT_EQ(back.image.alpha[i], alpha) << x << "," << y;
                    // Colours are kept even under clear pixels here, since other pixels still have
                    // alpha.
                    ASSERT_EQ(back.image.pixels[i], picture.pixels[i]) << x << "," << y;
                    // Rows are stored bottom up, so y = 0 is the last mask row: for side 5 that is
                    // byte 140 + 4 * 4 = 156. Within a byte the leftmost pixel is the highest bit.
                    const uint8_t maskByte = e.data[maskAt + static_cast<std::size_t>(side - 1 - y) * stride + static_cast<std::size_t>(x / 8)];
                    ASSERT_EQ((maskByte >> (7 - x % 8)) & 1, alpha == 0 ? 1 : 0) << x << "," << y;
                }
        }
    }
    // With no alpha left at all readers go by the mask, where a coloured
    // clear pixel would invert the screen: such pixels are written black.
    Image clear(8, 8, rgb(9, 9, 9));
    clear.alpha.assign(clear.pixels.size(), 0);
    const IconImage back = decoded(*makeIconEntry(clear, NoColour, AlphaBitmapDepth).value);
    // The 9, 9, 9 pixels would show up as inverting if their colour had been kept.
    EXPECT_TRUE(back.inverting.empty());
    EXPECT_EQ(back.image.alpha, clear.alpha);
}

TEST(IconEntryEncoding, AlphaMakesBitmapPixelsTransparentWithoutAColourStandingForIt) {
    // An opaque pixel in the usual transparent grey stays opaque when no
    // colour stands for transparency; alpha below 128 is what clears a pixel.
    Image picture(4, 1, Transparent);
    // These bitmaps have a mask of one bit for each pixel, so alpha can only come back as 0 or
    // 255: 127 falls to clear and 128 to opaque.
    picture.alpha = {255, 127, 128, 0};
    // The last pixel is not grey, so only its alpha of 0 can make it clear.
    picture.pixels[3] = rgb(10, 20, 30);
    for (int depth : {1, 4, 8, 24}) {
        SCOPED_TRACE(depth);
        const IconEntryResult made = makeIconEntry(picture, NoColour, depth);
        ASSERT_TRUE(made) << made.error;
        const IconImage back = decoded(*made.value);
        ASSERT_EQ(back.image.width, 4);
        EXPECT_EQ(back.image.alpha, (std::vector<uint8_t>{255, 0, 255, 0}));
        // At lower depths colours go through a palette and may change; 24 bits store them exactly.
        if (depth == 24) {
            EXPECT_EQ(back.image.pixels[0], Transparent);
        }
    }
}

TEST(IconEntryEncoding, ImagesWithNoFormAreRefused) {
    const Image ok = test::patternedSquare(16, Transparent);
    // A side of 256 is refused only as a bitmap, and 257 even as a PNG. Depths 2 and 16 use a
    // picture that is otherwise fine, so the depth alone is at fault.
    struct Case {
        const char* what;
        Image image;
        int depth;
        const char* error;
    } cases[] = {
        {"empty", Image(), 24, "empty"},
        {"257 wide", Image(257, 10), PngEntryDepth, "larger than 256"},
        {"256 as a bitmap", Image(256, 256), 24, "PNG only"},
        {"depth 2", ok, 2, "2 bits"},
        {"depth 16", ok, 16, "16 bits"},
    };
    for (const Case& c : cases) {
        const IconEntryResult made = makeIconEntry(c.image, Transparent, c.depth);
        EXPECT_FALSE(made) << c.what;
        EXPECT_NE(made.error.find(c.error), std::string::npos) << c.what << ": " << made.error;
    }
}

// A list running from large to small keeps that direction, and any other gets the new entry before
// the first larger one. An equal size goes after the one already there. In 32, 16, 48 the first
// entry is already larger than 24, so the new one lands at 0 and the rest keep their order.
TEST(IconEntryEncoding, NewEntriesGoWhereTheirSizeSorts) {
    struct Case {
        const char* what;
        std::vector<int> sides;
        int added;
        std::vector<int> expected;
        std::size_t index;
    } cases[] = {
        {"empty", {}, 32, {32}, 0},
        {"smallest first", {16, 32, 48}, 24, {16, 24, 32, 48}, 1},
        {"largest first", {256, 64, 48, 32, 16}, 24, {256, 64, 48, 32, 24, 16}, 4},
        {"before all", {16, 32}, 8, {8, 16, 32}, 0},
        {"after all, largest first", {48, 16}, 8, {48, 16, 8}, 2},
        {"after an equal size", {16, 32, 48}, 32, {16, 32, 32, 48}, 2},
        {"unordered file keeps its order", {32, 16, 48}, 24, {24, 32, 16, 48}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IconEntries icons;
        for (int side : c.sides) icons.entries.push_back(entryOfSide(side));
        EXPECT_EQ(insertIconEntry(icons, entryOfSide(c.added)), c.index);
        EXPECT_EQ(sidesOf(icons), c.expected);
    }
    // A wide image sorts by its larger side, then by its area.
    IconEntries icons;
    for (int side : {16, 32}) icons.entries.push_back(entryOfSide(side));
    IconEntry wide = entryOfSide(32);
    wide.height = 8;
    // Its larger side of 32 puts it after the 16. Against the 32 square the sides tie, and its
    // area of 256 is less than 1024, so it goes before it, at 1; by side alone it would have gone
    // after, at 2.
    EXPECT_EQ(insertIconEntry(icons, wide), 1u);
}

TEST(IconEntryEncoding, MadeEntriesMakeAFileEveryReaderTakes) {
    IconEntries icons;
    // The 48 goes in first, and the 16 must still land before it: a single entry counts as
    // smallest first.
    for (int side : {48, 16}) insertIconEntry(icons, *makeIconEntry(test::patternedSquare(side, Transparent), Transparent, 8).value);
    insertIconEntry(icons, *makeIconEntry(test::patternedSquare(256, Transparent), Transparent, PngEntryDepth).value);
    ASSERT_EQ(sidesOf(icons), (std::vector<int>{16, 48, 256}));
    const std::vector<uint8_t> bytes = encodeIconEntries(icons);
    const IconEntriesResult read = readIconEntries(bytes);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->entries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.value->entries[i].data, icons.entries[i].data) << i;
    EXPECT_TRUE(read.value->entries[2].png);
    const IconFileResult shown = readIconBytes(bytes);
    ASSERT_TRUE(shown) << shown.error;
    // The largest image is the 256 PNG, yet the 48 is the one chosen to show.
    EXPECT_EQ(shown.value->chosen.image.width, 48);
}
