/*
 * Feeds small XPM texts to the picture reader and compares the decoded pixels, or the refusal,
 * with what is expected. Each test calls a local wrapper that passes a string on as raw bytes with
 * its length. Good pictures are checked pixel by pixel; malformed ones run from a table and must
 * yield no picture together with an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Colour.h"
#include "formats/PictureReaders.h"

using namespace tl;

namespace {

PictureResult readXpm(const std::string& text) {
    return tl::readXpm(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), LargestPicture);
}

}  // namespace

TEST(XpmReader, ReadsColoursTransparencyAndLongerKeys) {
    // Two characters per pixel, the three hexadecimal spellings, a comment
    // holding a quote, a hot spot in the values line and a monochrome context.
    const PictureResult picture = readXpm(
        "/* XPM */\n"
        "/* a \"quoted\" remark */\n"
        "static const char *p[] = {\n"
        "\"3 2 4 2 1 1\",\n"
        "\"..\tc None\",\n"
        "\"ab c #F00\",\n"
        "\"cd m black c #00ff80\",\n"
        "\"ef c #12345678ABCD\",\n"
        "\"..abcd\",\n"
        "\"efef..\"};\n");
    // Stops the test here on failure, because the next line dereferences the picture.
    ASSERT_TRUE(picture) << picture.error;
    const Image& image = *picture.value;
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.alphaAt(0, 0), 0);
    EXPECT_EQ(image.alphaAt(2, 1), 0);
    EXPECT_EQ(image.alphaAt(1, 0), 255);
    EXPECT_EQ(image.at(1, 0), rgb(255, 0, 0));
    // The key "cd" also has a monochrome entry, "m black"; the colour after "c" must win.
    EXPECT_EQ(image.at(2, 0), rgb(0, 255, 128));
    // Twelve digits give four to each channel, and the upper two are kept: 1234, 5678, ABCD become
    // 12, 56, AB.
    EXPECT_EQ(image.at(0, 1), rgb(0x12, 0x56, 0xAB));
}

TEST(XpmReader, AnOpaquePictureHasNoAlpha) {
    const PictureResult picture = readXpm("/* XPM */ {\"2 1 2 1\", \"a c #000000\", \"b c #FFFFFF\", \"ab\"}");
    ASSERT_TRUE(picture) << picture.error;
    EXPECT_FALSE(picture.value->hasAlpha());
    EXPECT_EQ(picture.value->at(1, 0), rgb(255, 255, 255));
}

TEST(XpmReader, RefusesWhatItCannotReadWhole) {
    // "cut short" promises two rows and supplies one. "unknown longer key" defines "aa" and draws
    // "ab", so a reader that matched only the first character would wrongly accept it.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not an XPM", "\"1 1 1 1\", \"a c #000000\", \"a\""},
        {"no values", "/* XPM */"},
        {"values not numbers", "/* XPM */ \"1 x 1 1\", \"a c #000000\", \"a\""},
        {"empty picture", "/* XPM */ \"0 1 1 1\", \"a c #000000\", \"\""},
        {"huge picture", "/* XPM */ \"40000 1 1 1\", \"a c #000000\", \"a\""},
        {"no characters per pixel", "/* XPM */ \"1 1 1 0\", \"a c #000000\", \"a\""},
        {"cut short", "/* XPM */ \"1 2 1 1\", \"a c #000000\", \"a\""},
        {"named colour", "/* XPM */ \"1 1 1 1\", \"a c red\", \"a\""},
        {"bad hexadecimal", "/* XPM */ \"1 1 1 1\", \"a c #12345G\", \"a\""},
        {"row too short", "/* XPM */ \"2 1 1 1\", \"a c #000000\", \"a\""},
        {"unknown pixel", "/* XPM */ \"1 1 1 1\", \"a c #000000\", \"b\""},
        {"unknown longer key", "/* XPM */ \"1 1 1 2\", \"aa c #000000\", \"ab\""},
        {"unterminated string", "/* XPM */ \"1 1 1 1\", \"a c #000000\", \"a"},
    };
    for (const auto& c : cases) {
        const PictureResult picture = readXpm(c.text);
        EXPECT_FALSE(picture) << c.what;
        EXPECT_FALSE(picture.error.empty()) << c.what;
    }
}
