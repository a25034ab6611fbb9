/*
 * Checks the reading of animated cursors, from real files and from RIFF files put together by hand
 * out of chunks. Readers return either a cursor, whose steps point into its frames and carry their
 * own durations, or an error text. The tests compare frames, steps and durations with known values
 * and pixels with reference pictures. Others cover what is tolerated from other writers, what is
 * refused and with which reason, and cursors and icons that do not move.
 */
#include <gtest/gtest.h>

#include "formats/AniFixture.h"
#include "formats/AniReader.h"
#include "formats/PictureFile.h"
#include "support/TestFiles.h"

using namespace tl;
using test::anih;
using test::chunk;
using test::list;
using test::riff;
using test::u32s;

namespace {

using test::testFileBytes;

// Two small cursors told apart by size and hot spot.
const std::vector<uint8_t> F0 = test::cursorFile(Image(4, 4, rgb(255, 0, 0)), 1, 2);
const std::vector<uint8_t> F1 = test::cursorFile(Image(8, 8, rgb(0, 0, 255)), 3, 4);

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) test::append(out, p);
    return out;
}

// A given size replaces only the number in the list's size field; both frames are still written in
// full. With 12 the list claims to end after its type and the first icon's id and size, 4 + 8
// bytes. The default of -1 writes the right size.
std::vector<uint8_t> twoFrames(long size = -1) { return list("fram", cat({chunk("icon", F0), chunk("icon", F1)}), size); }

std::vector<size_t> stepFrames(const AnimatedCursor& c) {
    std::vector<size_t> out;
    for (const CursorStep& s : c.steps) out.push_back(s.frame);
    return out;
}

// Durations are in jiffies, sixtieths of a second, one for each step and not for each frame.
std::vector<uint32_t> stepJiffies(const AnimatedCursor& c) {
    std::vector<uint32_t> out;
    for (const CursorStep& s : c.steps) out.push_back(s.jiffies);
    return out;
}

// Frames equal a reference picture where it is opaque, and have its alpha
// everywhere. Where it is partly transparent the reference's colours went
// through premultiplied alpha, so they agree once premultiplied again.
void expectSamePicture(const Image& frame, const Image& reference) {
    // The sizes must agree before the loops index both pictures. A failed ASSERT leaves only this
    // helper, so the calling test goes on.
    ASSERT_EQ(frame.width, reference.width);
    ASSERT_EQ(frame.height, reference.height);
    // Adding 127 rounds to the nearest: a channel of 200 at alpha 128 gives (25600 + 127) / 255 =
    // 100. At alpha 0 every colour gives 0, so the colours of clear pixels do not matter.
    const auto premultiplied = [](const Image& img, int x, int y, int (*channel)(Colour)) {
        return (channel(img.at(x, y)) * img.alphaAt(x, y) + 127) / 255;
    };
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const int alpha = reference.alphaAt(x, y);
            ASSERT_EQ(frame.alphaAt(x, y), alpha);
            if (alpha == 255) {
                ASSERT_EQ(frame.at(x, y), reference.at(x, y));
            } else {
                for (auto channel : {redOf, greenOf, blueOf})
                    ASSERT_EQ(premultiplied(frame, x, y, channel), premultiplied(reference, x, y, channel));
            }
        }
}

}  // namespace

