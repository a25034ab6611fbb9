/*
 * Tests reading language packs, listing them, and applying them at start-up and on a change of
 * language. PackFolder gives each test an empty Languages folder and points the scripted platform
 * at it; the test writes small INI packs there and then starts either LanguageParts, a narrow set
 * of parts, or a whole Editor. The chosen pack's name travels through platform.settings, so a test
 * can store one before start-up or read back what a change saved. The last tests use the
 * platform's own data folder and its real packs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes/PartServices.h"
#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "files/FileCommands.h"
#include "files/RecentFiles.h"
#include "shell/LanguageView.h"
#include "resources/LanguagePack.h"
#include "resources/MessageTable.h"
#include "imaging/ColourPanel.h"
#include "shell/DocumentTitle.h"
#include "shell/TextTool.h"
#include "shell/ToolState.h"
#include "ui/Languages.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// A data folder of its own with a Languages folder the test fills.
struct PackFolder : ::testing::Test {
    test::ScriptedPlatform platform;
    fs::path data;
    fs::path languages;

    void SetUp() override {
        // Runs before the test body, so parts and editors built there find platform.data already
        // redirected.
        data = fs::path(platform.runtime) / "data";
        languages = data / "Languages";
        fs::create_directories(languages);
        platform.data = data.string();
    }
    // The stream is a temporary, closed at the end of the statement, so the pack is complete on
    // disk before the next line reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(languages / name) << text; }
    std::string path(const std::string& name) const { return (languages / name).string(); }
};

// The language packs' part and the parts it takes, over the part fixture.
struct LanguageParts {
    // Members are built in the order they are declared, and the later ones take references to
    // earlier ones: parts comes first because it supplies the services, files precedes
    // recentFiles, toolState precedes colours, and languages comes last. Reordering them would
    // hand out objects not yet constructed.
    explicit LanguageParts(Platform& platform) : parts(platform) {}
    test::PartServices parts;
    DocumentTitle title;
    FileCommands files{parts.services};
    RecentFiles recentFiles{parts.services, files};
    ToolState toolState;
    ColourPanel colours{parts.services, toolState};
    Languages languages{parts.services, title, recentFiles, colours};
};

// Counts the calls the language part makes to its view and keeps the caption read from the last
// pack, so a test can tell both that a pack was applied and which one.
struct RecordingView : LanguageView {
    int applied = 0, listChanges = 0;
    std::string lastCaption;
    void applyLanguage(const IniFile& pack) override {
        ++applied;
        lastCaption = pack.get("Form1", "Form1", "Form1");
    }
    void languageListChanged() override { ++listChanges; }
};

}  // namespace

TEST_F(PackFolder, MessagesFollowCountWithDefalutForGaps) {
    // Count=2 makes 1 and 2 the numbered messages. The pack gives no 2, so that gap gets the
    // filler word, which is compared letter for letter; 0 lies before the numbered range and stays
    // empty when missing.
    write("Two.ini", "[MSGX]\nCount=2\n1=First\n");
    MessageTable table;
    LoadMessages(readPack(path("Two.ini")), table);
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.message(0), "");
    EXPECT_EQ(table.message(1), "First");
    EXPECT_EQ(table.message(2), "Defalut");
    EXPECT_EQ(table.message(3), "");  // beyond Count
}

TEST_F(PackFolder, CountIsTheLeadingNumberRoundedHalfToEven) {
    // Must outlive the table of cases below, which keeps only a pointer to its characters.
    const std::string manyNines(400, '9');  // reads as infinity
    struct Case {
        const char* count;
        int expected;
    } cases[] = {{"2.5", 2}, {"3.5 messages", 4}, {"none", 0}, {"-4", 0}, {"99999999", MaxMessageCount},
                 {"99999999999", MaxMessageCount}, {"-99999999999", 0}, {manyNines.c_str(), MaxMessageCount}};
    // Ties go to the even neighbour: 2.5 gives 2, while 3.5 gives 4 with the word after it
    // ignored. No number and negative numbers give 0. The larger values have to be limited before
    // they become an int, since 99999999999 does not fit in 32 bits and 400 nines exceed even a
    // double.
    for (const auto& c : cases) {
        MessageTable table;
        LoadMessages(IniFile::fromText(std::string("[MSGX]\nCount=") + c.count + "\n"), table);
        EXPECT_EQ(table.count(), c.expected) << c.count;
    }
    // A pack without the messages section counts as zero messages and is not an error.
    MessageTable table;
    LoadMessages(IniFile::fromText("[Other]\nA=1\n"), table);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.message(1), "");
}

TEST_F(PackFolder, CaptionsControlsAndTooltipsFallBackToTheirDefaults) {
    write("Small.ini", "[frmAni]\ncmdExit=Quit\n[ToolTips]\nPencil=Draw pixels\n");
    const IniFile pack = readPack(path("Small.ini"));
    // Each kind of text has its own fallback: a caption becomes the window's name, a control's
    // text becomes empty, and a tooltip becomes its own key, even when the pack file does not
    // exist. Section and key names match in either case, as FRMANI and cmdexit show.
    EXPECT_EQ(windowCaption(pack, "frmAni"), "frmAni");
    EXPECT_EQ(controlText(pack, "FRMANI", "cmdexit"), "Quit");
    EXPECT_EQ(controlText(pack, "frmAni", "cmdCreate"), "");
    EXPECT_EQ(LookUpToolTip("Pencil", path("Small.ini")), "Draw pixels");
    EXPECT_EQ(LookUpToolTip("Eraser", path("Small.ini")), "Eraser");
    EXPECT_EQ(LookUpToolTip("Eraser", path("Gone.ini")), "Eraser");
}

TEST_F(PackFolder, PackFilesAreNamesInsideTheFolder) {
    write("English.ini", "[Form1]\nForm1=Tesselink\n");
    // A real pack one level above the folder. With it in place, an empty result for ../Secret
    // shows that the name was refused, not merely that no file was found.
    std::ofstream(data / "Secret.ini") << "[Form1]\nForm1=outside\n";
    EXPECT_EQ(packFileFor(languages.string(), "English"), path("English.ini"));
    // The result carries the spelling on disk, not the one asked for.
    EXPECT_EQ(packFileFor(languages.string(), "english"), path("English.ini"));
    for (const char* name : {"", ".", "..", "../Secret", "/etc/passwd", "..\\Secret", "Sub/English", "Missing"})
        EXPECT_EQ(packFileFor(languages.string(), name), "") << name;
}

TEST_F(PackFolder, ListsPacksAlphabeticallyWithTheirFlags) {
    // Empty files are enough because listing goes by name. The extension matches in either case,
    // so zulu.INI counts, while notes.txt and the directory Folder.ini do not. German.bmp is no
    // pack of its own but becomes the flag of the pack with the same base name.
    write("German.ini", "");
    write("English.ini", "");
    write("zulu.INI", "");
    write("German.bmp", "BM");
    write("notes.txt", "");
    fs::create_directories(languages / "Folder.ini");
    const std::vector<PackListItem> packs = listPacks(languages.string());
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0].name, "English");
    EXPECT_EQ(packs[0].flag, "");
    EXPECT_EQ(packs[1].name, "German");
    EXPECT_EQ(packs[1].flag, path("German.bmp"));
    EXPECT_EQ(packs[2].name, "zulu");
    EXPECT_TRUE(listPacks((data / "Nowhere").string()).empty());
}

TEST_F(PackFolder, StartUpAppliesTheStoredPackAndSelectsItsItem) {
    write("English.ini", "[Form1]\nForm1=Tesselink\nlblPath=Untitled\n[MSGX]\nCount=10\n10=Untitled\n");
    write("German.ini", "[Form1]\nForm1=Tesselink DE\nlblPath=Unbenannt\ntxtTitle=Unbenannt\n[MSGX]\nCount=3\n2=Breite\n");
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "German";
    LanguageParts ui(platform);
    RecordingView view;
    // Attached before startUp, so the count of one below covers the first applying of the pack as
    // well.
    ui.parts.setLanguageView(&view);
    ui.languages.startUp();
    EXPECT_EQ(ui.languages.LanguageName, "German");
    EXPECT_EQ(ui.languages.LanguageFile, path("German.ini"));
    // An index into the alphabetical list: English is 0, German is 1.
    EXPECT_EQ(ui.languages.selected, 1);
    EXPECT_EQ(ui.title.caption, "Tesselink DE");
    EXPECT_EQ(ui.title.lblPath, "Unbenannt");
    EXPECT_EQ(ui.title.txtTitle, "Unbenannt");
    EXPECT_EQ(ui.parts.messages.count(), 3);
    EXPECT_EQ(ui.parts.messages.message(2), "Breite");
    EXPECT_EQ(view.applied, 1);
    EXPECT_EQ(view.lastCaption, "Tesselink DE");
}

TEST_F(PackFolder, ANameInAnotherCaseReadsThePackButSelectsTheFirstItem) {
    write("Deutsch.ini", "[Form1]\nForm1=Deutsch\n");
    write("English.ini", "[Form1]\nForm1=English caption\n");
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "english";
    LanguageParts ui(platform);
    ui.languages.startUp();
    EXPECT_EQ(ui.languages.LanguageName, "english");
    EXPECT_EQ(ui.title.caption, "English caption");
    // The file is found without regard to case, but the list is searched for the exact spelling.
    // No item is called "english", so the selection falls to index 0, which is Deutsch here,
    // although the English texts are loaded.
    EXPECT_EQ(ui.languages.selected, 0);
    EXPECT_EQ(ui.languages.items[0].name, "Deutsch");
}

TEST_F(PackFolder, AMissingOrUnsafePackFallsBackToEnglish) {
    write("English.ini", "[Form1]\nForm1=From English.ini\n[MSGX]\nCount=1\n1=one\n");
    write("Spanish.ini", "[Form1]\nForm1=Espanol\n");
    // Exists outside the Languages folder so that following ../Evil would show up as the caption
    // "evil".
    std::ofstream(data / "Evil.ini") << "[Form1]\nForm1=evil\n";
    for (const char* stored : {"Klingon", "../Evil", "/tmp/x"}) {
        platform.settings["Glimmerpane/ComDiaSettings/Lang"] = stored;
        // Built anew for each stored name, so that nothing from the previous start-up can satisfy
        // the checks.
        LanguageParts ui(platform);
        ui.languages.startUp();
        EXPECT_EQ(ui.languages.LanguageName, "English") << stored;
        EXPECT_EQ(ui.title.caption, "From English.ini") << stored;
        EXPECT_EQ(ui.languages.selected, 0) << stored;
        EXPECT_EQ(ui.parts.messages.message(1), "one") << stored;
    }
}

TEST_F(PackFolder, WithoutALanguagesFolderTheBuiltInEnglishPackIsUsed) {
    // SetUp has already made the folder, so it is taken away again before the editor starts.
    fs::remove_all(languages);
    Editor editor(platform);
    ASSERT_TRUE(editor.Load(""));
    EXPECT_TRUE(editor.languages.items.empty());
    // With no list there is nothing to select, hence -1, and the empty LanguageFile goes with a
    // pack that was not read from disk.
    EXPECT_EQ(editor.languages.selected, -1);
    EXPECT_EQ(editor.languages.LanguageFile, "");
    EXPECT_EQ(editor.title.caption, "Tesselink");
    EXPECT_EQ(editor.title.lblPath, editor.messages.message(10));
    EXPECT_FALSE(editor.messages.message(4).empty());
    EXPECT_EQ(editor.readouts.lblD, " Width =32 ; Height = 32");
    EXPECT_EQ(editor.languages.LookUpToolTip("Pencil"), "Pencil");
}

TEST_F(PackFolder, APackChangeAppliesTheNewPackAndStoresIt) {
    write("English.ini", "[Form1]\nForm1=Tesselink\nlblPath=Untitled\n[MSGX]\nCount=44\n38=Value=\n");
    write("French.ini", "[Form1]\nForm1=Tesselink FR\nlblPath=Sans titre\n[MSGX]\nCount=44\n38=Valeur=\n");
    Editor editor(platform);
    RecordingView view;
    editor.setLanguageView(&view);
    ASSERT_TRUE(editor.Load(""));
    // Stands for an opened document: any path other than the untitled name makes the title belong
    // to the file.
    editor.title.lblPath = "/home/user/face.ico";
    // Load may already have reported list changes, so the later check compares against this count
    // instead of a fixed number.
    const int listChanges = view.listChanges;

    editor.languages.chooseLanguage(1);
    EXPECT_EQ(editor.languages.LanguageName, "French");
    // A named document keeps its name; the pack gives only the words.
    EXPECT_EQ(editor.title.caption, "face.ico - Quor Glimmerpane");
    EXPECT_EQ(editor.title.lblPath, "/home/user/face.ico");
    EXPECT_EQ(editor.title.txtTitle, "face.ico");
    EXPECT_EQ(editor.messages.message(38), "Valeur=");
    EXPECT_EQ(platform.settings["Glimmerpane/ComDiaSettings/Lang"], "French");
    EXPECT_EQ(editor.languages.selected, 1);
    EXPECT_GT(view.listChanges, listChanges);

    // The choice survives a restart.
    Editor again(platform);
    // The second editor shares only the platform with the first, so French can reach it only
    // through the stored setting.
    ASSERT_TRUE(again.Load(""));
    EXPECT_EQ(again.title.caption, "Tesselink FR");
    EXPECT_EQ(again.languages.selected, 1);

    // A pick outside the list changes nothing.
    editor.languages.chooseLanguage(7);
    EXPECT_EQ(editor.languages.LanguageName, "French");
}

TEST_F(PackFolder, APackChangeKeepsWhatShowsTheDocument) {
    write("English.ini",
          "[Form1]\nForm1=Tesselink\nlblPath=Untitled\ntxtTitle=Untitled\nlblD=\nlblRGB=\n"
          "Label5=Transparent Color - RGB (197, 197, 197)\n"
          "[MSGX]\nCount=44\n0=Transparent Color\n2=Width\n3=Height\n10=Untitled\n28=Position\n38=Value=\n");
    write("French.ini",
          "[Form1]\nForm1=Tesselink FR\nlblPath=Sans titre\ntxtTitle=Sans titre\nlblD=\nlblRGB=\n"
          "Label5=Couleur transparente - RGB (197, 197, 197)\n"
          "[MSGX]\nCount=44\n0=Couleur transparente\n2=Largeur\n3=Hauteur\n10=Sans titre\n28=Position\n"
          "38=Valeur=\n");
    Editor editor(platform);
    ASSERT_TRUE(editor.Load(""));
    // Untitled: the new pack's untitled name, so Save still asks where to save.
    editor.languages.chooseLanguage(1);
    EXPECT_EQ(editor.title.lblPath, "Sans titre");
    EXPECT_EQ(editor.title.lblPath, editor.messages.message(10));
    EXPECT_EQ(editor.readouts.lblD, " Largeur =32 ; Hauteur = 32");

    // A read-out showing white, a transparent colour of the user's: both kept, in English words.
    editor.readouts.updateMouseReadouts(5, 5);
    editor.readouts.writeColourReadout(rgb(255, 255, 255));
    editor.picture.TransparentColor = rgb(1, 2, 3);
    // The caption is written by this call, so it has to follow the change of TransparentColor.
    editor.colours.describeTransparentColour();
    editor.languages.chooseLanguage(0);
    // The value is red + 256 * green + 65536 * blue, which for white is 255 + 65280 + 16711680 =
    // 16777215.
    EXPECT_EQ(editor.readouts.lblRGB, "R=255\r\nG=255\r\nB=255\r\nValue=16777215");
    EXPECT_EQ(editor.readouts.lblMsePos, "Position (X,Y) is 1,1");
    // Message 0 is now the English one. The pack's own Label5 names 197, 197, 197, so the caption
    // must be rebuilt from the user's colour and not copied from the pack.
    EXPECT_EQ(editor.colours.transparentColourCaption, editor.messages.message(0) + " - RGB (1, 2, 3)");
    EXPECT_EQ(editor.title.lblPath, "Untitled");
}

TEST(PackTexts, TheTextDialogTakesTheActivePacksTextsOnEachShowing) {
    test::ScriptedPlatform platform;
    test::PartServices parts(platform);
    parts.packs.choose("Deutsch");
    TextTool text(parts.services, parts.packs);
    // Text left from an earlier showing; dialogShown replaces it with the pack's starting text.
    text.Text1 = "typed before";
    text.dialogShown();
    EXPECT_EQ(text.caption, "Text bearbeiten");
    EXPECT_EQ(text.Text1, "Text");
}

TEST(PackTexts, TheToolkitsOwnTextsFollowThePack) {
    test::ScriptedPlatform platform;
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "Deutsch";
    Editor editor(platform);
    ASSERT_TRUE(editor.Load(""));
    EXPECT_EQ(platform.toolkitLanguage, "de");
    const struct {
        const char* pack;
        const char* code;
    } cases[] = {{"Français", "fr"}, {"Español", "es"}, {"English", "en"}};
    for (const auto& c : cases) {
        // The position is looked up by name because the list holds whatever packs the data folder
        // contains. A missing pack leaves -1 and the assertion stops the test before it is used as
        // a choice.
        int index = -1;
        for (size_t i = 0; i < editor.languages.items.size(); ++i)
            if (editor.languages.items[i].name == c.pack) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << c.pack;
        editor.languages.chooseLanguage(index);
        EXPECT_EQ(platform.toolkitLanguage, c.code) << c.pack;
    }
    // A pack of unknown name without a code leaves the toolkit in English.
    EXPECT_EQ(languageCode(IniFile(), "Klingon"), "en");
}
