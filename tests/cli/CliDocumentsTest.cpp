#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "cli/CliRun.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

const fs::path Source = TESSELINK_SOURCE;

// The first group of every match of `pattern`, each once, in order of first appearance.
std::vector<std::string> commandsIn(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        if (std::find(found.begin(), found.end(), (*it)[1].str()) == found.end()) found.push_back((*it)[1].str());
    return found;
}

// The text from the line holding `start` to the next line holding `end`.
std::string section(const std::string& text, const std::string& start, const std::string& end) {
    const std::size_t from = text.find(start);
    if (from == std::string::npos) return "";
    return text.substr(from, text.find(end, from + start.size()) - from);
}

using CliDocuments = test::CliRun;

}  // namespace

// `tesselink-cli --help`, the README and the help in every language list the
// same converter commands, and each says how ani takes its frame time.
TEST_F(CliDocuments, TheHelpTheReadmeAndHelpOptionListTheSameCommands) {
    ASSERT_EQ(run({"--help"}), 0);
    const std::string usage = out.str();
    const std::vector<std::string> commands = commandsIn(usage, "(?:^|\\n)(?:usage:)? *tesselink-cli ([a-z]+)");
    ASSERT_EQ(commands, (std::vector<std::string>{"convert", "batch", "info", "extract", "ani", "xcursor", "theme", "pack",
                                                 "list", "unpack"}));
    EXPECT_NE(usage.find("--interval MS | --rate N"), std::string::npos);
    EXPECT_NE(usage.find("milliseconds"), std::string::npos);
    EXPECT_NE(usage.find("sixtieths"), std::string::npos);

    const std::string readme = section(test::readText(Source / "README.md"), "## The command-line converter", "\n## ");
    EXPECT_EQ(commandsIn(section(readme, "```sh", "```\n"), "\\ntesselink-cli ([a-z]+)"), commands);
    EXPECT_NE(readme.find("--interval MS | --rate N"), std::string::npos);
    EXPECT_NE(readme.find("sixtieth"), std::string::npos);

    for (const char* help : {"help.html", "help.Deutsch.html", "help.Español.html", "help.Français.html"}) {
        SCOPED_TRACE(help);
        const std::string converter = section(test::readText(Source / "data" / help), "<a name=\"converter\">", "</table>");
        EXPECT_EQ(commandsIn(converter, "<tr><td><code>tesselink-cli ([a-z]+)"), commands);
        const std::string ani = section(converter, "<code>tesselink-cli ani", "</tr>");
        EXPECT_NE(ani.find("<code>--interval MS</code>"), std::string::npos);
        EXPECT_NE(ani.find("<code>--rate N</code>"), std::string::npos);
    }
}
