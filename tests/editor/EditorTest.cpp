#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "shell/WindowLife.h"
#include "core/PathNames.h"
#include "files/FileSave.h"
#include "shell/DocumentTitle.h"
#include "shell/ToolState.h"
#include "ui/Languages.h"
#include "support/TestFiles.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

struct RecordingView : WindowLife {
    int shows = 0, unloads = 0;
    void showMainWindow() override { ++shows; }
    void unloadDialogs() override { ++unloads; }
};

// The platform is declared before the editor because the editor is constructed on it and must be
// destroyed first.
struct EditorFixture : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    RecordingView view;

    void SetUp() override {
        editor.setWindowLife(&view);
        // Entries 4 and 5 are the text and title QueryUnload shows; the other 43 stay empty.
        std::vector<std::string> texts(45);
        texts[4] = "Save changes?";
        texts[5] = "Closing";
        editor.messages.assign(texts);
    }
};

}  // namespace

// The quotes around a path are stripped, the /open switch matches in either case, and its path may
// follow in the same argument or in the next. A lone quote has no partner, so it is kept as the
// path.
TEST(CommandLine, TakesThePathFromEachForm) {
    struct Case {
        std::vector<std::string> args;
        std::string path;
    } cases[] = {
        {{}, ""},
        {{"/home/a/my icon.ico"}, "/home/a/my icon.ico"},
        {{"\"/home/a/my icon.ico\""}, "/home/a/my icon.ico"},
        {{"/open /x/y.ico"}, "/x/y.ico"},
        {{"/OPEN /x/y.ico"}, "/x/y.ico"},
        {{"/open", "/x/Y Z.ico"}, "/x/Y Z.ico"},
        {{"\""}, "\""},
    };
    for (const auto& c : cases) EXPECT_EQ(commandLinePath(c.args), c.path);
}

TEST(PathNames, LongFileNameFindsTheSpellingOnDisk) {
    const test::TempFolder dir;
    fs::create_directories(dir / "Icons");
    std::ofstream(dir / "Icons" / "Happy Face.ICO") << "x";
    const std::string base = dir.string();
    EXPECT_EQ(LongFileName(base + "/icons/happy face.ico"), base + "/Icons/Happy Face.ICO");
    EXPECT_EQ(LongFileName(base + "/Icons/Happy Face.ICO"), base + "/Icons/Happy Face.ICO");
    // Unknown names stay as given.
    EXPECT_EQ(LongFileName(base + "/nothing/here.ico"), base + "/nothing/here.ico");
    // Two entries differing only by case: the exact one wins, else none is chosen.
    std::ofstream(dir / "Icons" / "a.ico") << "x";
    // This makes a second entry only on a file system that tells case apart; elsewhere it would
    // reopen a.ico.
    std::ofstream(dir / "Icons" / "A.ico") << "x";
    EXPECT_EQ(LongFileName(base + "/Icons/A.ico"), base + "/Icons/A.ico");
    EXPECT_EQ(fileNamePart("/apps/tool.ico"), "tool.ico");
    // Without a slash the result is empty, not the whole name.
    EXPECT_EQ(fileNamePart("tool.ico"), "");
}

TEST_F(EditorFixture, LoadSetsTheInitialState) {
    // Load reads the language from the settings, so this must be stored before the call.
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "Deutsch";
    ASSERT_TRUE(editor.Load(""));
    EXPECT_EQ(view.shows, 1);
    EXPECT_EQ(editor.languages.LanguageName, "Deutsch");
    EXPECT_EQ(editor.languages.LanguageFile, platform.data + "/Languages/Deutsch.ini");
    EXPECT_EQ(editor.picture.IconWidth, 32);
    EXPECT_EQ(editor.canvas.CellWidth, 10);
    EXPECT_EQ(editor.fileSave.SaveBitDepth, 8);
    EXPECT_EQ(editor.toolState.BrushRadius, 0);
    EXPECT_FALSE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.picture.TransparentColor, rgb(197, 197, 197));
    // With cells 10 wide, (5, 5) lies inside the first cell and shows the transparent colour,
    // while (0, 0) lies on its edge and has a colour of its own.
    EXPECT_EQ(editor.canvas.picContainer.pixel(5, 5), rgb(197, 197, 197));
    EXPECT_EQ(editor.canvas.picContainer.pixel(0, 0), rgb(64, 64, 0));
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(EditorFixture, SecondInstanceEndsSilently) {
    platform.otherInstanceRunning = true;
    EXPECT_FALSE(editor.Load(""));
    EXPECT_EQ(view.shows, 0);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(EditorFixture, StartupChecksShowTheirTextsAndEnd) {
    // One pixel under the required width of 640, to test the limit itself.
    platform.screenW = 639;
    EXPECT_FALSE(editor.Load(""));
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text,
              "Glimmerpane requires a screen resolution of at least 640 x 480 pixels.\r\n\r\n"
              "Please adjust your screen resolution and try again.");
    EXPECT_EQ(platform.shown[0].title, "Glimmerpane - Error");
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(view.shows, 0);

    // A fresh platform keeps the narrow screen out of this half, so the one message recorded comes
    // from the colour check alone.
    test::ScriptedPlatform lowColour;
    lowColour.depth = 8;
    Editor second(lowColour);
    EXPECT_FALSE(second.Load(""));
    ASSERT_EQ(lowColour.shown.size(), 1u);
    EXPECT_EQ(lowColour.shown[0].text,
              "Glimmerpane requires at least high color mode.\r\n\r\n"
              "Please adjust your color mode and try again.");
}

