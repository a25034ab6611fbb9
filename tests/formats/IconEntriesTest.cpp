/*
 * Writes icon files of several images, damages chosen bytes and checks what readIconEntries keeps,
 * skips or refuses. The files come from iconEntriesOf through encodeIconEntries, so an undamaged
 * round trip is the base the damaged cases rest on. An entry pointing outside the file is only
 * skipped, while overlapping or unreadable images refuse the whole file. Several tests also pass
 * the bytes to readIconBytes, which picks the one image to show, so that both readers agree on the
 * same file.
 */
#include <gtest/gtest.h>

#include <functional>

#include "formats/ByteOrder.h"
#include "formats/IconEntries.h"
#include "formats/IconReader.h"
#include "formats/SafeFile.h"
#include "formats/IconEntriesFixture.h"
#include "formats/PngFixture.h"
#include "formats/PngWriter.h"
#include "support/TestFiles.h"

using namespace tl;

namespace {

constexpr Colour Transparent = rgb(197, 197, 197);

// The header and three directory entries take 6 + 3 * 16 = 54 bytes, and the images follow in
// order; the tests below reach into the file by these offsets.
std::vector<uint8_t> threeImageIcon() {
    return encodeIconEntries(test::iconEntriesOf({{16, 4}, {32, 8}, {48, 24}}, Transparent));
}

// The directory entry `i` of `bytes` pointed at `offset` with `length` bytes.
void pointEntry(std::vector<uint8_t>& bytes, std::size_t i, uint32_t offset, uint32_t length) {
    // A directory entry holds its length at byte 8 and its offset at byte 12: for entry 1 these
    // are bytes 30 and 34 of the file.
    setU32(bytes, 6 + 16 * i + 8, length);
    setU32(bytes, 6 + 16 * i + 12, offset);
}

}  // namespace

TEST(IconEntries, WrittenEntriesReadBackInOrderAndByteForByte) {
    const IconEntries made = test::iconEntriesOf({{16, 4}, {32, 8}, {48, 24}}, Transparent);
    const std::vector<uint8_t> bytes = encodeIconEntries(made);
    const IconEntriesResult read = readIconEntries(bytes);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->entries.size(), 3u);
    EXPECT_EQ(read.value->skipped, 0u);
    // These are the depths the images themselves carry, which the reader reports apart from the
    // directory's own bitCount.
    const int depths[] = {4, 8, 24};
    for (std::size_t i = 0; i < 3; ++i) {
        const IconEntry& e = read.value->entries[i];
        EXPECT_EQ(e.data, made.entries[i].data) << i;
        EXPECT_EQ(e.width, made.entries[i].width);
        EXPECT_EQ(e.directoryIndex, i);
        EXPECT_EQ(e.imageBitCount, depths[i]);
        EXPECT_FALSE(e.png);
    }
    // Today's reader sees the same file: three entries, the 48 shown.
    const IconFileResult decoded = readIconBytes(bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.value->entries.size(), 3u);
    EXPECT_EQ(decoded.value->chosen.image.width, 48);
    // A one-image file written again is the same file.
    const std::vector<uint8_t> single = encodeIconImage(test::patternedSquare(32, Transparent), Transparent, 8);
    // The result is a temporary that lives until the end of this statement, long enough for the
    // writer to use its value.
    EXPECT_EQ(encodeIconEntries(*readIconEntries(single).value), single);
}

TEST(IconEntries, IcotoolListsEveryWrittenImage) {
    const test::TempFolder dir;
    const std::string path = dir.file("three-images.ico");
    ASSERT_FALSE(writeFileSafely(path, threeImageIcon()));
    const int listed = test::icotoolImageCount(path);
    // A count below 0 means the tool is absent, which must not pass for a file with no images.
    if (listed < 0) GTEST_SKIP() << "icotool (icoutils) is not installed";
    EXPECT_EQ(listed, 3);
}

