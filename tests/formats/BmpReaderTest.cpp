#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "formats/ByteOrder.h"
#include "formats/PictureReaders.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// A file of the BMP suite, e.g. "g/pal1.bmp".
std::string suite(const std::string& file) { return test::testFile("bmpsuite-2.8/" + file); }

PictureResult readBmpFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = test::readBytes(path);
    return readBmp(bytes.data(), bytes.size(), LargestPicture);
}

std::string describe(const Image& img, int x, int y) {
    char text[32];
    const Colour c = img.at(x, y);
    std::snprintf(text, sizeof text, "%02X%02X%02X/%d", redOf(c), greenOf(c), blueOf(c), img.alphaAt(x, y));
    return text;
}

// Why `got` differs from `want`, or "" when it matches: every alpha value and
// every colour the reference shows, within `tolerance` per channel; a
// reference without alpha wants an opaque picture. Colours under alpha 0 are
// not compared: the references do not agree on them (black in
// pal4rletrns.png, colour 0 in pal4rlecut.png). `coloursOnly` compares the
// colours of every pixel and nothing else.
std::string differences(const Image& got, const Image& want, int tolerance, bool coloursOnly) {
    if (got.width != want.width || got.height != want.height)
        return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", want " +
               std::to_string(want.width) + "x" + std::to_string(want.height);
    if (!coloursOnly && !want.hasAlpha() && got.hasAlpha()) return "has alpha, the reference is opaque";
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    int count = 0;
    std::string first;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const Colour a = got.at(x, y), b = want.at(x, y);
            const bool shown = coloursOnly || want.alphaAt(x, y) != 0;
            const bool same = (coloursOnly || near(got.alphaAt(x, y), want.alphaAt(x, y))) &&
                              (!shown || (near(redOf(a), redOf(b)) && near(greenOf(a), greenOf(b)) &&
                                          near(blueOf(a), blueOf(b))));
            if (!same && count++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + "): got " + describe(got, x, y) +
                        ", want " + describe(want, x, y);
        }
    return count ? std::to_string(count) + " pixels differ, the first at " + first : "";
}

struct Match {
    const char* file;       // under bmpsuite-2.8/
    const char* reference;  // under bmpsuite-2.8/html/
    int tolerance = 0;
};

void expectMatches(const std::string& bmp, const std::string& png, int tolerance = 0, bool coloursOnly = false) {
    SCOPED_TRACE(bmp);
    const PictureResult r = readBmpFile(bmp);
    ASSERT_TRUE(r) << r.error;
    const std::vector<std::uint8_t> pngBytes = test::readBytes(png);
    const PictureResult ref = readPng(pngBytes.data(), pngBytes.size(), LargestPicture);
    ASSERT_TRUE(ref) << png << ": " << ref.error;
    EXPECT_EQ(differences(*r.value, *ref.value, tolerance, coloursOnly), "");
}

void expectRefused(const std::string& bmp, const std::string& reason) {
    SCOPED_TRACE(bmp);
    const PictureResult r = readBmpFile(bmp);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find(reason), std::string::npos) << r.error;
}

// html/bmpsuite.html names the picture a correct reader shows for each file.
const Match GoodFiles[] = {
    {"g/pal1.bmp", "pal1.png"},         {"g/pal1wb.bmp", "pal1.png"},        {"g/pal1bg.bmp", "pal1bg.png"},
    {"g/pal4.bmp", "pal4.png"},         {"g/pal4gs.bmp", "pal4gs.png"},      {"g/pal4rle.bmp", "pal4.png"},
    {"g/pal8.bmp", "pal8.png"},         {"g/pal8-0.bmp", "pal8.png"},        {"g/pal8gs.bmp", "pal8gs.png"},
    {"g/pal8rle.bmp", "pal8.png"},      {"g/pal8w126.bmp", "pal8w126.png"},  {"g/pal8w125.bmp", "pal8w125.png"},
    {"g/pal8w124.bmp", "pal8w124.png"}, {"g/pal8topdown.bmp", "pal8.png"},   {"g/pal8os2.bmp", "pal8.png"},
    {"g/pal8v4.bmp", "pal8.png"},       {"g/pal8v5.bmp", "pal8.png"},        {"g/rgb16.bmp", "rgb16.png"},
    {"g/rgb16bfdef.bmp", "rgb16.png"},  {"g/rgb16-565.bmp", "rgb16-565.png"}, {"g/rgb16-565pal.bmp", "rgb16-565.png"},
    {"g/rgb24.bmp", "rgb24.png"},       {"g/rgb24pal.bmp", "rgb24.png"},     {"g/rgb32.bmp", "rgb24.png"},
    {"g/rgb32bfdef.bmp", "rgb24.png"},  {"g/rgb32bf.bmp", "rgb24.png"},
    // An editor keeps the stored pixels; a viewer would stretch them (-v).
    {"g/pal8nonsquare.bmp", "pal8nonsquare-e.png"},
};

