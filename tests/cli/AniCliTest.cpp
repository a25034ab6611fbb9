/*
 * Runs the converter's ani, info and xcursor commands inside the test process and checks their
 * exit codes, their printed text and the files they leave in the test's folder. Expected values
 * come by a second route: the library's own .ani encoder and cursor reader, and libXcursor for the
 * X cursors. The last test starts the built program instead, because the libraries it links can
 * only be seen on the executable. `run` clears both streams first, so `out` and `err` describe
 * just the latest command.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "cli/CliConverter.h"
#include "cli/CliRun.h"
#include "cli/LoadedXcursor.h"
#include "formats/AniFixture.h"
#include "formats/AniReader.h"
#include "formats/AniWriter.h"
#include "formats/SafeFile.h"


using namespace tl;
namespace fs = std::filesystem;

namespace {

using test::readBytes;
using test::testFile;

struct AniCli : test::CliRun {
    // Made before each test body, so that a frame can be written to a path such as other/b.cur.
    void SetUp() override { fs::create_directories(dir / "other"); }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // writeFileSafely gives a result that tests false on success. A failed write marks the
        // test as failed but still returns the path.
        EXPECT_FALSE(writeFileSafely(path(name), bytes));
        return path(name);
    }
};

using test::LoadedXcursor;

}  // namespace

TEST_F(AniCli, AniWritesWhatTheBuilderWritesForTheFrames) {
    const std::vector<uint8_t> a = test::cursorFile(Image(32, 32, rgb(0, 0, 0)), 5, 6);
    const std::vector<uint8_t> b = test::cursorFile(Image(16, 16, rgb(255, 255, 255)), 1, 1, 24);
    const std::string fa = write("a.cur", a), fb = write("other/b.cur", b);

    // The first frame is named twice to show that frames keep the order of the arguments and that
    // a repeated file is stored again. With no timing option the rate is 1.
    ASSERT_EQ(run({"ani", path("out.ani"), fa, fb, fa}), 0) << err.str();
    EXPECT_EQ(readBytes(path("out.ani")), encodeAniFile({a, b, a}, 1));
    // --interval is milliseconds, stored in whole sixtieths; --rate is sixtieths as they are.
    const struct {
        // The expected rate is the interval times 60 / 1000, rounded to the nearest whole number:
        // 100 ms gives 6, 10 ms gives 0.6 and so 1, 25 ms gives 1.5 and so 2.
        std::vector<std::string> option;
        uint32_t rate;
    } timings[] = {{{"--interval", "100"}, 6}, {{"--interval", "10"}, 1}, {{"--interval", "25"}, 2},
                   {{"--interval", "1000"}, 60}, {{"--rate", "10"}, 10}, {{"--rate", "1"}, 1}};
    for (const auto& t : timings) {
        SCOPED_TRACE(t.option[0] + " " + t.option[1]);
        std::vector<std::string> args{"ani", path("timed.ani"), fa, fb};
        args.insert(args.end(), t.option.begin(), t.option.end());
        ASSERT_EQ(run(args), 0) << err.str();
        const std::vector<uint8_t> written = readBytes(path("timed.ani"));
        EXPECT_EQ(written, encodeAniFile({a, b}, t.rate));
        ASSERT_EQ(run({"info", path("timed.ani")}), 0) << err.str();
        EXPECT_NE(out.str().find("rate: " + std::to_string(t.rate) + "\n"), std::string::npos) << out.str();
    }

    // Wrong usage exits 2, bad input 1; neither writes anything.
    for (const char* interval : {"0", "abc", "", "12ms"}) {
        EXPECT_EQ(run({"ani", path("bad.ani"), fa, "--interval", interval}), 2) << interval;
        EXPECT_NE(err.str().find("--interval must be a number of at least 1"), std::string::npos);
    }
    // The last value is 2^32, one more than a uint32_t rate can hold, so it must be refused rather
    // than wrap to 0.
    for (const char* rate : {"0", "1.5", "-2", "x", "4294967296"}) {
        EXPECT_EQ(run({"ani", path("bad.ani"), fa, "--rate", rate}), 2) << rate;
        EXPECT_NE(err.str().find("--rate must be a whole number"), std::string::npos) << err.str();
    }
    // The two timing options exclude each other, even when each value is valid alone.
    EXPECT_EQ(run({"ani", path("bad.ani"), fa, "--rate", "2", "--interval", "100"}), 2);
    EXPECT_EQ(run({"ani", path("bad.ani"), fa, "--rate"}), 2);
    EXPECT_EQ(run({"ani", path("bad.ani")}), 2);
    const std::string text = write("note.cur", {'h', 'i'});
    // The good frame comes first, so the failure is found after one input has already been
    // accepted, and still no output may appear.
    EXPECT_EQ(run({"ani", path("bad.ani"), fa, text}), 1);
    EXPECT_EQ(err.str(), "tesselink-cli: " + text + ": the file is too short for an icon or cursor directory\n");
    EXPECT_EQ(run({"ani", path("bad.cur"), fa}), 1);
    EXPECT_FALSE(fs::exists(path("bad.ani")));
    EXPECT_FALSE(fs::exists(path("bad.cur")));
}

TEST_F(AniCli, InfoListsEveryStep) {
    ASSERT_EQ(run({"info", testFile("kimageformats-ani/test.ani")}), 0) << err.str();
    // The bracketed time is jiffies * 1000 / 60, rounded: 10 gives 167 and 20 gives 333. Steps
    // outnumber frames because step 3 shows frame 1 again, with a delay of its own.
    EXPECT_EQ(out.str(),
              "frames: 3\n"
              "steps: 4\n"
              "rate: 10\n"
              "step[0]: frame 0, 10 jiffies (167 ms), 32x32, hotspot 0,0\n"
              "step[1]: frame 1, 20 jiffies (333 ms), 32x32, hotspot 0,0\n"
              "step[2]: frame 2, 10 jiffies (167 ms), 32x32, hotspot 0,0\n"
              "step[3]: frame 1, 10 jiffies (167 ms), 32x32, hotspot 0,0\n");

    std::vector<uint8_t> broken = test::testFileBytes("kimageformats-ani/test.ani");
    // Cuts the file inside the chunk that starts at offset 4462, so its header is intact but its
    // data is not.
    broken.resize(5000);
    const std::string cut = write("cut.ani", broken);
    EXPECT_EQ(run({"info", cut}), 1);
    EXPECT_EQ(err.str(), "tesselink-cli: " + cut + ": the 'icon' chunk at offset 4462 runs past the end of the file\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(AniCli, XcursorOutputLoadsWithEveryStepHotSpotAndDelay) {
    const std::string input = testFile("kimageformats-ani/test.ani");
    ASSERT_EQ(run({"xcursor", input, path("test")}), 0) << err.str();
    const LoadedXcursor loaded(XcursorFilenameLoadAllImages(path("test").c_str()));
    ASSERT_TRUE(loaded);
    const AnimatedCursorResult ani = readCursorFile(input);
    ASSERT_TRUE(ani);
    const AnimatedCursor& cursor = *ani.value;
    ASSERT_EQ(loaded->nimage, 4);
    const unsigned delays[] = {167, 333, 167, 167};
    for (int i = 0; i < loaded->nimage; ++i) {
        SCOPED_TRACE(i);
        const XcursorImage& image = *loaded->images[i];
        // Images in the X cursor follow the steps, not the frames, so the frame is looked up
        // through its step: image 3 is compared with frame 1.
        const CursorFrame& frame = cursor.frames[cursor.steps[static_cast<size_t>(i)].frame];
        EXPECT_EQ(image.size, 32u);
        ASSERT_EQ(image.width, 32u);
        ASSERT_EQ(image.height, 32u);
        EXPECT_EQ(image.xhot, 0u);
        EXPECT_EQ(image.yhot, 0u);
        EXPECT_EQ(image.delay, delays[i]);
        // Every pixel, premultiplied ARGB.
        for (int p = 0; p < 32 * 32; ++p) {
            const Colour c = frame.image.pixels[static_cast<size_t>(p)];
            const unsigned a = frame.image.alpha[static_cast<size_t>(p)];
            // Adding 127 rounds to the nearest value: 201 at alpha 129 is 25929 / 255 = 101.7,
            // which gives 102 where plain division would give 101.
            const auto times = [a](int v) { return static_cast<unsigned>((v * static_cast<int>(a) + 127) / 255); };
            ASSERT_EQ(image.pixels[p], a << 24 | times(redOf(c)) << 16 | times(greenOf(c)) << 8 | times(blueOf(c))) << p;
        }
    }

    // A plain cursor: one image with its hot spot.
    ASSERT_EQ(run({"xcursor", testFile("sdl-image/sample.cur"), path("sample")}), 0) << err.str();
    const LoadedXcursor single(XcursorFilenameLoadAllImages(path("sample").c_str()));
    ASSERT_TRUE(single);
    ASSERT_EQ(single->nimage, 1);
    EXPECT_EQ(single->images[0]->width, 23u);
    EXPECT_EQ(single->images[0]->height, 42u);
    // The nominal size is the longer side, here the height.
    EXPECT_EQ(single->images[0]->size, 42u);
    EXPECT_EQ(single->images[0]->xhot, 1u);
    EXPECT_EQ(single->images[0]->yhot, 24u);

    EXPECT_EQ(run({"xcursor", testFile("sdl-image/sample.png"), path("nothing")}), 1);
    EXPECT_FALSE(fs::exists(path("nothing")));
    EXPECT_EQ(run({"xcursor", input}), 2);
}

TEST_F(AniCli, TheProgramOpensLibXcursorOnlyWhenItMakesACursor) {
    const std::string cli = TESSELINK_CLI;
    // grep -c prints a count even when nothing matches, so there is a line to read and "0" is the
    // wanted answer.
    const std::string command = "ldd '" + cli + "' | grep -ciE 'xcursor|libx11'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    ::pclose(pipe);
    EXPECT_EQ(std::string(line), "0\n");
    // The built program still makes X cursors.
    const std::string made = path("made");
    const std::string run = "'" + cli + "' xcursor '" + testFile("imhex-patterns/ani.hexpat.ani") + "' '" + made + "'";
    ASSERT_EQ(std::system(run.c_str()), 0);
    const LoadedXcursor loaded(XcursorFilenameLoadAllImages(made.c_str()));
    ASSERT_TRUE(loaded);
    // Each frame holds a 32 and a 48 pixel image: four steps at each size.
    ASSERT_EQ(loaded->nimage, 8);
    EXPECT_EQ(loaded->images[0]->size, 32u);
    EXPECT_EQ(loaded->images[0]->xhot, 0u);
    EXPECT_EQ(loaded->images[0]->yhot, 8u);
    // Images are grouped by size, so index 4 is the first step at 48 pixels. It has its own hot
    // spot.
    EXPECT_EQ(loaded->images[4]->size, 48u);
    EXPECT_EQ(loaded->images[4]->xhot, 1u);
    EXPECT_EQ(loaded->images[4]->yhot, 12u);
    EXPECT_EQ(loaded->images[4]->delay, 33u);
}