// The directory has one byte for each side, so 256 is written as 0 and must be read back as 256.
// The entry's `png` flag is not set here: the reader has to find it from the data.
TEST(IconEntries, SidesOf256AreStoredAsZeroAndPngDataIsRecognised) {
    IconEntries icons;
    IconEntry big;
    big.width = big.height = 256;
    big.data = encodePng(Image(256, 256, rgb(1, 2, 3)));
    icons.entries.push_back(big);
    const std::vector<uint8_t> bytes = encodeIconEntries(icons);
    ASSERT_EQ(bytes.size(), 6u + 16u + big.data.size());
    // Bytes 6 and 7 are the width and height of the first directory entry.
    EXPECT_EQ(bytes[6], 0);
    EXPECT_EQ(bytes[7], 0);
    const IconEntriesResult read = readIconEntries(bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->entries[0].width, 256);
    EXPECT_TRUE(read.value->entries[0].png);
    EXPECT_EQ(read.value->entries[0].imageBitCount, 32);
}

// The writer signals refusal with an empty result. A side of 0 would read back as 256, and 257
// would wrap to 1 in its byte, so neither can be stored truthfully.
TEST(IconEntries, WriterRefusesWhatCannotBeStored) {
    IconEntries icons = test::iconEntriesOf({{16, 4}}, Transparent);
    // The unchanged icon can be written, so each refusal below comes from the one thing altered.
    EXPECT_FALSE(encodeIconEntries(icons).empty());
    for (int side : {0, 257}) {
        IconEntries bad = icons;
        bad.entries[0].width = side;
        EXPECT_TRUE(encodeIconEntries(bad).empty()) << side;
    }
    IconEntries noData = icons;
    noData.entries[0].data.clear();
    EXPECT_TRUE(encodeIconEntries(noData).empty());
    EXPECT_TRUE(encodeIconEntries(IconEntries{}).empty());
}

TEST(IconEntries, EntriesOutsideTheFileAreSkipped) {
    const std::vector<uint8_t> good = threeImageIcon();
    // The first case starts 4 bytes before the end and runs 36 past it. In the last, 0xFFFFFFF0 +
    // 0x20 wraps to 0x10 in 32 bits, which would look like an end inside the file.
    struct Case {
        const char* what;
        uint32_t offset, length;
    } cases[] = {
        {"beyond the file", static_cast<uint32_t>(good.size()) - 4, 40},
        {"past the end", static_cast<uint32_t>(good.size()) + 10, 40},
        {"with an offset that wraps", 0xFFFFFFF0u, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        pointEntry(bytes, 1, c.offset, c.length);
        const IconEntriesResult read = readIconEntries(bytes);
        ASSERT_TRUE(read) << read.error;
        ASSERT_EQ(read.value->entries.size(), 2u);
        EXPECT_EQ(read.value->skipped, 1u);
        // directoryIndex keeps the position in the file, so after the middle entry is dropped the
        // two left say 0 and 2, not 0 and 1.
        EXPECT_EQ(read.value->entries[0].directoryIndex, 0u);
        EXPECT_EQ(read.value->entries[1].directoryIndex, 2u);
    }
}

TEST(IconEntries, DirectorySizesSmallerThanTheImageAreReadAsTheHeaderSays) {
    // Each image's stored size cut to 0, to its header alone, or to one byte short.
    const std::vector<uint8_t> good = threeImageIcon();
    IconEntries withPng = test::iconEntriesOf({{16, 4}, {48, 24}}, Transparent);
    IconEntry png;
    png.width = png.height = 256;
    png.bitCount = 32;
    png.data = encodePng(test::patternedSquare(256, Transparent));
    // The PNG comes last, which lets the loop below treat both files as three images with the same
    // directory layout.
    withPng.entries.push_back(png);
    const std::vector<uint8_t> goodPng = encodeIconEntries(withPng);
    for (const std::vector<uint8_t>* file : {&good, &goodPng}) {
        // The entries are taken out of the temporary result here, as they are needed for the whole
        // loop.
        const IconEntries original = *readIconEntries(*file).value;
        for (std::size_t i = 0; i < 3; ++i) {
            const uint32_t length = getU32(file->data() + 6 + 16 * i + 8);
            for (uint32_t shortened : {0u, 40u, length - 1}) {
                SCOPED_TRACE(testing::Message() << "image " << i << " stored as " << shortened << " of " << length);
                std::vector<uint8_t> bytes = *file;
                // Only the length changes; the offset still leads to the image, whose own header
                // tells how long it really is.
                setU32(bytes, 6 + 16 * i + 8, shortened);
                const IconEntriesResult read = readIconEntries(bytes);
                ASSERT_TRUE(read) << read.error;
                ASSERT_EQ(read.value->entries.size(), 3u);
                EXPECT_EQ(read.value->entries[i].data, original.entries[i].data);
                // The image the editor shows is found as well.
                const IconFileResult shown = readIconBytes(bytes);
                ASSERT_TRUE(shown) << shown.error;
                // The 48 is shown in both files, also in the one that holds a 256 PNG.
                EXPECT_EQ(shown.value->chosen.image.width, 48);
            }
        }
    }
    // A last image whose header asks for more than the file holds keeps what the directory says.
    std::vector<uint8_t> cut = good;
    // With one byte gone, the last image's header asks for one byte more than the file has. The
    // directory length is then set to reach exactly the new end, so the entry itself still lies
    // within the file. Byte 6 + 32 + 12 = 50 is where the third entry keeps its offset.
    cut.pop_back();
    pointEntry(cut, 2, getU32(cut.data() + 6 + 32 + 12), static_cast<uint32_t>(cut.size()) - getU32(cut.data() + 6 + 32 + 12));
    const IconEntriesResult read = readIconEntries(cut);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->entries[2].data.size(), cut.size() - getU32(cut.data() + 6 + 32 + 12));
}

