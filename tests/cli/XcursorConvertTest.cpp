/*
 * Converts X cursors with the command line and compares the .cur or .ani files with the pictures,
 * hot spots and delays that went in. Ordinary inputs are made by xcursorgen, and the tests that
 * need it are skipped where it is missing. Inputs that tool would not write are put together byte
 * by byte, so their fixture runs without it. The tables of refused files check the exit status,
 * the exact error line and that no output file was left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRun.h"
#include "formats/AniReader.h"
#include "formats/ByteOrder.h"
#include "formats/CursorSizes.h"
#include "formats/IconEntries.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "formats/XcursorReader.h"
#include "support/CursorPictures.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// What a Windows cursor keeps of a picture: alpha below 128 transparent.
bool samePixels(const Image& made, const Image& expected) {
    // Has to come first: the loop takes its count from `expected` and indexes both pictures with
    // it.
    if (made.width != expected.width || made.height != expected.height) return false;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        // A source alpha of 127 must have become 0 and one of 128 must have become 255; no value
        // in between is accepted.
        const bool opaque = expected.alpha[i] >= 128;
        if (made.alpha[i] != (opaque ? 255 : 0)) return false;
        // The colour beneath a transparent pixel is not compared, since it can't be seen.
        if (opaque && made.pixels[i] != expected.pixels[i]) return false;
    }
    return true;
}

// For the tests that need the real xcursorgen. A skip in SetUp keeps the test body from running at
// all.
struct XcursorConvert : test::CliRun {
    void SetUp() override {
        if (std::system("command -v xcursorgen >/dev/null") != 0)
            GTEST_SKIP() << "xcursorgen (Debian package x11-apps) is not installed; scripts/setup-deps.sh installs it";
    }
    // Writes the PNGs and the config lines ("size xhot yhot file [delay]") and runs xcursorgen;
    // each line's text is "xhot yhot" or "xhot yhot delay".
    std::string xcursorgen(const std::string& name, const std::vector<std::pair<Image, std::string>>& lines) {
        // Files are named after `name`: "spin" gives spin.config, spin0.png, spin1.png and so on,
        // with the cursor itself at spin. Use a different name for each cursor within a test.
        std::ofstream config(path(name + ".config"));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string png = path(name + std::to_string(i) + ".png");
            // EXPECT_ rather than ASSERT_, which can't be used in a function that returns a value.
            EXPECT_FALSE(writeFileSafely(png, encodePng(lines[i].first)));
            std::istringstream fields(lines[i].second);
            // With only two fields in the text, `delay` stays empty and the config line ends after
            // the file name, as a still cursor needs.
            std::string x, y, delay;
            fields >> x >> y >> delay;
            // The picture's width doubles as the nominal size, so the pictures should be square.
            config << lines[i].first.width << ' ' << x << ' ' << y << ' ' << png << ' ' << delay << '\n';
        }
        // Writes out what is still buffered; xcursorgen could otherwise read a config that is cut
        // short.
        config.close();
        const std::string command = "xcursorgen '" + path(name + ".config") + "' '" + path(name) + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return path(name);
    }
};

// One image chunk of a hand-made X cursor, its pixels opaque red.
struct Chunk {
    // `nominal` is the size the image is filed under and may differ from its real width and
    // height: {16, 8, 8} is an 8 x 8 picture among those of size 16.
    uint32_t nominal, width, height;
};

// What xcursorgen never writes: a table that lists `listed` (each an index
// into `chunks`, so a chunk may be listed again), then the chunks in order.
std::vector<uint8_t> handMadeXcursor(const std::vector<Chunk>& chunks, const std::vector<std::size_t>& listed) {
    // All numbers are little-endian 32-bit words. The table comes before the chunks but has to
    // name their offsets, so these are worked out first.
    std::vector<uint8_t> b = {'X', 'c', 'u', 'r'};
    putU32(b, 16);
    putU32(b, 0x10000);
    putU32(b, static_cast<uint32_t>(listed.size()));
    std::vector<uint32_t> offsets;
    // The first chunk follows the 16-byte header and 12 bytes for each table entry. With one entry
    // that is 28, the offset the error messages name.
    uint32_t at = 16 + 12 * static_cast<uint32_t>(listed.size());
    for (const Chunk& c : chunks) {
        offsets.push_back(at);
        // A 36-byte chunk header and 4 bytes per pixel: a 4 x 4 image takes 100 bytes.
        at += 36 + 4 * c.width * c.height;
    }
    // An index listed twice writes the same offset twice: two table entries, but one chunk in the
    // file.
    for (std::size_t i : listed) {
        putU32(b, 0xFFFD0002);
        putU32(b, chunks[i].nominal);
        putU32(b, offsets[i]);
    }
    for (const Chunk& c : chunks) {
        // Nine words make up the 36 bytes given as the header's length. The type and nominal size
        // repeat those of the table entry; the last three are the hot spot, 0 and 0, and a delay
        // of 50 ms.
        for (uint32_t field : {36u, 0xFFFD0002u, c.nominal, 1u, c.width, c.height, 0u, 0u, 50u}) putU32(b, field);
        for (uint32_t k = 0; k < c.width * c.height; ++k) putU32(b, 0xFFFF0000);
    }
    return b;
}

// Every chunk listed once, in order.
std::vector<uint8_t> handMadeXcursor(const std::vector<Chunk>& chunks) {
    std::vector<std::size_t> all(chunks.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return handMadeXcursor(chunks, all);
}

// `count` chunks of one size.
std::vector<Chunk> frames(uint32_t nominal, uint32_t width, uint32_t height, std::size_t count) {
    // Chunks that share a nominal size are the frames of one animation. Each gets its own place in
    // the file, unlike one chunk listed several times.
    return std::vector<Chunk>(count, Chunk{nominal, width, height});
}

// Joins chunk lists in file order; `a` is taken by value, so the caller's list is left as it was.
std::vector<Chunk> operator+(std::vector<Chunk> a, const std::vector<Chunk>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Has no SetUp that looks for xcursorgen, so these tests run where it isn't installed.
struct XcursorBounds : test::CliRun {
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // Not forced to disk: the files are read back within the same test and need not outlive a
        // crash.
        EXPECT_FALSE(writeFileSafely(path(name), bytes, SyncToDisk::No));
        return path(name);
    }
};

}  // namespace

TEST_F(XcursorConvert, EverySizeOfAnXcursorgenFileBecomesOneImageOfTheCur) {
    const Image small = test::cursorPicture(32, 1), medium = test::cursorPicture(48, 2), large = test::cursorPicture(64, 3);
    const std::string x = xcursorgen("sizes", {{small, "3 5"}, {medium, "4 7"}, {large, "6 10"}});
    // The extension of the output chooses the format: .cur here, .ani in the animation test.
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
        // at() throws if a size came back without frames, where [] would read past the end.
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
    // Each frame has its own hot spot and delay, so frames that were swapped or merged would show.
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
        // One step per frame, in the original order.
        EXPECT_EQ(cursor.steps[i].frame, i);
        EXPECT_EQ(cursor.steps[i].jiffies, jiffies[i]);
        EXPECT_TRUE(samePixels(cursor.frames[i].image, frames[i]));
        // The hot spots given above run 1 2, 3 4, 5 6, 7 8, so frame 2 has (5, 6).
        EXPECT_EQ(cursor.frames[i].hotSpotX, static_cast<int>(2 * i + 1));
        EXPECT_EQ(cursor.frames[i].hotSpotY, static_cast<int>(2 * i + 2));
    }

    // Back to an X cursor, the delays are the nearest milliseconds of those sixtieths.
    ASSERT_EQ(run({"xcursor", path("spin.ani"), path("again")}), 0) << err.str();
    const ReadResult<CursorSizes> again = readXcursorFile(path("again"), AnimationLimits);
    ASSERT_TRUE(again) << again.error;
    // Must hold before the third frame is looked at below.
    ASSERT_EQ(again.value->front().steps.size(), 4u);
    EXPECT_TRUE(samePixels(again.value->front().frames[2].image, frames[2]));
}

TEST_F(XcursorConvert, BrokenXcursorFilesAreRefusedWithOneLine) {
    // A single image, so its chunk starts at 16 + 12 = 28; the byte positions patched below rest
    // on that.
    const std::string x = xcursorgen("one", {{test::cursorPicture(32, 8), "0 0"}});
    std::vector<uint8_t> bytes = test::readBytes(x);
    const auto writeBroken = [&](const std::string& name, std::vector<uint8_t> b) {
        EXPECT_FALSE(writeFileSafely(path(name), b));
        return path(name);
    };
    std::vector<uint8_t> cut = bytes;
    // Takes the end off the last pixels; the header and table stay whole.
    cut.resize(cut.size() - 10);
    std::vector<uint8_t> huge = bytes;
    // The width is the fifth word of the chunk header, 16 bytes in, lowest byte first. Setting its
    // three low bytes gives 0xFFFFFF, or 16777215, and leaves the height at 32.
    huge[28 + 16] = 0xFF, huge[28 + 17] = 0xFF, huge[28 + 18] = 0xFF;  // the image's width
    std::vector<uint8_t> toc = bytes;
    // The count is the header's fourth word: D0 07 reads as 0x07D0, or 2000. Such a table would
    // take 24000 bytes, far more than this file of one 32 x 32 image has.
    toc[12] = 0xD0, toc[13] = 0x07;  // 2000 chunks listed
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string why;
    } cases[] = {{"cut", cut, "the image at offset 28 runs past the end of the file"},
                 {"huge", huge, "the image at offset 28 is 16777215 x 32, larger than 256 x 256"},
                 {"toc", toc, "the table of 2000 chunks is cut short"}};
    for (const auto& c : cases) {
        const std::string file = writeBroken(c.name, c.bytes);
        EXPECT_EQ(run({"convert", file, path(c.name + ".cur")}), 1);
        EXPECT_EQ(err.str(), "tesselink-cli: " + file + ": " + c.why + "\n");
        EXPECT_FALSE(fs::exists(path(c.name + ".cur")));
    }
    // The cursor itself is sound in these two runs. An .ico output is refused with 1, while
    // --depth counts as wrong use and gives 2.
    EXPECT_EQ(run({"convert", x, path("one.ico")}), 1);
    EXPECT_EQ(run({"convert", x, path("one.cur"), "--depth", "8"}), 2);
}

TEST_F(XcursorBounds, AChunkListedAgainIsReadOnce) {
    // 16 x 16 listed three times would be 768 pixels; read once, the two images take 320.
    const std::vector<uint8_t> bytes = handMadeXcursor({{16, 16, 16}, {16, 8, 8}}, {0, 1, 0, 0});
    // The second limit is the total of pixels, set to exactly what is needed: 256 + 64 = 320.
    // Counting even one repeat would go over it.
    const ReadResult<CursorSizes> read = readXcursorBytes(bytes, PictureLimits{256, 320});
    ASSERT_TRUE(read) << read.error;
    // Both chunks have nominal size 16, so they are two frames of one size, each keeping its own
    // dimensions.
    ASSERT_EQ(read.value->size(), 1u);
    const AnimatedCursor& size = read.value->front();
    ASSERT_EQ(size.frames.size(), 2u);
    EXPECT_EQ(size.frames[0].image.width, 16);
    EXPECT_EQ(size.frames[1].image.width, 8);
    EXPECT_EQ(size.steps.size(), 2u);

    // A 256 x 256 image listed 300 times is one frame, not 300 (nor 19 M pixels refused).
    const std::string repeated = write("repeated", handMadeXcursor({{256, 256, 256}}, std::vector<std::size_t>(300, 0)));
    ASSERT_EQ(run({"convert", repeated, path("repeated.ani")}), 0) << err.str();
    const AnimatedCursorResult ani = readCursorFile(path("repeated.ani"));
    ASSERT_TRUE(ani) << ani.error;
    EXPECT_EQ(ani.value->frames.size(), 1u);
    EXPECT_EQ(ani.value->frames[0].image.width, 256);
}

TEST_F(XcursorBounds, WhatACurOrAniCannotHoldOrThisProgramCannotOpenIsRefusedWithOneLine) {
    std::vector<uint8_t> overlapping = handMadeXcursor({{4, 4, 4}, {4, 1, 1}});
    // The second chunk's header copied into the first one's pixels, and listed there.
    const std::size_t first = 16 + 2 * 12, second = first + 36 + 64;
    // The first chunk spans bytes 40 to 140. The 40 bytes copied are the second chunk's header and
    // its one pixel; they land at 40 + 36 = 76, among the first one's pixels.
    std::copy(overlapping.begin() + second, overlapping.begin() + second + 40, overlapping.begin() + first + 36);
    // Points the second table entry, at byte 28, to 76 through its third word. The chunk there is
    // well formed in itself, so only the overlap can be the reason for refusal.
    setU32(overlapping, 16 + 12 + 8, first + 36);

    // Sizes 1 to 257, one more than a .cur can hold.
    const std::string sizes257 = write("sizes257", handMadeXcursor([] {
        std::vector<Chunk> all;
        for (uint32_t n = 1; n <= 257; ++n) all.push_back({n, 1, 1});
        return all;
    }()));
    // Size 1 has 4096 frames and the other four have one each. An .ani frame carries every size,
    // so the single images are repeated: 4096 x 5 = 20480, from a file of just 4100 chunks.
    const std::string frames4096 = write("frames4096", handMadeXcursor(frames(1, 1, 1, 4096) + frames(2, 1, 1, 1) +
                                                                       frames(3, 1, 1, 1) + frames(4, 1, 1, 1) +
                                                                       frames(5, 1, 1, 1)));
    // 250 frames of a 1 x 1 size, each with the 256 x 256 size: about 64.5 MB.
    const std::string frames250 = write("frames250", handMadeXcursor(frames(1, 1, 1, 250) + frames(256, 256, 256, 1)));
    // The 64.5 MB of the last row: a 256 x 256 image takes 262144 bytes of colour and 8192 of
    // mask, and 250 of them come to 67584000 bytes, or about 64.5 times 1048576. The colour alone
    // would stay below 64 MB, so the estimate has to count the mask.
    const struct {
        std::string file, output, why;
    } cases[] = {
        {write("wide", handMadeXcursor({{257, 257, 1}})), "wide.cur", "the image at offset 28 is 257 x 1, larger than 256 x 256"},
        {write("tall", handMadeXcursor({{300, 2, 300}})), "tall.ani", "the image at offset 28 is 2 x 300, larger than 256 x 256"},
        {write("overlapping", overlapping), "overlapping.cur", "the image at offset 76 overlaps the image before it"},
        {sizes257, "sizes257.cur", "the X cursor has 257 sizes; a .cur holds at most 256"},
        {sizes257, "sizes257.ani", "the X cursor has 257 sizes; each frame of an .ani holds at most 256"},
        {frames4096, "frames4096.ani", "the .ani would hold 20480 images (4096 frames of 5 sizes), more than 16384"},
        {frames250, "frames250.ani", "the .ani would take about 64.5 MB, more than the 64 MB this program opens"},
    };
    for (const auto& c : cases) {
        // Traced by output name, because one input file appears in two rows.
        SCOPED_TRACE(c.output);
        EXPECT_EQ(run({"convert", c.file, path(c.output)}), 1);
        EXPECT_EQ(err.str(), "tesselink-cli: " + c.file + ": " + c.why + "\n");
        EXPECT_FALSE(fs::exists(path(c.output)));
    }

    // The bounds are those of what is written: one image of each size fits a
    // .cur, which our own `list` reads back, the 256 x 256 one included.
    for (const std::string& file : {frames4096, frames250}) {
        // The same two files the .ani rows refused. A .cur takes one image of each size, so the
        // many frames no longer count.
        ASSERT_EQ(run({"convert", file, file + ".cur"}), 0) << err.str();
        const IconEntriesResult cur = readIconEntriesFile(file + ".cur");
        ASSERT_TRUE(cur) << cur.error;
        // Five sizes in the first file, and two in the second: 1 x 1 and 256 x 256.
        EXPECT_EQ(cur.value->entries.size(), file == frames4096 ? 5u : 2u);
        EXPECT_EQ(run({"list", file + ".cur"}), 0) << err.str();
    }
}
