#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRun.h"
#include "formats/AniReader.h"
#include "formats/CursorSizes.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "formats/XcursorReader.h"
#include "support/CursorPictures.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// What a Windows cursor keeps of a picture: alpha below 128 transparent.
bool samePixels(const Image& made, const Image& expected) {
    if (made.width != expected.width || made.height != expected.height) return false;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        const bool opaque = expected.alpha[i] >= 128;
        if (made.alpha[i] != (opaque ? 255 : 0)) return false;
        if (opaque && made.pixels[i] != expected.pixels[i]) return false;
    }
    return true;
}

struct XcursorConvert : test::CliRun {
    void SetUp() override {
        if (std::system("command -v xcursorgen >/dev/null") != 0)
            GTEST_SKIP() << "xcursorgen (Debian package x11-apps) is not installed; scripts/setup-deps.sh installs it";
    }
    // Writes the PNGs and the config lines ("size xhot yhot file [delay]") and runs xcursorgen;
    // each line's text is "xhot yhot" or "xhot yhot delay".
    std::string xcursorgen(const std::string& name, const std::vector<std::pair<Image, std::string>>& lines) {
        std::ofstream config(path(name + ".config"));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string png = path(name + std::to_string(i) + ".png");
            EXPECT_FALSE(writeFileSafely(png, encodePng(lines[i].first)));
            std::istringstream fields(lines[i].second);
            std::string x, y, delay;
            fields >> x >> y >> delay;
            config << lines[i].first.width << ' ' << x << ' ' << y << ' ' << png << ' ' << delay << '\n';
        }
        config.close();
        const std::string command = "xcursorgen '" + path(name + ".config") + "' '" + path(name) + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return path(name);
    }
};

}  // namespace

TEST_F(XcursorConvert, EverySizeOfAnXcursorgenFileBecomesOneImageOfTheCur) {
    const Image small = test::cursorPicture(32, 1), medium = test::cursorPicture(48, 2), large = test::cursorPicture(64, 3);
    const std::string x = xcursorgen("sizes", {{small, "3 5"}, {medium, "4 7"}, {large, "6 10"}});
    ASSERT_EQ(run({"convert", x, path("sizes.cur")}), 0) << err.str();
    const ReadResult<CursorSizes> read = readCursorSizesFile(path("sizes.cur"));
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 3u);
    const struct {
        const Image& image;
        int x, y;
    } expected[] = {{small, 3, 5}, {medium, 4, 7}, {large, 6, 10}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CursorFrame& frame = (*read.value)[i].frames.at(0);
        EXPECT_TRUE(samePixels(frame.image, expected[i].image));
        EXPECT_EQ(frame.hotSpotX, expected[i].x);
        EXPECT_EQ(frame.hotSpotY, expected[i].y);
    }
}

TEST_F(XcursorConvert, AnAnimatedXcursorBecomesAnAniWithItsFramesAndDelays) {
    // 50 ms is 3 sixtieths; 100 ms 6; 17 ms (one sixtieth, as X cursors store it) 1; 25 ms 1.5, to even: 2.
    const std::vector<Image> frames = {test::cursorPicture(32, 4), test::cursorPicture(32, 5), test::cursorPicture(32, 6),
                                       test::cursorPicture(32, 7)};
    const std::string x = xcursorgen(
        "spin", {{frames[0], "1 2 50"}, {frames[1], "3 4 100"}, {frames[2], "5 6 17"}, {frames[3], "7 8 25"}});
    ASSERT_EQ(run({"convert", x, path("spin.ani")}), 0) << err.str();
    const AnimatedCursorResult read = readCursorFile(path("spin.ani"));
    ASSERT_TRUE(read) << read.error;
    const AnimatedCursor& cursor = *read.value;
    ASSERT_EQ(cursor.frames.size(), 4u);
    ASSERT_EQ(cursor.steps.size(), 4u);
    const uint32_t jiffies[] = {3, 6, 1, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cursor.steps[i].frame, i);
        EXPECT_EQ(cursor.steps[i].jiffies, jiffies[i]);
        EXPECT_TRUE(samePixels(cursor.frames[i].image, frames[i]));
        EXPECT_EQ(cursor.frames[i].hotSpotX, static_cast<int>(2 * i + 1));
        EXPECT_EQ(cursor.frames[i].hotSpotY, static_cast<int>(2 * i + 2));
    }

    // Back to an X cursor, the delays are the nearest milliseconds of those sixtieths.
    ASSERT_EQ(run({"xcursor", path("spin.ani"), path("again")}), 0) << err.str();
    const ReadResult<CursorSizes> again = readXcursorFile(path("again"), AnimationLimits);
    ASSERT_TRUE(again) << again.error;
    ASSERT_EQ(again.value->front().steps.size(), 4u);
    EXPECT_TRUE(samePixels(again.value->front().frames[2].image, frames[2]));
}

TEST_F(XcursorConvert, BrokenXcursorFilesAreRefusedWithOneLine) {
    const std::string x = xcursorgen("one", {{test::cursorPicture(32, 8), "0 0"}});
    std::vector<uint8_t> bytes = test::readBytes(x);
    const auto writeBroken = [&](const std::string& name, std::vector<uint8_t> b) {
        EXPECT_FALSE(writeFileSafely(path(name), b));
        return path(name);
    };
    std::vector<uint8_t> cut = bytes;
    cut.resize(cut.size() - 10);
    std::vector<uint8_t> huge = bytes;
    huge[28 + 16] = 0xFF, huge[28 + 17] = 0xFF, huge[28 + 18] = 0xFF;  // the image's width
    std::vector<uint8_t> toc = bytes;
    toc[12] = 0xD0, toc[13] = 0x07;  // 2000 chunks listed
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string why;
    } cases[] = {{"cut", cut, "the image at offset 28 runs past the end of the file"},
                 {"huge", huge, "the image at offset 28 is 16777215 x 32, not a size this reader takes"},
                 {"toc", toc, "the table of 2000 chunks is cut short"}};
    for (const auto& c : cases) {
        const std::string file = writeBroken(c.name, c.bytes);
        EXPECT_EQ(run({"convert", file, path(c.name + ".cur")}), 1);
        EXPECT_EQ(err.str(), "tesselink-cli: " + file + ": " + c.why + "\n");
        EXPECT_FALSE(fs::exists(path(c.name + ".cur")));
    }
    EXPECT_EQ(run({"convert", x, path("one.ico")}), 1);
    EXPECT_EQ(run({"convert", x, path("one.cur"), "--depth", "8"}), 2);
}
