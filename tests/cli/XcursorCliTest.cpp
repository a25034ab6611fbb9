#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "cli/CliRun.h"
#include "cli/LoadedXcursor.h"
#include "formats/AniWriter.h"
#include "formats/CursorWriter.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"


using namespace tl;
namespace fs = std::filesystem;

namespace {

using test::LoadedXcursor;

// A size x size frame: a diagonal line in `colour` on a transparent ground,
// its hot spot at (size / 4, size / 2).
CursorFrame lineFrame(int size, Colour colour) {
    CursorFrame f;
    f.image = Image(size, size, 0);
    f.image.alpha.assign(f.image.pixels.size(), 0);
    for (int i = 0; i < size; ++i) {
        f.image.set(i, i, colour);
        f.image.alpha[f.image.index(i, i)] = 255;
    }
    f.hotSpotX = size / 4;
    f.hotSpotY = size / 2;
    return f;
}

struct XcursorCli : test::CliRun {
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        EXPECT_FALSE(writeFileSafely(path(name), bytes));
        return path(name);
    }
    // What libXcursor gives a desktop that asks `file` for `size`.
    static LoadedXcursor load(const std::string& file, int size) {
        return LoadedXcursor(XcursorFilenameLoadImages(file.c_str(), size));
    }
};

}  // namespace

TEST_F(XcursorCli, EverySizeOfACursorIsKeptAndListedSizesAreScaled) {
    const std::string cur = write("multi.cur", encodeCursorFile({lineFrame(32, rgb(255, 0, 0)), lineFrame(48, rgb(0, 255, 0)),
                                                                 lineFrame(64, rgb(0, 0, 255))}));
    ASSERT_EQ(run({"xcursor", cur, path("multi")}), 0) << err.str();
    const struct {
        int size;
        XcursorPixel diagonal;
    } asked[] = {{32, 0xFFFF0000}, {48, 0xFF00FF00}, {64, 0xFF0000FF}};
    for (const auto& a : asked) {
        SCOPED_TRACE(a.size);
        const LoadedXcursor images = load(path("multi"), a.size);
        ASSERT_TRUE(images);
        ASSERT_EQ(images->nimage, 1);
        const XcursorImage& image = *images->images[0];
        EXPECT_EQ(image.size, static_cast<XcursorDim>(a.size));
        EXPECT_EQ(image.width, static_cast<XcursorDim>(a.size));
        EXPECT_EQ(image.xhot, static_cast<XcursorDim>(a.size / 4));
        EXPECT_EQ(image.yhot, static_cast<XcursorDim>(a.size / 2));
        EXPECT_EQ(image.pixels[a.size + 1], a.diagonal);
        EXPECT_EQ(image.pixels[1], 0u);
    }

    // --sizes: 24 is averaged down from 32, 96 enlarged from 64 by repeating
    // pixels; the sizes the file has stay as they are.
    ASSERT_EQ(run({"xcursor", cur, path("scaled"), "--sizes", "24,32,48,64,96"}), 0) << err.str();
    const LoadedXcursor all(XcursorFilenameLoadAllImages(path("scaled").c_str()));
    ASSERT_TRUE(all);
    ASSERT_EQ(all->nimage, 5);
    const LoadedXcursor small = load(path("scaled"), 24);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->images[0]->width, 24u);
    EXPECT_EQ(small->images[0]->xhot, 6u);   // pixel 8 of 32 lies under pixel 6 of 24
    EXPECT_EQ(small->images[0]->yhot, 12u);  // 16 of 32 -> 12 of 24
    // A 4/3 pixel wide diagonal averaged: partly covered, red, never another colour.
    const XcursorPixel blended = small->images[0]->pixels[0];
    EXPECT_GT(blended >> 24, 0u);
    EXPECT_EQ(blended & 0xFFFF, 0u);
    const LoadedXcursor large = load(path("scaled"), 96);
    ASSERT_TRUE(large);
    const XcursorImage& big = *large->images[0];
    ASSERT_EQ(big.width, 96u);
    EXPECT_EQ(big.xhot, 24u);  // 16 of 64 -> 24 of 96
    EXPECT_EQ(big.yhot, 48u);
    // Nearest neighbour: every pixel fully on or fully off, blue on the diagonal.
    for (int p = 0; p < 96 * 96; ++p) ASSERT_TRUE(big.pixels[p] == 0 || big.pixels[p] == 0xFF0000FF) << p;
    EXPECT_EQ(big.pixels[95 * 96 + 95], 0xFF0000FFu);

    EXPECT_EQ(run({"xcursor", cur, path("bad"), "--sizes", "24,,32"}), 2);
    EXPECT_EQ(run({"xcursor", cur, path("bad"), "--sizes", "0"}), 2);
    EXPECT_FALSE(fs::exists(path("bad")));
}

