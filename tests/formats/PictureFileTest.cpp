/*
 * Checks how an icon's image is picked, how a picture's format is recognised from its bytes, and
 * what the BMP writer stores. Choice rules run first on bare entry lists, then on real icon files,
 * then on a hand-built icon whose favourite image is broken. The later tests encode a small Image
 * in memory, read it back through readPictureBytes and compare pixels. A result is asserted before
 * its value is dereferenced, since a failed read carries an error text instead.
 */
#include <gtest/gtest.h>

#include "formats/BmpWriter.h"
#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/PngFixture.h"
#include "formats/WriteIconMod.h"
#include "support/TestFiles.h"

using namespace tl;

namespace {

// One list of directory entries (width, height, bits per pixel) and the zero-based index
// chooseIconEntry must return for it.
struct ChoiceCase {
    const char* what;
    std::vector<IconEntrySummary> entries;
    std::size_t chosen;
};

}  // namespace

TEST(IconChoice, TakesTheLargestImageThatFitsThenTheDeepest) {
    // The size limit applies to both sides, not to the area: 64 x 65 loses to 16 x 16. Among
    // images that fit, area comes first, so 48 x 32 at 1 bit (1536 pixels) beats 32 x 32 at 32
    // bits (1024). Depth settles equal areas, and the earlier entry settles equal depths.
    const ChoiceCase cases[] = {
        {"the only one", {{256, 256, 32}}, 0},
        {"largest that fits", {{16, 16, 8}, {48, 48, 8}, {32, 32, 8}}, 1},
        {"larger than 64 gives way", {{256, 256, 32}, {48, 48, 32}, {16, 16, 32}}, 1},
        {"64 fits", {{128, 128, 32}, {64, 64, 4}}, 1},
        {"one side over 64 does not fit", {{64, 65, 32}, {16, 16, 1}}, 1},
        {"deepest on a tie", {{32, 32, 4}, {32, 32, 32}, {32, 32, 8}}, 1},
        {"first on a full tie", {{48, 48, 8}, {48, 48, 8}}, 0},
        {"area decides before depth", {{32, 32, 32}, {48, 32, 1}}, 1},
        {"only larger: the smallest", {{256, 256, 32}, {128, 128, 32}, {96, 96, 8}}, 2},
        {"only larger, tie: the deepest", {{128, 128, 8}, {128, 128, 32}}, 1},
    };
    for (const ChoiceCase& c : cases) EXPECT_EQ(chooseIconEntry(c.entries), c.chosen) << c.what;
}

TEST(IconChoice, RealFilesOpenAsTheirBestSmallImage) {
    struct Case {
        const char* file;
        int width, bitCount;
    };
    const Case cases[] = {
        {"pillow-ico-cur/pillow.ico", 48, 32},  // its first entry is 256 x 256
        {"pillow-ico-cur/python.ico", 48, 32},
        {"imhex-patterns/ico.hexpat.ico", 64, 32},  // 16 .. 128 and a 256 PNG
        {"image-rs/images/ico/images/multiple_entries_with_different_bit_depth.ico", 48, 32},
        {"pillow-ico-cur/hopper_256x256.ico", 256, 24},  // nothing smaller: goes the way of large pictures
    };
    for (const Case& c : cases) {
        const IconFileResult r = readIconFile(test::testFile(c.file));
        ASSERT_TRUE(r) << c.file << ": " << r.error;
        EXPECT_EQ(r.value->chosen.image.width, c.width) << c.file;
        EXPECT_EQ(r.value->chosen.bitCount, c.bitCount) << c.file;
        // The reported index must belong to the image that was decoded, not merely to some entry
        // of the file.
        EXPECT_EQ(r.value->entries[r.value->chosenEntry].width, c.width) << c.file;
    }
}