// Where bmpsuite.html offers several pictures, the first: pixels an RLE
// stream skips are transparent, spare bits of plain 16- and 32-bit pixels are
// not alpha.
const Match QuestionableFilesShown[] = {
    {"q/pal1p1.bmp", "pal1p1.png"},
    {"q/pal2.bmp", "pal2.png"},
    {"q/pal2color.bmp", "pal2color.png"},
    {"q/pal4rletrns.bmp", "pal4rletrns.png"},
    {"q/pal4rlecut.bmp", "pal4rlecut.png"},
    {"q/pal8rletrns.bmp", "pal8rletrns.png"},
    {"q/pal8rlecut.bmp", "pal8rlecut.png"},
    {"q/pal8offs.bmp", "pal8.png"},
    {"q/pal8os2-sz.bmp", "pal8.png"},
    {"q/pal8os2-hs.bmp", "pal8.png"},
    {"q/pal8os2sp.bmp", "pal8.png"},
    {"q/pal8os2v2.bmp", "pal8.png"},
    {"q/pal8os2v2-16.bmp", "pal8.png"},
    {"q/pal8os2v2-sz.bmp", "pal8.png"},
    {"q/pal8os2v2-40sz.bmp", "pal8.png"},
    {"q/rgb24rle24.bmp", "pal8.png"},
    {"q/rgb16faketrns.bmp", "rgb16.png"},
    {"q/rgb16-231.bmp", "rgb16-231.png"},
    {"q/rgb16-3103.bmp", "rgb16-3103.png"},
    {"q/rgba16-4444.bmp", "rgba16-4444.png"},
    {"q/rgba16-5551.bmp", "rgba16-5551.png"},
    {"q/rgba16-1924.bmp", "rgba16-1924.png"},
    {"q/rgb24largepal.bmp", "rgb24.png"},
    {"q/rgb24prof.bmp", "rgb24.png"},
    {"q/rgb24lprof.bmp", "rgb24.png"},
    {"q/rgb32h52.bmp", "rgb24.png"},
    {"q/rgb32-xbgr.bmp", "rgb24.png"},
    {"q/rgb32fakealpha.bmp", "rgb24.png"},
    {"q/rgba32-1.bmp", "rgba32.png"},
    {"q/rgba32-2.bmp", "rgba32.png"},
    {"q/rgba32-1010102.bmp", "rgba32-1010102.png"},
    {"q/rgba32abf.bmp", "rgba32.png"},
    {"q/rgba32h56.bmp", "rgba32.png"},
    // rgb24.png is the 8-bit picture these 11- and 10-bit channels were made from.
    {"q/rgb32-111110.bmp", "rgb24.png", 1},
    // Their references are 16-bit PNGs.
    {"q/rgb32-7187.bmp", "rgb32-7187.png"},
    {"q/rgba32-81284.bmp", "rgba32-81284.png"},
    {"q/rgba32-61754.bmp", "rgba32-61754.png"},
};

struct Refusal {
    const char* file;
    const char* reason;  // part of the error text
};

const Refusal SuiteFilesRefused[] = {
    {"q/pal1huffmsb.bmp", "Huffman"},                 // OS/2 Huffman 1D compression
    {"q/pal8oversizepal.bmp", "more colours than 8"},  // 300 colours at 8 bits per pixel
    {"q/rgb24jpeg.bmp", "JPEG and PNG"},              // meant for printers
    {"q/rgb24png.bmp", "JPEG and PNG"},
    {"q/rgba64.bmp", "64 bits per pixel"},  // linear-light 64-bit pixels
    {"x/ba-bm.bmp", "bitmap arrays"},        // an OS/2 "BA" container, not a "BM" file
};

