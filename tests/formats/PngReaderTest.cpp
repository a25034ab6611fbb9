#include <gtest/gtest.h>

#include <array>

#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/PictureReaders.h"
#include "formats/PngFixture.h"
#include "support/TestFiles.h"

using namespace tl;
using namespace tl::test;

namespace {

const std::string ChunkPastTheEnd = "a PNG chunk claims more data than the file holds";

PictureResult read(const std::vector<std::uint8_t>& png, const PictureLimits& limits = LargestPicture) {
    return readPng(png.data(), png.size(), limits);
}

// 8-bit grey, `width` x `height`, every pixel `value`.
std::vector<std::uint8_t> greyPng(std::uint32_t width, std::uint32_t height, std::uint8_t value = 0x80) {
    std::vector<std::uint8_t> raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), width, value);
    }
    std::vector<std::uint8_t> png = pngSignatureAndHeader(width, height, 8, 0);
    appendPngChunk(png, "IDAT", deflated(raw));
    appendPngChunk(png, "IEND", {});
    return png;
}

// 16-bit grey and alpha, 7 x 5, stored plainly or in Adam7's seven passes.
std::vector<std::uint8_t> greyAlpha16(bool interlaced) {
    constexpr int W = 7, H = 5;
    using Pass = std::array<int, 4>;  // first x, first y, x step, y step
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    std::vector<std::uint8_t> raw;
    for (const Pass& p : passes) {
        if (p[0] >= W || p[1] >= H) continue;
        for (int y = p[1]; y < H; y += p[3]) {
            raw.push_back(0);
            for (int x = p[0]; x < W; x += p[2])
                for (const int v : {x * 9000 + y * 1234, 65535 - x * 7000}) {
                    raw.push_back(static_cast<std::uint8_t>(v >> 8));
                    raw.push_back(static_cast<std::uint8_t>(v & 0xFF));
                }
        }
    }
    std::vector<std::uint8_t> png = pngSignatureAndHeader(W, H, 16, 4, interlaced);
    appendPngChunk(png, "IDAT", deflated(raw));
    appendPngChunk(png, "IEND", {});
    return png;
}

}  // namespace

// A chunk length is checked against the file before libpng sees it, so a
// length of hundreds of megabytes reserves nothing, in a PNG file and in a
// PNG image of an icon alike.
TEST(PngReader, RefusesAChunkClaimingMoreThanTheFileHolds) {
    const std::vector<std::uint8_t> png = pngClaimingAHugeTextChunk();
    EXPECT_EQ(read(png).error, ChunkPastTheEnd);
    const IconFileResult icon = readIconBytes(iconHoldingPng(png));
    ASSERT_FALSE(icon);
    EXPECT_NE(icon.error.find(ChunkPastTheEnd), std::string::npos) << icon.error;
    EXPECT_FALSE(readPictureBytes(iconHoldingPng(png), LargestPicture));
}

// The icon found by fuzzing: its text chunk claims about 720 MB; trusting
// it took seconds.
TEST(PngReader, RefusesTheFuzzFoundIconFromItsChunkLengths) {
    const IconFileResult icon = readIconFile(testFile("fuzz-findings/ico-png-slow.ico"));
    ASSERT_FALSE(icon);
    EXPECT_NE(icon.error.find(ChunkPastTheEnd), std::string::npos) << icon.error;
}

TEST(PngReader, RefusesAPictureOverTheCallersLimitsFromItsHeader) {
    const PictureLimits small{16, 200};
    struct Case {
        std::uint32_t width, height;
        bool fits;
    } cases[] = {{16, 12, true}, {12, 16, true}, {17, 1, false}, {1, 17, false}, {15, 14, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const PictureResult r = read(greyPng(c.width, c.height), small);
        EXPECT_EQ(bool(r), c.fits) << r.error;
        if (!c.fits) {
            EXPECT_EQ(r.error, "the PNG picture is too large");
        }
        EXPECT_TRUE(read(greyPng(c.width, c.height)));
    }
    // The header alone decides: a picture over the limits without any pixel data.
    std::vector<std::uint8_t> headerOnly = pngSignatureAndHeader(40000, 40000, 8, 0);
    appendPngChunk(headerOnly, "IEND", {});
    EXPECT_EQ(read(headerOnly).error, "the PNG picture is too large");
    // An icon's PNG image is bounded by the icon's limits as well as the caller's.
    EXPECT_FALSE(readIconBytes(iconHoldingPng(greyPng(1025, 1))));
    EXPECT_FALSE(readIconBytes(iconHoldingPng(greyPng(17, 1)), {}, small));
    EXPECT_TRUE(readIconBytes(iconHoldingPng(greyPng(16, 1)), {}, small));
}

// 16-bit samples come down to 8 bits the same way whether the rows are
// stored plainly or interlaced.
TEST(PngReader, ReadsInterlacedSixteenBitPicturesAsPlainOnes) {
    const PictureResult plain = read(greyAlpha16(false));
    const PictureResult interlaced = read(greyAlpha16(true));
    ASSERT_TRUE(plain) << plain.error;
    ASSERT_TRUE(interlaced) << interlaced.error;
    EXPECT_EQ(plain.value->at(6, 4), rgb(229, 229, 229));  // 58936 / 257
    EXPECT_EQ(plain.value->alpha[plain.value->index(6, 4)], 92);  // 23535 / 257
    EXPECT_EQ(interlaced.value->pixels, plain.value->pixels);
    EXPECT_EQ(interlaced.value->alpha, plain.value->alpha);
}

TEST(PngReader, RefusesDataCutShortOrMissing) {
    const std::vector<std::uint8_t> whole = greyPng(9, 9, 7);
    ASSERT_TRUE(read(whole));
    std::vector<std::uint8_t> noHeader(whole.begin(), whole.begin() + 8);
    EXPECT_EQ(read(noHeader).error, "the PNG header is missing or cut short");
    std::vector<std::uint8_t> noPixels = pngSignatureAndHeader(9, 9, 8, 0);
    appendPngChunk(noPixels, "IEND", {});
    EXPECT_EQ(read(noPixels).error, "the PNG file holds no picture data");
    // Every chunk whole, but the compressed rows stop after three of nine.
    std::vector<std::uint8_t> rows(3 * 10, 7);
    for (std::size_t y = 0; y < 3; ++y) rows[y * 10] = 0;
    std::vector<std::uint8_t> fewRows = pngSignatureAndHeader(9, 9, 8, 0);
    appendPngChunk(fewRows, "IDAT", deflated(rows));
    appendPngChunk(fewRows, "IEND", {});
    const PictureResult r = read(fewRows);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.rfind("the PNG data is damaged: ", 0), 0u) << r.error;
}