TEST(IconEntries, ImagesThatCannotBeKeptApartOrReadAreRefused) {
    const std::vector<uint8_t> good = threeImageIcon();
    const uint32_t firstAt = getU32(good.data() + 6 + 12);
    const uint32_t secondAt = getU32(good.data() + 6 + 16 + 12);
    const uint32_t thirdAt = getU32(good.data() + 6 + 32 + 12);
    // Offsets 4 and 8 into a bitmap are its header's width and height, and offset 0 is the
    // header's size, 40 in a good image. Bytes 10 to 50 fall inside the 54-byte directory.
    // 0xFFFFFFF0 is -16 when read as signed. Messages count images from 1, while pointEntry counts
    // from 0.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* error;
    } cases[] = {
        {"over the directory", [](auto& b) { pointEntry(b, 1, 10, 40); }, "image 2 overlaps the directory"},
        {"inside the first image", [&](auto& b) { pointEntry(b, 1, firstAt + 8, 40); }, "image 1 overlaps image 2"},
        {"same data twice", [&](auto& b) { pointEntry(b, 2, secondAt, thirdAt - secondAt); }, "image 2 overlaps image 3"},
        {"width 0", [&](auto& b) { setU32(b, firstAt + 4, 0); }, "image 1 claims 0 x 16 pixels"},
        {"height 0", [&](auto& b) { setU32(b, secondAt + 8, 0); }, "image 2 claims 32 x 0 pixels"},
        {"width 300", [&](auto& b) { setU32(b, thirdAt + 4, 300); }, "image 3 claims 300 x 48 pixels"},
        {"negative width", [&](auto& b) { setU32(b, thirdAt + 4, 0xFFFFFFF0u); }, "image 3 claims -16 x 48"},
        {"unknown header", [&](auto& b) { setU32(b, secondAt, 7); }, "image 2: the image is neither a bitmap nor a PNG"},
        {"PNG signature without its header",
         [&](auto& b) {
             // Only the first 8 bytes are replaced, so the rest of the old bitmap header stands
             // where a PNG must have its IHDR chunk.
             const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
             std::copy(signature, signature + 8, b.begin() + secondAt);
         },
         "image 2: the image is not a PNG"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        const IconEntriesResult read = readIconEntries(bytes);
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
    // A PNG claiming 0 or 257 pixels.
    for (uint32_t side : {0u, 257u}) {
        std::vector<uint8_t> png = test::pngSignatureAndHeader(side, 16, 8, 6);
        // No pixel data is added: the size has to be refused from the header alone. Here 0 really
        // means 0, unlike the directory byte where it stands for 256.
        test::appendPngChunk(png, "IEND", {});
        const IconEntriesResult read = readIconEntries(test::iconHoldingPng(png));
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find("image 1 claims " + std::to_string(side) + " x 16 pixels"), std::string::npos) << read.error;
    }
}

