/*
 * Opens a small cursor theme in the editor and checks the sheet window that lists its cursors:
 * German texts, names, icons, tooltips, animation, and the ways to open a cursor or close the
 * sheet. The fixture builds the editor, its main window and a theme in a temporary folder;
 * openTheme() then sends the theme through the editor's opener and finds the resulting sheet among
 * the application's top-level windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "editor/Editor.h"
#include "fakes/ScriptedPlatform.h"
#include "files/OpenFile.h"
#include "formats/XcursorFile.h"
#include "shell/DocumentTitle.h"
#include "support/CursorThemeFixture.h"
#include "support/TestFiles.h"
#include "windows/main/MainWindow.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// The editor's main window with a cursor theme opened in it, in German.
struct ThemeSheetShown : ::testing::Test {
    // Members are destroyed in reverse order, so the window goes before the editor it refers to,
    // and the editor before its platform.
    test::ScriptedPlatform platform;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<MainWindow> window;
    test::TempFolder dir;
    fs::path theme;

    void SetUp() override {
        // Skipping here leaves editor and window null. The test body is not run, but TearDown()
        // still is, and finds no sheet to delete.
        if (!xcursorAvailable()) GTEST_SKIP() << "libXcursor is not installed: X cursor files cannot be made";
        platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "Deutsch";
        editor = std::make_unique<Editor>(platform);
        window = std::make_unique<MainWindow>(*editor);
        ASSERT_TRUE(editor->Load(""));
        theme = test::writeTestTheme(dir.path());
    }
    void TearDown() override {
        // sheets() hands back its own list, so deleting while looping over it is fine. The editor
        // and main window are still alive at this point.
        for (QWidget* w : sheets()) delete w;
    }
    // Hidden sheets are left out, so a closed sheet counts as gone whether it was deleted or
    // merely hidden.
    static QList<QWidget*> sheets() {
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmThemeSheet" && w->isVisible()) found << w;
        return found;
    }
    QWidget* openTheme(const fs::path& given) {
        editor->opener.openFile(given.string());
        const QList<QWidget*> shown = sheets();
        // Two sheets are as wrong as none: both give null and fail the caller's check.
        if (shown.size() != 1) return nullptr;
        QEvent activate(QEvent::WindowActivate);  // the pack's texts come with the first activation
        QApplication::sendEvent(shown.front(), &activate);
        return shown.front();
    }
};

}  // namespace

TEST_F(ThemeSheetShown, TheSheetShowsEachCursorInThePacksWordsAndADoubleClickOpensIt) {
    QWidget* sheet = openTheme(theme / "index.theme");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), "Cursor-Design");
    EXPECT_EQ(sheet->findChild<QPushButton*>("cmdEdit")->text(), "Bearbeiten");
    EXPECT_EQ(sheet->findChild<QLabel*>("lblName")->text(), "Test Theme (For the sheet)");
    EXPECT_EQ(sheet->findChild<QLabel*>("lblInherits")->text(),
              "Cursor, die diesem Design fehlen, kommen aus: Adwaita, hicolor");
    auto* list = sheet->findChild<QListWidget*>("lstCursors");
    // "arrow" and "left_ptr" get no rows of their own; they appear in the tooltip of "default".
    // The rows used below (0, 2, 3) depend on this sorted order.
    ASSERT_EQ(list->count(), 4);
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    EXPECT_EQ(names, (QStringList{"default", "hand", "notes.txt", "watch"}));
    EXPECT_FALSE(list->item(0)->icon().isNull());
    EXPECT_TRUE(list->item(2)->icon().isNull()) << "no picture for a file that is no cursor";
    EXPECT_EQ(list->item(0)->toolTip(), "default\nGrößen: 24, 32\nAuch genannt: arrow, left_ptr");

    // The animated one plays (three frames of 100 ms).
    const qint64 first = list->item(3)->icon().cacheKey();
    // qWait() keeps the event loop running so the animation can advance; 250 ms spans at least two
    // changes of 100 ms.
    QTest::qWait(250);
    EXPECT_NE(list->item(3)->icon().cacheKey(), first);

    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(editor->title.lblPath, fs::canonical(theme / "cursors" / "default").string());
    // The streamed text is evaluated just on failure, so front() is not called on an empty list.
    EXPECT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    EXPECT_TRUE(sheet->isVisible()) << "the sheet stays beside the editor";

    // Opening the theme again brings the same sheet up to date.
    EXPECT_EQ(openTheme(theme), sheet);
}

TEST_F(ThemeSheetShown, EditOpensTheChosenCursorAndCloseEndsTheSheet) {
    QWidget* sheet = openTheme(theme);
    ASSERT_NE(sheet, nullptr);
    auto* list = sheet->findChild<QListWidget*>("lstCursors");
    // Row 3 is "watch".
    list->setCurrentRow(3);
    QTest::mouseClick(sheet->findChild<QPushButton*>("cmdEdit"), Qt::LeftButton);
    EXPECT_EQ(editor->title.lblPath, fs::canonical(theme / "cursors" / "watch").string());
    QTest::mouseClick(sheet->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    EXPECT_TRUE(sheets().isEmpty());
}