struct BadFile {
    const char* file;
    const char* reason;     // part of the error text; none when the file is read
    const char* reference;  // what it shows when read
};

const BadFile BadFiles[] = {
    {"b/badbitcount.bmp", "bits per pixel are not supported", nullptr},
    // Fields this reader does not need: uncompressed rows take their size
    // from width and depth, an editor keeps pixels whatever their density, and
    // the file size field is often wrong (see q/pal8os2-sz.bmp). The pixels
    // themselves are sound.
    {"b/badbitssize.bmp", nullptr, "pal1.png"},
    {"b/baddens1.bmp", nullptr, "pal1.png"},
    {"b/baddens2.bmp", nullptr, "pal1.png"},
    {"b/badfilesize.bmp", nullptr, "pal1.png"},
    {"b/badheadersize.bmp", "unknown size (66 bytes)", nullptr},
    {"b/badpalettesize.bmp", "more colours than 8 bits per pixel allow", nullptr},
    {"b/badplanes.bmp", "30000 planes", nullptr},
    {"b/badrle.bmp", "past the end of a row", nullptr},
    {"b/badrle4.bmp", "past the end of a row", nullptr},
    {"b/badrlebis.bmp", "skip moves outside the picture", nullptr},
    {"b/badrle4bis.bmp", "skip moves outside the picture", nullptr},
    {"b/badrleter.bmp", "skip moves outside the picture", nullptr},
    {"b/badrle4ter.bmp", "skip moves outside the picture", nullptr},
    {"b/badwidth.bmp", "width is not positive", nullptr},
    {"b/pal8badindex.bmp", "beyond the colour table", nullptr},
    {"b/reallybig.bmp", "too large", nullptr},
    // An empty blue mask is a channel that is always 0, as the suite's own
    // reference shows.
    {"b/rgb16-880.bmp", nullptr, "rgb16-880.png"},
    {"b/rletopdown.bmp", "top-down", nullptr},
    {"b/shortfile.bmp", "cut short", nullptr},
};

}  // namespace

TEST(BmpReader, GoodSuiteFilesMatchTheirReferences) {
    for (const Match& m : GoodFiles) expectMatches(suite(m.file), suite(std::string("html/") + m.reference));
}

TEST(BmpReader, QuestionableSuiteFilesMatchTheirReferences) {
    for (const Match& m : QuestionableFilesShown)
        expectMatches(suite(m.file), suite(std::string("html/") + m.reference), m.tolerance);
}

TEST(BmpReader, RefusesWhatItDoesNotRead) {
    for (const Refusal& r : SuiteFilesRefused) expectRefused(suite(r.file), r.reason);
}

// Colour profiles are not applied: q/rgb24prof2.bmp stores red and green
// swapped, for a profile to swap back, and reads with them swapped.
TEST(BmpReader, IgnoresColourProfiles) {
    const PictureResult r = readBmpFile(suite("q/rgb24prof2.bmp"));
    ASSERT_TRUE(r) << r.error;
    const std::vector<std::uint8_t> png = test::readBytes(suite("html/rgb24.png"));
    Image swapped = *readPng(png.data(), png.size(), LargestPicture).value;
    for (Colour& c : swapped.pixels) c = rgb(greenOf(c), redOf(c), blueOf(c));
    EXPECT_EQ(differences(*r.value, swapped, 0, false), "");
}

TEST(BmpReader, BadSuiteFilesAreRefusedForTheirFault) {
    for (const BadFile& b : BadFiles) {
        if (b.reason)
            expectRefused(suite(b.file), b.reason);
        else
            expectMatches(suite(b.file), suite(std::string("html/") + b.reference));
    }
}

