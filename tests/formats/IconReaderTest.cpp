/*
 * Checks the icon and cursor reader from three sides: icons the writer just encoded, real files on
 * disk, and bytes built or damaged by hand. In-memory icons go to readIconBytes and files to
 * readIconFile; both give an IconFileResult with either a value, holding the directory entries and
 * one chosen image, or an error text. A PNG decoder can be passed along with the data, and the
 * tests use this to see which entries the reader tries, in which order and with which bytes. The
 * tests share helper functions but no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/ByteOrder.h"
#include "formats/ColourTables.h"
#include "formats/IconReader.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// The background for the writer and for drawing. A document pixel of exactly this colour is
// expected back with alpha 0.
constexpr Colour Transparent = rgb(197, 197, 197);

// Leaves a pixel transparent where (7x + 3y) % 5 is 0 and colours the rest from x and y. (1, 1)
// gives 10 % 5 = 0 and stays transparent; (1, 0) gives 2 and becomes rgb(41, 0, 0). Even a picture
// one pixel wide has both kinds, with transparent rows 0, 5, 10 and so on.
Image patterned(int w, int h) {
    Image img(w, h, Transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * 7 + y * 3) % 5) img.set(x, y, rgb((x * 41 + y) % 256, (y * 29) % 256, (x * y * 13) % 256));
    return img;
}

// A stand-in PNG decoder: any PNG data becomes a 3 x 2 picture without alpha.
std::optional<Image> fakePng(const std::vector<uint8_t>& data) {
    // The size test comes first so that data[1] is not read from an empty or tiny block.
    if (data.size() < 8 || data[1] != 'P') return std::nullopt;
    // A size unlike that of the real pictures in these tests, so a 3 x 2 result shows that this
    // decoder was used.
    return Image(3, 2, rgb(10, 20, 30));
}

// PNG entries read through here come out 3 x 2 whatever they hold, which is why the table of real
// files expects that size for hopper_draw.ico.
IconFileResult readTestFile(const std::string& relative) { return readIconFile(test::testFile(relative), fakePng); }

// An icon whose entries are each a PNG signature followed by one tag byte,
// square of the given sides; with a decoder that records the tags, a test
// sees which entries were tried and in which order.
std::vector<uint8_t> iconOfTaggedPngs(const std::vector<int>& sides) {
    // Eight signature bytes and the tag, which therefore sits at index 8, where the recording
    // decoder looks for it.
    const std::size_t blobBytes = 9;
    std::vector<uint8_t> out;
    putU16(out, 0);
    putU16(out, 1);
    putU16(out, static_cast<uint32_t>(sides.size()));
    // The blobs follow the 6-byte head and the 16-byte entries. With four sides they begin at 6 +
    // 64 = 70, then 79, 88 and 97.
    const std::size_t dataAt = 6 + 16 * sides.size();
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // A side of 256 does not fit in a byte and is stored as 0, which the format reads as 256.
        out.push_back(static_cast<uint8_t>(sides[i] % 256));
        out.push_back(static_cast<uint8_t>(sides[i] % 256));
        out.insert(out.end(), {0, 0});
        putU16(out, 1);
        putU16(out, 32);
        putU32(out, blobBytes);
        putU32(out, static_cast<uint32_t>(dataAt + blobBytes * i));
    }
    for (std::size_t i = 0; i < sides.size(); ++i) {
        out.insert(out.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
        // The tag is the entry's index modulo 256, so it names one entry only in icons of up to
        // 256 entries.
        out.push_back(static_cast<uint8_t>(i));
    }
    return out;
}

}  // namespace

TEST(IconReader, ReadsBackWhatTheWriterWrote) {
    // Bitmap rows are padded to 4 bytes, so the widths cover different paddings: a 1-bit row of 32
    // pixels fills 4 bytes exactly, while 48 pixels need 6 bytes and are padded to 8.
    for (int w : {1, 10, 32, 48, 64})
        for (int d : {1, 4, 8, 24}) {
            SCOPED_TRACE(testing::Message() << w << " wide at " << d << " bits");
            const Image doc = patterned(w, 17);
            const IconFileResult r = readIconBytes(encodeIconImage(doc, Transparent, d));
            ASSERT_TRUE(r) << r.error;
            const IconFile& f = *r.value;
            EXPECT_EQ(f.type, 1);
            ASSERT_EQ(f.entries.size(), 1u);
            EXPECT_EQ(f.entries[0].width, w);
            EXPECT_EQ(f.entries[0].height, 17);
            const Image& img = f.chosen.image;
            ASSERT_EQ(img.width, w);
            ASSERT_EQ(img.height, 17);
            const auto& table = colourTableFor(d);
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < w; ++x) {
                    const Colour c = doc.at(x, y);
                    if (c == Transparent) {
                        ASSERT_EQ(img.alphaAt(x, y), 0) << x << "," << y;
                        // Only the alpha of a transparent pixel is checked; the colour stored
                        // beneath it is left open.
                        continue;
                    }
                    ASSERT_EQ(img.alphaAt(x, y), 255) << x << "," << y;
                    // Below 24 bits the writer can store only table colours, so the nearest one is
                    // expected. For the same reason the whole-picture comparison below is limited
                    // to 24 bits.
                    const Colour expected = d == 24 ? c : table[static_cast<size_t>(nearestColourIndex(table, c))];
                    ASSERT_EQ(img.at(x, y), expected) << x << "," << y;
                }
            // Drawn over the transparent colour, the icon gives the document back (at 24 bits).
            if (d == 24) {
                EXPECT_EQ(drawIconOver(img, Transparent), doc);
            }
        }
}

TEST(IconReader, ReadsRealIconsAndCursors) {
    struct Case {
        const char* file;
        // entries counts the whole directory, while the fields after it describe the one image the
        // reader chose. Icons have no hot spot and expect 0, 0.
        int type, entries, width, height, hotX, hotY, bitCount;
    } cases[] = {
        {"pillow-ico-cur/hopper.ico", 1, 1, 16, 16, 0, 0, 8},
        {"pillow-ico-cur/black_and_white.ico", 1, 1, 16, 16, 0, 0, 1},
        {"pillow-ico-cur/hopper_256x256.ico", 1, 1, 256, 256, 0, 0, 24},
        {"pillow-ico-cur/hopper_unexpected.ico", 1, 1, 16, 16, 0, 0, 8},
        {"pillow-ico-cur/hopper_mask.ico", 1, 1, 16, 16, 0, 0, 1},
        {"pillow-ico-cur/python.ico", 1, 3, 48, 48, 0, 0, 32},  // the largest of 16, 32, 48
        {"pillow-ico-cur/deerstalker.cur", 2, 1, 32, 32, 0, 0, 32},
        {"pillow-ico-cur/hopper_draw.ico", 1, 1, 3, 2, 0, 0, 32},  // PNG entry
        {"sdl-image/sample.ico", 1, 1, 23, 42, 0, 0, 24},
        {"sdl-image/sample.cur", 2, 1, 23, 42, 1, 24, 24},
        {"winres-pe/cursor.cur", 2, 5, 32, 32, 14, 8, 32},  // the deepest 32 x 32, with its own hot spot
        {"winres-pe/en.cur", 2, 1, 32, 32, 27, 3, 32},
        {"winres-pe/fr.ico", 1, 3, 32, 32, 0, 0, 32},
        {"winres-pe/en.ico", 1, 3, 48, 48, 0, 0, 32},
        {"winres-pe/icon.ico", 1, 12, 48, 48, 0, 0, 32},  // its 256 x 256 entries are passed over
        {"imhex-patterns/ico.hexpat.ico", 1, 6, 64, 64, 0, 0, 32},
        {"image-rs/images/ico/images/smile.ico", 1, 2, 32, 32, 0, 0, 4},
        {"image-rs/images/ico/images/bmp_v5_with_icc.ico", 1, 1, 127, 64, 0, 0, 24},
        {"image-rs/images/ico/images/truncated_mask_32bpp.ico", 1, 1, 64, 64, 0, 0, 32},
        {"image-rs/images/ico/images/two-entry-order-test.ico", 1, 2, 48, 48, 0, 0, 8},
        {"image-rs/images/ico/images/multiple_entries_with_different_bit_depth.ico", 1, 9, 48, 48, 0, 0, 32},
        {"image-rs/images/ico/images/bmp-32bpp-conflicting-and-mask.ico", 1, 1, 16, 16, 0, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const IconFileResult r = readTestFile(c.file);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.value->type, c.type);
        EXPECT_EQ(r.value->entries.size(), static_cast<size_t>(c.entries));
        EXPECT_EQ(r.value->chosen.image.width, c.width);
        EXPECT_EQ(r.value->chosen.image.height, c.height);
        EXPECT_EQ(r.value->hotSpotX, c.hotX);
        EXPECT_EQ(r.value->hotSpotY, c.hotY);
        EXPECT_EQ(r.value->chosen.bitCount, c.bitCount);
        // A decoded image carries one alpha value per pixel, even when its file stores only a
        // mask.
        EXPECT_EQ(r.value->chosen.image.alpha.size(), r.value->chosen.image.pixels.size());
    }
}

TEST(IconReader, RealFilesGiveTheirKnownPixels) {
    // Values that other readers state for these files.
    const IconFileResult hopper = readTestFile("pillow-ico-cur/hopper.ico");
    ASSERT_TRUE(hopper);
    EXPECT_EQ(hopper.value->chosen.image.at(0, 0), rgb(1, 1, 9));
    EXPECT_EQ(hopper.value->chosen.image.alphaAt(0, 0), 255);

    const IconFileResult cur = readTestFile("pillow-ico-cur/deerstalker.cur");
    ASSERT_TRUE(cur);
    const Image& d = cur.value->chosen.image;
    EXPECT_EQ(d.alphaAt(10, 1), 0);
    EXPECT_EQ(d.at(11, 1), rgb(253, 254, 254));
    // Alpha 1 is kept apart from 0. Over black, the red value becomes (253 * 1 + 127) / 255 = 1,
    // and green and blue from 254 round to 1 as well, hence the rgb(1, 1, 1) below.
    EXPECT_EQ(d.alphaAt(11, 1), 1);
    EXPECT_EQ(d.at(16, 16), rgb(84, 87, 86));
    EXPECT_EQ(d.alphaAt(16, 16), 255);
    // Nearly transparent pixels barely touch the background.
    EXPECT_EQ(drawIconOver(d, rgb(0, 0, 0)).at(11, 1), rgb(1, 1, 1));

    // The entry's width and height bytes of 0 mean 256.
    const IconFileResult big = readTestFile("pillow-ico-cur/hopper_256x256.ico");
    ASSERT_TRUE(big);
    EXPECT_EQ(big.value->entries[0].width, 256);
    EXPECT_EQ(big.value->entries[0].height, 256);
    // The entry claims 16 x 32; the bitmap is what counts.
    const IconFileResult unexpected = readTestFile("pillow-ico-cur/hopper_unexpected.ico");
    ASSERT_TRUE(unexpected);
    EXPECT_EQ(unexpected.value->entries[0].height, 32);
    EXPECT_EQ(unexpected.value->chosen.image.height, 16);
}

TEST(IconReader, PngEntriesGoThroughTheDecoderWithExactlyTheirBytes) {
    std::vector<uint8_t> seen;
    const IconFileResult r = readIconFile(test::testFile("winres-pe/png.cur"), [&](const std::vector<uint8_t>& data) {
        // Copied out because the check needs the bytes after the reader has returned. A wrong
        // offset or length in the reader would change the size or the signature letter.
        seen = data;
        return fakePng(data);
    });
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(seen.size(), 9088u);
    EXPECT_EQ(seen[1], 'P');
    EXPECT_TRUE(r.value->chosen.png);
    EXPECT_EQ(r.value->chosen.image.alphaAt(0, 0), 255);  // a PNG without alpha is opaque
    // Without a decoder the program's own PNG reader decodes the same image;
    // when a decoder fails, the file is refused with a reason.
    const IconFileResult own = readIconFile(test::testFile("winres-pe/png.cur"));
    ASSERT_TRUE(own) << own.error;
    EXPECT_EQ(own.value->chosen.image.width, 64);  // the fake decoder above gives 3 x 2
    EXPECT_TRUE(own.value->chosen.png);
    // A decoder that is passed in replaces the built-in one and is not backed up by it: this file
    // was decoded without one just above, yet is refused here.
    EXPECT_FALSE(readIconFile(test::testFile("winres-pe/png.cur"), [](const std::vector<uint8_t>&) { return std::optional<Image>(); }));
}

TEST(IconReader, BrokenImagesGiveWayInOrderOfPreferenceUpToALimit) {
    std::vector<int> tried;
    // Makes a decoder that succeeds only for the entry tagged good and fails for the others. Tags
    // are 0 to 255, so -1 makes it fail for all of them.
    const auto decodeAllBut = [&tried](int good) {
        // good is captured by value because the returned decoder outlives this call; tried by
        // reference so that all decoders add to the same list.
        return [&tried, good](const std::vector<uint8_t>& data) -> std::optional<Image> {
            // Recorded before the outcome is decided, so failed attempts appear in the list too.
            tried.push_back(data.at(8));
            if (data[8] != good) return std::nullopt;
            return Image(3, 2);
        };
    };
    // 48 and 32 are preferred to 16 and 256 but cannot be decoded; 16 is next.
    const std::vector<uint8_t> mixed = iconOfTaggedPngs({16, 48, 256, 32});
    const IconFileResult read = readIconBytes(mixed, decodeAllBut(0));
    ASSERT_TRUE(read) << read.error;
    // chosenEntry is the position in the directory, not the rank in the order of preference.
    EXPECT_EQ(read.value->chosenEntry, 0u);
    EXPECT_EQ(tried, (std::vector<int>{1, 3, 0}));

    // When every image is broken, each is tried once, best first.
    tried.clear();
    EXPECT_FALSE(readIconBytes(mixed, decodeAllBut(-1)));
    EXPECT_EQ(tried, (std::vector<int>{1, 3, 0, 2}));

    // The largest directory there is, all broken: only the first few are
    // tried, and the reason says so.
    tried.clear();
    const IconFileResult refused = readIconBytes(iconOfTaggedPngs(std::vector<int>(65535, 32)), decodeAllBut(-1));
    ASSERT_FALSE(refused);
    EXPECT_EQ(tried.size(), MaxIconDecodeAttempts);
    EXPECT_EQ(tried.front(), 0);  // equals keep their file order
    // The message spells out the limit, so changing MaxIconDecodeAttempts means changing this text
    // as well.
    EXPECT_NE(refused.error.find("none of the first 16 of 65535 images can be decoded"), std::string::npos)
        << refused.error;
}

TEST(IconReader, MalformedRealFilesFailWithAReason) {
    EXPECT_EQ(readIconFile("/nonexistent/file.ico", fakePng).error, "no such file");
    // Besides icons and cursors that must be refused, the list has files of other kinds, which
    // must be turned away with a reason too.
    for (const char* file : {
             "pillow-ico-cur/no_cursors.cur",
             "pillow-ico-cur/decompression_bomb.ico",
             "pillow-ico-cur/hopper.png",
             "pillow-ico-cur/hopper.bmp",
             "image-rs/regression/ico/crash-981fee302fe0fc543ee48292cc3d6ace7e97e633.ico",
             "image-rs/regression/ico/oom-ff076e7064c13ec1f8e2c5bbbfb7a77a08db2361.ico",
             "winres-pe/rh.exe",
         }) {
        const IconFileResult r = readTestFile(file);
        EXPECT_FALSE(r) << file;
        EXPECT_FALSE(r.error.empty()) << file;
    }
    // Every regression file is read without a crash, whatever the outcome.
    for (const auto& entry : fs::directory_iterator(test::testFile("image-rs/regression/ico")))
        (void)readIconFile(entry.path().string(), fakePng);
}

TEST(IconReader, DirectorySizesSmallerThanTheImageAreReadAsTheHeaderSays) {
    // Pillow reads these cursors as 1 x 4: black, white, then two transparent pixels.
    for (const char* file : {"pillow-ico-cur/mask_1.cur", "pillow-ico-cur/mask_L.cur"}) {
        const IconFileResult r = readTestFile(file);
        ASSERT_TRUE(r) << file << ": " << r.error;
        const Image& img = r.value->chosen.image;
        ASSERT_EQ(img.width, 1) << file;
        ASSERT_EQ(img.height, 4) << file;
        // The image is one pixel wide, so the index into pixels and alpha is simply the row,
        // counted from the top.
        EXPECT_EQ(img.pixels[0], rgb(0, 0, 0)) << file;
        EXPECT_EQ(img.pixels[1], rgb(255, 255, 255)) << file;
        EXPECT_EQ(img.alpha, (std::vector<uint8_t>{255, 255, 0, 0})) << file;
    }
    const IconFileResult smile = readTestFile("image-rs/bad/ico/Bad_smile-incorrect-image-length.ico");
    ASSERT_TRUE(smile) << smile.error;
    EXPECT_GT(smile.value->chosen.image.width, 0);
    // One of our own icons with its stored size cut to 100 bytes.
    const std::vector<uint8_t> good = encodeIconImage(patterned(16, 16), Transparent, 8);
    std::vector<uint8_t> shortened = good;
    // Offset 14 is the size field of the first entry: 6 bytes of head plus 8. The 256 pixel bytes
    // alone exceed 100, so the reader must take the extent from the bitmap header. A size reaching
    // beyond the file is still refused, as the damage table below shows.
    setU32(shortened, 14, 100);
    const IconFileResult read = readIconBytes(shortened);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->chosen.image, readIconBytes(good).value->chosen.image);
}

TEST(IconReader, TruncatedAtEveryLengthFailsCleanly) {
    for (int d : {1, 4, 8, 24}) {
        // 33 pixels are one more than a 4-byte mask row holds, so each mask row takes 8 bytes,
        // mostly padding.
        const std::vector<uint8_t> whole = encodeIconImage(patterned(33, 5), Transparent, d);
        // Runs from the empty file to the one lacking a single byte, so even a loss at the very
        // end of the mask must be noticed at these depths.
        for (size_t n = 0; n < whole.size(); ++n) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            const IconFileResult r = readIconBytes(cut);
            ASSERT_FALSE(r) << d << " bits cut at " << n;
            ASSERT_FALSE(r.error.empty());
        }
    }
}

TEST(IconReader, DamagedFieldsFailWithAReason) {
    const std::vector<uint8_t> good = encodeIconImage(patterned(16, 16), Transparent, 8);
    // The undamaged icon must be readable, or the failures below would prove nothing.
    ASSERT_TRUE(readIconBytes(good));
    struct Damage {
        const char* what;
        // Offsets count from the start of the file. The head takes 0 to 5, the single entry 6 to
        // 21, and the bitmap header starts at 22, so its width is at 26, its height at 30 and its
        // bit count at 36.
        size_t at;
        // The header's height covers the colour rows and the mask rows together, 32 for this icon
        // of 16 rows. A height of 1 therefore leaves no complete image row.
        uint32_t value;
        bool wide;
    } damages[] = {
        {"reserved", 0, 1, false},
        {"type", 2, 3, false},
        {"no images", 4, 0, false},
        {"huge count", 4, 0xFFFF, false},
        {"offset outside", 18, 0xFFFFFFF0u, true},
        {"size outside", 14, 0xFFFFFFF0u, true},
        {"header size", 22, 7, true},
        {"huge header size", 22, 0x7FFFFFFF, true},
        {"zero width", 26, 0, true},
        {"negative width", 26, 0xFFFFFFFFu, true},
        {"huge width", 26, 65535, true},
        {"huge height", 30, 65535, true},
        {"one row", 30, 1, true},
        {"16 bits", 36, 16, false},
        {"compressed", 38, 1, true},
        {"colour table beyond 256", 54, 100000, true},
    };
    for (const Damage& dmg : damages) {
        // A fresh copy each time, so that a failure comes from this one field and not from earlier
        // damage.
        std::vector<uint8_t> bad = good;
        if (dmg.wide) {
            // The low half goes first, as the format is little-endian: 0xFFFFFFF0 at 18 puts
            // 0xFFF0 there and 0xFFFF at 20.
            setU16(bad, dmg.at, dmg.value & 0xFFFF);
            setU16(bad, dmg.at + 2, dmg.value >> 16);
        } else {
            setU16(bad, dmg.at, dmg.value);
        }
        const IconFileResult r = readIconBytes(bad);
        EXPECT_FALSE(r) << dmg.what;
        EXPECT_FALSE(r.error.empty()) << dmg.what;
    }
}

TEST(IconReader, ThirtyTwoBitAlphaAndMasks) {
    // A 2 x 1 32-bit image: one pixel half transparent, one opaque.
    std::vector<uint8_t> b;
    auto put16 = [&](uint32_t v) { putU16(b, v); };
    auto put32 = [&](uint32_t v) { putU32(b, v); };
    put16(0), put16(2), put16(1);
    b.insert(b.end(), {2, 1, 0, 0});
    // In a cursor, the two fields after the size bytes hold the hot spot, here 5, 6. The data size
    // is a 40-byte header, two 4-byte pixels and one 4-byte mask row, and it starts at 6 + 16 =
    // 22.
    put16(5), put16(6), put32(40 + 8 + 4), put32(22);
    // The height is given as 2 for one row of pixels, because the mask row is counted too.
    put32(40), put32(2), put32(2), put16(1), put16(32), put32(0), put32(0), put32(0), put32(0), put32(0), put32(0);
    // Pixels are stored as blue, green, red, alpha, so the first is rgb(50, 100, 200) at alpha 128
    // and the second rgb(3, 2, 1), opaque.
    b.insert(b.end(), {200, 100, 50, 128, 1, 2, 3, 255});
    put32(0);  // the mask says opaque; alpha wins
    const IconFileResult r = readIconBytes(b);
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.value->isCursor());
    EXPECT_EQ(r.value->hotSpotX, 5);
    EXPECT_EQ(r.value->hotSpotY, 6);
    const Image& img = r.value->chosen.image;
    EXPECT_EQ(img.at(0, 0), rgb(50, 100, 200));
    EXPECT_EQ(img.alphaAt(0, 0), 128);
    const Image over = drawIconOver(img, rgb(255, 255, 255));
    // Adding 127 before dividing by 255 rounds to the nearest value. Red gives (6400 + 32385 +
    // 127) / 255 = 152, and the whole pixel is rgb(152, 177, 227).
    EXPECT_EQ(over.at(0, 0), rgb((50 * 128 + 255 * 127 + 127) / 255, (100 * 128 + 255 * 127 + 127) / 255,
                                 (200 * 128 + 255 * 127 + 127) / 255));
    EXPECT_EQ(over.at(1, 0), rgb(3, 2, 1));
    // All alpha values 0: the mask decides instead.
    b[62 + 3] = 0;
    // Pixels start at 22 + 40 = 62 with alpha as their fourth byte. Both must be 0, since a single
    // other value would make the alpha bytes count again.
    b[62 + 7] = 0;
    // The mask follows the 8 pixel bytes, at 70. Its highest bit belongs to the leftmost pixel, so
    // 0x40 marks only the second.
    b[70] = 0x40;  // second pixel transparent
    const IconFileResult m = readIconBytes(b);
    ASSERT_TRUE(m);
    EXPECT_EQ(m.value->chosen.image.alphaAt(0, 0), 255);
    EXPECT_EQ(m.value->chosen.image.alphaAt(1, 0), 0);
    EXPECT_EQ(drawIconOver(m.value->chosen.image, Transparent).at(1, 0), Transparent);
}
