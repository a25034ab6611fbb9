/*
 * Tests the command-line converter by calling runCli in-process with real files and Qt's decoders.
 * CliFixture gives each test a scratch folder, a striped PNG to convert, and a run helper that
 * captures both output streams. Results are checked through readIconFile, through QImage, byte for
 * byte against encodeIconImage, or with an outside program. The exit codes are part of what is
 * tested: 0 for success, 1 for input that cannot be converted or described, 2 for a wrong command
 * line.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/CliConverter.h"
#include "files/IconReader.h"
#include "files/WriteIconMod.h"
#include "platform/qt/QtPlatform.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

const std::string Data = TESSELINK_TESTDATA;

// Reads the raw bytes, whitespace included. A file that cannot be opened gives an empty vector, so
// two missing files compare equal.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct CliFixture : ::testing::Test {
    QtPlatform platform;
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes whole.
    fs::path dir = fs::temp_directory_path() / ("tesselink-cli-test-" + std::to_string(::getpid()));
    std::ostringstream out, err;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // Both streams are emptied first, so after a call they hold the text of that run alone.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runCli(args, platform, out, err);
    }
    // A 32 x 32 PNG: palette colours in stripes, a fully transparent corner.
    std::string stripesPng() {
        QImage img(32, 32, QImage::Format_ARGB32);
        // Stripes are eight pixels wide: columns 0 to 7 are red, 8 to 15 green, 16 to 23 blue and
        // 24 to 31 white.
        const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) img.setPixel(x, y, colours[(x / 8) % 4]);
        // Painted after the stripes because it overwrites the top left 4 x 4 pixels. Its colour is
        // found nowhere else in the picture.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) img.setPixel(x, y, qRgba(9, 9, 9, 100));  // alpha below 128
        const std::string p = path("stripes.png");
        EXPECT_TRUE(img.save(QString::fromStdString(p)));
        return p;
    }
};

}  // namespace

TEST_F(CliFixture, ConvertsAtEveryDepthToTheWritersSizes) {
    const std::string png = stripesPng();
    // Each size is 22 bytes of file header and entry, 40 of bitmap header, the colour table, the
    // pixels and a 128-byte mask. At 4 bits that is 22 + 40 + 64 + 512 + 128 = 766; at 24 bits
    // there is no table and the pixels take 3072, giving 3262.
    const std::pair<int, uintmax_t> depths[] = {{1, 326}, {4, 766}, {8, 2238}, {24, 3262}};
    for (auto [depth, size] : depths) {
        const std::string ico = path("out" + std::to_string(depth) + ".ico");
        ASSERT_EQ(run({"convert", png, ico, "--depth", std::to_string(depth)}), 0) << err.str();
        EXPECT_EQ(fs::file_size(ico), size);
        const IconFileResult back = readIconFile(ico);
        ASSERT_TRUE(back) << back.error;
        const Image& img = back.value->first.image;
        // Transparent where the picture's alpha was below 128; the stripes keep
        // colours every depth's table holds (black and white only at 1 bit).
        EXPECT_EQ(img.alphaAt(0, 0), 0);
        EXPECT_EQ(img.alphaAt(20, 20), 255);
        EXPECT_EQ(img.at(31, 31), rgb(255, 255, 255));
        if (depth >= 4) {
            EXPECT_EQ(img.at(8, 20), rgb(0, 128, 0));
        }
    }
    // The default depth is 8, and the bytes are exactly the writer's.
    ASSERT_EQ(run({"convert", png, path("default.ico")}), 0);
    EXPECT_EQ(bytesOf(path("default.ico")), bytesOf(path("out8.ico")));
}

TEST_F(CliFixture, WritesTheSameBytesAsTheEditorsWriter) {
    const std::string png = stripesPng();
    ASSERT_EQ(run({"convert", png, path("a.ico"), "--depth", "4", "--transparent", "090909"}), 0);
    Image picture(32, 32);
    const QImage q(QString::fromStdString(png));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb v = q.pixel(x, y);
            // Repeats by hand what the converter has to do before encoding: pixels with alpha
            // below 128 take the transparent colour. 090909 is the corner's own colour, so both
            // sides agree on it.
            picture.set(x, y, qAlpha(v) < 128 ? rgb(9, 9, 9) : rgb(qRed(v), qGreen(v), qBlue(v)));
        }
    EXPECT_EQ(bytesOf(path("a.ico")), encodeIconImage(picture, rgb(9, 9, 9), 4));
}

TEST_F(CliFixture, CursorsCarryTheHotSpot) {
    const std::string png = stripesPng();
    ASSERT_EQ(run({"convert", png, path("c.cur"), "--hotspot", "3,17", "--depth", "24"}), 0) << err.str();
    const IconFileResult cur = readIconFile(path("c.cur"));
    ASSERT_TRUE(cur) << cur.error;
    EXPECT_TRUE(cur.value->isCursor());
    EXPECT_EQ(cur.value->hotSpotX, 3);
    EXPECT_EQ(cur.value->hotSpotY, 17);
}

TEST_F(CliFixture, BitmapsStoreTransparentPixelsInTheTransparentColour) {
    ASSERT_EQ(run({"convert", stripesPng(), path("b.bmp")}), 0) << err.str();
    const QImage back(QString::fromStdString(path("b.bmp")));
    ASSERT_EQ(back.width(), 32);
    // A bitmap has no mask here, so the corner shows as the default transparent colour, 197 in
    // each channel. The AND drops the alpha byte before comparing.
    EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, 0xC5C5C5u);
    EXPECT_EQ(back.pixel(8, 8) & 0xFFFFFF, 0x008000u);
}

TEST_F(CliFixture, IconsAndCursorsConvertFromOtherProgramsFiles) {
    // Written at 24 bits so that no colour table can alter the pixels compared below.
    ASSERT_EQ(run({"convert", Data + "/sdl-image/sample.cur", path("s.ico"), "--depth", "24"}), 0) << err.str();
    const IconFileResult ours = readIconFile(path("s.ico"));
    const IconFileResult theirs = readIconFile(Data + "/sdl-image/sample.cur");
    ASSERT_TRUE(ours && theirs);
    EXPECT_EQ(ours.value->first.image.pixels, theirs.value->first.image.pixels);
}

TEST_F(CliFixture, BadInputExitsOneAndLeavesTheOutput) {
    const std::string png = stripesPng();
    QImage big(65, 10, QImage::Format_RGB32);
    big.fill(Qt::red);
    ASSERT_TRUE(big.save(QString::fromStdString(path("big.png"))));
    std::ofstream(path("text.png")) << "not a picture";
    std::ofstream(path("keep.ico")) << "old content";
    // The command lines here are well formed; the fault lies in the files or the values. A hot
    // spot of 32,0 parses, but columns in a picture 32 wide run from 0 to 31.
    const std::vector<std::vector<std::string>> cases = {
        {"convert", path("missing.png"), path("keep.ico")},
        {"convert", path("big.png"), path("keep.ico")},
        {"convert", path("text.png"), path("keep.ico")},
        {"convert", Data + "/pillow-ico-cur/no_cursors.cur", path("keep.ico")},
        {"convert", png, path("keep.gif")},
        {"convert", png, path("keep.cur"), "--hotspot", "32,0"},
        {"info", path("missing.ico")},
        {"info", path("text.png")},
    };
    // Needed before the loop, both as the output of the hot-spot case and as the copy keep.ico is
    // compared with.
    std::ofstream(path("keep.cur")) << "old content";
    for (const auto& args : cases) {
        EXPECT_EQ(run(args), 1) << args[1] << " -> " << args.back();
        const std::string message = err.str();
        // A failure must print exactly one line.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // Each command names at most one of the two files as its output, so a write to either
        // would make them differ.
        EXPECT_EQ(bytesOf(path("keep.ico")), bytesOf(path("keep.cur")));  // both still "old content"
    }
    EXPECT_FALSE(fs::exists(path("keep.gif")));
}

TEST_F(CliFixture, WrongUsageExitsTwoWithTheUsage) {
    const std::string png = stripesPng();
    // These fail on the command line itself, before the picture matters. The hot spot "3" lacks
    // its second number and so exits 2, unlike the complete but out-of-range 32,0 in the test
    // above, which exits 1.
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
        EXPECT_EQ(run(args), 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(err.str().find("usage: tesselink-cli convert"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(path("x.ico")));
}

TEST_F(CliFixture, InfoListsTheHeadersInFileOrder) {
    ASSERT_EQ(run({"info", Data + "/sdl-image/sample.cur"}), 0) << err.str();
    const std::string text = out.str();
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // output begins with these lines.
    EXPECT_EQ(text.rfind("reserved: 0\ntype: 2\ncount: 1\nentry[0].width: 23\nentry[0].height: 42\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("entry[0].hotspotX: 1\nentry[0].hotspotY: 24\n"), std::string::npos) << text;
    // The bitmap header counts the rows of colour and mask together, so an entry 42 high has an
    // image height of 84.
    EXPECT_NE(text.find("image[0].format: bitmap\nimage[0].size: 40\nimage[0].width: 23\nimage[0].height: 84\n"),
              std::string::npos)
        << text;

    // Every icon of the test sets: the lines agree with the bytes.
    for (const char* set : {"pillow-ico-cur", "winres-pe", "image-rs/images/ico"}) {
        for (const auto& entry : fs::directory_iterator(Data + "/" + set)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".ico" && ext != ".cur") continue;
            const std::vector<uint8_t> b = bytesOf(entry.path());
            if (run({"info", entry.path().string()}) != 0) continue;  // malformed ones are refused
            const std::string t = out.str();
            // The count is stored low byte first at offset 4: bytes 1 and 0 read as 1. The shift
            // binds tighter than the OR, so no brackets are needed.
            EXPECT_NE(t.find("count: " + std::to_string(b[4] | b[5] << 8) + "\n"), std::string::npos) << entry.path();
            // The entries start at offset 6 with the width byte. It is printed as stored, so the 0
            // that stands for 256 pixels stays 0.
            EXPECT_NE(t.find("entry[0].width: " + std::to_string(b[6]) + "\n"), std::string::npos) << entry.path();
        }
    }
    ASSERT_EQ(run({"info", stripesPng()}), 0);
    EXPECT_EQ(out.str(), "format: png\nwidth: 32\nheight: 32\n");
}

TEST_F(CliFixture, AnotherProgramsReaderDecodesWhatWeWrite) {
    if (std::system("command -v icotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "icotool (icoutils) is not installed";
    const std::string png = stripesPng();
    for (const char* depth : {"1", "4", "8", "24"}) {
        const std::string ico = path(std::string("x") + depth + ".ico");
        const std::string extracted = path(std::string("x") + depth + "-extracted.png");
        ASSERT_EQ(run({"convert", png, ico, "--depth", depth}), 0);
        // The single quotes keep each path one word for the shell.
        ASSERT_EQ(std::system(("icotool -x -o '" + extracted + "' '" + ico + "'").c_str()), 0);
        const QImage theirs = QImage(QString::fromStdString(extracted)).convertToFormat(QImage::Format_ARGB32);
        const IconFileResult ours = readIconFile(ico);
        ASSERT_TRUE(ours);
        const Image& img = ours.value->first.image;
        ASSERT_EQ(theirs.width(), img.width);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const QRgb t = theirs.pixel(x, y);
                // Transparency has to agree at every pixel, but colours are compared only where
                // the pixel is visible, since the colour beneath a transparent one carries no
                // meaning.
                ASSERT_EQ(qAlpha(t) == 0, img.alphaAt(x, y) == 0) << depth << " bits at " << x << "," << y;
                if (qAlpha(t) != 0) {
                    ASSERT_EQ(rgb(qRed(t), qGreen(t), qBlue(t)), img.at(x, y)) << depth << " bits";
                }
            }
    }
}
