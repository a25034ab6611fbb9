/*
 * Runs the command line's pack, unpack, list and convert on files in a test folder and checks exit
 * status, messages and what is left on disk. Pictures go in through PackFixture::picture, the
 * command runs through run(), and icons come back through entriesOf and decoded, so the checks
 * reach the pixels and not just the status. Reduced pictures are held against areaAverage, a plain
 * reference computed here. Where Pillow, ImageMagick or icotool is installed, it reads or makes
 * icons too, so agreement does not rest on the project's own reader alone. The reading helpers
 * record a failure and return something empty, so callers check counts or widths before they
 * index.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "cli/CliRun.h"
#include "formats/ByteOrder.h"
#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "formats/OtherProgramsIcons.h"
#include "formats/PictureFile.h"
#include "formats/PngFixture.h"
#include "formats/SafeFile.h"
#include "support/Shell.h"

using namespace tl;
using test::detailedPicture;
namespace fs = std::filesystem;

namespace {

// The sizes pack is expected to choose when no --sizes is given. Tests match this list to the
// icon's entries by position, so it must stay in the order the entries are written, smallest
// first.
const std::vector<int> SixSizes = {16, 24, 32, 48, 64, 256};

// The reference reduction, written out plainly: each target pixel is the mean
// of the source area it covers, every source pixel weighted by the part of it
// inside that area. Channels as doubles, before any rounding.
using Rgb = std::array<double, 3>;
// Takes a square picture: the scale comes from the width alone and is used for both axes.
std::vector<Rgb> areaAverage(const Image& src, int side) {
    std::vector<Rgb> out(static_cast<std::size_t>(side) * side);
    const double scale = static_cast<double>(src.width) / side;
    for (int ty = 0; ty < side; ++ty)
        for (int tx = 0; tx < side; ++tx) {
            // The target pixel's edges in source coordinates. From 32 to 24 the scale is 1.333, so
            // target column 1 runs from 1.333 to 2.667 and takes two thirds of source column 1 and
            // two thirds of column 2.
            const double x0 = tx * scale, x1 = (tx + 1) * scale, y0 = ty * scale, y1 = (ty + 1) * scale;
            Rgb sum{0, 0, 0};
            // Starts at the source row that holds the upper edge, even if only part of it is
            // covered. The strict test leaves out a row that begins exactly at the lower edge,
            // which has no share and, for the last target row, would lie outside the picture.
            for (int sy = static_cast<int>(y0); sy < y1; ++sy)
                for (int sx = static_cast<int>(x0); sx < x1; ++sx) {
                    // The covered part of this source pixel: its overlap in x times its overlap in
                    // y, 1 for a pixel wholly inside and less at the edges.
                    const double w = (std::min(x1, sx + 1.0) - std::max(x0, static_cast<double>(sx))) *
                                     (std::min(y1, sy + 1.0) - std::max(y0, static_cast<double>(sy)));
                    const Colour c = src.at(sx, sy);
                    sum[0] += w * redOf(c);
                    sum[1] += w * greenOf(c);
                    sum[2] += w * blueOf(c);
                }
            // The weights add up to the area covered, scale * scale, so this turns the weighted
            // sum into the mean.
            for (double& v : sum) v /= scale * scale;
            out[static_cast<std::size_t>(ty) * side + tx] = sum;
        }
    return out;
}

// The largest difference of any channel between `rgba` (4 bytes a pixel) and the reference.
double largestDifference(const std::vector<uint8_t>& rgba, const std::vector<Rgb>& reference) {
    double worst = 0;
    // The reference sets the number of pixels, so `rgba` must hold at least four bytes for each of
    // them; callers check the width or byte count first. The fourth byte is skipped, as the
    // reference has no alpha.
    for (std::size_t i = 0; i < reference.size(); ++i)
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(rgba[i * 4 + c] - reference[i][c]));
    return worst;
}

// Lays a picture out in the order of Pillow's raw RGBA output, four bytes a pixel and row after
// row, so largestDifference can take either.
std::vector<uint8_t> rgbaOf(const Image& img) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        out.insert(out.end(), {static_cast<uint8_t>(redOf(img.pixels[i])), static_cast<uint8_t>(greenOf(img.pixels[i])),
                               static_cast<uint8_t>(blueOf(img.pixels[i])), img.alphaAt(static_cast<int>(i % img.width), 0)});
    return out;
}

// On a read error the test is marked failed and an empty list comes back, so a caller must assert
// the number of entries before it indexes them.
IconEntries entriesOf(const std::string& path) {
    IconEntriesResult read = readIconEntriesFile(path);
    EXPECT_TRUE(read) << read.error;
    return read ? *read.value : IconEntries{};
}

// The colours of a picture, its alpha left out.
Image coloursOf(Image img) {
    // Pictures that differ only in whether they carry alpha then compare equal when their pixels
    // do.
    img.alpha.clear();
    return img;
}

// Decodes one entry's bytes; on failure it marks the test failed and returns an empty picture,
// whose width matches no expected size.
Image decoded(const IconEntry& e) {
    const IconImageResult image = readIconImage(e.data.data(), e.data.size());
    EXPECT_TRUE(image) << image.error;
    return image ? image.value->image : Image();
}

struct PackFixture : test::CliRun {
    std::string picture(const std::string& name, const Image& img) {
        // EXPECT and not ASSERT, because GoogleTest's fatal checks return without a value and
        // cannot stand in a function that returns one.
        EXPECT_TRUE(test::writePngFile(path(name), img));
        return path(name);
    }
    static Image square(int side, Colour c) { return Image(side, side, c); }
};

// One 1024 x 1024 PNG packed into the six sizes, shared by the checks below.
struct BigPack : PackFixture {
    // Made once for the suite and only read by the tests, while SetUp packs it afresh for each of
    // them.
    static inline Image big;
    std::string packed;
    static void SetUpTestSuite() { big = detailedPicture(1024); }
    void SetUp() override {
        const std::string input = picture("big.png", big);
        packed = path("app.ico");
        // No --sizes, --depth or --png-from here: the tests on this fixture check the defaults. A
        // fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // icon having been made.
        ASSERT_EQ(run({"pack", packed, input}), 0) << err.str();
    }
};

}  // namespace

TEST_F(BigPack, EverySizeIsTheAreaAverageAndThe256IsPng) {
    const IconEntries icons = entriesOf(packed);
    ASSERT_EQ(icons.entries.size(), SixSizes.size());
    for (std::size_t i = 0; i < SixSizes.size(); ++i) {
        const int side = SixSizes[i];
        SCOPED_TRACE(side);
        const IconEntry& e = icons.entries[i];
        EXPECT_EQ(e.width, side);
        EXPECT_EQ(e.png, side == 256);
        // By default the bitmaps are stored with 24 bits and the PNG with 32.
        EXPECT_EQ(e.imageBitCount, side == 256 ? 32 : 24);
        const Image img = decoded(e);
        // Must stop the test on a wrong width: the comparison below indexes by the reference's
        // size and would read past a smaller picture.
        ASSERT_EQ(img.width, side);
        // Rounding a mean to a whole byte moves it by at most 0.5, so a limit of 1.0 leaves a
        // little room for the order of the arithmetic but not for another filter.
        EXPECT_LE(largestDifference(rgbaOf(img), areaAverage(big, side)), 1.0);
    }
}

TEST_F(BigPack, PillowImageMagickAndIcotoolReadSixImages) {
    bool anyTool = false;
    // Finding Python is not enough, since Pillow is a separate package; a trial import decides.
    // Its error text is dropped because a missing package is no failure here.
    if (test::onPath("/usr/bin/python3") &&
        test::runCommand("/usr/bin/python3 -c 'import PIL' 2>/dev/null").status == 0) {
        anyTool = true;
        // Pillow's own pixels of every size, as raw RGBA files beside the icon.
        const std::string script =
            "import sys\nfrom PIL import IcoImagePlugin, Image\n"
            "ico = IcoImagePlugin.IcoFile(open(sys.argv[1], 'rb'))\n"
            "for s in sorted(ico.sizes()):\n"
            "    im = ico.getimage(s)\n"
            "    print(s[0], s[1], im.format or 'BMP')\n"
            "    open(sys.argv[2] + '/pil-%d.rgba' % s[0], 'wb').write(im.convert('RGBA').tobytes())\n";
        // writeFileSafely's result is true when there is an error, hence the negation here and
        // ASSERT_FALSE elsewhere.
        ASSERT_TRUE(!writeFileSafely(path("read.py"), std::vector<uint8_t>(script.begin(), script.end()), SyncToDisk::No));
        // Python's error output is joined to its normal output, so a failing script shows its
        // traceback in the message below.
        const test::CommandResult pil = test::runCommand("/usr/bin/python3 " + test::shellWord(path("read.py")) + " " +
                                                         test::shellWord(packed) + " " + test::shellWord(dir.file("")) + " 2>&1");
        ASSERT_EQ(pil.status, 0) << pil.out;
        // The script prints BMP for an image to which Pillow gives no format name, and sorts the
        // sizes, so the order here is the script's and not proof of the order in the file.
        EXPECT_EQ(pil.out, "16 16 BMP\n24 24 BMP\n32 32 BMP\n48 48 BMP\n64 64 BMP\n256 256 PNG\n");
        for (int side : SixSizes) {
            const std::vector<uint8_t> pixels = test::readBytes(path("pil-" + std::to_string(side) + ".rgba"));
            // A short file must end the test here, before largestDifference indexes it by the
            // reference's size.
            ASSERT_EQ(pixels.size(), static_cast<std::size_t>(side) * side * 4) << side;
            EXPECT_LE(largestDifference(pixels, areaAverage(big, side)), 1.0) << "Pillow's " << side;
        }
    } else {
        std::cout << "Pillow (python3-pil) is not installed: not read by Pillow\n";
    }
    if (test::onPath("identify")) {
        anyTool = true;
        // The doubled backslash leaves \n for identify itself to expand, which puts each image on
        // its own line.
        const test::CommandResult im = test::runCommand("identify -format '%m %wx%h\\n' " + test::shellWord(packed));
        ASSERT_EQ(im.status, 0);
        EXPECT_EQ(im.out, "ICO 16x16\nICO 24x24\nICO 32x32\nICO 48x48\nICO 64x64\nPNG 256x256\n");
    } else {
        std::cout << "ImageMagick is not installed: not read by identify\n";
    }
    if (test::onPath("icotool")) {
        anyTool = true;
        const test::CommandResult listed = test::runCommand("icotool -l " + test::shellWord(packed));
        ASSERT_EQ(listed.status, 0);
        for (std::size_t i = 0; i < SixSizes.size(); ++i) {
            const std::string side = std::to_string(SixSizes[i]);
            // icotool counts images from 1, so entry 0, the 16, is --index=1. Only the start of
            // the line is looked for, up to the bit depth.
            EXPECT_NE(listed.out.find("--index=" + std::to_string(i + 1) + " --width=" + side + " --height=" + side +
                                      " --bit-depth=" + (SixSizes[i] == 256 ? "32" : "24")),
                      std::string::npos)
                << listed.out;
        }
    } else {
        std::cout << "icotool (icoutils) is not installed: not listed by icotool\n";
    }
    // Skips only when no tool ran. With even one present the checks above count, and the missing
    // ones are just named in the output.
    if (!anyTool) GTEST_SKIP() << "none of Pillow, ImageMagick and icotool is installed";
}

TEST_F(PackFixture, SeveralPicturesGiveOneImageEachAndListedSizesAreUsedAsTheyAre) {
    const std::string p16 = picture("s16.png", detailedPicture(16));
    const std::string p32 = picture("s32.png", detailedPicture(32));
    const std::string p48 = picture("s48.png", detailedPicture(48));
    // Their own sizes, each as it is (given out of order, written smallest first).
    ASSERT_EQ(run({"pack", path("three.ico"), p48, p16, p32}), 0) << err.str();
    const IconEntries three = entriesOf(path("three.ico"));
    // Fatal, because the loop below indexes three entries and entriesOf returns none on failure.
    ASSERT_EQ(three.entries.size(), 3u);
    const int sides[] = {16, 32, 48};
    for (std::size_t i = 0; i < 3; ++i) {
        const int side = sides[i];
        EXPECT_EQ(coloursOf(decoded(three.entries[i])), detailedPicture(side)) << side;
    }
    // With --sizes: the 24 reduced from the 32, the 64 enlarged from the 48; the rest as they are.
    ASSERT_EQ(run({"pack", path("four.ico"), p16, p32, p48, "--sizes", "16,24,48,64", "--depth", "32", "--png-from", "48"}), 0)
        << err.str();
    // Entries are in rising size, so index 1 is the 24, 2 the 48 and 3 the 64.
    const IconEntries four = entriesOf(path("four.ico"));
    ASSERT_EQ(four.entries.size(), 4u);
    EXPECT_EQ(decoded(four.entries[1]).width, 24);
    // The 24 must come from the 32, the nearest larger picture, and not from the 48; a reduction
    // of another picture would not match this reference.
    EXPECT_LE(largestDifference(rgbaOf(decoded(four.entries[1])), areaAverage(detailedPicture(32), 24)), 1.0);
    EXPECT_EQ(coloursOf(decoded(four.entries[2])), detailedPicture(48));
    EXPECT_EQ(decoded(four.entries[3]).width, 64);
    for (const IconEntry& e : four.entries) EXPECT_TRUE(e.png) << e.width;
}

TEST_F(PackFixture, DepthPngFromAndHotSpotDecideEachImage) {
    Image picture = detailedPicture(64);
    picture.alpha.assign(picture.pixels.size(), 255);
    // The block is 8 pixels wide so that it survives reduction: the first pixel of the 16 covers 4
    // x 4 source pixels and that of the 32 covers 2 x 2, all with alpha 10.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture.alpha[picture.index(x, y)] = 10;  // clear in a bitmap, kept in a PNG
    const std::string input = this->picture("p.png", picture);
    ASSERT_EQ(run({"pack", path("p.cur"), input, "--sizes", "16,32,64", "--depth", "4", "--png-from", "64", "--hotspot", "63,32"}), 0)
        << err.str();
    const IconEntries cursor = entriesOf(path("p.cur"));
    ASSERT_TRUE(cursor.isCursor());
    struct Expect {
        int side, depth, hotX, hotY;
        bool png;
        int alpha0;
    } expected[] = {{16, 4, 15, 8, false, 0}, {32, 4, 31, 16, false, 0}, {64, 32, 63, 32, true, 10}};
    ASSERT_EQ(cursor.entries.size(), 3u);
    // The hot spot is given for the 64. At 16 its x is 63 * 16 / 64 = 15.75, whose nearest pixel,
    // 16, is outside the image, so the last column, 15, is expected; at 32, 31.5 likewise ends at
    // 31. The y of 32 divides evenly to 8 and 16.
    for (std::size_t i = 0; i < 3; ++i) {
        const IconEntry& e = cursor.entries[i];
        SCOPED_TRACE(expected[i].side);
        EXPECT_EQ(e.width, expected[i].side);
        // --depth 4 holds for the bitmaps only; the PNG is expected at 32 bits.
        EXPECT_EQ(e.imageBitCount, expected[i].depth);
        EXPECT_EQ(e.png, expected[i].png);
        // In a cursor's directory the two fields that hold planes and bit count in an icon hold
        // the hot spot's x and y, so the depth has to be read from imageBitCount.
        EXPECT_EQ(e.planes, expected[i].hotX);
        EXPECT_EQ(e.bitCount, expected[i].hotY);
        EXPECT_EQ(decoded(e).alpha[0], expected[i].alpha0);
    }
    ASSERT_EQ(run({"list", path("p.cur")}), 0) << err.str();
    EXPECT_EQ(out.str(), "image 1: 16 x 16, 4 bits, bitmap, hot spot 15,8, " + std::to_string(cursor.entries[0].data.size()) +
                             " bytes\nimage 2: 32 x 32, 4 bits, bitmap, hot spot 31,16, " +
                             std::to_string(cursor.entries[1].data.size()) + " bytes\nimage 3: 64 x 64, 32 bits, PNG, hot spot 63,32, " +
                             std::to_string(cursor.entries[2].data.size()) + " bytes\n");
}

TEST_F(PackFixture, AHotSpotIsScaledToTheNearestPixelOfEverySize) {
    // From a 48: 21 x 31 is 10.5 x 15.5 at 24 (halves to even: 10 and 16) and
    // 14 x 20.67 at 32; rounding down would give 15 and 20.
    const std::string input = picture("h48.png", detailedPicture(48));
    // The 64 is larger than the picture, so the hot spot is scaled up as well: 21 * 64 / 48 = 28
    // and 31 * 64 / 48 = 41.33, which gives 41.
    ASSERT_EQ(run({"pack", path("h.cur"), input, "--sizes", "16,24,32,48,64", "--hotspot", "21,31"}), 0) << err.str();
    const IconEntries cursor = entriesOf(path("h.cur"));
    const struct {
        int side, hotX, hotY;
    } expected[] = {{16, 7, 10}, {24, 10, 16}, {32, 14, 21}, {48, 21, 31}, {64, 28, 41}};
    ASSERT_EQ(cursor.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const IconEntry& e = cursor.entries[i];
        SCOPED_TRACE(expected[i].side);
        EXPECT_EQ(e.width, expected[i].side);
        EXPECT_EQ(e.planes, expected[i].hotX);
        EXPECT_EQ(e.bitCount, expected[i].hotY);
    }
}

TEST_F(PackFixture, UnpackWritesEveryImageAsPngWithItsAlpha) {
    IconEntries icons;
    Image withAlpha = detailedPicture(256);
    withAlpha.alpha.assign(withAlpha.pixels.size(), 200);
    // The 32 at 8 bits is there twice on purpose: both would get the same file name, so the second
    // must be given a suffix and not replace the first.
    for (auto [side, depth] : {std::pair{16, 4}, {32, 8}, {32, 8}, {48, 24}, {256, 32}}) {
        Image img = side == 256 ? withAlpha : detailedPicture(side);
        icons.entries.push_back(*makeIconEntry(img, NoColour, depth).value);
    }
    ASSERT_FALSE(writeFileSafely(path("app.ico"), encodeIconEntries(icons), SyncToDisk::No));
    // Neither `out` nor `images` exists yet, so unpack has to make both levels.
    ASSERT_EQ(run({"unpack", path("app.ico"), path("out/images")}), 0) << err.str();
    // Names are the icon's stem, the size, the depth and, for a repeat, a number. The wanted
    // pixels come from the decoded entries and not from detailedPicture, because 4 and 8 bits
    // cannot keep all its colours.
    std::map<std::string, Image> expected = {
        {"app-16x16-4.png", decoded(icons.entries[0])},   {"app-32x32-8.png", decoded(icons.entries[1])},
        {"app-32x32-8-2.png", decoded(icons.entries[2])}, {"app-48x48-24.png", decoded(icons.entries[3])},
        {"app-256x256-32.png", decoded(icons.entries[4])},
    };
    std::size_t files = 0;
    for (const auto& f : fs::directory_iterator(path("out/images"))) {
        ++files;
        const auto want = expected.find(f.path().filename().string());
        // Fatal, as an unknown name leaves `want` at the end of the map, where it must not be
        // dereferenced.
        ASSERT_NE(want, expected.end()) << f.path();
        const PictureResult png = readPictureFile(f.path().string(), LargestPicture);
        ASSERT_TRUE(png) << png.error;
        Image got = *png.value;
        // A PNG may come back without an alpha channel; filling in 255 makes it comparable with
        // the decoded entry, which spells out its opaque pixels.
        if (!got.hasAlpha()) got.alpha.assign(got.pixels.size(), 255);
        EXPECT_EQ(got, want->second) << f.path();
    }
    // Each file matched a wanted name and a folder holds a name once, so equal counts mean that
    // none is missing.
    EXPECT_EQ(files, expected.size());
    // The loop only shows that files and entries agree; this shows that the alpha of 200 was there
    // to begin with.
    EXPECT_EQ(expected["app-256x256-32.png"].alpha[0], 200);
}

TEST_F(PackFixture, UnpackStoppedByAFolderKeepsTheUsersFiles) {
    IconEntries icons;
    for (int side : {16, 32}) icons.entries.push_back(*makeIconEntry(detailedPicture(side), NoColour, 8).value);
    ASSERT_FALSE(writeFileSafely(path("app.ico"), encodeIconEntries(icons), SyncToDisk::No));
    // DIR holds the user's PNG under the first name, a folder under the second, and a file of its own.
    const fs::path dir = path("dir");
    // A folder that bears the second image's file name, so the first image can be written and the
    // second cannot.
    fs::create_directories(dir / "app-32x32-8.png");
    // At 5 x 5 and one colour, the user's picture cannot be mistaken for the 16 x 16 image that
    // takes its place.
    picture("dir/app-16x16-8.png", square(5, rgb(1, 2, 3)));
    std::ofstream(dir / "app-32x32-8.png" / "inside.txt") << "kept";
    std::ofstream(dir / "notes.txt") << "the user's";

    EXPECT_EQ(run({"unpack", path("app.ico"), dir.string()}), 1);
    EXPECT_EQ(err.str(), "tesselink-cli: " + (dir / "app-32x32-8.png").string() +
                             ": Is a directory (1 of 2 images written, the others not)\n");
    // The first name now holds the first image, as asked; nothing is removed or left half-made.
    const PictureResult first = readPictureFile((dir / "app-16x16-8.png").string(), LargestPicture);
    ASSERT_TRUE(first) << first.error;
    EXPECT_EQ(coloursOf(*first.value), coloursOf(decoded(icons.entries[0])));
    EXPECT_EQ(test::readText(dir / "app-32x32-8.png" / "inside.txt"), "kept");
    EXPECT_EQ(test::readText(dir / "notes.txt"), "the user's");
    std::set<std::string> names;
    for (const auto& f : fs::directory_iterator(dir)) names.insert(f.path().filename().string());
    // The exact set of names also shows that no temporary file stays behind after the failure.
    EXPECT_EQ(names, (std::set<std::string>{"app-16x16-8.png", "app-32x32-8.png", "notes.txt"}));
}

TEST_F(PackFixture, FilesOfOtherProgramsAreListedAndUnpackedWholly) {
    if (!test::onPath(test::ImageMagickConvert) || !test::onPath("icotool"))
        GTEST_SKIP() << "ImageMagick or icotool (icoutils) is not installed";
    // Sizes are given largest first, and the lines expected below keep that order: list follows
    // the file and does not sort.
    const test::CommandResult magick = test::makeImageMagickIcon(path("magick.ico"), "256,64,48,32,16");
    ASSERT_EQ(magick.status, 0) << magick.out;
    const test::CommandResult made = test::makeIcotoolIcon(path("icotool.ico"));
    ASSERT_EQ(made.status, 0) << made.out;
    struct Case {
        const char* file;
        std::vector<std::string> lines;  // the start of each listed line
    } cases[] = {
        {"magick.ico", {"image 1: 256 x 256, 32 bits, PNG", "image 2: 64 x 64, 32 bits, bitmap", "image 3: 48 x 48, 32 bits, bitmap",
                        "image 4: 32 x 32, 32 bits, bitmap", "image 5: 16 x 16, 32 bits, bitmap"}},
        {"icotool.ico", {"image 1: 16 x 16, 4 bits, bitmap", "image 2: 32 x 32, 8 bits, bitmap", "image 3: 48 x 48, 32 bits, bitmap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(run({"list", path(c.file)}), 0) << err.str();
        std::istringstream lines(out.str());
        std::size_t n = 0;
        for (std::string line; std::getline(lines, line); ++n) {
            ASSERT_LT(n, c.lines.size()) << line;
            // rfind with position 0 tests only the start of the line, so the rest, such as the
            // byte count, is left open because it depends on the other program.
            EXPECT_EQ(line.rfind(c.lines[n], 0), 0u) << line;
        }
        EXPECT_EQ(n, c.lines.size());
        ASSERT_EQ(run({"unpack", path(c.file), path(std::string(c.file) + ".d")}), 0) << err.str();
        // The empty braces become a default directory_iterator, which is the end of any listing,
        // so the distance is the number of files.
        EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(path(std::string(c.file) + ".d")), {})),
                  c.lines.size());
    }
    // icotool's pictures come back as they were drawn.
    const IconEntries icotool = entriesOf(path("icotool.ico"));
    ASSERT_EQ(icotool.entries.size(), 3u);
    const char* inputs[] = {"i16.png", "i32.png", "i48.png"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The inputs lie beside icotool.ico because makeIcotoolIcon leaves them in the same
        // folder.
        const PictureResult drawn = readPictureFile(path(inputs[i]), LargestPicture);
        ASSERT_TRUE(drawn) << drawn.error;
        EXPECT_EQ(coloursOf(decoded(icotool.entries[i])), coloursOf(*drawn.value)) << inputs[i];
    }
}

TEST_F(PackFixture, ConvertWritesPngAtThePicturesOwnSizeWithItsAlpha) {
    Image picture = detailedPicture(100);
    picture.alpha.assign(picture.pixels.size(), 255);
    // One pixel that is not opaque is enough: the full comparison below fails if its alpha is lost
    // or moved.
    picture.alpha[7] = 60;
    const std::string input = this->picture("in.png", picture);
    ASSERT_EQ(run({"convert", input, path("same.png")}), 0) << err.str();
    EXPECT_EQ(*readPictureFile(path("same.png"), LargestPicture).value, picture);
    ASSERT_EQ(run({"convert", input, path("small.png"), "--size", "50"}), 0) << err.str();
    EXPECT_EQ(readPictureFile(path("small.png"), LargestPicture).value->width, 50);
}

TEST_F(PackFixture, BadInputAndWrongUsageWriteNothing) {
    const std::string p32 = picture("p32.png", detailedPicture(32));
    const std::string other32 = picture("other32.png", detailedPicture(32));
    const std::string p300 = picture("p300.png", detailedPicture(300));
    std::vector<uint8_t> overlapping = encodeIconEntries(IconEntries{1, {*makeIconEntry(detailedPicture(16), NoColour, 8).value,
                                                                         *makeIconEntry(detailedPicture(32), NoColour, 8).value}});
    // The header has 6 bytes and each directory entry 16, so the second entry starts at 22 and its
    // data offset is the field at 34. The two entries end at 38, where the 16's data begins; the
    // new offset, 46, is 8 bytes into it.
    setU32(overlapping, 6 + 16 + 12, 6 + 32 + 8);  // the 32's data starts inside the 16's
    ASSERT_FALSE(writeFileSafely(path("overlap.ico"), overlapping, SyncToDisk::No));
    std::vector<uint8_t> tooWide = encodeIconEntries(IconEntries{1, {*makeIconEntry(detailedPicture(16), NoColour, 24).value}});
    // With one entry the image starts at 6 + 16 = 22, and the width follows the 4-byte size field
    // of its bitmap header. Only the width changes, hence the "300 x 16" expected below.
    setU32(tooWide, 22 + 4, 300);
    ASSERT_FALSE(writeFileSafely(path("wide.ico"), tooWide, SyncToDisk::No));
    // Status 1 is for work that failed and 2 for wrong usage. `notWritten` stays empty for runs
    // that have no output path. The values sit next to the limits where they can: a hot spot at 32
    // is one past the last column of a 32-pixel picture.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* error;
        std::string notWritten;
    } cases[] = {
        {{"pack", path("a.png"), p32}, 1, "must end in .ico or .cur", path("a.png")},
        {{"pack", path("a.ico"), path("missing.png")}, 1, "missing.png", path("a.ico")},
        {{"pack", path("a.ico"), p32, other32}, 1, "has the same size, 32", path("a.ico")},
        {{"pack", path("a.ico"), p32, p300}, 1, "larger than 256 x 256", path("a.ico")},
        {{"pack", path("a.ico"), p32, picture("p64.png", detailedPicture(64)), "--sizes", "64"}, 1, "gives none of the sizes 64",
         path("a.ico")},
        {{"pack", path("a.cur"), p32, "--hotspot", "32,0"}, 1, "hot spot 32,0 lies outside", path("a.cur")},
        {{"pack", path("a.ico"), p32, "--hotspot", "1,1"}, 2, "--hotspot applies to .cur output only", path("a.ico")},
        {{"pack", path("a.ico"), p32, "--sizes", "0,16"}, 2, "--sizes must be sizes from 1 to 256", path("a.ico")},
        {{"pack", path("a.ico"), p32, "--sizes", "16,300"}, 2, "--sizes must be sizes from 1 to 256", path("a.ico")},
        {{"pack", path("a.ico"), p32, "--sizes", "16,16"}, 2, "lists a size twice", path("a.ico")},
        {{"pack", path("a.ico"), p32, "--depth", "2"}, 2, "--depth must be 1, 4, 8, 24 or 32", path("a.ico")},
        {{"pack", path("a.ico"), p32, "--png-from", "0"}, 2, "--png-from must be 1 to 256", path("a.ico")},
        {{"pack", path("a.ico")}, 2, "pack needs", path("a.ico")},
        {{"list", path("overlap.ico")}, 1, "image 1 overlaps image 2", ""},
        {{"list", path("wide.ico")}, 1, "image 1 claims 300 x 16 pixels", ""},
        {{"list", p32}, 1, "not an icon or cursor file", ""},
        {{"unpack", path("overlap.ico"), path("dir")}, 1, "overlaps", path("dir")},
        {{"unpack", path("wide.ico"), path("dir")}, 1, "claims 300 x 16", path("dir")},
        {{"unpack", path("overlap.ico")}, 2, "unpack needs FILE and DIR", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.error);
        EXPECT_EQ(run(c.args), c.status);
        const std::string e = err.str();
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
        if (c.status == 1) {
            // A failure is told in exactly one line; wrong usage, status 2, may print more, so its
            // lines are not counted.
            EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        }
        EXPECT_TRUE(out.str().empty()) << out.str();
        if (!c.notWritten.empty()) {
            // Many cases share a.ico, which works only because none may create it: if one did, the
            // later ones would fail here as well, so look at the first failure.
            EXPECT_FALSE(fs::exists(c.notWritten));
        }
    }
}
