/*
 * Tests which help document opens for the active language pack and what the About box shows. The
 * Help fixture runs HelpMenu over a scripted platform: a test picks a pack, calls showHelp and
 * reads the recorded paths from platform.helpShown. The command test reaches the same help through
 * a whole Editor and its toolbar button, and counts the About box in a scripted view.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes/PartServices.h"
#include "fakes/ScriptedDialogs.h"
#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "editor/CommandSurface.h"
#include "ui/HelpMenu.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {


struct Help : ::testing::Test {
    test::ScriptedPlatform platform;
    test::PartServices parts{platform};
    HelpMenu help{parts.services, parts.packs};

    void choosePack(const std::string& name) { parts.packs.choose(name); }
    // A data folder of its own with these packs and help documents.
    fs::path ownDataFolder(const std::vector<std::string>& packs, const std::vector<std::string>& documents) {
        // The fixture's help object already exists when platform.data is redirected here, so these
        // tests rely on the folder being looked up at showHelp and not kept from construction.
        const fs::path data = fs::path(platform.runtime) / "data";
        fs::create_directories(data / "Languages");
        for (const std::string& p : packs) std::ofstream(data / "Languages" / (p + ".ini")) << "[Form1]\n";
        for (const std::string& d : documents) std::ofstream(data / d) << "<html></html>";
        platform.data = data.string();
        return data;
    }
};

}  // namespace

TEST_F(Help, F1ShowsTheDocumentInTheActivePacksLanguage) {
    // The last row passes a lower-case name yet expects the capital in the file name, so the text
    // passed in cannot simply be pasted into the path.
    const std::pair<const char*, const char*> cases[] = {{"English", "help.html"},
                                                         {"Deutsch", "help.Deutsch.html"},
                                                         {"Français", "help.Français.html"},
                                                         {"Español", "help.Español.html"},
                                                         {"deutsch", "help.Deutsch.html"}};
    for (const auto& [pack, document] : cases) {
        choosePack(pack);
        // helpShown grows with each showing; without the clear, the second case would find two
        // entries.
        platform.helpShown.clear();
        help.showHelp();
        ASSERT_EQ(platform.helpShown.size(), 1u) << pack;
        EXPECT_EQ(platform.helpShown[0], platform.data + "/" + document) << pack;
    }
}

TEST_F(Help, APackWithoutItsOwnHelpFallsBackToEnglishAndNoDocumentShowsNothing) {
    const fs::path data = ownDataFolder({"English", "Klingon"}, {"help.html"});
    choosePack("Klingon");
    ASSERT_EQ(parts.packs.activeLanguageName(), "Klingon");
    help.showHelp();
    EXPECT_EQ(platform.helpShown, std::vector<std::string>{(data / "help.html").string()});

    fs::remove(data / "help.html");
    help.showHelp();
    // The list was not cleared, so the one entry is still the first showing's and the second call
    // added none.
    EXPECT_EQ(platform.helpShown.size(), 1u);
    EXPECT_TRUE(platform.shown.empty());
}

TEST(HelpCommands, TheToolbarsHelpButtonShowsTheHelpAndAboutShowsTheBox) {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    test::ScriptedDialogs view;
    editor.setDialogs(&view.dialogs());
    ASSERT_TRUE(editor.Load(""));
    EXPECT_EQ(editor.commands.skinButtonClicked("Help"), RouteResult::Ran);
    EXPECT_EQ(platform.helpShown, std::vector<std::string>{platform.data + "/help.html"});
    editor.help.showAbout();
    EXPECT_EQ(view.aboutShown, 1);
}

TEST(AboutBox, LoadsTheVersionTheProductNameAndTheComments) {
    const AboutTexts texts = aboutBoxTexts();
    EXPECT_EQ(texts.Label1, "Version 3.0");
    EXPECT_EQ(texts.Label2, "Tesselink");
    EXPECT_EQ(texts.Label3, "Tesselink");
}
