/*
 * Tests the JPEG, GIF and, as a reference, PNG readers on pictures held in memory. Most fixtures
 * are built in the test: a layout or screen description goes through libjpeg's or giflib's
 * encoder, the bytes go to the reader under test, and the decoded picture is compared with the
 * pixels the fixture started from. The remaining inputs are sample files from disk. JPEG results
 * are compared within a tolerance because the format is lossy, while GIF results must match
 * exactly. Damaged inputs are made by patching or cutting valid bytes at known offsets, and the
 * expected error is checked by a fragment of its text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

#include "formats/PictureReaders.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

using test::testFileBytes;

// These wrappers pass the same size limit on each call. The tl:: is needed, because inside this
// namespace the one-argument function hides the library function of the same name.
PictureResult readJpeg(const Bytes& bytes) { return tl::readJpeg(bytes.data(), bytes.size(), LargestPicture); }
PictureResult readGif(const Bytes& bytes) { return tl::readGif(bytes.data(), bytes.size(), LargestPicture); }
PictureResult readPng(const Bytes& bytes) { return tl::readPng(bytes.data(), bytes.size(), LargestPicture); }

// The length must not exceed bytes.size(), since the end iterator is not checked. Length 0 gives
// an empty file, which the cut-off loops start with.
Bytes prefix(const Bytes& bytes, std::size_t length) { return Bytes(bytes.begin(), bytes.begin() + length); }

// How far apart two pictures of the same size are, channel by channel.
struct Difference {
    // The largest absolute difference in any one channel, so a single bad pixel shows even when
    // the mean stays low.
    int largest = 0;
    double mean = 0;
};

// Both pictures must have the same dimensions: the loop runs over the pixels of a and uses the
// same index in b. Callers therefore assert width and height first. Alpha is not compared.
Difference differenceOf(const Image& a, const Image& b) {
    Difference result;
    long total = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (int d : {redOf(a.pixels[i]) - redOf(b.pixels[i]), greenOf(a.pixels[i]) - greenOf(b.pixels[i]),
                      blueOf(a.pixels[i]) - blueOf(b.pixels[i])}) {
            result.largest = std::max(result.largest, std::abs(d));
            total += std::abs(d);
        }
    // The total covers three channels per pixel, hence the 3. Two pixels that differ by 6 in one
    // channel give 6 / 6 = 1.0. Empty pictures would otherwise divide by zero.
    result.mean = a.pixels.empty() ? 0 : static_cast<double>(total) / static_cast<double>(3 * a.pixels.size());
    return result;
}

// ---- JPEG fixtures, written with libjpeg's own compressor --------------------

struct JpegLayout {
    J_COLOR_SPACE input = JCS_RGB;   // what the samples hold
    J_COLOR_SPACE stored = JCS_YCbCr;
    bool progressive = false;
    bool arithmetic = false;
    bool adobeMarker = true;         // only turned off for plain CMYK
    bool scanPerComponent = false;   // sequential, but not interleaved
};

// Meant for the layout of the input samples, which here are grey, RGB or CMYK. Anything that is
// neither grey nor CMYK counts as three components.
int componentsOf(J_COLOR_SPACE space) {
    return space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
}

// libjpeg's standard error handling: a fault in a fixture ends the run with its message.
Bytes encodeJpeg(int width, int height, const Bytes& samples, const JpegLayout& layout) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // Starting from a null buffer makes libjpeg allocate and grow the memory itself. Ownership
    // passes to this function, which releases it with free below.
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = componentsOf(layout.input);
    cinfo.in_color_space = layout.input;
    // The defaults depend on in_color_space, so that is set before this call. The stored colour
    // space comes after it, because the defaults pick one of their own.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, layout.stored);
    // Quality 100 gives the finest quantisation, which is what lets the tests demand errors of at
    // most 3 per channel.
    jpeg_set_quality(&cinfo, 100, TRUE);
    // Setting the colour space resets the sampling factors, so this has to follow it. With the
    // usual halved chroma, the hard colour edges of the test card would bleed far beyond the
    // tolerance.
    for (int c = 0; c < cinfo.num_components; ++c)  // full colour resolution
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    // Choosing CMYK as the stored space switches the Adobe marker on, so it can only be cleared
    // after that call.
    if (!layout.adobeMarker) cinfo.write_Adobe_marker = FALSE;
    // The progressive script is built from the component count and stored colour space, so both
    // must be settled by now.
    if (layout.progressive) jpeg_simple_progression(&cinfo);
    cinfo.arith_code = layout.arithmetic ? TRUE : FALSE;
    // libjpeg keeps only a pointer to the script, so the array is declared at function level to
    // outlive the compression. Zero initialisation leaves Ss, Ah and Al at 0.
    jpeg_scan_info script[MAX_COMPONENTS] = {};
    if (layout.scanPerComponent) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            script[c].comps_in_scan = 1;
            script[c].component_index[0] = c;
            // With Ss at 0, this makes each scan carry all 64 coefficients of its component, which
            // keeps the file sequential rather than progressive.
            script[c].Se = 63;
        }
        cinfo.scan_info = script;
        cinfo.num_scans = cinfo.num_components;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // Bytes per row of input: 37 RGB pixels take 111.
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const although the compressor only reads from it.
        // jpeg_write_scanlines advances next_scanline, and that ends the loop.
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer pointer and length are final only after jpeg_finish_compress. Destroying the
    // compressor does not release this buffer, so it is copied out and then freed.
    Bytes out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

// A test card of soft gradients and a few hard edges.
struct TestCard {
    int width, height;
    Bytes samples;  // RGB, or grey when `grey`
    Image expected;
};

// Width and height must each be at least 2, because the gradients divide by width - 1 and height -
// 1. The samples go to the encoder, and expected holds the same colours as a picture.
TestCard testCard(int width, int height, bool grey) {
    TestCard card{width, height, {}, Image(width, height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The gradients reach both ends of the range: column 0 gives red 0 and the last column
            // gives 255, and green does the same over the rows.
            const int r = x * 255 / (width - 1), g = y * 255 / (height - 1);
            // Blue is a checker of 8 x 8 squares: (0, 0) gives 40, (8, 0) gives 200 and (8, 8)
            // gives 40 again. The squares line up with JPEG's blocks, so the hard edges fall
            // between blocks and do not ring inside them.
            const int b = (x / 8 + y / 8) % 2 ? 200 : 40;
            if (grey) {
                // The grey level is the mean of the three channels, rounded down: at (0, 0) it is
                // (0 + 0 + 40) / 3 = 13.
                const int v = (r + g + b) / 3;
                card.samples.push_back(static_cast<std::uint8_t>(v));
                card.expected.set(x, y, rgb(v, v, v));
            } else {
                card.samples.insert(card.samples.end(), {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                                         static_cast<std::uint8_t>(b)});
                card.expected.set(x, y, rgb(r, g, b));
            }
        }
    return card;
}

// Suits grey and RGB input only, since the test card has one or three samples per pixel.
Bytes encodeTestCard(int width, int height, const JpegLayout& layout) {
    return encodeJpeg(width, height, testCard(width, height, layout.input == JCS_GRAYSCALE).samples, layout);
}

// The offset of the first marker `code` (0xFF code) after the start of the file.
std::size_t markerAt(const Bytes& jpeg, std::uint8_t code, std::size_t from = 2) {
    for (std::size_t i = from; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
    ADD_FAILURE() << "no marker " << int(code);
    return 0;
}

// ---- GIF fixtures, written with giflib's encoder ----------------------------

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    Bytes pixels;  // colour indices, rows top to bottom
    bool interlaced = false;
    // A colour index, or -1 for none. With -1, encodeGif writes no graphics control block for the
    // frame.
    int transparent = -1;
    std::vector<GifColorType> localMap;  // empty: use the global one
};

struct GifScreen {
    int width = 0, height = 0;
    std::vector<GifColorType> globalMap;  // a power of two entries, or empty
    std::vector<GifFrame> frames;
};

// giflib's output callback: UserData is the Bytes given to EGifOpen, and returning the full length
// reports that everything was written.
int appendTo(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<Bytes*>(gif->UserData)->insert(static_cast<Bytes*>(gif->UserData)->end(), bytes, bytes + length);
    return length;
}

// The result is null for an empty list, which giflib takes as no table. Otherwise it is a copy
// that the caller must release with GifFreeMapObject, and the number of colours must be a power of
// two.
ColorMapObject* makeMap(const std::vector<GifColorType>& colours) {
    return colours.empty() ? nullptr : GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

// Rows are written in the order an interlaced frame stores them (every 8th
// from 0, every 8th from 4, every 4th from 2, every 2nd from 1), so the
// reader has to put them back.
std::vector<int> storedRowOrder(int height, bool interlaced) {
    std::vector<int> order;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    // For a height of 5 the passes give row 0, then 4, then 2, then 1 and 3. A pass whose first
    // row lies beyond the height adds nothing.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) order.push_back(y);
    return order;
}

Bytes encodeGif(const GifScreen& screen) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendTo, &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (!gif) return out;
    // Graphics control blocks belong to GIF89a. The version goes out with the header, so it has to
    // be chosen before the screen descriptor is written.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = makeMap(screen.globalMap);
    // giflib copies the table into its own state, so ours can be freed right after the call.
    EXPECT_EQ(EGifPutScreenDesc(gif, screen.width, screen.height, 8, 0, global), GIF_OK);
    GifFreeMapObject(global);
    for (const GifFrame& frame : screen.frames) {
        // A control block applies to the image that follows it, so it is written before the
        // frame's descriptor.
        if (frame.transparent >= 0) {
            GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, frame.transparent};
            GifByteType extension[4];
            const std::size_t length = EGifGCBToExtension(&control, extension);
            EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
        }
        if (frame.localMap.empty() && gif->Image.ColorMap) {
            // giflib drops the previous frame's table without freeing it when a frame has none.
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        ColorMapObject* local = makeMap(frame.localMap);
        EXPECT_EQ(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local),
                  GIF_OK);
        GifFreeMapObject(local);
        for (int y : storedRowOrder(frame.height, frame.interlaced)) {
            // Row y starts at y * width in the pixels, whatever order the rows are stored in. The
            // copy is needed because EGifPutLine takes a mutable pointer.
            Bytes row(frame.pixels.begin() + y * frame.width, frame.pixels.begin() + (y + 1) * frame.width);
            EXPECT_EQ(EGifPutLine(gif, row.data(), frame.width), GIF_OK);
        }
    }
    // Closing writes the trailer byte and frees the giflib state, so the output is complete only
    // after this.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK) << GifErrorString(error);
    return out;
}

// Multiplying by the odd number 37 gives each of up to 256 entries its own red value, so a wrong
// index shows up as a wrong colour. Entry 3 is (111, 222, 14).
std::vector<GifColorType> palette(int count) {
    std::vector<GifColorType> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back({static_cast<GifByteType>(i * 37 % 256), static_cast<GifByteType>(255 - i * 11),
                           static_cast<GifByteType>(i * 90 % 256)});
    return colours;
}

Colour colourOf(const GifColorType& c) { return rgb(c.Red, c.Green, c.Blue); }

// The step of 5 shares no factor with a power of two, so the indices run through the whole table
// before repeating: with 8 colours they go 0, 5, 2, 7, 4, 1, 6, 3. Shift sets the first index,
// which keeps two frames of one file different.
GifFrame frameOf(int width, int height, int colours, int shift = 0) {
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    for (int i = 0; i < width * height; ++i)
        frame.pixels.push_back(static_cast<std::uint8_t>((i * 5 + shift) % colours));
    return frame;
}

// Checks `image` against a frame drawn alone on a cleared screen.
void expectFramePicture(const Image& image, int screenWidth, int screenHeight, const GifFrame& frame,
                        const std::vector<GifColorType>& map) {
    // A failed ASSERT leaves only this helper, so the calling test carries on. Checking the size
    // first keeps the pixel loop within the image.
    ASSERT_EQ(image.width, screenWidth);
    ASSERT_EQ(image.height, screenHeight);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const int fx = x - frame.left, fy = y - frame.top;
            const bool inside = fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height;
            const int index = inside ? frame.pixels[static_cast<std::size_t>(fy * frame.width + fx)] : -1;
            // Pixels outside the frame must be transparent, just like those of the transparent
            // index. An opaque frame has -1 here, which no stored index equals, so every pixel
            // inside it has to be solid.
            if (!inside || index == frame.transparent) {
                ASSERT_EQ(image.alphaAt(x, y), 0) << x << "," << y;
                continue;
            }
            ASSERT_EQ(image.alphaAt(x, y), 255) << x << "," << y;
            ASSERT_EQ(image.at(x, y), colourOf(map[static_cast<std::size_t>(index)])) << x << "," << y;
        }
}

// Six bytes of signature and version plus the seven-byte screen descriptor. A global colour table,
// if there is one, starts at this offset.
constexpr std::size_t GifHeaderSize = 13;

}  // namespace

// ---- JPEG ---------------------------------------------------------------------

TEST(JpegReader, MatchesTheReferencePicture) {
    const PictureResult jpeg = readJpeg(testFileBytes("bmpsuite-2.8/html/rgb24.jpg"));
    const PictureResult png = readPng(testFileBytes("bmpsuite-2.8/html/rgb24.png"));
    ASSERT_TRUE(jpeg) << jpeg.error;
    ASSERT_TRUE(png) << png.error;
    EXPECT_EQ(jpeg.value->width, 127);
    EXPECT_EQ(jpeg.value->height, 64);
    // Equal sizes are asserted because differenceOf indexes both pictures with the same counter.
    ASSERT_EQ(jpeg.value->width, png.value->width);
    ASSERT_EQ(jpeg.value->height, png.value->height);
    EXPECT_FALSE(jpeg.value->hasAlpha());
    // Colour edges blur with the halved colour resolution of the file; elsewhere it is close.
    const Difference d = differenceOf(*jpeg.value, *png.value);
    EXPECT_LE(d.largest, 80);
    EXPECT_LE(d.mean, 5.0);
}

TEST(JpegReader, ReadsEachColourSpaceAsRgb) {
    struct Case {
        const char* name;
        JpegLayout layout;
    };
    const Case cases[] = {
        {"YCbCr", {}},
        {"progressive", {.progressive = true}},
        {"arithmetic coded", {.arithmetic = true}},
        {"stored as RGB", {.stored = JCS_RGB}},
        {"greyscale", {.input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE}},
        {"progressive greyscale", {.input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE, .progressive = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool grey = c.layout.input == JCS_GRAYSCALE;
        // Neither 37 nor 21 is a multiple of 8, so the last column and row of blocks are only
        // partly used and the reader has to crop the padding.
        const TestCard card = testCard(37, 21, grey);
        const PictureResult r = readJpeg(encodeJpeg(card.width, card.height, card.samples, c.layout));
        ASSERT_TRUE(r) << r.error;
        ASSERT_EQ(r.value->width, 37);
        ASSERT_EQ(r.value->height, 21);
        EXPECT_FALSE(r.value->hasAlpha());
        // Even at quality 100, the transform and the colour conversion round, so a small error is
        // allowed.
        EXPECT_LE(differenceOf(*r.value, card.expected).largest, 3);
        if (grey) {
            // However the grey level was rounded, the three channels must be identical, or a tint
            // has crept in.
            for (Colour p : r.value->pixels) ASSERT_TRUE(redOf(p) == greenOf(p) && greenOf(p) == blueOf(p)) << p;
        }
    }
}

// Four-colour files: inks are stored inverted when there is an Adobe marker.
TEST(JpegReader, ConvertsInksToRgb) {
    // Ink amounts run from 0 for none to 255 for full, and each channel expects (255 - ink) * (255
    // - k) / 255. The last patch has c 128, m 0, y 64 and k 64: red is 127 * 191 / 255 = 95, green
    // 191 and blue 191 * 191 / 255 = 143.
    struct Patch {
        std::uint8_t c, m, y, k;
        Colour expected;
    };
    const Patch patches[] = {
        {0, 0, 0, 0, rgb(255, 255, 255)},   {255, 0, 0, 0, rgb(0, 255, 255)},  {0, 255, 255, 0, rgb(255, 0, 0)},
        {255, 255, 0, 0, rgb(0, 0, 255)},   {0, 0, 0, 128, rgb(127, 127, 127)}, {0, 0, 0, 255, rgb(0, 0, 0)},
        {128, 0, 64, 64, rgb(95, 191, 143)},
    };
    struct Case {
        const char* name;
        J_COLOR_SPACE stored;
        bool adobeMarker;
    };
    for (const Case& c : {Case{"Adobe CMYK", JCS_CMYK, true}, Case{"plain CMYK", JCS_CMYK, false},
                          Case{"Adobe YCCK", JCS_YCCK, true}}) {
        SCOPED_TRACE(c.name);
        constexpr int Side = 8;  // one block per patch
        const int width = Side * static_cast<int>(std::size(patches));
        Bytes samples;
        // Samples are laid out row by row, four inks per pixel. With the Adobe marker, full ink is
        // stored as 0 and no ink as 255.
        for (int y = 0; y < Side; ++y)
            for (const Patch& p : patches)
                for (int x = 0; x < Side; ++x)
                    for (std::uint8_t ink : {p.c, p.m, p.y, p.k})
                        samples.push_back(c.adobeMarker ? static_cast<std::uint8_t>(255 - ink) : ink);
        const JpegLayout layout{.input = JCS_CMYK, .stored = c.stored, .adobeMarker = c.adobeMarker};
        const PictureResult r = readJpeg(encodeJpeg(width, Side, samples, layout));
        ASSERT_TRUE(r) << r.error;
        ASSERT_EQ(r.value->width, width);
        ASSERT_EQ(r.value->height, Side);
        EXPECT_FALSE(r.value->hasAlpha());
        Image expected(width, Side);
        // Dividing x by the patch width finds the patch: x = 17 falls in patch 2, which is pure
        // red.
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < width; ++x) expected.set(x, y, patches[x / Side].expected);
        EXPECT_LE(differenceOf(*r.value, expected).largest, 3);
    }
}

TEST(JpegReader, RefusesWhatIsNotAWholeJpeg) {
    const Bytes real = testFileBytes("bmpsuite-2.8/html/rgb24.jpg");
    ASSERT_GT(real.size(), 1000u);
    // Offset of the start-of-scan marker. What comes before it is headers and tables, so a prefix
    // of this length holds no pixel data.
    const std::size_t scan = markerAt(real, 0xDA);
    Bytes tooWide = real, garbledScan = real;
    const std::size_t frame = markerAt(real, 0xC0);
    // Counted from the marker's FF, the height is at +5 and the width at +7, high byte first.
    // 40000 becomes 156 and 64, as 156 * 256 + 64 = 40000.
    tooWide[frame + 7] = 40000 >> 8;  // SOF0: length, precision, height, width
    tooWide[frame + 8] = 40000 & 0xFF;
    std::uint32_t noise = 12345;
    // Starting 20 bytes in leaves the scan header intact, and stopping short of the last two bytes
    // keeps the end marker. The fault is then in the data and not in the length. The fixed seed
    // gives the same noise on every run.
    for (std::size_t i = scan + 20; i + 2 < garbledScan.size(); ++i) {
        noise = noise * 1103515245 + 12345;
        garbledScan[i] = static_cast<std::uint8_t>(noise >> 16);
    }
    // FF 00 stands for a data byte of all ones, and no Huffman code is all ones.
    Bytes undefinedCodes = real;
    // Bytes are written in pairs, and the bound again keeps the end marker out of reach.
    for (std::size_t i = scan + 20; i + 3 < undefinedCodes.size(); i += 2) {
        undefinedCodes[i] = 0xFF;
        undefinedCodes[i + 1] = 0x00;
    }
    Bytes fakeStart = {0xFF, 0xD8, 0xFF};
    for (int i = 0; i < 500; ++i) fakeStart.push_back(static_cast<std::uint8_t>(i * 7));
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;  // part of the expected error
    };
    const Case cases[] = {
        {"empty", {}, "not a JPEG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a JPEG"},
        {"a bitmap", testFileBytes("bmpsuite-2.8/g/rgb24.bmp"), "not a JPEG"},
        {"garbage after a start marker", fakeStart, "JPEG"},
        {"cut in the header", prefix(real, 30), "cut short"},
        {"cut before the pixels", prefix(real, scan), "cut short"},
        {"cut halfway", prefix(real, real.size() / 2), "cut short"},
        {"too large", tooWide, "too large"},
        {"garbled pixel data", garbledScan, "damaged"},
        {"undefined codes", undefinedCodes, "damaged"},
    };
    // Matching only part of the message checks that the file was refused for the intended reason
    // without fixing the whole wording.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureResult r = readJpeg(c.bytes);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

// Every prefix of a file is either refused or, when all the pixel data is in
// it, read exactly as the whole file: libjpeg's made-up data never gets out.
TEST(JpegReader, NeverGivesAPartialPicture) {
    struct Case {
        const char* name;
        JpegLayout layout;
    };
    // With several scans, a cut can fall between two of them, when every pixel already has some
    // data but not its final value. Baseline data instead loses the lower rows first.
    const Case cases[] = {
        {"baseline", {}},
        {"progressive", {.progressive = true}},
        {"arithmetic coded", {.arithmetic = true}},
        {"one scan per component", {.scanPerComponent = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture is small because the loop below decodes it once for every possible length.
        const Bytes whole = encodeTestCard(24, 16, c.layout);
        const PictureResult full = readJpeg(whole);
        ASSERT_TRUE(full) << full.error;
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const PictureResult r = readJpeg(prefix(whole, length));
            // A refusal is acceptable at any length here. Only an accepted prefix has to match the
            // whole picture exactly.
            if (r) {
                ASSERT_EQ(*r.value, *full.value) << "accepted a picture cut to " << length << " of " << whole.size();
            }
        }
    }
}

// Only the end marker missing: every pixel is there, so the picture is read.
TEST(JpegReader, ReadsAFileLackingOnlyItsEndMarker) {
    const Bytes whole = testFileBytes("bmpsuite-2.8/html/rgb24.jpg");
    ASSERT_GE(whole.size(), 2u);
    // Confirms that the file ends with the end-of-image code, so that removing two bytes takes
    // away that marker and nothing else.
    ASSERT_EQ(whole[whole.size() - 1], 0xD9);
    const PictureResult full = readJpeg(whole);
    const PictureResult cut = readJpeg(prefix(whole, whole.size() - 2));
    ASSERT_TRUE(full) << full.error;
    ASSERT_TRUE(cut) << cut.error;
    EXPECT_EQ(*cut.value, *full.value);
}

// ---- GIF ----------------------------------------------------------------------

TEST(GifReader, ReadsPaletteColoursAndTheTransparentIndex) {
    struct Case {
        const char* name;
        int transparent;
        bool alphaExpected;
    };
    for (const Case& c : {Case{"opaque", -1, false}, Case{"transparent index in use", 2, true},
                          Case{"transparent index unused", 7, false}}) {
        SCOPED_TRACE(c.name);
        // The pixels use only the first four of eight colours. Index 7 is therefore a valid
        // transparent index that no pixel has, and the picture must still count as opaque.
        GifScreen screen{5, 3, palette(8), {frameOf(5, 3, 4)}};  // indices 0..3 of 8
        screen.frames[0].transparent = c.transparent;
        const PictureResult r = readGif(encodeGif(screen));
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.value->hasAlpha(), c.alphaExpected);
        expectFramePicture(*r.value, 5, 3, screen.frames[0], screen.globalMap);
    }
}

TEST(GifReader, PutsInterlacedRowsInPlace) {
    // The small heights leave some passes empty: one row uses only the first pass, two rows the
    // first and last, and five is the first height to use all four. The tallest, 31, still fits
    // the 32 colours.
    for (int height : {1, 2, 3, 4, 5, 8, 9, 10, 17, 31}) {
        SCOPED_TRACE(testing::Message() << height << " rows");
        GifFrame frame;
        frame.width = 3;
        frame.height = height;
        frame.interlaced = true;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 3; ++x) frame.pixels.push_back(static_cast<std::uint8_t>(y));  // row y has colour y
        const GifScreen screen{3, height, palette(32), {frame}};
        const PictureResult r = readGif(encodeGif(screen));
        ASSERT_TRUE(r) << r.error;
        expectFramePicture(*r.value, 3, height, frame, screen.globalMap);
    }
}

TEST(GifReader, PlacesTheFirstFrameOnTheScreen) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight, left, top, width, height;
        int pictureWidth, pictureHeight;
    };
    // The last two numbers are the expected picture size, which grows to hold the frame. A frame 5
    // wide at left 2 on a screen 4 wide gives 7, and with no screen size, left 1 plus width 3
    // gives 4.
    const Case cases[] = {
        {"inside the screen", 7, 6, 2, 1, 3, 4, 7, 6},
        {"in a corner", 7, 6, 4, 3, 3, 3, 7, 6},
        {"hanging over the edges", 4, 4, 2, 1, 5, 4, 7, 5},
        {"no screen size", 0, 0, 1, 2, 3, 2, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifFrame frame = frameOf(c.width, c.height, 16);
        frame.left = c.left;
        frame.top = c.top;
        frame.interlaced = c.height > 3;
        const GifScreen screen{c.screenWidth, c.screenHeight, palette(16), {frame}};
        const PictureResult r = readGif(encodeGif(screen));
        ASSERT_TRUE(r) << r.error;
        // In each case the frame leaves part of the picture uncovered, so there must be
        // transparent pixels.
        EXPECT_TRUE(r.value->hasAlpha());
        expectFramePicture(*r.value, c.pictureWidth, c.pictureHeight, frame, screen.globalMap);
    }
}

TEST(GifReader, ReadsOnlyTheFirstFrameInItsOwnColours) {
    GifFrame first = frameOf(6, 4, 4, 1);
    first.localMap = palette(4);
    for (auto& colour : first.localMap) colour.Blue = 7;  // unlike any global colour
    GifFrame second = frameOf(6, 4, 16, 3);
    // The second frame has a transparent index and uses the global table. If any of that reached
    // the result, the alpha and colour checks below would fail.
    second.transparent = 0;
    const GifScreen screen{6, 4, palette(16), {first, second}};
    const Bytes whole = encodeGif(screen);
    const PictureResult r = readGif(whole);
    ASSERT_TRUE(r) << r.error;
    EXPECT_FALSE(r.value->hasAlpha());
    expectFramePicture(*r.value, 6, 4, first, first.localMap);

    // Damage after the first frame does not matter.
    const PictureResult cut = readGif(prefix(whole, whole.size() - 6));
    ASSERT_TRUE(cut) << cut.error;
    EXPECT_EQ(*cut.value, *r.value);
}

TEST(GifReader, RefusesBrokenFiles) {
    const GifScreen plain{4, 4, palette(8), {frameOf(4, 4, 8)}};
    const Bytes good = encodeGif(plain);
    ASSERT_EQ(good[GifHeaderSize + 24], 0x2C);  // image descriptor straight after the 8 colours
    const std::size_t descriptor = GifHeaderSize + 24;

    // Keep four of the eight colours, leaving indices 4..7 pointing past the table.
    Bytes shortTable = good;
    // The low three bits of the flags hold n for a table of 2^(n + 1) colours. Changing 2 to 1
    // declares four entries, and the erase removes the other four, 12 bytes, so that the
    // descriptor still follows the table directly.
    shortTable[10] = static_cast<std::uint8_t>((shortTable[10] & ~7) | 1);
    shortTable.erase(shortTable.begin() + GifHeaderSize + 12, shortTable.begin() + GifHeaderSize + 24);
    Bytes noTable = good;
    // Clears the top bit, which announces a global table, and the three size bits. The 24 table
    // bytes go too, so the rest of the file stays well formed.
    noTable[10] &= 0x78;
    noTable.erase(noTable.begin() + GifHeaderSize, noTable.begin() + GifHeaderSize + 24);
    Bytes wideScreen = good, wideFrame = good, garbledCodes = good, noFrame(good.begin(), good.begin() + descriptor);
    // GIF stores numbers low byte first, so 40000 is 0x40 then 0x9C. The screen width is at offset
    // 6, and a frame's width is 5 bytes into its descriptor.
    wideScreen[6] = 40000 & 0xFF;
    wideScreen[7] = 40000 >> 8;
    wideFrame[descriptor + 5] = 40000 & 0xFF;
    wideFrame[descriptor + 6] = 40000 >> 8;
    // Adding the trailer byte ends the file properly, so the complaint must be about the absent
    // frame and not about a cut.
    noFrame.push_back(0x3B);
    Bytes emptyFrame = good;
    emptyFrame[descriptor + 7] = emptyFrame[descriptor + 8] = 0;  // no rows
    // Descriptor, code size, block length, then codes: all ones is a code never defined.
    const std::size_t codes = descriptor + 12;
    // The byte before the codes is their block's length, and it stays unchanged so that the block
    // structure remains valid. With 8 colours the first codes are 4 bits wide and all ones reads
    // as 15, while only 0 to 9 are defined at the start.
    for (std::size_t i = codes; i < codes + good[codes - 1]; ++i) garbledCodes[i] = 0xFF;
    Bytes unknownBlock = good;
    // A block starts with 0x2C for an image, 0x21 for an extension or 0x3B for the trailer, and
    // this byte is none of them.
    unknownBlock[descriptor] = 0x55;

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a GIF"},
        {"a bitmap", testFileBytes("bmpsuite-2.8/g/pal8.bmp"), "not a GIF"},
        {"cut in the header", prefix(good, 10), "cut short"},
        {"cut in the colour table", prefix(good, GifHeaderSize + 5), "cut short"},
        {"cut in the descriptor", prefix(good, descriptor + 4), "cut short"},
        {"cut in the pixel data", prefix(good, good.size() - 4), "cut short"},
        {"index beyond the colour table", shortTable, "colour table"},
        {"no colour table", noTable, "no colour table"},
        {"screen too large", wideScreen, "too large"},
        {"frame too large", wideFrame, "too large"},
        {"no frame", noFrame, "no picture"},
        {"frame without rows", emptyFrame, "empty"},
        {"unknown block", unknownBlock, "damaged"},
        {"undefined codes", garbledCodes, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureResult r = readGif(c.bytes);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

// Every prefix holding the whole first frame reads as the file does; every shorter one is refused.
TEST(GifReader, ReadsAllOfTheFirstFrameOrNothing) {
    GifFrame first = frameOf(9, 7, 16);
    first.transparent = 3;
    first.interlaced = true;
    const Bytes whole = encodeGif({9, 7, palette(16), {first, frameOf(9, 7, 16, 5)}});
    const PictureResult full = readGif(whole);
    ASSERT_TRUE(full) << full.error;
    std::size_t shortestRead = whole.size();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const PictureResult r = readGif(prefix(whole, length));
        // Lengths only increase, so after the first success shortestRead stays at that length. Any
        // later refusal then fails this check, which proves there is a single point where refusing
        // turns into reading.
        if (!r) {
            ASSERT_LT(length, shortestRead) << "refused " << length << " bytes after reading fewer: " << r.error;
            continue;
        }
        shortestRead = std::min(shortestRead, length);
        ASSERT_EQ(*r.value, *full.value) << length;
    }
    // Header, table, control block and the frame's descriptor come to 79 bytes; the pixel data follows.
    EXPECT_GT(shortestRead, GifHeaderSize + 48 + 8 + 10);
    // The second frame's descriptor alone takes 10 bytes, so a reader that needed the end of the
    // file would fail here.
    EXPECT_LT(shortestRead, whole.size() - 10);
}

// Neither reader takes any of the damaged bitmaps and icons for a picture, nor trips over them.
TEST(JpegGifReaders, RefuseTheBadFileSets) {
    int files = 0;
    for (const char* set : {"bmpsuite-2.8/b", "image-rs/bad"})
        for (const auto& entry : fs::recursive_directory_iterator(test::testFile(set))) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            const Bytes bytes = test::readBytes(entry.path());
            EXPECT_FALSE(readJpeg(bytes));
            EXPECT_FALSE(readGif(bytes));
            ++files;
        }
    // Guards against an empty or incomplete sample folder, with which the loop would pass without
    // testing much.
    EXPECT_GE(files, 29);
}
