/*
 * Checks how INI text is parsed and looked up, and how a number is read off the start of a text.
 * Most parsing tests build an IniFile from text in memory and question it through get, hasKey,
 * keys and rawLines. Lookups ignore case and hand back the caller's default when nothing is found.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/VbText.h"
#include "resources/IniFile.h"

using namespace tl;

TEST(IniFile, ReadsSectionsAndKeysWithTheProfileRules) {
    // Nearly every line tries one rule: blanks around key and value go, one matching pair of
    // quotes goes, a lone quote stays, and \n remains a backslash and an n. Lookups do not reach
    // the second [ form1 ], so Other gives the fallback.
    const IniFile ini = IniFile::fromText(
        "\xEF\xBB\xBF; a comment line\r\n"
        "[Form1]\r\n"
        "  Label1 =  Brush Width  \r\n"
        "cmdMore=More, Colors \\n and more\r\n"
        "Quoted=\"  kept blanks \"\r\n"
        "Single='x'\r\n"
        "Half=\"open\r\n"
        "Empty=\r\n"
        "Equals=a=b\r\n"
        ";Label1=commented out\r\n"
        "no equals sign here\r\n"
        "Label1=second entry loses\r\n"
        "[ form1 ]\n"
        "Other=in a repeated section\n"
        "[MSGX]\n"
        "Count=2\n");
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"Form1", "Label1", "Brush Width"},
        {"FORM1", "label1", "Brush Width"},
        {"Form1", "cmdMore", "More, Colors \\n and more"},
        {"Form1", "Quoted", "  kept blanks "},
        {"Form1", "Single", "x"},
        {"Form1", "Half", "\"open"},
        {"Form1", "Empty", ""},
        {"Form1", "Equals", "a=b"},
        {"Form1", "Other", "fallback"},
        {"Form1", "Missing", "fallback"},
        {"msgx", "COUNT", "2"},
        {"Nowhere", "Count", "fallback"},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.get(c.section, c.key, "fallback"), c.expected) << c.section << "/" << c.key;
    EXPECT_TRUE(ini.hasKey("form1", "EMPTY"));
    EXPECT_FALSE(ini.hasKey("Form1", "no equals sign here"));
    // Seven different keys plus the second Label1 make 8; the commented-out line and the line
    // without an equals sign do not count.
    EXPECT_EQ(ini.keys("Form1").size(), 8u);  // the repeated Label1 included
}

TEST(IniFile, CutsValuesTo254Characters) {
    const std::string longValue(300, 'a');
    const IniFile ini = IniFile::fromText("[S]\nK=" + longValue + "\n");
    EXPECT_EQ(ini.get("S", "K"), std::string(254, 'a'));
    // The cut applies to the caller's default too, not just to stored values.
    EXPECT_EQ(ini.get("S", "Missing", longValue).size(), 254u);

    // Characters, not bytes: a text of two-byte letters keeps 254 whole letters.
    std::string umlauts;
    for (int i = 0; i < 300; ++i) umlauts += "\xC3\xA4";
    const IniFile wide = IniFile::fromText("[S]\nK=" + umlauts + "\n");
    // 254 letters of two bytes each are 508 bytes; a cut at 254 bytes would leave only 127
    // letters.
    EXPECT_EQ(wide.get("S", "K"), umlauts.substr(0, 508));
}

TEST(IniFile, AMissingFileHasNoEntries) {
    const IniFile ini = IniFile::fromFile("/nonexistent/folder/pack.ini");
    EXPECT_TRUE(ini.empty());
    EXPECT_EQ(ini.get("Form1", "Form1", "Form1"), "Form1");
}

TEST(IniFile, KeepsTheRawLinesOfASection) {
    const IniFile ini = IniFile::fromText("[Style]\nQWidget { color: red; }\n\n; note\n[Next]\nA=1\n");
    // Blank lines and comments belong to the raw lines, which end at the next section header.
    const std::vector<std::string> expected{"QWidget { color: red; }", "", "; note"};
    EXPECT_EQ(ini.rawLines("style"), expected);
    EXPECT_TRUE(ini.rawLines("None").empty());
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"44", 44}, {"  12abc", 12}, {"2.5", 2.5}, {"-3", -3}, {"abc", 0}, {"", 0}, {"+7 x", 7}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
}