TEST(BmpReader, EverySuiteFileIsInATable) {
    std::set<std::string> listed{"q/rgb24prof2.bmp"};
    for (const Match& m : GoodFiles) listed.insert(m.file);
    for (const Match& m : QuestionableFilesShown) listed.insert(m.file);
    for (const Refusal& r : SuiteFilesRefused) listed.insert(r.file);
    for (const BadFile& b : BadFiles) listed.insert(b.file);
    int files = 0;
    for (const char* folder : {"g", "q", "b", "x"})
        for (const auto& entry : fs::directory_iterator(suite(folder))) {
            ++files;
            EXPECT_TRUE(listed.count(std::string(folder) + "/" + entry.path().filename().string()))
                << entry.path() << " is in no table";
        }
    EXPECT_EQ(files, 27 + 43 + 20 + 1);
}

// The image crate's reference pictures, where the two readers agree.
TEST(BmpReader, ImageRsFilesMatchTheirReferences) {
    const std::string set = test::testFile("image-rs") + "/";
    struct Difference {
        const char* file;
        const char* refusedFor;
        int tolerance;
        bool coloursOnly;
    } const knownDifferences[] = {
        // Runs past the end of a row, and indices beyond the colour table,
        // which the image crate draws anyway.
        {"imagemagick_invalid_run_length_issue_2321.bmp", "past the end of a row", 0, false},
        {"pal8badindex.bmp", "beyond the colour table", 0, false},
        // The image crate draws skipped pixels opaque black; here they are
        // transparent, with black colours.
        {"pal4rlecut.bmp", nullptr, 0, true},
        {"pal4rletrns.bmp", nullptr, 0, true},
        // The image crate rounds channels wider than 8 bits down.
        {"rgb32-111110.bmp", nullptr, 1, false},
        {"rgba32-61754.bmp", nullptr, 1, false},
    };
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(set + "images/bmp/images")) {
        if (entry.path().extension() != ".bmp") continue;
        const std::string name = entry.path().filename().string();
        const auto* known = std::find_if(std::begin(knownDifferences), std::end(knownDifferences),
                                         [&](const Difference& d) { return name == d.file; });
        const std::string reference = set + "reference/bmp/images/" + name + ".png";
        if (known == std::end(knownDifferences))
            expectMatches(entry.path().string(), reference);
        else if (known->refusedFor)
            expectRefused(entry.path().string(), known->refusedFor);
        else
            expectMatches(entry.path().string(), reference, known->tolerance, known->coloursOnly);
        ++compared;
    }
    EXPECT_EQ(compared, 58);
    for (const auto& entry : fs::directory_iterator(set + "bad/bmp")) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_FALSE(readBmpFile(entry.path().string()));
    }
}

TEST(BmpReader, PillowGreyscaleRle8MatchesItsReference) {
    expectMatches(test::testFile("pillow-ico-cur/hopper_rle8_grayscale.bmp"),
                  test::testFile("pillow-ico-cur/bw_gradient.png"));
}

// Every shorter copy of these files is refused without reading past its end
// (run under a sanitizer), except one missing only the last row's padding.
TEST(BmpReader, NeverReadsPastTheEndOfItsInput) {
    for (const char* file : {"g/pal1.bmp", "g/pal4rle.bmp", "q/pal8rlecut.bmp", "g/pal8os2.bmp", "g/rgb16-565.bmp",
                             "q/rgba32abf.bmp"}) {
        SCOPED_TRACE(file);
        const std::vector<std::uint8_t> whole = test::readBytes(suite(file));
        ASSERT_FALSE(whole.empty());
        for (std::size_t n = 0; n < whole.size(); ++n) {
            const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            const PictureResult r = readBmp(part.data(), part.size(), LargestPicture);
            if (r) {
                EXPECT_GE(n + 3, whole.size()) << "read with " << n << " of " << whole.size() << " bytes";
            }
        }
    }
}

// ---- Small files built here ----

