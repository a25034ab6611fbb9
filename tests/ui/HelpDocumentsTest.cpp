/*
 * Holds the help pages against the language packs they belong to. The first test takes the English
 * page as the model: each pack's page must have the same anchors and pictures in the same order,
 * and its links must lead to places inside the page. The second test reduces each page to its
 * visible words and looks there for the pack's captions and tooltips. Both go through the packs
 * that listPacks finds, so a new pack is checked without a change here, and both pick pages apart
 * with regular expressions that rely on the exact spelling and order of the attributes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/Shell.h"
#include "resources/LanguagePack.h"
#include "support/TestFiles.h"

using namespace tl;
using namespace tl::test;
namespace fs = std::filesystem;

namespace {

const fs::path Data = TESSELINK_DATA;

// Every first group of `pattern` in `text`, in order.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    // The iterators keep pointing to this expression and to the text, so both must outlive the
    // loop; a temporary regex would not.
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The document's words as the help window shows them: tags and the few
// entities used dropped, runs of white space made one blank.
std::string shownText(const std::string& html) {
    // The order of the steps matters. Tags go first, so that a "<" made from "&lt;" is not taken
    // for the start of one, and "&amp;" goes last, so that "&amp;lt;" ends as "&lt;" and not as
    // "<". A tag becomes a blank to keep the words around it apart, which also means that a tag
    // inside a word splits it: "<b>F</b>ile" gives " F ile".
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), " ");
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        text = std::regex_replace(text, std::regex(entity), c);
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A caption as the window shows it: "&&" is one "&", a single "&" marks the access key.
std::string shownCaption(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // "&Save && Close" becomes "Save & Close": the first "&" is dropped, and at the pair ++i
        // steps onto the second one and adds it. A lone "&" at the end is dropped as well.
        if (caption[i] != '&') out += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
    }
    return out;
}

// English has the plain name; another pack's name goes in the middle, so a pack called "Dutch"
// needs help.Dutch.html.
fs::path helpOf(const std::string& pack) { return Data / (pack == "English" ? "help.html" : "help." + pack + ".html"); }

}  // namespace

TEST(HelpDocuments, EveryShippedPackHasItsHelpWithEveryLinkAndPicture) {
    const std::string english = readText(helpOf("English"));
    const std::vector<std::string> englishAnchors = matches(english, "<a name=\"([^\"]+)\"");
    const std::vector<std::string> englishPictures = matches(english, "src=\"([^\"]+)\"");
    // Guards the comparisons below: if the pattern stopped matching the pages, two empty lists
    // would compare equal and prove nothing.
    ASSERT_GE(englishPictures.size(), 30u);
    ASSERT_TRUE(fs::is_regular_file(Data / "help.css"));
    for (const PackListItem& pack : listPacks((Data / "Languages").string())) {
        SCOPED_TRACE(pack.name);
        const fs::path file = helpOf(pack.name);
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const std::string html = readText(file);
        ASSERT_EQ(matches(html, "<title>([^<]+)</title>").size(), 1u);

        const std::vector<std::string> anchors = matches(html, "<a name=\"([^\"]+)\"");
        EXPECT_EQ(anchors, englishAnchors) << "the same sections in the same order";
        // A set keeps one of each name, so the sizes differ as soon as an anchor occurs twice.
        EXPECT_EQ(std::set<std::string>(anchors.begin(), anchors.end()).size(), anchors.size()) << "unique anchors";
        // The pattern also accepts an empty target, so a bare "#" is caught here: an anchor's name
        // has at least one character and cannot equal it.
        for (const std::string& target : matches(html, "href=\"#([^\"]*)\""))
            EXPECT_NE(std::find(anchors.begin(), anchors.end(), target), anchors.end()) << "#" << target;
        EXPECT_EQ(matches(html, "<a href=\"([^#][^\"]*)\""), std::vector<std::string>{}) << "no links out of the document";
        // Comparing the whole list means that a missing stylesheet, a second one or another name
        // each fail.
        EXPECT_EQ(matches(html, "<link rel=\"stylesheet\" type=\"text/css\" href=\"([^\"]+)\""),
                  std::vector<std::string>{"help.css"});

        const std::vector<std::string> pictures = matches(html, "src=\"([^\"]+)\"");
        // The pages share one set of pictures, so a translated page must not leave one out, add
        // its own or change the order.
        EXPECT_EQ(pictures, englishPictures);
        for (const std::string& picture : pictures) EXPECT_TRUE(fs::is_regular_file(Data / picture)) << picture;
    }
}

// The help names the menus, tools and windows as the program shows them in
// the same language, so every caption and tooltip of the pack is in its help.
TEST(HelpDocuments, EachHelpUsesItsPacksWordsForMenusToolsAndWindows) {
    // Each pair is a section and a key of the pack and must match it letter for letter. "mnuAni"
    // and "nmuAni" are two separate keys, so neither spelling may be changed to the other.
    const std::vector<std::pair<std::string, std::string>> captions = {
        {"Form1", "mnuFile"},       {"Form1", "mnuNew"},         {"Form1", "mnuOpen"},
        {"Form1", "mnuExtract"},    {"Form1", "mnuNormalSave"},  {"Form1", "mnuSave"},
        {"Form1", "mnuSize"},       {"Form1", "mnuRecentFiles_0"}, {"Form1", "mnuAssoc"},
        {"Form1", "mnuExit"},       {"Form1", "MnuEdit"},        {"Form1", "MnuEditOpts_0"},
        {"Form1", "MnuEditOpts_1"}, {"Form1", "MnuEditOpts_3"},  {"Form1", "MnuEditOpts_4"},
        {"Form1", "MnuEditOpts_5"}, {"Form1", "MnuEditOpts_7"},  {"Form1", "MnuEditOpts_8"},
        {"Form1", "MnuEditOpts_9"}, {"Form1", "mnuSelectAll"},   {"Form1", "nmuEffects"},
        {"Form1", "mnuHorz"},       {"Form1", "mnuVert"},        {"Form1", "mnuRotateLeft"},
        {"Form1", "mnuRotateRight"}, {"Form1", "mnuOther"},      {"Form1", "mnuAni"},
        {"Form1", "nmuAni"},        {"Form1", "mnuHelp"},        {"Form1", "mnuHelpContent"},
        {"Form1", "mnuHelpAbout"},  {"Form1", "Label1"},         {"Form1", "lbllang"},
        {"Form1", "mnuView"},       {"Form1", "mnuZoomIn"},      {"Form1", "mnuZoomOut"},
        {"Form1", "cmdMore"},       {"Form1", "cmdChangeTC"},    {"Form2", "Form2"},
        {"Form3", "Form3"},         {"Form4", "Form4"},          {"Form4", "cmdFont"},
        {"frmAni", "frmAni"},       {"frmAni", "Frame1"},        {"frmAni", "Frame4"},
        {"frmAni", "Label1"},       {"frmAni", "cmdCreate"},     {"ViewAni", "ViewAni"},
        {"ViewAni", "cmdOpen"},     {"frmSelect", "frmSelect"},  {"frmSelect", "Command1"},
        {"frmSize", "frmSize"},     {"frmAbout", "frmAbout"}};
    for (const PackListItem& item : listPacks((Data / "Languages").string())) {
        SCOPED_TRACE(item.name);
        const IniFile pack = readPack(item.file);
        const std::string text = shownText(readText(helpOf(item.name)));
        for (const auto& [window, key] : captions) {
            const std::string caption = shownCaption(pack.get(window, key));
            // Searching for an empty text always succeeds at position 0, so without this check a
            // caption absent from the pack would pass unnoticed.
            ASSERT_FALSE(caption.empty()) << window << "/" << key;
            // The search is for the exact letters, upper and lower case included, anywhere in the
            // page's words.
            EXPECT_NE(text.find(caption), std::string::npos) << window << "/" << key << ": " << caption;
        }
        for (const std::string& button : pack.keys("ToolTips")) {
            // Tooltips are compared as the pack has them, without the treatment of "&" that
            // captions get. The page's white space was reduced to single blanks, so a tooltip with
            // two blanks in a row would not be found.
            const std::string tip = pack.get("ToolTips", button);
            EXPECT_NE(text.find(tip), std::string::npos) << "tooltip " << button << ": " << tip;
        }
    }
}