TEST_F(EditorFixture, CommandLineFileNamesTheDocument) {
    ASSERT_TRUE(editor.Load("/apps/tool.exe"));
    // Load swaps the extension for .ico: tool.exe gives the document path /apps/tool.ico, and the
    // caption and title follow from that path.
    EXPECT_EQ(editor.title.lblPath, "/apps/tool.ico");
    EXPECT_EQ(editor.title.caption, "tool.ico - Quor Glimmerpane");
    EXPECT_EQ(editor.title.txtTitle, "tool.ico");
    EXPECT_FALSE(editor.picture.DocumentModified);
}

TEST_F(EditorFixture, UnmodifiedDocumentClosesWithoutAQuestion) {
    EXPECT_TRUE(editor.QueryUnload());
    EXPECT_TRUE(platform.shown.empty());
    // The dialogs are unloaded even when no question was needed.
    EXPECT_EQ(view.unloads, 1);
}

TEST_F(EditorFixture, CloseQuestionAnswers) {
    struct Case {
        MsgAnswer answer;
        bool saveSucceeds;
        bool closes;
        // Counts the save dialogs opened, not the files written: Yes with a cancelled dialog gives
        // 1 and no file.
        int saves;
    } cases[] = {
        {MsgAnswer::No, false, true, 0},
        {MsgAnswer::Cancel, false, false, 0},
        {MsgAnswer::Yes, true, true, 1},
        {MsgAnswer::Yes, false, false, 1},  // a save that did not complete keeps the program
    };
    for (const auto& c : cases) {
        // A new platform, editor and view for each case let the recorded messages, save requests
        // and unload counts start from zero.
        test::ScriptedPlatform p;
        Editor e(p);
        RecordingView v;
        e.setWindowLife(&v);
        std::vector<std::string> texts(45);
        texts[4] = "Save changes?";
        texts[5] = "Closing";
        e.messages.assign(texts);
        // Yes runs Save As: its dialog writes a bitmap, or is cancelled.
        const test::TempFolder folder;
        const fs::path saved = folder / "close.bmp";
        // The save answer is queued for No and Cancel too; there it must stay unused, which the
        // count of save requests proves.
        if (c.saveSucceeds)
            p.saveAnswers.push_back(FileChoice{saved.string(), FileSave::BitmapFilter});
        else
            p.saveAnswers.push_back(std::nullopt);
        // Without this flag QueryUnload would close without asking, and the queued answer would
        // never be taken.
        e.picture.DocumentModified = true;
        p.messageAnswers.push_back(c.answer);

        EXPECT_EQ(e.QueryUnload(), c.closes);
        ASSERT_EQ(p.shown.size(), 1u);
        EXPECT_EQ(p.shown[0].text, "Save changes?");
        EXPECT_EQ(p.shown[0].title, "Closing");
        EXPECT_EQ(p.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(static_cast<int>(p.saveRequests.size()), c.saves);
        EXPECT_EQ(fs::exists(saved), c.saves == 1 && c.saveSucceeds);
        // Whatever the answer, the dialogs are unloaded.
        EXPECT_EQ(v.unloads, 1);
    }
}

TEST_F(EditorFixture, MouseOverTheWindowEmptiesTheReadouts) {
    // Fills the read-outs first, so that finding them empty later is the work of
    // pointerOffControls and not just their starting state.
    editor.readouts.updateMouseReadouts(5, 5);
    ASSERT_FALSE(editor.readouts.lblRGB.empty());
    editor.pointerOffControls();
    EXPECT_EQ(editor.readouts.lblRGB, "");
    EXPECT_EQ(editor.readouts.lblMsePos, "");
}
