/*
 * Checks the convert, batch, info and extract commands through their exit codes, messages and
 * output files. Most tests call the converter in-process through `run` on a small striped picture,
 * then read the result back with the library's readers or compare it byte for byte with another
 * way of making it. Where icotool is installed, it decodes the icons as an independent judge. The
 * CliProgram tests start the built executable through the shell, to see its real standard error
 * and its linked libraries.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliConverter.h"
#include "cli/CliRun.h"
#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/PngFixture.h"
#include "formats/WriteIconMod.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

using test::readBytes;
using test::testFile;

// Supplies the picture that most tests convert. Its colours and its transparent corner are relied
// on by position in the checks, so changing the layout means changing those coordinates too.
struct CliFixture : test::CliRun {
    // A 32 x 32 picture: palette colours in stripes, a corner with alpha below 128.
    static Image stripes() {
        Image img(32, 32);
        // The alpha plane must have one entry per pixel before single entries are set below.
        img.alpha.assign(img.pixels.size(), 255);
        const Colour colours[4] = {rgb(255, 0, 0), rgb(0, 128, 0), rgb(0, 0, 255), rgb(255, 255, 255)};
        // Each stripe is 8 pixels wide: x 0 to 7 is red, 8 to 15 green, 16 to 23 blue and 24 to 31
        // white.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) img.set(x, y, colours[(x / 8) % 4]);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // The corner has a colour found nowhere else in the picture, so a test can name it
                // as the transparent colour without touching the stripes.
                img.set(x, y, rgb(9, 9, 9));
                img.alpha[img.index(x, y)] = 100;
            }
        return img;
    }
    std::string stripesPng(const std::string& name = "stripes.png") {
        const std::string p = path(name);
        EXPECT_TRUE(test::writePngFile(p, stripes()));
        return p;
    }
};

}  // namespace

TEST_F(CliFixture, ConvertsAtEveryDepthToTheWritersSizes) {
    const std::string png = stripesPng();
    // Sizes are 62 bytes of headers, then the palette, the pixels and a 128-byte mask. At 4 bits
    // that is 62 + 16 * 4 + 512 + 128 = 766; at 24 bits there is no palette, so 62 + 3072 + 128 =
    // 3262.
    const std::pair<int, uintmax_t> depths[] = {{1, 326}, {4, 766}, {8, 2238}, {24, 3262}};
    for (auto [depth, size] : depths) {
        const std::string ico = path("out" + std::to_string(depth) + ".ico");
        ASSERT_EQ(run({"convert", png, ico, "--depth", std::to_string(depth)}), 0) << err.str();
        EXPECT_EQ(fs::file_size(ico), size);
        const IconFileResult back = readIconFile(ico);
        ASSERT_TRUE(back) << back.error;
        const Image& img = back.value->chosen.image;
        // Transparent where the picture's alpha was below 128; the stripes keep
        // colours every depth's table holds (black and white only at 1 bit).
        EXPECT_EQ(img.alphaAt(0, 0), 0);
        // This pixel lies in the opaque blue stripe, which a 1-bit icon cannot store as blue, so
        // only its opacity is checked.
        EXPECT_EQ(img.alphaAt(20, 20), 255);
        EXPECT_EQ(img.at(31, 31), rgb(255, 255, 255));
        if (depth >= 4) {
            EXPECT_EQ(img.at(8, 20), rgb(0, 128, 0));
        }
    }
    // The default depth is 8, and the bytes are exactly the writer's.
    ASSERT_EQ(run({"convert", png, path("default.ico")}), 0);
    // out8.ico is left over from the loop above, made from the same picture with the depth given.
    EXPECT_EQ(readBytes(path("default.ico")), readBytes(path("out8.ico")));
}

TEST_F(CliFixture, WritesTheSameBytesAsTheEditorsWriter) {
    const std::string png = stripesPng();
    // 090909 is the hexadecimal form of rgb(9, 9, 9), the corner's colour. The pixels that alpha
    // makes transparent therefore already hold the transparent colour.
    ASSERT_EQ(run({"convert", png, path("a.ico"), "--depth", "4", "--transparent", "090909"}), 0);
    Image picture = stripes();
    // The writer is given the transparent colour instead of an alpha plane, and must still arrive
    // at the same bytes.
    picture.alpha.clear();
    EXPECT_EQ(readBytes(path("a.ico")), encodeIconImage(picture, rgb(9, 9, 9), 4));
}

TEST_F(CliFixture, CursorsCarryTheHotSpot) {
    const std::string png = stripesPng();
    // The two coordinates differ, so swapping them would be noticed.
    ASSERT_EQ(run({"convert", png, path("c.cur"), "--hotspot", "3,17", "--depth", "24"}), 0) << err.str();
    const IconFileResult cur = readIconFile(path("c.cur"));
    ASSERT_TRUE(cur) << cur.error;
    EXPECT_TRUE(cur.value->isCursor());
    EXPECT_EQ(cur.value->hotSpotX, 3);
    EXPECT_EQ(cur.value->hotSpotY, 17);
}

TEST_F(CliFixture, BitmapsStoreTransparentPixelsInTheTransparentColour) {
    ASSERT_EQ(run({"convert", stripesPng(), path("b.bmp")}), 0) << err.str();
    const PictureResult back = readPictureFile(path("b.bmp"), LargestPicture);
    ASSERT_TRUE(back) << back.error;
    ASSERT_EQ(back.value->width, 32);
    // A bitmap written this way has no mask, so the corner comes back as a plain colour. Without
    // --transparent that colour is 197, 197, 197, not the 9, 9, 9 of the source.
    EXPECT_EQ(back.value->at(0, 0), rgb(197, 197, 197));
    EXPECT_EQ(back.value->at(8, 8), rgb(0, 128, 0));
}

TEST_F(CliFixture, IconsAndCursorsConvertFromOtherProgramsFiles) {
    // At 24 bits no palette is involved, so the pixels can be required to match exactly.
    ASSERT_EQ(run({"convert", testFile("sdl-image/sample.cur"), path("s.ico"), "--depth", "24"}), 0) << err.str();
    const IconFileResult ours = readIconFile(path("s.ico"));
    const IconFileResult theirs = readIconFile(testFile("sdl-image/sample.cur"));
    ASSERT_TRUE(ours && theirs);
    EXPECT_EQ(ours.value->chosen.image.pixels, theirs.value->chosen.image.pixels);
}

TEST_F(CliFixture, BadInputExitsOneAndLeavesTheOutput) {
    const std::string png = stripesPng();
    // 65 is one pixel over the widest picture accepted without --size; the height of 10 is well
    // within it.
    ASSERT_TRUE(test::writePngFile(path("big.png"), Image(65, 10, rgb(255, 0, 0))));
    // Each temporary stream closes at the end of its statement, so the content is on disk before a
    // command reads it.
    std::ofstream(path("text.png")) << "not a picture";
    std::ofstream(path("keep.ico")) << "old content";
    const std::vector<std::vector<std::string>> cases = {
        {"convert", path("missing.png"), path("keep.ico")},
        {"convert", path("big.png"), path("keep.ico")},
        {"convert", path("text.png"), path("keep.ico")},
        {"convert", png, path("keep.gif")},
        {"convert", png, path("keep.cur"), "--hotspot", "32,0"},
        {"info", path("missing.ico")},
        {"info", path("text.png")},
    };
    // Serves two purposes: it is the output of the hot spot case, where x = 32 lies just outside
    // columns 0 to 31, and it is the copy that keep.ico is compared with. It must exist before the
    // first case runs.
    std::ofstream(path("keep.cur")) << "old content";
    const auto expectFailsAlone = [&](const std::vector<std::string>& args) {
        EXPECT_EQ(run(args), 1) << args[1] << " -> " << args.back();
        const std::string message = err.str();
        // Exactly one line: a second one would mean that a library or a later step had reported
        // the failure too.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(readBytes(path("keep.ico")), readBytes(path("keep.cur")));  // both still "old content"
    };
    for (const auto& args : cases) expectFailsAlone(args);
    EXPECT_FALSE(fs::exists(path("keep.gif")));
    // A malformed cursor made by another program.
    expectFailsAlone({"convert", testFile("pillow-ico-cur/no_cursors.cur"), path("keep.ico")});
}

// An icon whose PNG image claims a 720 MB text chunk is refused from the
// chunk's length, with one line naming the fault, before anything is reserved.
TEST_F(CliFixture, AnIconWhosePngClaimsAHugeChunkIsRefusedFromItsLengths) {
    const std::vector<uint8_t> icon = test::iconHoldingPng(test::pngClaimingAHugeTextChunk());
    std::ofstream(path("huge-chunk.ico"), std::ios::binary).write(reinterpret_cast<const char*>(icon.data()),
                                                                   static_cast<std::streamsize>(icon.size()));
    EXPECT_EQ(run({"convert", path("huge-chunk.ico"), path("out.bmp")}), 1);
    EXPECT_EQ(err.str(), "tesselink-cli: " + path("huge-chunk.ico") +
                             ": the PNG image cannot be decoded: a PNG chunk claims more data than the file holds\n");
    EXPECT_FALSE(fs::exists(path("out.bmp")));
}

TEST_F(CliFixture, WrongUsageExitsTwoWithTheUsage) {
    const std::string png = stripesPng();
    // One case per kind of mistake: no command, an unknown one, a missing output, an unsupported
    // depth, an option without its value, an unknown option, half a hot spot, digits that are not
    // hexadecimal, and info without a file.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"paint"},
        {"convert", png},
        {"convert", png, path("x.ico"), "--depth", "2"},
        {"convert", png, path("x.ico"), "--depth"},
        {"convert", png, path("x.ico"), "--colour", "red"},
        {"convert", png, path("x.cur"), "--hotspot", "3"},
        {"convert", png, path("x.ico"), "--transparent", "GG0000"},
        {"info"},
    };
    for (const auto& args : cases) {
        // The empty case has no args[0], so the label must test for it first.
        EXPECT_EQ(run(args), 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(err.str().find("usage: tesselink-cli convert"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(path("x.ico")));
}

TEST_F(CliFixture, InfoListsTheHeadersInFileOrder) {
    ASSERT_EQ(run({"info", stripesPng()}), 0);
    EXPECT_EQ(out.str(), "format: png\nwidth: 32\nheight: 32\n");

    ASSERT_EQ(run({"info", testFile("sdl-image/sample.cur")}), 0) << err.str();
    const std::string text = out.str();
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // these lines.
    EXPECT_EQ(text.rfind("reserved: 0\ntype: 2\ncount: 1\nentry[0].width: 23\nentry[0].height: 42\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("entry[0].hotspotX: 1\nentry[0].hotspotY: 24\n"), std::string::npos) << text;
    // The bitmap header's height is twice the entry's, 2 * 42 = 84, because an icon bitmap counts
    // the colour rows and the mask rows together.
    EXPECT_NE(text.find("image[0].format: bitmap\nimage[0].size: 40\nimage[0].width: 23\nimage[0].height: 84\n"),
              std::string::npos)
        << text;

    // Every icon of the test sets: the lines agree with the bytes.
    for (const char* set : {"pillow-ico-cur", "winres-pe", "image-rs/images/ico"}) {
        for (const auto& entry : fs::directory_iterator(testFile(set))) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".ico" && ext != ".cur") continue;
            const std::vector<uint8_t> b = readBytes(entry.path());
            if (run({"info", entry.path().string()}) != 0) continue;  // malformed ones are refused
            const std::string t = out.str();
            // The count is a little-endian 16-bit value at bytes 4 and 5. The first entry starts
            // at byte 6 with its width, which is expected as the raw byte, so an entry of 256
            // pixels, stored as 0, is listed as 0.
            EXPECT_NE(t.find("count: " + std::to_string(b[4] | b[5] << 8) + "\n"), std::string::npos) << entry.path();
            EXPECT_NE(t.find("entry[0].width: " + std::to_string(b[6]) + "\n"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(CliFixture, AnotherProgramsReaderDecodesWhatWeWrite) {
    // Skipping ends the test here, so nothing below runs without icotool.
    if (std::system("command -v icotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "icotool (icoutils) is not installed";
    const std::string png = stripesPng();
    for (const char* depth : {"1", "4", "8", "24"}) {
        const std::string ico = path(std::string("x") + depth + ".ico");
        const std::string extracted = path(std::string("x") + depth + "-extracted.png");
        ASSERT_EQ(run({"convert", png, ico, "--depth", depth}), 0);
        ASSERT_EQ(std::system(("icotool -x -o '" + extracted + "' '" + ico + "'").c_str()), 0);
        const PictureResult theirs = readPictureFile(extracted, LargestPicture);
        const IconFileResult ours = readIconFile(ico);
        ASSERT_TRUE(ours && theirs);
        const Image& img = ours.value->chosen.image;
        ASSERT_EQ(theirs.value->width, img.width);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const int alpha = theirs.value->alphaAt(x, y);
                // Only transparent or not is compared, since an icon mask has no levels in
                // between.
                ASSERT_EQ(alpha == 0, img.alphaAt(x, y) == 0) << depth << " bits at " << x << "," << y;
                // The colour beneath a transparent pixel is never seen, and the two readers may
                // differ on it, so it is left out.
                if (alpha != 0) {
                    ASSERT_EQ(theirs.value->at(x, y), img.at(x, y)) << depth << " bits";
                }
            }
    }
}

TEST_F(CliFixture, BatchWritesWhatConvertWritesForEveryInput) {
    fs::create_directories(path("in"));
    std::vector<std::string> inputs;
    for (int i = 0; i < 7; ++i) inputs.push_back(stripesPng("in/s" + std::to_string(i) + ".png"));
    inputs.push_back(testFile("sdl-image/sample.cur"));
    for (const char* to : {"ico", "cur", "bmp"}) {
        std::vector<std::string> args = {"batch", "--to", to, "--out-dir", path("out"), "--transparent", "090909"};
        // The depth is passed for icons and cursors only, and the single conversion below makes
        // the same choice so that the two stay comparable.
        if (std::string(to) != "bmp") args.insert(args.end(), {"--depth", "4"});
        args.insert(args.end(), inputs.begin(), inputs.end());
        fs::create_directories(path("out"));
        ASSERT_EQ(run(args), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        for (const std::string& input : inputs) {
            const std::string stem = fs::path(input).stem().string();
            // The single outputs go to the test folder under a name ending in "-single", so they
            // cannot overwrite the batch results in "out".
            std::vector<std::string> single = {"convert", input, path(stem + "-single." + to), "--transparent", "090909"};
            if (std::string(to) != "bmp") single.insert(single.end(), {"--depth", "4"});
            ASSERT_EQ(run(single), 0) << err.str();
            EXPECT_EQ(readBytes(path("out/" + stem + "." + to)), readBytes(path(stem + "-single." + to))) << input;
        }
    }
    // Without --out-dir each output lands beside its input.
    ASSERT_EQ(run({"batch", "--to", "ico", inputs[0], inputs[1]}), 0) << err.str();
    EXPECT_TRUE(fs::exists(path("in/s0.ico")));
    EXPECT_TRUE(fs::exists(path("in/s1.ico")));
}

TEST_F(CliFixture, BatchGoesOnPastFailingInputsAndExitsOne) {
    const std::string good = stripesPng("good.png");
    std::ofstream(path("bad.png")) << "not a picture";
    std::ofstream(path("good.gif")) << "same output name as good.png";
    // The two failing inputs come before the good one, to prove that the batch carries on.
    // good.gif comes last because its output name, good.ico, has to be taken by then; it is
    // refused for that clash, not for its content.
    ASSERT_EQ(run({"batch", "--to", "ico", path("bad.png"), path("missing.png"), good, path("good.gif")}), 1);
    const std::string message = err.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 3) << message;
    EXPECT_NE(message.find("bad.png: not a picture"), std::string::npos) << message;
    EXPECT_NE(message.find("missing.png: no such file"), std::string::npos) << message;
    EXPECT_NE(message.find("good.gif: " + path("good.ico") + " is already the output of " + good), std::string::npos)
        << message;
    EXPECT_TRUE(readIconFile(path("good.ico")));
    EXPECT_FALSE(fs::exists(path("bad.ico")));

    // These are usage errors, so they exit with 2: no target format, a target that batch does not
    // write, and a hot spot for icons.
    EXPECT_EQ(run({"batch", good}), 2);
    EXPECT_EQ(run({"batch", "--to", "png", good}), 2);
    EXPECT_EQ(run({"batch", "--to", "ico", "--hotspot", "1,1", good}), 2);
}

TEST_F(CliFixture, SizeReducesLargePicturesKeepingTheirShape) {
    // 200 x 100: left half red, right half blue, a transparent band at the top.
    Image big(200, 100);
    big.alpha.assign(big.pixels.size(), 255);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            big.set(x, y, x < 100 ? rgb(255, 0, 0) : rgb(0, 0, 255));
            if (y < 10) big.alpha[big.index(x, y)] = 0;
        }
    ASSERT_TRUE(test::writePngFile(path("big.png"), big));
    // Without --size a large picture is refused, not reduced silently.
    EXPECT_EQ(run({"convert", path("big.png"), path("x.ico")}), 1);
    EXPECT_NE(err.str().find("larger than 64 x 64"), std::string::npos);

    ASSERT_EQ(run({"convert", path("big.png"), path("x.ico"), "--size", "32", "--depth", "24"}), 0) << err.str();
    const IconFileResult icon = readIconFile(path("x.ico"));
    ASSERT_TRUE(icon);
    const Image& img = icon.value->chosen.image;
    ASSERT_EQ(img.width, 32);
    // The longer side becomes 32 and the other follows: 100 * 32 / 200 = 16.
    ASSERT_EQ(img.height, 16);
    // One output pixel covers 6.25 source pixels each way, so row 0 lies wholly inside the 10-row
    // band. Columns 5 and 25 fall near source columns 31 and 156, well clear of the colour border
    // at 100.
    EXPECT_EQ(img.alphaAt(5, 0), 0);  // the transparent band
    EXPECT_EQ(img.at(5, 10), rgb(255, 0, 0));
    EXPECT_EQ(img.at(25, 10), rgb(0, 0, 255));
    // Pictures that already fit keep their size.
    ASSERT_EQ(run({"convert", stripesPng(), path("y.ico"), "--size", "16"}), 0);
    EXPECT_EQ(readIconFile(path("y.ico")).value->chosen.image.width, 16);
    // --size is an upper limit: a 32-pixel picture is not enlarged to 64.
    ASSERT_EQ(run({"convert", stripesPng(), path("z.ico"), "--size", "64"}), 0);
    EXPECT_EQ(readIconFile(path("z.ico")).value->chosen.image.width, 32);
    for (const char* bad : {"0", "65", "x"}) EXPECT_EQ(run({"convert", stripesPng(), path("w.ico"), "--size", bad}), 2);
}

TEST_F(CliFixture, FilesThatAreNotRegularFilesFailWithOneLine) {
    ASSERT_EQ(::mkfifo(path("fifo.png").c_str(), 0600), 0);
    // The two links point at each other, so following either never reaches a file. A link may be
    // made before its target exists.
    fs::create_symlink(path("loop-a"), path("loop-b"));
    fs::create_symlink(path("loop-b"), path("loop-a"));
    // A 300-character name is longer than the 255 bytes that common Linux file systems allow, so
    // even looking it up fails.
    const std::string longName = path(std::string(300, 'n') + ".png");
    const std::string png = stripesPng();
    const std::vector<std::vector<std::string>> cases = {
        {"convert", path("fifo.png"), path("o.ico")},  // would block if it were opened for reading
        {"convert", path("loop-a"), path("o.ico")},
        {"convert", longName, path("o.ico")},
        {"convert", png, std::string(300, 'n') + ".ico"},
        {"convert", dir.string(), path("o.ico")},
        {"info", path("loop-a")},
        {"info", path("fifo.png")},
        {"extract", path("loop-a"), path("o.ico")},
        {"batch", "--to", "ico", "--out-dir", path("loop-a"), png},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(run(args), 1) << args[1];
        const std::string message = err.str();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    EXPECT_FALSE(fs::exists(path("o.ico")));
}

// The built program itself: its standard error carries only its own line.
TEST(CliProgram, FailsWithOneLineAndNoLibraryNoise) {
    const test::TempFolder dir;
    const std::string err = (dir / "err.txt").string();
    // The display and runtime variables are removed so that the program has to work without a
    // desktop session. Standard error goes to a file to be compared in full.
    const std::string command = "env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(TESSELINK_CLI) +
                                "' convert '" + (dir / "missing.png").string() + "' '" + (dir / "o.ico").string() +
                                "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    // The exit code is only meaningful if the process ended normally, so this must be checked
    // before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(test::readText(err), "tesselink-cli: " + (dir / "missing.png").string() + ": no such file\n");
    // Extracting a file without an icon of its own loads the icon theme, quietly.
    std::ofstream(dir / "notes.txt") << "text";
    const std::string extract = "env -u XDG_RUNTIME_DIR '" + std::string(TESSELINK_CLI) + "' extract '" +
                                (dir / "notes.txt").string() + "' '" + (dir / "n.ico").string() + "' 2>'" + err + "'";
    EXPECT_EQ(std::system(extract.c_str()), 0);
    // The second command's redirection emptied err.txt first, so the earlier message cannot be
    // left in it.
    EXPECT_EQ(test::readText(err), "");
    EXPECT_TRUE(readIconFile((dir / "n.ico").string()));
}

TEST(CliProgram, LinksNoQt) {
    // ldd also lists libraries pulled in by other libraries, so an indirect Qt dependency would be
    // counted as well.
    const std::string command = "ldd '" + std::string(TESSELINK_CLI) + "' | grep -ci qt";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    ::pclose(pipe);
    EXPECT_EQ(std::string(line), "0\n");
}
