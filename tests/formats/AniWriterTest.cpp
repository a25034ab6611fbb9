/*
 * Checks the RIFF layout of encoded animated cursors, the conversion of milliseconds to a display
 * rate, and writing from frame files on disk. Two small in-memory cursors feed encodeAniFile, and
 * its bytes are compared at fixed offsets. The disk test then expects WriteAniFile to produce the
 * same bytes as encodeAniFile and reads them back through readAniBytes. File calls return a status
 * that is true on failure, so success is asserted with ASSERT_FALSE.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "formats/AniFixture.h"
#include "formats/AniReader.h"
#include "formats/AniWriter.h"
#include "formats/SafeFile.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Does no bounds check: the caller must ensure that at + 4 lies within b.
std::string idAt(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

std::vector<uint8_t> frameA() {
    Image img(32, 32, rgb(197, 197, 197));
    for (int i = 0; i < 32; ++i) img.set(i, i, rgb(0, 0, 0));
    return test::cursorFile(img, 3, 4);
}

std::vector<uint8_t> frameB() { return test::cursorFile(Image(32, 32, rgb(255, 255, 255)), 31, 0); }

}  // namespace

TEST(AniWriter, TwoFramesOf326BytesGiveThe840ByteLayout) {
    const std::vector<uint8_t> a = frameA(), b = frameB();
    ASSERT_EQ(a.size(), 326u);
    const std::vector<uint8_t> file = encodeAniFile({a, b}, *aniDisplayRate(10));
    // Stops the test on a wrong size, since the checks below read at fixed offsets up to the last
    // byte.
    ASSERT_EQ(file.size(), 840u);

    // Chunk sizes exclude their own 8-byte headers. The first LIST holds 4 + (8 + 61 + 1) + (8 +
    // 14) = 96 bytes, so anih starts at 20 + 96 = 116. The second holds 4 + 2 * (8 + 326) = 672,
    // and RIFF 840 - 8 = 832.
    const struct {
        size_t at;
        const char* id;  // or null for a number
        uint32_t value;
    } fields[] = {{0, "RIFF", 0},   {4, nullptr, 832},  {8, "ACON", 0},   {12, "LIST", 0},  {16, nullptr, 96},
                  {20, "INFO", 0},  {24, "INAM", 0},    {28, nullptr, 61}, {94, "IART", 0},  {98, nullptr, 14},
                  {116, "anih", 0}, {120, nullptr, 36}, {124, nullptr, 36}, {128, nullptr, 2}, {132, nullptr, 2},
                  {136, nullptr, 0}, {140, nullptr, 0}, {144, nullptr, 0}, {148, nullptr, 0}, {152, nullptr, 1},
                  {156, nullptr, 1}, {160, "LIST", 0}, {164, nullptr, 672}, {168, "fram", 0}, {172, "icon", 0},
                  {176, nullptr, 326}, {506, "icon", 0}, {510, nullptr, 326}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.at);
        if (f.id)
            EXPECT_EQ(idAt(file, f.at), f.id);
        else
            EXPECT_EQ(getU32(file.data() + f.at), f.value);
    }
    // The texts with their terminating zeros, the INAM pad byte, and the frames copied whole.
    EXPECT_EQ(std::string(file.begin() + 32, file.begin() + 93), std::string(AniLayout::NameText) + '\0');
    EXPECT_EQ(file[93], 0);
    EXPECT_EQ(std::string(file.begin() + 102, file.begin() + 116), std::string(AniLayout::ArtistText) + '\0');
    EXPECT_TRUE(std::equal(a.begin(), a.end(), file.begin() + 180));
    EXPECT_TRUE(std::equal(b.begin(), b.end(), file.begin() + 514));
}

TEST(AniWriter, AnOddFrameIsPaddedAndTheSizesCountThePad) {
    std::vector<uint8_t> odd = frameA();
    // A nonzero last byte stays distinguishable from the zero pad that follows it.
    odd.push_back(0xAB);  // 327 bytes
    const std::vector<uint8_t> b = frameB();
    const std::vector<uint8_t> file = encodeAniFile({odd, b}, 1);
    const size_t pad = 180 + 327;
    // The chunk's own size leaves out the pad; only the enclosing sizes count it, as 328.
    EXPECT_EQ(getU32(file.data() + 176), 327u);
    EXPECT_EQ(file[pad - 1], 0xAB);
    EXPECT_EQ(file[pad], 0);
    EXPECT_EQ(idAt(file, pad + 1), "icon");
    EXPECT_EQ((pad + 1) % 2, 0u);
    EXPECT_EQ(file.size(), 172u + (8 + 328) + (8 + 326));
    EXPECT_EQ(getU32(file.data() + 4), file.size() - 8);
    EXPECT_EQ(getU32(file.data() + 164), 4u + (8 + 328) + (8 + 326));
}

// The rate is milliseconds * 60 / 1000. Both exact halves land on even numbers: 25 gives 1.5 and
// expects 2, 75 gives 4.5 and expects 4, so rounding halves up would fail. 71582788250 gives
// exactly the largest 32-bit value.
TEST(AniWriter, TheRateIsTheIntervalInWholeSixtiethsAndAtLeastOne) {
    const struct {
        double milliseconds;
        uint32_t rate;
    } cases[] = {{1, 1},   {5, 1},    {10, 1},   {24, 1},    {25, 2},  {26, 2},          {75, 4},
                 {100, 6}, {150, 9},  {167, 10}, {1000, 60}, {12.5, 1}, {71582788250.0, 4294967295u}};
    for (const auto& c : cases) EXPECT_EQ(aniDisplayRate(c.milliseconds), c.rate) << c.milliseconds;
    // This is 4294967296.5 sixtieths, too many for 32 bits, so no rate comes back.
    EXPECT_FALSE(aniDisplayRate(71582788275.0));
    EXPECT_FALSE(aniDisplayRate(std::nan("")));
    // The rate lands in the header.
    EXPECT_EQ(getU32(encodeAniFile({frameA()}, *aniDisplayRate(100)).data() + 152), 6u);
}

TEST(AniWriter, WritesFramesFromTheirFilesAndLeavesTheTargetAloneOnFailure) {
    const test::TempFolder dir;
    const std::string a = (dir / "a.cur").string(), b = (dir / "b.cur").string(), out = (dir / "out.ani").string();
    ASSERT_FALSE(writeFileSafely(a, frameA()));
    ASSERT_FALSE(writeFileSafely(b, frameB()));

    // The last argument is already a rate in sixtieths, not milliseconds.
    ASSERT_FALSE(WriteAniFile(out, {a, b, a}, 10));
    std::vector<uint8_t> written;
    ASSERT_FALSE(readWholeFile(out, written, 1 << 20));
    EXPECT_EQ(written, encodeAniFile({frameA(), frameB(), frameA()}, 10));
    // What the writer writes, the reader plays: three steps at the rate, hot spots kept.
    const AnimatedCursorResult read = readAniBytes(written);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->steps.size(), 3u);
    // The repeated path is stored as a third frame, not shared with frame 0.
    EXPECT_EQ(read.value->steps[2].frame, 2u);
    EXPECT_EQ(read.value->steps[2].jiffies, 10u);
    EXPECT_EQ(read.value->frames[1].hotSpotX, 31);
    EXPECT_EQ(read.value->title, AniLayout::NameText);

    // A missing frame writes nothing: the earlier file stays, no temporary is left.
    const FileStatus missing = WriteAniFile(out, {a, (dir / "gone.cur").string()}, 1);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->number, FileErrorNumber::FileNotFound);
    EXPECT_NE(missing->description.find("gone.cur"), std::string::npos);
    std::vector<uint8_t> after;
    ASSERT_FALSE(readWholeFile(out, after, 1 << 20));
    EXPECT_EQ(after, written);
    // Just a.cur, b.cur and out.ani; a leftover temporary would make four.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}
