/*
 * Feeds small .inf texts to parseCursorPackInf, and one oversized file on disk to readCursorPack,
 * to pin where a value ends and how far variables may expand. Refusals are compared as exact error
 * strings, and an empty error means the text was read. The last test needs no .inf: it takes theme
 * names and checks the folder and display names made from them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/CursorPackInf.h"
#include "formats/CursorTheme.h"
#include "formats/SafeFile.h"
#include "support/TestFiles.h"

using namespace tl;

namespace {

// `list` goes in as it stands, so the caller brings the quotes around it.
std::string schemeLine(const std::string& list) {
    return "[Scheme.Reg]\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",," + list + "\n";
}

// `count` copies of `text`.
std::string times(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

}  // namespace

TEST(CursorPackInf, AControlCharacterEndsItsValue) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes in the literal; as a plain C string the text would stop at
    // the first one and the `pointer` line would never reach the parser.
    const ReadResult<CursorPackInf> inf = parseCursorPackInf(
        schemeLine("\"%10%\\Cursors\\%pointer%,%10%\\help.cur\x1b[2J\"") +
        "[Strings]\nSCHEME_NAME = \"..\0x\"\npointer = \"arr\0ow.cur\"\n"s);
    ASSERT_TRUE(inf) << inf.error;
    EXPECT_EQ(inf.value->schemeName, "..");
    EXPECT_EQ(inf.value->files.at("pointer"), "arr");
    // The escape ended the scheme line's list before its closing quote.
    EXPECT_EQ(inf.value->files.at("help"), "help.cur");
}

TEST(CursorPackInf, ExpansionIsBounded) {
    const std::string list = "\"%10%\\%a%\"";
    // In the second case 64 x 64 x 64 copies of "%d%" already take 786,432 characters, so the size
    // error is expected although the chain is also five names deep. `a = %a%` has no end of its
    // own, and the depth bound stops it.
    const struct {
        std::string strings;
        std::string error;  // empty: read
    } cases[] = {
        // Four levels, as deep as packs go.
        {"a = %b%\nb = %c%\nc = %d%\nd = x.cur\n", ""},
        // Each level multiplies by 64: a gigabyte at the fifth.
        {"a = " + times("%b%", 64) + "\nb = " + times("%c%", 64) + "\nc = " + times("%d%", 64) + "\nd = " +
             times("%e%", 64) + "\ne = " + times("x", 64) + "\n",
         "a value of the .inf expands past 64 KB"},
        {"a = %b%\nb = %c%\nc = %d%\nd = %e%\ne = %f%\nf = x.cur\n",
         "a value of the .inf names its variables more than 4 levels deep"},
        {"a = %a%\n", "a value of the .inf names its variables more than 4 levels deep"},
    };
    for (const auto& c : cases) {
        const ReadResult<CursorPackInf> inf = parseCursorPackInf(schemeLine(list) + "[Strings]\n" + c.strings);
        EXPECT_EQ(inf.error, c.error);
        if (c.error.empty() && inf) {
            EXPECT_EQ(inf.value->files.at("pointer"), "x.cur");
        }
    }
    // Many values, each under the bound, cannot add up to gigabytes either.
    std::string many = "[Strings]\nbig = " + times("%k%", 1000) + "\nk = " + times("y", 60) + "\n[Scheme.Reg]\n";
    // Each %big% comes to 1000 x 60 = 60,000 characters, under 64 KB, but 100 lines make
    // 6,000,000.
    for (int i = 0; i < 100; ++i) many += "HKCU,\"%big%\",\"n\",,\"x.cur\"\n";
    EXPECT_EQ(parseCursorPackInf(many).error, "the values of the .inf expand past 4 MB together");
}

TEST(CursorPackInf, AnInfOverOneMegabyteIsRefusedWithOneLine) {
    test::TempFolder dir;
    // The padding is 140 * 1024 * 8 = 1,146,880 bytes, past the 1,048,576 of 1 MB.
    const std::string text = schemeLine("\"a.cur\"") + "; " + times("padding ", 140 * 1024) + "\n";
    ASSERT_FALSE(writeFileSafely(dir.file("big.inf"), std::vector<uint8_t>(text.begin(), text.end())));
    const ReadResult<CursorPack> pack = readCursorPack(dir.path());
    EXPECT_EQ(pack.error, dir.file("big.inf") + ": the .inf is over 1 MB");
}

// A run of refused characters becomes one dash, and dots and dashes at the front are dropped. A
// name with nothing left, or the reserved "default", gives no theme name at all.
TEST(CursorThemeNames, FolderNamesAreReducedToSafeCharacters) {
    const struct {
        std::string given;
        std::string folder;
        std::string display;
    } cases[] = {
        {"Windows Default (large) (custom scheme)", "Windows-Default-large-custom-scheme",
         "Windows Default (large) (custom scheme)"},
        {"Glow_2.0+", "Glow_2.0+", "Glow_2.0+"},
        {"../../.local/share", "local-share", "../../.local/share"},
        {".hidden", "hidden", ".hidden"},
        {"-rf x", "rf-x", "-rf x"},
        {"Tab\there", "Tab-here", "Tabhere"},
        {"Ünïcödé Zeiger", "n-c-d-Zeiger", "Ünïcödé Zeiger"},
        {"..", "", ""},
        {"Курсоры", "", ""},
        {"default", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(themeFolderName(c.given), c.folder);
        const std::optional<ThemeName> name = themeNameFrom(c.given);
        ASSERT_EQ(name.has_value(), !c.folder.empty());
        if (name) {
            EXPECT_EQ(name->display, c.display);
        }
    }
}