TEST(IconChoice, AnImageThatCannotBeDecodedGivesWayToTheNextBest) {
    // Two entries: a 48 x 48 whose data is garbage, a good 16 x 16.
    Image small(16, 16, rgb(1, 2, 3));
    // This is a whole icon file: 6 bytes of directory header, one 16-byte entry, then the image.
    // The first 22 bytes are dropped below because the new file has its own directory.
    const std::vector<uint8_t> good = encodeIconImage(small, rgb(197, 197, 197), 24);
    std::vector<uint8_t> file = {0, 0, 1, 0, 2, 0};
    const uint32_t imageBytes = static_cast<uint32_t>(good.size() - 22);
    // Image data starts after the header and two entries, at 6 + 32 = 38, and the good image
    // follows 40 bytes of garbage, at 78.
    const uint32_t garbageAt = 6 + 32, goodAt = garbageAt + 40;
    // Appends one directory entry, numbers low byte first. The size is written in three bytes and
    // the offset in two, which is enough for offsets below 65536.
    auto entry = [&](uint8_t side, uint32_t size, uint32_t at) {
        const uint8_t e[16] = {side, side, 0, 0, 1, 0, 24, 0, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                               static_cast<uint8_t>(size >> 16), 0, static_cast<uint8_t>(at), static_cast<uint8_t>(at >> 8),
                               0, 0};
        file.insert(file.end(), e, e + 16);
    };
    entry(48, 40, garbageAt);
    entry(16, imageBytes, goodAt);
    // The file is exactly 38 bytes long here, so growing it to 78 fills just the first image's
    // data with 0xEE. The entries must already be in place.
    file.resize(garbageAt + 40, 0xEE);
    file.insert(file.end(), good.begin() + 22, good.end());
    const IconFileResult r = readIconBytes(file);
    ASSERT_TRUE(r) << r.error;
    // The index is that of the image used after the fallback, not of the larger one tried first.
    EXPECT_EQ(r.value->chosenEntry, 1u);
    EXPECT_EQ(r.value->chosen.image.at(5, 5), rgb(1, 2, 3));
}

TEST(PictureFile, TellsTheFormatByContentAndReadsEach) {
    Image picture(3, 2, rgb(10, 20, 30));
    // A single odd pixel in the bottom right corner shows up a flipped or mirrored result.
    picture.set(2, 1, rgb(200, 100, 50));
    const std::vector<uint8_t> bmp = encodeBmp24(picture);
    EXPECT_EQ(pictureFormatOf(bmp), PictureFormat::Bmp);
    const PictureResult fromBmp = readPictureBytes(bmp, LargestPicture);
    ASSERT_TRUE(fromBmp) << fromBmp.error;
    EXPECT_EQ(*fromBmp.value, picture);

    // The background colour is passed as the transparent one, so five of the six pixels end up
    // masked and the odd one stays opaque.
    const std::vector<uint8_t> ico = encodeIconImage(picture, rgb(10, 20, 30), 24);
    EXPECT_EQ(pictureFormatOf(ico), PictureFormat::Icon);
    const PictureResult fromIco = readPictureBytes(ico, LargestPicture);
    ASSERT_TRUE(fromIco) << fromIco.error;
    EXPECT_EQ(fromIco.value->alphaAt(0, 0), 0);  // the transparent colour became the mask
    EXPECT_EQ(fromIco.value->at(2, 1), rgb(200, 100, 50));

    EXPECT_EQ(readPictureBytes({}, LargestPicture).error, "the file is empty");
    EXPECT_EQ(readPictureBytes({'h', 'e', 'l', 'l', 'o'}, LargestPicture).error, "not a picture this program can read");
    EXPECT_EQ(readPictureFile("/nonexistent/x.png", LargestPicture).error, "no such file");
    EXPECT_EQ(readPictureFile("/", LargestPicture).error, "is a folder, not a file");

    const PictureResult png = readPictureFile(test::testFile("bmpsuite-2.8/html/rgb24.png"), LargestPicture);
    ASSERT_TRUE(png) << png.error;
    EXPECT_EQ(png.value->width, 127);
    EXPECT_FALSE(png.value->hasAlpha());
    const PictureResult jpeg = readPictureFile(test::testFile("bmpsuite-2.8/html/rgb24.jpg"), LargestPicture);
    ASSERT_TRUE(jpeg) << jpeg.error;
    EXPECT_EQ(jpeg.value->width, 127);
}

TEST(BmpWriter, WritesPaddedBottomUpRowsThatReadBack) {
    Image picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) picture.set(x, y, rgb(x * 50, y * 100, 7));
    const std::vector<uint8_t> bytes = encodeBmp24(picture);
    // The total is 102 bytes; without the row padding it would be 99.
    ASSERT_EQ(bytes.size(), 14u + 40u + 16u * 3u);  // 5 pixels = 15 bytes, padded to 16
    EXPECT_EQ(bytes[28], 24);
    // The first stored row is the bottom one: blue, green, red.
    EXPECT_EQ(bytes[54 + 3], 7);
    EXPECT_EQ(bytes[54 + 4], 200);
    EXPECT_EQ(bytes[54 + 5], 50);
    const PictureResult back = readPictureBytes(bytes, LargestPicture);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, picture);
}
