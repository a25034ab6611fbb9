// Every way a file becomes the document starts a history of its own: Undo
// never brings back the document it replaced, so Save never writes that over
// the file.
#include <gtest/gtest.h>

#include <functional>

#include "editor/Editor.h"
#include "editor/HotKeys.h"
#include "fakes/ScriptedPlatform.h"
#include "files/ExtractIcon.h"
#include "files/FileSave.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "formats/IconEntries.h"
#include "formats/IconEntriesFixture.h"
#include "formats/SafeFile.h"
#include "imaging/History.h"
#include "support/TestFiles.h"
#include "shell/DocumentPicture.h"

using namespace tl;

namespace {

constexpr Colour Transparent = DocumentPicture::DefaultTransparent;
constexpr Colour Ink = rgb(250, 5, 5);

struct HistoryStart : ::testing::Test {
    test::ScriptedPlatform platform;
    test::TempFolder dir;
    // Two images, the 32 shown: Save writes it again only when it changed.
    const std::string icon = dir.file("two.ico");
    std::vector<uint8_t> iconBytes;

    void SetUp() override {
        iconBytes = encodeIconEntries(test::iconEntriesOf({{16, 4}, {32, 8}}, Transparent));
        ASSERT_FALSE(writeFileSafely(icon, iconBytes));
    }
    static void messages(Editor& editor) {
        std::vector<std::string> texts(53, "text");
        texts[10] = "Untitled";
        editor.messages.assign(texts);
    }
    static void undoKey(Editor& editor) { HotKeys(editor, 'Z', ShiftState::Ctrl); }
    // A started editor whose document holds a drawing not saved, one step
    // of its history, with the icon first in Recent Files.
    void startWithUnsavedDrawing(Editor& editor) const {
        ASSERT_TRUE(editor.Load(""));
        messages(editor);
        editor.files.remember(icon);
        editor.picture.picReal.setPixel(1, 1, Ink);
        editor.history.PushUndo();
        editor.picture.DocumentModified = true;
    }
};

}  // namespace

TEST_F(HistoryStart, EveryWayInStartsAHistoryOfItsOwn) {
    const struct {
        const char* way;
        std::function<void(Editor&)> open;
    } ways[] = {
        {"Open", [&](Editor& e) { platform.openAnswers.push_back(FileChoice{icon, 1}); e.opener.openWithDialog(); }},
        {"Recent Files", [&](Editor& e) { e.recentFiles.openRecent(0); }},
        {"drop", [&](Editor& e) { e.opener.dropOnCanvas({icon}); }},
        {"Extract", [&](Editor& e) { platform.openAnswers.push_back(FileChoice{icon, 1}); e.extractor.extractIcon(); }},
        {"second start", [&](Editor& e) { EXPECT_TRUE(e.openHandedFiles({icon})); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Editor editor{platform};
        startWithUnsavedDrawing(editor);
        platform.shown.clear();
        platform.messageAnswers.push_back(MsgAnswer::No);  // do not save it
        w.open(editor);
        EXPECT_EQ(platform.shown.size(), 1u);  // the save question, first
        const Image opened = editor.picture.picReal.working();
        EXPECT_NE(opened.at(1, 1), Ink);
        EXPECT_FALSE(editor.history.undoAvailable());
        undoKey(editor);
        EXPECT_EQ(editor.picture.picReal.working(), opened);
    }
}

TEST_F(HistoryStart, CancellingTheSaveQuestionOfADropRecentFileOrSecondStartKeepsTheDocument) {
    for (const char* way : {"drop", "Recent Files", "second start"}) {
        SCOPED_TRACE(way);
        Editor editor{platform};
        startWithUnsavedDrawing(editor);
        platform.messageAnswers.push_back(MsgAnswer::Cancel);
        if (way == std::string("drop"))
            editor.opener.dropOnCanvas({icon});
        else if (way == std::string("Recent Files"))
            editor.recentFiles.openRecent(0);
        else  // of two files handed over, neither opens
            EXPECT_FALSE(editor.openHandedFiles({icon, icon}));
        EXPECT_EQ(editor.picture.picReal.working().at(1, 1), Ink);
        EXPECT_TRUE(editor.history.undoAvailable());
        EXPECT_TRUE(editor.picture.DocumentModified);
    }
}

// Opened from the command line and from Recent Files, Ctrl+Z, Ctrl+S: the
// file is as it was, every image byte for byte.
TEST_F(HistoryStart, UndoThenSaveRightAfterOpeningLeavesTheFileAsItWas) {
    for (bool fromCommandLine : {true, false}) {
        SCOPED_TRACE(fromCommandLine ? "command line" : "Recent Files");
        Editor editor{platform};
        ASSERT_TRUE(editor.Load(fromCommandLine ? icon : ""));
        messages(editor);
        if (!fromCommandLine) {
            editor.picture.picReal.setPixel(1, 1, Ink);
            editor.history.PushUndo();
            editor.files.remember(icon);
            platform.messageAnswers.push_back(MsgAnswer::No);
            editor.recentFiles.openRecent(0);
        }
        ASSERT_EQ(editor.picture.IconWidth, 32);
        ASSERT_NE(editor.picture.picReal.working().at(1, 1), Ink);  // the file's picture, not the drawing
        undoKey(editor);
        EXPECT_TRUE(editor.fileSave.save());
        EXPECT_EQ(test::readBytes(icon), iconBytes);
    }
}
