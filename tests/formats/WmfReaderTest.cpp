/*
 * Builds small Windows metafiles byte by byte and checks that readWmf renders the sound ones and
 * refuses the damaged ones with a fitting reason. redRectangleMetafile makes a complete file from
 * records, and withPatternBrush inserts a bitmap record into it and then corrects the header
 * fields that depend on it. Tests damage a file by overwriting or cutting bytes at fixed offsets,
 * so they depend on the 22-byte placeable header and the 18-byte standard header staying in that
 * order. One test also measures the heap across repeated renderings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include <malloc.h>

#include "formats/PictureFile.h"
#include "formats/PictureReaders.h"
#include "support/TestFiles.h"

using namespace tl;

namespace {

void put16(std::vector<uint8_t>& v, int x) {
    v.push_back(static_cast<uint8_t>(x & 0xFF));
    v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, static_cast<int>(x & 0xFFFF));
    put16(v, static_cast<int>(x >> 16));
}
// Writes a record whose size counts 16-bit words and includes itself: two words of size, one of
// function, then the parameters. SetWindowOrg with two parameters is therefore 5 words.
void record(std::vector<uint8_t>& v, int function, std::initializer_list<int> params) {
    put32(v, static_cast<uint32_t>(3 + params.size()));
    put16(v, function);
    for (int p : params) put16(v, p);
}

// A placeable metafile, width x height at 96 dpi, filled with one solid red
// rectangle; `maxRecord` is the largest record its header announces, in words.
std::vector<uint8_t> redRectangleMetafile(int width = 20, int height = 30, uint32_t maxRecord = 8) {
    std::vector<uint8_t> records;
    // Metafile parameters are stored last argument first, so y comes before x and height before
    // width.
    record(records, 0x020B, {0, 0});    // SetWindowOrg
    record(records, 0x020C, {height, width});  // SetWindowExt
    // Written by hand because the colour takes 32 bits: 3 words of head, then style, two words of
    // colour and hatch, 7 in all. Red is the low byte of the colour.
    put32(records, 7);                   // CreateBrushIndirect: solid red
    put16(records, 0x02FC);
    put16(records, 0);
    put32(records, 0x0000FF);
    put16(records, 0);
    // Objects are numbered in order of creation, so the brush is 0 and the pen below is 1.
    // Swapping the two create records would swap these numbers.
    record(records, 0x012D, {0});             // SelectObject brush
    // With five parameters this is the longest record, 8 words, which is the default for
    // `maxRecord`.
    record(records, 0x02FA, {5, 0, 0, 0, 0});  // CreatePenIndirect: no pen
    record(records, 0x012D, {1});             // SelectObject pen
    record(records, 0x041B, {height, width, 0, 0});  // Rectangle
    record(records, 0x0000, {});              // EOF

    std::vector<uint8_t> out;
    std::vector<uint8_t> placeable;
    put32(placeable, 0x9AC6CDD7);
    // The words are a handle, then left, top, right, bottom and units per inch. At 96 units per
    // inch one unit is one pixel at 96 dpi.
    for (int w : {0, 0, 0, width, height, 96}) put16(placeable, w);
    put32(placeable, 0);
    int checksum = 0;
    // The checksum is the XOR of the ten words before it, so it must be computed after they are
    // all written.
    for (size_t i = 0; i < 20; i += 2) checksum ^= placeable[i] | (placeable[i + 1] << 8);
    put16(placeable, checksum);
    out = placeable;
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    // The size is in words and leaves out the placeable header: 18 + 86 bytes of records give 52.
    put32(out, static_cast<uint32_t>((18 + records.size()) / 2));
    put16(out, 2);
    put32(out, maxRecord);
    put16(out, 0);
    out.insert(out.end(), records.begin(), records.end());
    return out;
}

// The red rectangle with a DIBCREATEPATTERNBRUSH record before its end: a
// bitmap header of `width` x `height` at 24 bits and `pixelBytes` bytes of pixels.
std::vector<uint8_t> withPatternBrush(int width, int height, size_t pixelBytes) {
    std::vector<uint8_t> brush;
    // Record head, style and usage, bitmap header and pixels, with 1 added to round up to whole
    // words. For 16 pixel bytes that is 67 / 2 = 33 words.
    const size_t words = (6 + 4 + 40 + pixelBytes + 1) / 2;
    put32(brush, static_cast<uint32_t>(words));
    put16(brush, 0x0142);
    put16(brush, 5);  // BS_DIBPATTERN
    put16(brush, 0);  // RGB colours
    put32(brush, 40);
    put32(brush, static_cast<uint32_t>(width));
    put32(brush, static_cast<uint32_t>(height));
    put16(brush, 1);
    put16(brush, 24);
    // The remaining 24 bytes of the 40-byte bitmap header, including its image size, stay zero.
    for (int i = 0; i < 6; ++i) put32(brush, 0);
    brush.resize(words * 2, 0x80);
    std::vector<uint8_t> out = redRectangleMetafile(20, 30, static_cast<uint32_t>(words));
    // The end record is 6 bytes long, so this puts the brush just before it.
    out.insert(out.end() - 6, brush.begin(), brush.end());
    const uint32_t total = static_cast<uint32_t>((out.size() - 22) / 2);
    // The total size sits 6 bytes into the standard header and must grow with the inserted record.
    for (int i = 0; i < 4; ++i) out[22 + 6 + i] = static_cast<uint8_t>(total >> (8 * i));
    out[22 + 10] = 3;  // the brush is a third object
    return out;
}

}  // namespace

TEST(WmfReader, BitmapRecordsAreReadOnlyWhenTheirBitmapFitsInThem) {
    const std::vector<uint8_t> fits = withPatternBrush(2, 2, 16);  // two rows of 8 bytes
    const PictureResult read = readWmf(fits.data(), fits.size(), LargestPicture);
    EXPECT_TRUE(read) << read.error;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"rows beyond the record", withPatternBrush(2000, 2000, 16)},
        {"no width", withPatternBrush(0, 2, 16)},
    };
    for (const auto& c : cases) {
        const PictureResult r = readWmf(c.bytes.data(), c.bytes.size(), LargestPicture);
        ASSERT_FALSE(r) << c.what;
        EXPECT_NE(r.error.find("does not fit in its record"), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(WmfReader, RendersAWindowsMetafileAtItsOwnSize) {
    const test::TempFolder dir;
    const auto bytes = redRectangleMetafile();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(dir / "red.wmf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const PictureResult image = readPictureFile(dir.file("red.wmf"), LargestPicture);
    ASSERT_TRUE(image) << image.error;
    EXPECT_EQ(image.value->width, 20);
    EXPECT_EQ(image.value->height, 30);
    EXPECT_EQ(image.value->at(10, 15), rgb(255, 0, 0));
}

TEST(WmfReader, RefusesFilesThatAreNoPicture) {
    const test::TempFolder dir;
    std::ofstream(dir / "not-a-picture.wmf") << "this is plain text, not a picture";
    EXPECT_FALSE(readPictureFile(dir.file("not-a-picture.wmf"), LargestPicture));
    // A metafile header with nothing playable after it.
    std::vector<uint8_t> cut = redRectangleMetafile();
    // Keeps 22 + 18 bytes: both headers and not one record.
    cut.resize(40);
    EXPECT_FALSE(readWmf(cut.data(), cut.size(), LargestPicture));
}

// What the allocator holds right now, in bytes (small blocks and mapped ones).
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(WmfReader, RenderingFreesEverythingItTook) {
    const auto bytes = redRectangleMetafile(1000, 1000);  // 4 MB of pixels each time
    // This first rendering makes any one-time allocations, so that they fall into the baseline and
    // do not look like a leak.
    ASSERT_TRUE(readWmf(bytes.data(), bytes.size(), LargestPicture));  // libwmf loaded and warmed up
    const size_t before = heapInUse();
    for (int i = 0; i < 5; ++i) {
        const PictureResult image = readWmf(bytes.data(), bytes.size(), LargestPicture);
        ASSERT_TRUE(image) << image.error;
        EXPECT_EQ(image.value->width, 1000);
    }
    // The margin of 1 MiB absorbs small allocator changes, yet a single leaked 4 MB pixel buffer
    // would exceed it.
    EXPECT_LT(heapInUse(), before + (1u << 20));
}

TEST(WmfReader, RefusesAbsurdHeadersBeforeRendering) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> pastEnd = redRectangleMetafile();
    // Byte 40 is the low byte of the first record's size. It turns 5 words into 255, or 510 bytes,
    // in a file of 126.
    pastEnd[22 + 18] = 0xFF;  // the first record claims 255 words
    std::vector<uint8_t> noEnd = redRectangleMetafile();
    noEnd.resize(noEnd.size() - 6);
    const Case cases[] = {
        {"4000 x 4000", redRectangleMetafile(4000, 4000), "too large"},
        {"huge largest record", redRectangleMetafile(20, 30, 0x7FFFFFFF), "records larger than the file"},
        {"record past the end", pastEnd, "outside the file"},
        {"no end record", noEnd, "cut short"},
    };
    for (const Case& c : cases) {
        const PictureResult r = readWmf(c.bytes.data(), c.bytes.size(), LargestPicture);
        ASSERT_FALSE(r) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
}
