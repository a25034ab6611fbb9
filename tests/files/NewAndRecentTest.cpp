/*
 * Drives a whole Editor over a scripted platform to check the recent files list, the open dialog,
 * the save question and New. A test queues the user's answers on the platform, calls an editor
 * command, then reads back the messages shown, the stored settings, the undo stack and the
 * picture. Answers have to be queued before the command that asks for them, and the shown messages
 * are cleared between steps wherever a later count must cover one step alone. Pictures to open are
 * written as real files into the platform's runtime folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes/ScriptedPlatform.h"
#include "formats/BmpWriter.h"
#include "editor/Editor.h"
#include "files/FileSave.h"
#include "files/FileCommands.h"
#include "files/NewDocument.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "imaging/History.h"
#include "shell/DocumentTitle.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Gives each test its own platform and editor, so settings and history start afresh. The platform
// is declared first because the editor is constructed from it and must be destroyed before it.
struct FilesFixture : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};

    void SetUp() override {
        ASSERT_TRUE(editor.Load(""));
        // Every message gets a filler, then the three the tests compare get distinct words: 10
        // comes back as the path and title after New, 24 and 25 as the text and title of the save
        // question.
        std::vector<std::string> texts(45, "text");
        texts[10] = "Untitled";
        texts[24] = "Save first?";
        texts[25] = "Question";
        editor.messages.assign(texts);
    }
    // A w x h bitmap file of one colour.
    std::string picture(const std::string& name, int w = 8, int h = 8, Colour c = rgb(10, 20, 30)) {
        const std::string path = platform.runtime + "/" + name;
        const std::vector<uint8_t> bytes = encodeBmp24(Image(w, h, c));
        // The bytes are a BMP whatever extension the name has, so "a.png" holds a bitmap too. The
        // temporary stream closes at the end of this statement, which puts the file on disk before
        // its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Skips the greyed placeholder, which is visible but not enabled, so an empty list gives an
    // empty vector.
    std::vector<std::string> recentCaptions() const {
        std::vector<std::string> out;
        for (const auto& e : editor.recentFiles.entries())
            if (e.visible && e.enabled) out.push_back(e.caption);
        return out;
    }
};

}  // namespace

TEST_F(FilesFixture, EmptyListShowsTheGreyedPlaceholder) {
    editor.recentFiles.loadRecentFiles();
    const auto& entries = editor.recentFiles.entries();
    EXPECT_EQ(entries[0], (RecentFiles::MenuEntry{"Recent Files", true, false}));
    for (int i = 1; i < RecentFiles::Count; ++i) EXPECT_FALSE(entries[static_cast<size_t>(i)].visible);
}

TEST_F(FilesFixture, SevenOpensLeaveTheLastSixNewestFirst) {
    std::vector<std::string> paths;
    for (int i = 0; i < 7; ++i) {
        paths.push_back(picture("p" + std::to_string(i) + ".png"));
        editor.opener.openFile(paths.back());
    }
    // With p0 to p6 opened, the six places hold p6 down to p1 and p0 has dropped out. The settings
    // count from 0 at the newest, so key "5" is the oldest one kept, p1.
    EXPECT_EQ(recentCaptions(), (std::vector<std::string>{paths[6], paths[5], paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_EQ(platform.getSetting("Glimmerpane", "RecentFiles", "5", ""), paths[1]);
    // The same file twice is listed twice.
    editor.opener.openFile(paths[6]);
    EXPECT_EQ(recentCaptions()[0], paths[6]);
    EXPECT_EQ(recentCaptions()[1], paths[6]);
}

TEST_F(FilesFixture, RecentEntryAsksTheSaveQuestionAndStartsAHistoryOfItsOwn) {
    const std::string a = picture("a.png", 12, 10, rgb(1, 1, 1));
    editor.opener.openFile(a);
    // Set by hand so that opening the entry has something to ask about; No then lets it go on
    // without a save.
    editor.picture.DocumentModified = true;
    platform.messageAnswers.push_back(MsgAnswer::No);
    editor.recentFiles.openRecent(0);
    EXPECT_EQ(platform.shown.size(), 1u);  // the save question
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    EXPECT_EQ(editor.picture.IconWidth, 12);
    // A missing file shows the open error and stays listed.
    fs::remove(a);
    platform.shown.clear();
    editor.recentFiles.openRecent(0);
    ASSERT_EQ(platform.shown.size(), 1u);
    // rfind from position 0 can match only at the start, so this tests for a prefix. A save
    // question coming first would fail here, so the reopened document must also count as
    // unmodified.
    EXPECT_EQ(platform.shown[0].text.rfind("Error:", 0), 0u);
    EXPECT_EQ(recentCaptions()[0], a);
}

TEST_F(FilesFixture, OpenCommandEmptiesTheHistoryAndRemembersTheFolder) {
    const std::string a = picture("a.png", 16, 16);
    // Gives the history an edit to lose, so that the single entry left after opening proves it was
    // emptied.
    editor.picture.picReal.setPixel(0, 0, rgb(255, 0, 0));
    editor.history.PushUndo();
    platform.openAnswers.push_back(FileChoice{a, 3});
    editor.opener.openWithDialog();
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);  // only the opened document
    // The one entry is the current state itself, which leaves nothing earlier to go back to.
    EXPECT_FALSE(editor.history.undoAvailable());
    EXPECT_EQ(platform.getSetting("Glimmerpane", "ComDiaSettings", "cdOpenDirSetting", ""), platform.runtime + "/");
    EXPECT_EQ(platform.getSetting("Glimmerpane", "ComDiaSettings", "cdOpenIndexSetting", ""), "3");
    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(platform.openRequests[0].filter.rfind("Icons (*.ico;*.cur)|*.ico;*.cur|Images (*.bmp)|*.bmp", 0), 0u);

    // The next dialog starts where the last one ended.
    platform.openAnswers.push_back(std::nullopt);
    editor.picture.picReal.setPixel(0, 0, rgb(0, 0, 255));
    editor.history.PushUndo();
    editor.opener.openWithDialog();
    EXPECT_EQ(platform.openRequests[1].initialDir, platform.runtime + "/");
    EXPECT_EQ(platform.openRequests[1].filterIndex, 3);
    // Cancelled: the document and its history stay as they were.
    EXPECT_EQ(editor.picture.picReal.pixel(0, 0), rgb(0, 0, 255));
    EXPECT_TRUE(editor.history.undoAvailable());
    EXPECT_TRUE(editor.history.cmdUndoVisible);
}

TEST_F(FilesFixture, SaveQuestionBeforeOpenAndNew) {
    const std::string a = picture("a.png");
    struct Case {
        MsgAnswer answer;
        bool saveCompletes;
        bool goesOn;
    } cases[] = {
        {MsgAnswer::Cancel, true, false},
        {MsgAnswer::No, true, true},
        {MsgAnswer::Yes, true, true},
        {MsgAnswer::Yes, false, false},  // the save did not happen: keep the work
    };
    for (const auto& c : cases) {
        // Set again in each round, so no case depends on what the previous one did to the flag.
        editor.picture.DocumentModified = true;
        // Yes runs Save As: its dialog writes a bitmap, or is cancelled.
        platform.saveAnswers.clear();
        if (c.saveCompletes)
            platform.saveAnswers.push_back(FileChoice{platform.runtime + "/saved.bmp", FileSave::BitmapFilter});
        else
            platform.saveAnswers.push_back(std::nullopt);
        platform.shown.clear();
        platform.messageAnswers = {c.answer};
        // True tells the caller it may replace the document; a cancelled save counts the same as
        // Cancel.
        EXPECT_EQ(editor.files.AskSaveChanges(), c.goesOn);
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].text, "Save first?");
        EXPECT_EQ(platform.shown[0].title, "Question");
    }
    editor.picture.DocumentModified = false;
    platform.shown.clear();
    EXPECT_TRUE(editor.files.AskSaveChanges());
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(FilesFixture, NewKeepsTheSizeAndEmptiesTheDocument) {
    editor.opener.openFile(picture("wide.png", 48, 48, rgb(200, 0, 0)));
    ASSERT_EQ(editor.picture.IconWidth, 48);
    editor.picture.DocumentModified = true;
    platform.messageAnswers = {MsgAnswer::No};
    editor.newDocument.create();
    EXPECT_EQ(editor.picture.IconWidth, 48);
    EXPECT_EQ(editor.canvas.CellWidth, 7);
    EXPECT_EQ(editor.picture.picReal.pixel(5, 5), editor.picture.TransparentColor);
    EXPECT_EQ(editor.title.lblPath, "Untitled");
    EXPECT_EQ(editor.title.caption, "Untitled - Icon Editor");
    EXPECT_EQ(editor.title.txtTitle, "Untitled");
    EXPECT_FALSE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    // Cells are 7 wide, so column 7 falls on a grid line while (3, 3) lies inside the first cell
    // and shows the cleared picture.
    EXPECT_EQ(editor.canvas.picContainer.pixel(7, 3), CanvasRaster::GridColour);
    EXPECT_EQ(editor.canvas.picContainer.pixel(3, 3), editor.picture.TransparentColor);
}

TEST_F(FilesFixture, NewCancelledKeepsEverything) {
    editor.opener.openFile(picture("keep.png", 16, 16, rgb(0, 200, 0)));
    editor.picture.picReal.setPixel(1, 1, rgb(1, 2, 3));
    editor.history.PushUndo();
    editor.picture.DocumentModified = true;
    // Path and history size are taken after the edit and its undo step, so they describe the state
    // just before New is cancelled.
    const std::string path = editor.title.lblPath;
    const size_t history = editor.history.UndoStack.size();
    platform.messageAnswers = {MsgAnswer::Cancel};
    editor.newDocument.create();
    EXPECT_EQ(editor.picture.picReal.pixel(1, 1), rgb(1, 2, 3));
    EXPECT_EQ(editor.title.lblPath, path);
    EXPECT_EQ(editor.history.UndoStack.size(), history);
    EXPECT_TRUE(editor.picture.DocumentModified);
}

TEST_F(FilesFixture, PinkTransparentColourGivesAPinkGridAfterNew) {
    const Colour pink = rgb(255, 192, 255);
    editor.picture.TransparentColor = pink;
    editor.newDocument.create();
    editor.picture.changed(DocumentChange::Picture);
    EXPECT_EQ(editor.canvas.picContainer.pixel(10, 3), pink);
}