TEST(IconEntries, BadDirectoriesAreRefused) {
    const std::vector<uint8_t> good = threeImageIcon();
    std::vector<uint8_t> notIcon = good;
    // The 16-bit type at byte 2 is 1 for icons and 2 for cursors; the count follows at byte 4.
    notIcon[2] = 3;
    std::vector<uint8_t> empty = good;
    setU16(empty, 4, 0);
    // All 300 entries fit in these 4,870 bytes, so it is the count that is refused and not a short
    // directory.
    std::vector<uint8_t> tooMany(6 + 16 * 300 + 64, 0);
    setU16(tooMany, 2, 1);
    setU16(tooMany, 4, 300);
    // 30 bytes end halfway through the second entry, while the count still promises three.
    const std::vector<uint8_t> cutShort(good.begin(), good.begin() + 30);
    std::vector<uint8_t> nothingInside = good;
    // One entry outside the file is skipped, but when that leaves no image the file is refused.
    for (std::size_t i = 0; i < 3; ++i) pointEntry(nothingInside, i, static_cast<uint32_t>(good.size()) + 1, 8);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"header", notIcon, "not an icon or cursor"},
        {"count 0", empty, "holds no images"},
        {"300 entries", tooMany, "more than 256"},
        {"directory cut", cutShort, "cut short"},
        {"no data inside", nothingInside, "no image lies within the file"},
        {"too short", {0, 0, 1}, "too short"},
    };
    for (const Case& c : cases) {
        const IconEntriesResult read = readIconEntries(c.bytes);
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(IconEntries, CursorAndIconEntriesConvert) {
    const IconEntries icons = test::iconEntriesOf({{16, 4}, {48, 24}}, Transparent);
    // An icon's image in a cursor takes the given hot spot at its own scale.
    const IconEntry small = asCursorEntry(icons.entries[0], false, 31, 16, 32, 32);
    EXPECT_EQ(small.planes, 15);
    EXPECT_EQ(small.bitCount, 8);
    const IconEntry large = asCursorEntry(icons.entries[1], false, 31, 16, 32, 32);
    EXPECT_EQ(large.planes, 46);
    EXPECT_EQ(large.bitCount, 24);
    EXPECT_EQ(large.data, icons.entries[1].data);
    // A cursor's image keeps its own hot spot, and as an icon's gets planes and depth back.
    const IconEntries cursors = test::iconEntriesOf({{16, 4, 3, 5}}, Transparent, true);
    const IconEntry kept = asCursorEntry(cursors.entries[0], true, 31, 16, 32, 32);
    EXPECT_EQ(kept.planes, 3);
    EXPECT_EQ(kept.bitCount, 5);
    // The hot spot 3, 5 must not stay behind as planes and depth, so the depth is taken from the
    // image, which has 4 bits.
    const IconEntry asIcon = asIconEntry(cursors.entries[0], true);
    EXPECT_EQ(asIcon.planes, 1);
    EXPECT_EQ(asIcon.bitCount, 4);
    EXPECT_EQ(asIconEntry(icons.entries[0], false).planes, icons.entries[0].planes);
}