TEST(AniReader, ReadsTheRealFiles) {
    // Steps and frames are counted apart: the second file plays three frames in four steps and
    // shows frame 1 twice. Its header rate of 10 is kept as read although the second step lasts
    // 20, since the "rate" chunk goes before the header.
    const struct {
        const char* file;
        size_t frames;
        int side;
        int hotX, hotY;
        uint32_t headerRate;
        std::vector<size_t> steps;
        std::vector<uint32_t> jiffies;
    } cases[] = {
        // A "rate" chunk; each frame a cursor holding a 256 x 256 PNG.
        {"sdl-image/rgbrgb.ani", 6, 256, 0, 0, 1, {0, 1, 2, 3, 4, 5}, {1, 1, 1, 1, 2, 1}},
        // "rate" and "seq " although the flags do not announce them; the INFO list's size is wrong.
        {"kimageformats-ani/test.ani", 3, 32, 0, 0, 10, {0, 1, 2, 1}, {10, 20, 10, 10}},
        // The "fram" list's size is too small; each frame a cursor of two sizes.
        {"imhex-patterns/ani.hexpat.ani", 4, 48, 1, 12, 2, {0, 1, 2, 3}, {2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const AnimatedCursorResult r = readAniBytes(testFileBytes(c.file));
        ASSERT_TRUE(r) << r.error;
        const AnimatedCursor& cursor = *r.value;
        ASSERT_EQ(cursor.frames.size(), c.frames);
        for (const CursorFrame& f : cursor.frames) {
            EXPECT_EQ(f.image.width, c.side);
            EXPECT_EQ(f.image.height, c.side);
            EXPECT_EQ(f.hotSpotX, c.hotX);
            EXPECT_EQ(f.hotSpotY, c.hotY);
            EXPECT_EQ(f.image.alpha.size(), f.image.pixels.size());
        }
        EXPECT_EQ(cursor.headerRate, c.headerRate);
        EXPECT_EQ(stepFrames(cursor), c.steps);
        EXPECT_EQ(stepJiffies(cursor), c.jiffies);
    }
}

TEST(AniReader, RealFramesHaveTheReferencePixels) {
    const AnimatedCursorResult kde = readAniBytes(testFileBytes("kimageformats-ani/test.ani"));
    ASSERT_TRUE(kde) << kde.error;
    EXPECT_EQ(kde.value->title, "ANI Test");
    EXPECT_EQ(kde.value->artist, "KDE Community");
    // The frames count from 0 and the reference files from 1, so frame 0 belongs to test_1.png.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PictureResult reference =
            readPictureFile(test::testFile("kimageformats-ani/test_" + std::to_string(i + 1) + ".png"), LargestPicture);
        ASSERT_TRUE(reference) << reference.error;
        expectSamePicture(kde.value->frames[static_cast<size_t>(i)].image, *reference.value);
    }
    // The animated PNG's first frame is the animation's first frame.
    const AnimatedCursorResult sdl = readAniBytes(testFileBytes("sdl-image/rgbrgb.ani"));
    ASSERT_TRUE(sdl) << sdl.error;
    const PictureResult first = readPictureFile(test::testFile("sdl-image/rgbrgb.png"), LargestPicture);
    ASSERT_TRUE(first) << first.error;
    expectSamePicture(sdl.value->frames[0].image, *first.value);
    // Guards against a reader that gives the first frame's picture for each frame, which the
    // comparison above would not notice.
    EXPECT_NE(sdl.value->frames[0].image, sdl.value->frames[1].image);
}

TEST(AniReader, TakesTheQuirksOfOtherWriters) {
    // A size of 4 covers only the word INFO and leaves the title chunk outside the list it belongs
    // to.
    const std::vector<uint8_t> info = list("INFO", chunk("INAM", {'a', 'b', 'c', 0}), 4);
    // Where a file contradicts itself, what is really there mostly decides: both frames are read
    // though the header counts one. The header's step count does limit a longer "seq ", so {1, 1,
    // 0} with two steps plays {1, 1}. A "rate" chunk that is too short is filled up from the
    // header: {1, 2} for three steps at rate 9 gives {1, 2, 9}.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<size_t> steps;
        std::vector<uint32_t> jiffies;
    } cases[] = {
        {"frames first, unknown chunks and lists between",
         riff(cat({twoFrames(), chunk("junk", {1, 2, 3}), list("abcd", {9, 9, 9, 9}), anih(2, 2, 7)})), {0, 1}, {7, 7}},
        {"an odd chunk without its pad byte", riff(cat({anih(2, 2, 5), chunk("junk", {1, 2, 3}, false), twoFrames()})),
         {0, 1}, {5, 5}},
        {"RIFF size larger than the file", riff(cat({anih(2, 2, 5), twoFrames()}), 1000000), {0, 1}, {5, 5}},
        {"RIFF, INFO and fram sizes too small", riff(cat({info, anih(2, 2, 5), twoFrames(12)}), 20), {0, 1}, {5, 5}},
        {"rate and seq, the rate shorter than the steps",
         riff(cat({anih(2, 3, 9, 3), chunk("rate", u32s({1, 2})), chunk("seq ", u32s({1, 0, 1})), twoFrames()})),
         {1, 0, 1}, {1, 2, 9}},
        {"the header counts fewer frames than there are", riff(cat({anih(1, 2, 3), twoFrames()})), {0, 1}, {3, 3}},
        {"the header counts fewer steps than seq holds",
         riff(cat({anih(2, 2, 3, 3), chunk("seq ", u32s({1, 1, 0})), twoFrames()})), {1, 1}, {3, 3}},
        {"trailing bytes that are no chunk", cat({riff(cat({anih(2, 2, 4), twoFrames()})), {0xFF, 0, 1, 2, 3, 4, 5, 6, 7}}),
         {0, 1}, {4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimatedCursorResult r = readAniBytes(c.file);
        ASSERT_TRUE(r) << r.error;
        // Each case holds the same two cursors, and the checks on frame 1 show that the second was
        // read whole and in its place, with its own size and hot spot.
        ASSERT_EQ(r.value->frames.size(), 2u);
        EXPECT_EQ(r.value->frames[1].image.width, 8);
        EXPECT_EQ(r.value->frames[1].hotSpotX, 3);
        EXPECT_EQ(r.value->frames[1].hotSpotY, 4);
        EXPECT_EQ(stepFrames(*r.value), c.steps);
        EXPECT_EQ(stepJiffies(*r.value), c.jiffies);
    }
}

TEST(AniReader, RefusesWhatCannotBePlayedWithTheReason) {
    std::vector<uint8_t> overrun = riff(cat({anih(1, 1, 1), list("fram", chunk("icon", F0))}));
    // The sizes still promise the 10 bytes that are gone, so the last frame runs past the end of
    // the file.
    overrun.resize(overrun.size() - 10);
    std::vector<uint8_t> notRiff = riff(cat({anih(2, 2, 5), twoFrames()}));
    // Byte 8 is the first letter of the form type, after "RIFF" and its four size bytes, so "ACON"
    // becomes "WCON".
    notRiff[8] = 'W';
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        const char* reason;
    } cases[] = {
        {"another RIFF form", notRiff, "not an animated cursor"},
        {"too short", {'R', 'I', 'F', 'F'}, "not an animated cursor"},
        {"no header", riff(twoFrames()), "no 'anih' header"},
        {"a short header", riff(cat({chunk("anih", u32s({36, 1, 1})), twoFrames()})), "too short"},
        {"no frames", riff(anih(2, 2, 5)), "no frames"},
        {"a step showing a missing frame", riff(cat({anih(2, 2, 5, 3), chunk("seq ", u32s({0, 2})), twoFrames()})),
         "step 1 shows frame 2, but the file holds 2 frames"},
        {"an empty sequence", riff(cat({anih(2, 0, 5, 3), chunk("seq ", {}), twoFrames()})), "no steps"},
        {"a frame cut short by the end of the file", overrun, "'icon' chunk at offset"},
        {"the header counts more frames than the chunks give", riff(cat({anih(5, 5, 3), twoFrames()})),
         "the header counts 5 frames, but the file holds 2"},
        {"a file that ends inside a chunk after its frames",
         [] {
             std::vector<uint8_t> cut = riff(cat({anih(2, 2, 5), twoFrames(), chunk("junk", std::vector<uint8_t>(20, 7))}));
             // Leaves 15 of the 20 bytes the chunk announces. Both frames before it are complete,
             // yet the file is refused.
             cut.resize(cut.size() - 5);
             return cut;
         }(),
         "the 'junk' chunk at offset"},
        {"a frame that is no icon", riff(cat({anih(2, 2, 5), list("fram", cat({chunk("icon", F0), chunk("icon", {1, 2, 3})}))})),
         "frame 1: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimatedCursorResult r = readAniBytes(c.file);
        ASSERT_FALSE(r);
        // Looks for part of the message only, as some go on with an offset or the reason a frame
        // could not be read.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST(AniReader, EveryTruncationOfARealFileEndsCleanly) {
    const std::vector<uint8_t> whole = testFileBytes("kimageformats-ani/test.ani");
    size_t played = 0;
    // Runs from the empty file to one byte short of the whole, so the complete file is never among
    // them.
    for (size_t n = 0; n < whole.size(); ++n) {
        const AnimatedCursorResult r = readAniBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + n));
        if (r) {
            ++played;
            // Players use a step's frame as an index, so it must lie within the frames whenever
            // reading succeeds.
            for (const CursorStep& s : r.value->steps) ASSERT_LT(s.frame, r.value->frames.size());
        } else {
            ASSERT_FALSE(r.error.empty()) << n;
        }
    }
    // The file ends with its last frame: every shorter copy cuts it, and a cut frame is refused, never shown in part.
    EXPECT_EQ(played, 0u);
}

TEST(AniReader, PlainCursorsAndIconsAreOneStep) {
    const AnimatedCursorResult cur = readCursorBytes(testFileBytes("sdl-image/sample.cur"));
    ASSERT_TRUE(cur) << cur.error;
    ASSERT_EQ(cur.value->steps.size(), 1u);
    EXPECT_EQ(cur.value->frames[0].image.width, 23);
    EXPECT_EQ(cur.value->frames[0].hotSpotX, 1);
    EXPECT_EQ(cur.value->frames[0].hotSpotY, 24);
    // An icon points with its centre.
    const AnimatedCursorResult ico = readCursorBytes(testFileBytes("sdl-image/sample.ico"));
    ASSERT_TRUE(ico) << ico.error;
    // An icon's directory keeps the planes and the bit count where a cursor's keeps its hot spot,
    // so those fields cannot be used as a point.
    EXPECT_EQ(ico.value->frames[0].hotSpotX, 11);
    EXPECT_EQ(ico.value->frames[0].hotSpotY, 21);
    // The same function also takes animated cursors. It gets bytes and no file name, so it has to
    // tell the kinds apart by their content.
    EXPECT_TRUE(readCursorBytes(testFileBytes("kimageformats-ani/test.ani")));
    const AnimatedCursorResult png = readCursorBytes(testFileBytes("sdl-image/sample.png"));
    ASSERT_FALSE(png);
    EXPECT_EQ(png.error, "the file is not a cursor, icon or animated cursor");
}
