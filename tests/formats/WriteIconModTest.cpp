/*
 * Pins down the bytes of icon files written at 1, 4, 8 and 24 bits, along with the colour tables
 * and file handling behind them. Most layout tests encode a small Image with encodeIconImage and
 * look at fixed offsets: a 22-byte directory, a 40-byte bitmap header at 22, the colour table at
 * 62, then colour (XOR) rows and mask (AND) rows. The colour table tests compare a fast search
 * with a plain one. The WriteIconImage tests work in temporary folders and check what is left on
 * disk after success, refusal and failure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "core/StandardPalette.h"
#include "formats/ByteOrder.h"
#include "formats/ColourTables.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Pixels of exactly this colour become transparent in the icons written here.
constexpr Colour Transparent = rgb(197, 197, 197);

// Both helpers return 32 bits, so that fields of either width compare with unsigned literals
// without sign warnings.
uint32_t u16(const std::vector<uint8_t>& b, size_t at) { return getU16(b.data() + at); }
uint32_t u32(const std::vector<uint8_t>& b, size_t at) { return getU32(b.data() + at); }

using test::readBytes;
using test::TempFolder;

// A document with some colours and some transparent pixels.
Image sampleDocument(int w, int h) {
    // The picture starts fully transparent, and pixels where x + y is a multiple of 3 stay so,
    // which gives both the colour rows and the mask something to hold.
    Image img(w, h, Transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + y) % 3) img.set(x, y, rgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    return img;
}

}  // namespace

TEST(IconLayout, EveryHeaderFieldAtEveryDepth) {
    struct Case {
        // bytesInRes is 40 + table + xorSize + 128 bytes of mask, and fileSize adds the 22-byte
        // directory. At 4 bits: 40 + 64 + 512 + 128 = 744, and 766 for the file.
        int depth, colourCount, planes, bitCount, coloursUsed, table, xorSize, bytesInRes, fileSize;
    } cases[] = {
        {1, 0, 5, 1, 0, 8, 128, 304, 326},
        {4, 16, 0, 0, 0, 64, 512, 744, 766},
        {8, 0, 0, 0, 256, 1024, 1024, 2216, 2238},
        {24, 0, 1, 24, 0, 0, 3072, 3240, 3262},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::vector<uint8_t> b = encodeIconImage(sampleDocument(32, 32), Transparent, c.depth);
        // The size must hold before the fixed offsets below are indexed.
        ASSERT_EQ(b.size(), static_cast<size_t>(c.fileSize));
        EXPECT_EQ(u16(b, 0), 0u);
        EXPECT_EQ(u16(b, 2), 1u);
        EXPECT_EQ(u16(b, 4), 1u);
        EXPECT_EQ(b[6], 32);
        EXPECT_EQ(b[7], 32);
        EXPECT_EQ(b[8], c.colourCount);
        EXPECT_EQ(b[9], 0);
        // The planes and bit count of the directory entry vary with depth and are not the real
        // values at each one. The true depth stands in the bitmap header, at offset 36.
        EXPECT_EQ(u16(b, 10), static_cast<uint32_t>(c.planes));
        EXPECT_EQ(u16(b, 12), static_cast<uint32_t>(c.bitCount));
        EXPECT_EQ(u32(b, 14), static_cast<uint32_t>(c.bytesInRes));
        EXPECT_EQ(u32(b, 18), 22u);
        EXPECT_EQ(u32(b, 22), 40u);
        EXPECT_EQ(u32(b, 26), 32u);
        // The bitmap header counts colour rows and mask rows together, so a 32-pixel icon states
        // 64.
        EXPECT_EQ(u32(b, 30), 64u);
        EXPECT_EQ(u16(b, 34), 1u);
        EXPECT_EQ(u16(b, 36), static_cast<uint32_t>(c.depth));
        EXPECT_EQ(u32(b, 38), 0u);
        EXPECT_EQ(u32(b, 42), static_cast<uint32_t>(c.xorSize + 128));
        EXPECT_EQ(u32(b, 46), 0u);
        EXPECT_EQ(u32(b, 50), 0u);
        EXPECT_EQ(u32(b, 54), static_cast<uint32_t>(c.coloursUsed));
        EXPECT_EQ(u32(b, 58), 0u);
        // The colour table: blue, green, red, 0, black among the entries.
        const std::vector<Colour>& table = colourTableFor(c.depth);
        // A table entry takes four bytes. At 24 bits the table is empty and the loop below does
        // nothing.
        ASSERT_EQ(table.size() * 4, static_cast<size_t>(c.table));
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(b[62 + 4 * i], blueOf(table[i]));
            EXPECT_EQ(b[62 + 4 * i + 1], greenOf(table[i]));
            EXPECT_EQ(b[62 + 4 * i + 2], redOf(table[i]));
            EXPECT_EQ(b[62 + 4 * i + 3], 0);
        }
    }
    // The in-memory template is the 24-bit header: 3240 bytes in resource, image size 3200.
    const IconHeader t = FillIconHeaderTemplate(32, 32);
    const std::vector<uint8_t> tv(t.begin(), t.end());
    EXPECT_EQ(u32(tv, 14), 3240u);
    EXPECT_EQ(u32(tv, 42), 3200u);
    EXPECT_EQ(u16(tv, 12), 24u);
}

TEST(IconLayout, RowStridesAndPaddingForOddWidths) {
    // Rows are padded to a multiple of 4 bytes. Ten pixels take 2, 5, 10 and 30 bytes at the four
    // depths, stored as 4, 8, 12 and 32.
    struct Case {
        int width, xor1, xor4, xor8, xor24, andStride;
    } cases[] = {
        {10, 4, 8, 12, 32, 4},
        {20, 4, 12, 20, 60, 4},
        {48, 8, 24, 48, 144, 8},
        {64, 8, 32, 64, 192, 8},
    };
    const int height = 3;
    for (const Case& c : cases) {
        const int strides[] = {c.xor1, c.xor4, c.xor8, c.xor24};
        const int depths[] = {1, 4, 8, 24};
        for (int k = 0; k < 4; ++k) {
            const int d = depths[k];
            SCOPED_TRACE(testing::Message() << "width " << c.width << " depth " << d);
            EXPECT_EQ(IconLayout::xorStride(c.width, d), strides[k]);
            EXPECT_EQ(IconLayout::andStride(c.width), c.andStride);
            // White pixels: every used bit or byte of the colour rows is non-zero
            // (except at 1 bit, where white is index 1), the padding is zero.
            Image white(c.width, height, rgb(255, 255, 255));
            const std::vector<uint8_t> b = encodeIconImage(white, Transparent, d);
            const size_t xorAt = 62 + static_cast<size_t>(IconLayout::colourTableBytes(d));
            ASSERT_EQ(b.size(), xorAt + static_cast<size_t>((strides[k] + c.andStride) * height));
            // Bits are rounded up to whole bytes: 10 pixels at 1 bit use 2 bytes, so bytes 2 and 3
            // of the row are padding.
            const int usedBytes = (c.width * d + 7) / 8;
            for (int row = 0; row < height; ++row)
                for (int i = usedBytes; i < strides[k]; ++i)
                    EXPECT_EQ(b[xorAt + static_cast<size_t>(row * strides[k] + i)], 0) << "padding byte " << i;
            // The opaque picture has all-zero AND rows.
            for (size_t i = xorAt + static_cast<size_t>(strides[k] * height); i < b.size(); ++i) EXPECT_EQ(b[i], 0);
        }
    }
}

TEST(IconLayout, BitsToByteReadsTheFirstCharacterAsTheHighBit) {
    EXPECT_EQ(BitsToByte("10000001"), 129);
    EXPECT_EQ(BitsToByte("00000000"), 0);
    EXPECT_EQ(BitsToByte("11111111"), 255);
    // The second character has the weight 64, which a reversed reading would turn into 2.
    EXPECT_EQ(BitsToByte("01000000"), 64);
    EXPECT_EQ(BitsToByte("00000001"), 1);
}

TEST(IconLayout, PixelsArePackedBottomRowFirstWithBlackUnderTransparentPixels) {
    // 3 x 2 at 4 bits: indices of the palette's 16 colours.
    Image img(3, 2);
    // The numbers beside the pixels are their palette indices, two to a byte with the left pixel
    // in the high half.
    img.set(0, 0, rgb(255, 0, 0));    // 12
    img.set(1, 0, rgb(0, 255, 0));    // 10
    img.set(2, 0, Transparent);       // black, 0
    img.set(0, 1, rgb(255, 255, 255));  // 15
    img.set(1, 1, rgb(0, 0, 0));        // 0
    img.set(2, 1, rgb(0, 0, 255));      // 9
    const std::vector<uint8_t> b = encodeIconImage(img, Transparent, 4);
    // The 16-entry table takes 64 bytes after the headers. Three pixels need 2 bytes, padded to 4,
    // so the top row starts 4 bytes on and the mask 8 bytes on.
    const size_t xorAt = 62 + 64;
    EXPECT_EQ(b[xorAt], 0xF0);  // bottom row first
    EXPECT_EQ(b[xorAt + 1], 0x90);
    // Indices 12 and 10 make 0xCA. The transparent pixel follows as index 0.
    EXPECT_EQ(b[xorAt + 4], 0xCA);
    EXPECT_EQ(b[xorAt + 5], 0x00);
    EXPECT_EQ(b[xorAt + 8], 0x00);  // AND, bottom row: all opaque
    // Mask bits also run from the high bit down, so the third pixel is 0x20.
    EXPECT_EQ(b[xorAt + 12], 0x20);  // top row: the third pixel

    // 1 bit: the leftmost pixel in the high bit; near-white is white, gray 100 black.
    Image bw(9, 1, rgb(0, 0, 0));
    bw.set(0, 0, rgb(240, 250, 245));
    bw.set(8, 0, rgb(200, 200, 200));
    bw.set(3, 0, rgb(100, 100, 100));
    const std::vector<uint8_t> b1 = encodeIconImage(bw, Transparent, 1);
    EXPECT_EQ(b1[62 + 8], 0x80);
    EXPECT_EQ(b1[62 + 8 + 1], 0x80);

    // 24 bits: blue, green, red; black under transparent pixels.
    const std::vector<uint8_t> b24 = encodeIconImage(img, Transparent, 24);
    // Nine bytes of pixels are padded to 12, so the top row begins 12 bytes after the bottom one.
    // Only its 9 used bytes are compared.
    const std::vector<uint8_t> topRow(b24.begin() + 62 + 12, b24.begin() + 62 + 21);
    EXPECT_EQ(topRow, (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 0, 0, 0}));
}

TEST(IconLayout, OnlyTheExactTransparentColourIsTransparent) {
    // The three odd pixels differ from the transparent colour by one step in one channel. The test
    // must therefore be made on the original colours: after reduction to a small table, neighbours
    // like these can share an entry.
    Image img(32, 1, Transparent);
    img.set(0, 0, rgb(198, 197, 197));
    img.set(1, 0, rgb(197, 197, 196));
    img.set(9, 0, rgb(197, 196, 197));
    for (int d : {1, 4, 8, 24}) {
        const std::vector<uint8_t> b = encodeIconImage(img, Transparent, d);
        // One row of 32 pixels has a 4-byte mask, the last thing in the file at any depth.
        const size_t andAt = b.size() - 4;
        // A set bit means transparent, so two opaque pixels at the left clear the top two bits:
        // 0x3F.
        EXPECT_EQ(b[andAt], 0x3F) << d;  // bits 0 and 1 opaque
        EXPECT_EQ(b[andAt + 1], 0xBF) << d;  // bit 9 opaque
        EXPECT_EQ(b[andAt + 2], 0xFF) << d;
    }
}

TEST(IconLayout, AllTransparentDocumentGivesFullMaskAndBlackColours) {
    Image img(20, 5, Transparent);
    for (int d : {1, 4, 8, 24}) {
        SCOPED_TRACE(d);
        const std::vector<uint8_t> b = encodeIconImage(img, Transparent, d);
        const size_t xorAt = 62 + static_cast<size_t>(IconLayout::colourTableBytes(d));
        // Five colour rows lie between the table and the mask, and their length depends on the
        // depth, while a mask row of 20 pixels is always 4 bytes.
        const size_t andAt = xorAt + static_cast<size_t>(IconLayout::xorStride(20, d) * 5);
        for (size_t i = xorAt; i < andAt; ++i) ASSERT_EQ(b[i], 0) << i;  // black is index 0 in every table
        for (int row = 0; row < 5; ++row) {
            const size_t at = andAt + static_cast<size_t>(row) * 4;
            EXPECT_EQ(b[at], 0xFF);
            EXPECT_EQ(b[at + 1], 0xFF);
            EXPECT_EQ(b[at + 2], 0xF0);  // 20 bits, then zero padding
            EXPECT_EQ(b[at + 3], 0x00);
        }
    }
}

TEST(ColourTables, EveryTableHoldsBlackAndMapsToTheNearestEntry) {
    for (int d : {1, 4, 8}) {
        const auto& table = colourTableFor(d);
        EXPECT_EQ(table.size(), static_cast<size_t>(1) << d);
        // Transparent pixels are stored as index 0, so black has to come first for them to be
        // black.
        EXPECT_EQ(table[0], rgb(0, 0, 0));
    }
    const auto& t16 = colourTableFor(4);
    EXPECT_EQ(t16[static_cast<size_t>(nearestColourIndex(t16, rgb(250, 5, 5)))], rgb(255, 0, 0));
    // The channels are off by 12, 2 and 8 from this grey.
    EXPECT_EQ(t16[static_cast<size_t>(nearestColourIndex(t16, rgb(180, 190, 200)))], rgb(192, 192, 192));
    const auto& t256 = colourTableFor(8);
    EXPECT_EQ(t256[static_cast<size_t>(nearestColourIndex(t256, rgb(50, 100, 155)))], rgb(51, 102, 153));
    // Every entry maps to an entry of the same colour.
    for (const Colour c : t256) EXPECT_EQ(t256[static_cast<size_t>(nearestColourIndex(t256, c))], c);
}

TEST(ColourTables, TheShortenedSearchFindsWhatTheFullSearchFinds) {
    // Colours on and beside every block border, every table entry and its
    // neighbours (where ties between entries fall), and a spread of others.
    std::vector<Colour> colours{NoColour, rgb(255, 255, 255)};
    for (int v = 0; v < 256; v += 31) colours.push_back(rgb(v, 255 - v, (v * 7) % 256));
    // Pairs such as 31 and 32 or 63 and 64 lie on either side of a multiple of 32, where the
    // shortened search could look in the wrong block.
    for (int v : {0, 31, 32, 63, 64, 95, 96, 127, 128, 159, 160, 191, 192, 223, 224, 255})
        for (int w : {0, 32, 127, 128, 255}) {
            colours.push_back(rgb(v, w, v));
            colours.push_back(rgb(w, v, 255 - v));
        }
    // Red moves one way and blue the other, clamped so that entries at 0 or 255 stay valid
    // colours.
    for (const Colour t : colourTableFor(8))
        for (int d : {-1, 0, 1})
            colours.push_back(rgb(std::clamp(redOf(t) + d, 0, 255), greenOf(t), std::clamp(blueOf(t) - d, 0, 255)));
    // A fixed seed gives the same 20000 colours on each run, so a failure can be repeated.
    // Unsigned overflow simply wraps.
    uint32_t state = 7;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves a 24-bit number, the range of a colour.
        colours.push_back(static_cast<Colour>(state >> 8));
    }
    for (int d : {1, 4, 8}) {
        const NearestColourSearch& search = nearestColourSearchFor(d);
        for (const Colour c : colours)
            ASSERT_EQ(search.indexOf(c), nearestColourIndex(colourTableFor(d), c)) << d << " bits, colour " << c;
    }
}

TEST(WriteIconImage, ReplacesALongerFileAndIgnoresOtherDepths) {
    TempFolder dir;
    const std::string path = dir.file("a.ico");
    // The old file is much longer than the new icon, whose size is 22 + 296 = 318 bytes. Leftover
    // bytes from it would show in the size check.
    std::ofstream(path, std::ios::binary) << std::string(10000, 'x');
    // The returned status is empty on success and holds an error otherwise, so false means the
    // write worked.
    ASSERT_FALSE(WriteIconImage(path, sampleDocument(16, 16), 4, Transparent));
    EXPECT_EQ(fs::file_size(path), 22 + IconLayout::bytesInResource(16, 16, 4));

    // Depth 2 writes nothing and leaves the file as it was; no stray files either.
    const std::vector<uint8_t> before = readBytes(path);
    // An unsupported depth is not reported as an error: the status is empty although nothing was
    // written.
    EXPECT_FALSE(WriteIconImage(path, sampleDocument(16, 16), 2, Transparent));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(WriteIconImage(dir.file("none.ico"), sampleDocument(16, 16), 2, Transparent));
    EXPECT_FALSE(fs::exists(dir.file("none.ico")));
    // Counts what is in the folder: the icon alone, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(WriteIconImage, AFailedWriteLeavesNothingBehind) {
    TempFolder dir;
    // The target is a folder holding a file: the final rename fails, the
    // folder and its file stay as they were and no temporary file is left.
    const std::string path = dir.file("busy.ico");
    fs::create_directories(path);
    std::ofstream(path + "/inside", std::ios::binary) << "previous";
    const FileStatus failed = WriteIconImage(path, sampleDocument(8, 8), 24, Transparent);
    // The status must hold an error before its number and description are read.
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->number, FileErrorNumber::PathFileAccess);
    EXPECT_NE(failed->description.find(path), std::string::npos);
    const std::vector<uint8_t> kept = readBytes(path + "/inside");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous");
    // The listing does not descend, so the one entry is the folder that blocked the write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    // A folder that does not exist.
    EXPECT_TRUE(WriteIconImage(dir.file("no/such/folder.ico"), sampleDocument(8, 8), 8, Transparent).has_value());
}

TEST(ChangePixels, ReplacesOneColourInsideTheArea) {
    Image src(4, 4, rgb(1, 2, 3));
    src.set(1, 1, Transparent);
    src.set(3, 3, Transparent);
    Image dst(4, 4, rgb(9, 9, 9));
    // The last two numbers of the Rect are width and height, so the area covers 0 to 2 in both
    // directions and leaves out (3, 3).
    ASSERT_TRUE(ChangePixels(src, Rect{0, 0, 3, 3}, Transparent, 0, dst));
    EXPECT_EQ(dst.at(1, 1), 0);
    EXPECT_EQ(dst.at(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(dst.at(3, 3), rgb(9, 9, 9));  // outside the area
    // Starting at 2 with a width of 3 would reach column 4 of a picture whose last is 3, so the
    // call is refused. An area without width is refused too.
    EXPECT_FALSE(ChangePixels(src, Rect{2, 2, 3, 3}, Transparent, 0, dst));
    EXPECT_FALSE(ChangePixels(src, Rect{0, 0, 0, 3}, Transparent, 0, dst));
}