namespace {

// A 40-byte information header.
std::vector<std::uint8_t> infoHeader(std::int32_t width, std::int32_t height, unsigned bitCount,
                                     std::uint32_t compression = 0, std::uint32_t coloursUsed = 0) {
    std::vector<std::uint8_t> h;
    putU32(h, 40);
    putU32(h, static_cast<std::uint32_t>(width));
    putU32(h, static_cast<std::uint32_t>(height));
    putU16(h, 1);
    putU16(h, bitCount);
    putU32(h, compression);
    for (std::uint32_t v : {0u, 0u, 0u, coloursUsed, 0u}) putU32(h, v);
    return h;
}

// The 12-byte OS/2 1.x header.
std::vector<std::uint8_t> coreHeader(unsigned width, unsigned height, unsigned bitCount) {
    std::vector<std::uint8_t> h;
    putU32(h, 12);
    for (unsigned v : {width, height, 1u, bitCount}) putU16(h, v);
    return h;
}

// File header, information header, masks and colour table, pixels.
std::vector<std::uint8_t> bitmapFile(const std::vector<std::uint8_t>& info, const std::vector<std::uint8_t>& tables,
                                     const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> f{'B', 'M'};
    const auto offset = static_cast<std::uint32_t>(14 + info.size() + tables.size());
    putU32(f, offset + static_cast<std::uint32_t>(pixels.size()));
    putU32(f, 0);
    putU32(f, offset);
    f.insert(f.end(), info.begin(), info.end());
    f.insert(f.end(), tables.begin(), tables.end());
    f.insert(f.end(), pixels.begin(), pixels.end());
    return f;
}

// Colour table entries: blue, green, red and a spare byte (none for OS/2 1.x).
std::vector<std::uint8_t> colourTable(std::initializer_list<Colour> colours, bool spare = true) {
    std::vector<std::uint8_t> t;
    for (Colour c : colours) {
        t.insert(t.end(), {static_cast<std::uint8_t>(blueOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                           static_cast<std::uint8_t>(redOf(c))});
        if (spare) t.push_back(0);
    }
    return t;
}

Image decoded(const std::vector<std::uint8_t>& file) {
    const PictureResult r = readBmp(file.data(), file.size(), LargestPicture);
    EXPECT_TRUE(r) << r.error;
    return r ? *r.value : Image();
}

constexpr Colour Red = rgb(255, 0, 0), Green = rgb(0, 255, 0), Blue = rgb(0, 0, 255), White = rgb(255, 255, 255);
constexpr Colour C0 = rgb(10, 20, 30), C1 = rgb(40, 50, 60), C2 = rgb(70, 80, 90), C3 = rgb(100, 110, 120);

}  // namespace

// Packed channels of every width reach the full 0..255 range.
TEST(BmpReader, WidensPackedChannelsToTheFullRange) {
    struct Case {
        const char* what;
        unsigned bitCount;
        std::vector<std::uint32_t> masks;  // none: the default 5-5-5 or 8-8-8
        std::uint32_t pixel;
        Colour expected;
    } const cases[] = {
        {"555 white", 16, {}, 0x7FFF, White},
        {"555 red", 16, {}, 0xFC00, Red},  // the spare top bit is not alpha
        {"555 blue 3 of 31", 16, {}, 0x0003, rgb(0, 0, 25)},
        {"565 white", 16, {0xF800, 0x07E0, 0x001F}, 0xFFFF, White},
        {"565 green", 16, {0xF800, 0x07E0, 0x001F}, 0x07E0, Green},
        {"565 green 1 of 63", 16, {0xF800, 0x07E0, 0x001F}, 0x0020, rgb(0, 4, 0)},
        {"2-3-1 white", 16, {0x30, 0x0E, 0x01}, 0x3F, White},
        {"1-bit blue", 16, {0x30, 0x0E, 0x01}, 0x01, Blue},
        {"10-bit red", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x3FF00000, Red},
        {"10-bit grey 512 of 1023", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x20080200, rgb(128, 128, 128)},
        {"888 plain", 32, {}, 0x00FF8000, rgb(255, 128, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> masks, pixel;
        for (std::uint32_t m : c.masks) putU32(masks, m);
        putU32(pixel, c.pixel);  // a 32-bit pixel, or a 16-bit one and its padding
        const Image img = decoded(bitmapFile(infoHeader(1, 1, c.bitCount, c.masks.empty() ? 0 : 3), masks, pixel));
        EXPECT_EQ(img.at(0, 0), c.expected);
        EXPECT_FALSE(img.hasAlpha());
    }
}

TEST(BmpReader, DecodesRle4LeavingSkippedPixelsTransparent) {
    const std::vector<std::uint8_t> stream = {
        0x00, 0x05, 0x12, 0x03, 0x10, 0x00,  // bottom row: 1 2 0 3 1, stored as they are (padded)
        0x00, 0x00,                          // end of the row
        0x03, 0x21,                          // 2 1 2
        0x00, 0x02, 0x01, 0x00,              // skip one pixel
        0x01, 0x30,                          // 3
        0x00, 0x01,                          // end of the picture
    };
    const Image img = decoded(bitmapFile(infoHeader(5, 3, 4, 2), colourTable({C0, C1, C2, C3}), stream));
    EXPECT_EQ(img.pixels, (std::vector<Colour>{0, 0, 0, 0, 0, C2, C1, C2, 0, C3, C1, C2, C0, C3, C1}));
    EXPECT_EQ(img.alpha, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255}));

    // A stream that fills the picture needs no end marker.
    const Image full = decoded(bitmapFile(infoHeader(2, 1, 8, 1), colourTable({C0, C1}), {0x02, 0x01}));
    EXPECT_EQ(full.pixels, (std::vector<Colour>{C1, C1}));
    EXPECT_FALSE(full.hasAlpha());
}

TEST(BmpReader, ReadsOs2CoreHeaders) {
    // 3-byte colour table entries; 1 bit per pixel, rows padded to 4 bytes.
    const std::vector<std::uint8_t> rows = {0xA0, 0, 0, 0, 0x60, 0, 0, 0};
    const Image img = decoded(bitmapFile(coreHeader(3, 2, 1), colourTable({C0, C3}, false), rows));
    EXPECT_EQ(img.pixels, (std::vector<Colour>{C0, C3, C3, C3, C0, C3}));
}

TEST(BmpReader, ReadsRowsBottomUpOrTopDown) {
    const std::vector<std::uint8_t> rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    const Colour first = rgb(3, 2, 1), second = rgb(6, 5, 4), third = rgb(9, 8, 7), fourth = rgb(12, 11, 10);
    EXPECT_EQ(decoded(bitmapFile(infoHeader(2, -2, 24), {}, rows)).pixels,
              (std::vector<Colour>{first, second, third, fourth}));
    EXPECT_EQ(decoded(bitmapFile(infoHeader(2, 2, 24), {}, rows)).pixels,
              (std::vector<Colour>{third, fourth, first, second}));
}

TEST(BmpReader, RefusesBrokenFiles) {
    // 2 x 2 at 8 bits per pixel with two colours; rows of 2 pixels and 2 bytes of padding.
    const std::vector<std::uint8_t> plain =
        bitmapFile(infoHeader(2, 2, 8, 0, 2), colourTable({C0, C1}), {0, 1, 0, 0, 1, 0, 0, 0});
    // 2 x 2 in RLE8: 1 1 / end of row / 0 0 / end of picture.
    const std::vector<std::uint8_t> rle =
        bitmapFile(infoHeader(2, 2, 8, 1, 2), colourTable({C0, C1}), {2, 1, 0, 0, 2, 0, 0, 1});
    // 1 x 1 at 16 bits per pixel with 5-6-5 masks after the header.
    const std::vector<std::uint8_t> fields =
        bitmapFile(infoHeader(1, 1, 16, 3), {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, {0xFF, 0xFF, 0, 0});
    const std::size_t offsetAt = 10, headerSizeAt = 14, widthAt = 18, heightAt = 22, planesAt = 26, bitsAt = 28,
                      compressionAt = 30, coloursAt = 46, pixelsAt = 62;
    ASSERT_EQ(decoded(plain).pixels, (std::vector<Colour>{C1, C0, C0, C1}));
    ASSERT_EQ(decoded(rle).pixels, (std::vector<Colour>{C0, C0, C1, C1}));
    ASSERT_EQ(decoded(fields).pixels, (std::vector<Colour>{White}));
    // The last row may lack its padding, not its pixels.
    EXPECT_TRUE(readBmp(plain.data(), plain.size() - 2, LargestPicture));

    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        const char* what;
        const Bytes& base;
        std::function<void(Bytes&)> change;
        const char* reason;
    } const cases[] = {
        {"pixels cut short", plain, [](Bytes& f) { f.erase(f.end() - 3, f.end()); }, "the pixel data is cut short"},
        {"rows that cannot fit in the file", plain,
         [&](Bytes& f) {
             setU32(f, widthAt, 30000);
             setU32(f, heightAt, 2000);
         },
         "the pixel data is cut short"},
        {"pixel offset past the end", plain, [&](Bytes& f) { setU32(f, offsetAt, 1000); },
         "the pixel data offset lies outside the file"},
        {"pixel offset inside the header", plain, [&](Bytes& f) { setU32(f, offsetAt, 20); }, "inside the headers"},
        {"index beyond the table", plain, [&](Bytes& f) { f[pixelsAt + 1] = 2; }, "beyond the colour table"},
        {"table larger than the depth allows", plain, [&](Bytes& f) { setU32(f, coloursAt, 257); },
         "more colours than 8 bits per pixel allow"},
        {"table outside the file", plain, [&](Bytes& f) { setU32(f, coloursAt, 200); },
         "the colour table lies outside the file"},
        {"zero width", plain, [&](Bytes& f) { setU32(f, widthAt, 0); }, "width is not positive"},
        {"negative width", plain, [&](Bytes& f) { setU32(f, widthAt, 0xFFFFFFFE); }, "width is not positive"},
        {"zero height", plain, [&](Bytes& f) { setU32(f, heightAt, 0); }, "height is zero"},
        {"too large", plain, [&](Bytes& f) { setU32(f, widthAt, 40000); }, "too large"},
        {"3 bits per pixel", plain, [&](Bytes& f) { setU16(f, bitsAt, 3); }, "3 bits per pixel are not supported"},
        {"unknown compression", plain, [&](Bytes& f) { setU32(f, compressionAt, 9); }, "compression method 9"},
        {"two planes", plain, [&](Bytes& f) { setU16(f, planesAt, 2); }, "2 planes"},
        {"unknown header size", plain, [&](Bytes& f) { setU32(f, headerSizeAt, 13); }, "unknown size (13 bytes)"},
        {"header cut short", plain, [](Bytes& f) { f.resize(40); }, "header is cut short"},
        {"not a bitmap", plain, [](Bytes& f) { f[1] = 'X'; }, "not a bitmap"},
        {"mask split in two", fields, [](Bytes& f) { setU32(f, 54, 0x0F0F); }, "not one block of bits"},
        {"mask outside the pixel", fields, [](Bytes& f) { setU32(f, 54, 0x10000); }, "not one block of bits"},
        {"masks for 24 bits per pixel", fields, [&](Bytes& f) { setU16(f, bitsAt, 24); }, "colour masks do not go"},
        {"run past the row", rle, [&](Bytes& f) { f[pixelsAt] = 3; }, "past the end of a row"},
        {"stored pixels past the row", rle,
         [&](Bytes& f) {
             f[pixelsAt] = 0;
             f[pixelsAt + 1] = 3;
         },
         "past the end of a row"},
        {"run index beyond the table", rle, [&](Bytes& f) { f[pixelsAt + 1] = 2; }, "beyond the colour table"},
        {"run past the picture", rle,
         [](Bytes& f) {
             f.back() = 0;  // the end marker becomes an end of row
             f.insert(f.end(), {1, 0});
         },
         "past the end of the picture"},
        {"skip outside the picture", rle, [&](Bytes& f) { f[pixelsAt + 3] = 2; },  // skips 2 right and 0 up
         "skip moves outside the picture"},
        {"stream ending early without an end", rle, [](Bytes& f) { f.erase(f.end() - 4, f.end()); },
         "ends before the end of the picture"},
        {"top-down RLE", rle, [&](Bytes& f) { setU32(f, heightAt, 0xFFFFFFFE); }, "top-down"},
        {"RLE8 at 4 bits per pixel", rle, [&](Bytes& f) { setU16(f, bitsAt, 4); }, "does not go with 4 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f = c.base;
        c.change(f);
        const PictureResult r = readBmp(f.data(), f.size(), LargestPicture);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}