TEST_F(XcursorCli, EveryFrameOfAnAnimationAtEverySizeWithItsDelay) {
    std::vector<std::vector<uint8_t>> frames;
    for (Colour c : {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)})
        frames.push_back(encodeCursorFile({lineFrame(32, c), lineFrame(48, c)}));
    const std::string ani = write("spin.ani", encodeAniFile(frames, 6));
    ASSERT_EQ(run({"xcursor", ani, path("spin"), "--sizes", "64"}), 0) << err.str();
    for (int size : {32, 48, 64}) {
        SCOPED_TRACE(size);
        const LoadedXcursor images = load(path("spin"), size);
        ASSERT_TRUE(images);
        ASSERT_EQ(images->nimage, 3);
        const XcursorPixel diagonal[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
        for (int i = 0; i < 3; ++i) {
            const XcursorImage& image = *images->images[i];
            EXPECT_EQ(image.width, static_cast<XcursorDim>(size));
            EXPECT_EQ(image.delay, 100u);  // 6 jiffies
            EXPECT_EQ(image.xhot, static_cast<XcursorDim>(size / 4));
            EXPECT_EQ(image.pixels[0], diagonal[i]);
        }
    }
}

TEST_F(XcursorCli, AnAnimationCutShortIsRefusedWithOneLine) {
    std::vector<uint8_t> ani = encodeAniFile({encodeCursorFile({lineFrame(32, rgb(1, 2, 3))}),
                                              encodeCursorFile({lineFrame(32, rgb(4, 5, 6))})}, 2);
    ASSERT_EQ(std::string(ani.begin() + 116, ani.begin() + 120), "anih");
    ani[128] = 3;  // the header counts a third frame the file lost
    const std::string lost = write("lost.ani", ani);
    EXPECT_EQ(run({"xcursor", lost, path("lost")}), 1);
    EXPECT_EQ(err.str(), "tesselink-cli: " + lost + ": the header counts 3 frames, but the file holds 2\n");
    EXPECT_FALSE(fs::exists(path("lost")));
}

// A text cursor as Windows draws one: a bar of pixels that invert the screen
// (mask set, colour white) on a transparent ground. An X cursor cannot
// invert, so the bar is drawn black with a white edge: visible on any background.
TEST_F(XcursorCli, PixelsThatInvertTheScreenStayVisible) {
    std::vector<uint8_t> cur = encodeIconImage(Image(32, 32, rgb(197, 197, 197)), rgb(197, 197, 197), 1);
    ASSERT_EQ(cur.size(), 22u + 40 + 8 + 32 * 4 + 32 * 4);
    cur[2] = 2;  // a cursor, its hot spot at (15, 16)
    cur[10] = 15;
    cur[12] = 16;
    const std::size_t xorAt = 22 + 40 + 8;
    for (int y = 4; y < 28; ++y) cur[xorAt + static_cast<std::size_t>(31 - y) * 4 + 1] |= 0x01;  // column 15: white
    ASSERT_EQ(run({"xcursor", write("ibeam.cur", cur), path("ibeam")}), 0) << err.str();

    const LoadedXcursor images = load(path("ibeam"), 32);
    ASSERT_TRUE(images);
    const XcursorImage& image = *images->images[0];
    const auto at = [&](int x, int y) { return image.pixels[y * 32 + x]; };
    for (int y = 4; y < 28; ++y) {
        EXPECT_EQ(at(15, y), 0xFF000000u) << y;  // the bar: black
        EXPECT_EQ(at(14, y), 0xFFFFFFFFu) << y;  // its edge: white
        EXPECT_EQ(at(16, y), 0xFFFFFFFFu) << y;
        EXPECT_EQ(at(10, y), 0u) << y;  // the ground stays transparent
    }
    EXPECT_EQ(at(15, 3), 0xFFFFFFFFu);  // the edge closes the bar's ends
    EXPECT_EQ(at(15, 2), 0u);
}
