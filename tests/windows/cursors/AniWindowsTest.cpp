/*
 * Drives the animated-cursor builder and viewer windows with synthetic Qt events, on a scripted
 * platform that supplies settings and file-dialog answers and records the pointers shown. One test
 * comes in through the main window's menu and reads the German texts and skins from inside the
 * modal dialogs. The other two put a window directly over its model and check that clicks and keys
 * reach the model and come back to the widgets. Answers to file dialogs are queued before the
 * click or key that asks for them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "anicursor/AniBuilder.h"
#include "anicursor/AniViewer.h"
#include "windows/cursors/AniViewerWindow.h"
#include "windows/cursors/AniBuilderWindow.h"
#include "fakes/ScriptedPlatform.h"
#include "formats/AniFixture.h"
#include "formats/SafeFile.h"
#include "editor/Editor.h"
#include "fakes/PartServices.h"
#include "support/TestFiles.h"
#include "windows/main/MainWindow.h"
#include "windows/common/SkinnedToolBar.h"
#include "shell/EditorServices.h"
#include "ui/Languages.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// sendEvent() delivers at once, without the window manager, so the window's reaction is complete
// when this returns.
void activate(QWidget* window) {
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(window, &event);
}

// A null name reads the window's own skin. A child that does not exist yields "<missing>", so the
// comparison fails with a readable value instead of a crash.
QString skinOf(QWidget* window, const char* name) {
    QWidget* w = name ? window->findChild<QWidget*>(name) : window;
    return w ? w->property("skin").toString() : "<missing>";
}

}  // namespace

TEST(AniWindows, TheMenuOpensEachWindowWithItsPackTextsAndSkin) {
    test::ScriptedPlatform platform;
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "Deutsch";
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    EXPECT_EQ(window.action("mnuAni")->shortcut(), QKeySequence("Ctrl+R"));
    EXPECT_EQ(window.action("nmuAni")->shortcut(), QKeySequence("Ctrl+W"));

    QStringList seen;
    // Runs inside the dialog's own event loop. ASSERT_NE leaves just this lambda, not the test;
    // the comparison with the expected list then fails as well.
    const auto inspect = [&seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        activate(dialog);
        seen << dialog->objectName() << dialog->windowTitle() << dialog->findChild<QPushButton*>("cmdExit")->text()
             << skinOf(dialog, nullptr) << skinOf(dialog, "cmdExit");
        if (dialog->objectName() == "frmAni") {
            seen << dialog->findChild<QPushButton*>("cmdCreate")->text() << dialog->findChild<QLabel*>("Label2")->text()
                 << dialog->findChild<QGroupBox*>("Frame1")->title() << skinOf(dialog, "Label1")
                 << skinOf(dialog, "Frame1") << dialog->findChild<QLineEdit*>("txtInterval")->text();
        }
        // Ends the modal loop; without it trigger() would not come back.
        dialog->close();
    };
    // Queued before trigger(), which blocks while the dialog is open; the zero timer fires once
    // the dialog's loop runs.
    QTimer::singleShot(0, inspect);
    window.action("mnuAni")->trigger();
    QTimer::singleShot(0, inspect);
    window.action("nmuAni")->trigger();
    // Five entries come from either window, and six more from frmAni in between. "&&" is Qt's
    // escape for one visible ampersand.
    EXPECT_EQ(seen, (QStringList{"frmAni", "Animierten Cursor erstellen", "Schließen", "smallForm", "Button",
                                 "ANI erstellen && testen", "ms", "Einzelbilder", "Label", "Frame", "10",  //
                                 "ViewAni", "Animierten Cursor ansehen", "Schließen", "smallForm", "Button"}));
}

TEST(AniWindows, TheBuilderWindowReachesItsModel) {
    test::ScriptedPlatform platform;
    test::PartServices parts(platform);
    const fs::path folder = fs::path(platform.runtime) / "frames";
    fs::create_directories(folder / "sub");
    ASSERT_FALSE(writeFileSafely((folder / "one.cur").string(), test::cursorFile(Image(32, 32, 0), 0, 0)));
    AniBuilder model(parts.services, parts.packs);
    model.homeFolder = platform.runtime;
    model.load();
    ASSERT_TRUE(model.openFolder(folder.string()));
    AniBuilderWindow window(model, nullptr);
    prepareDialog(&window, parts.packs);
    window.show();

    auto* files = window.findChild<QListWidget*>("fleFile");
    // The folder also holds "sub", so a count of 1 shows that subfolders stay out of the file
    // list.
    ASSERT_EQ(files->count(), 1);
    files->setCurrentRow(0);
    QTest::mouseClick(window.findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
    auto* frames = window.findChild<QListWidget*>("lstFiles");
    ASSERT_EQ(frames->count(), 1);
    EXPECT_EQ(frames->item(0)->text(), "one.cur");

    // What the user types stays when the window becomes active again.
    auto* interval = window.findChild<QLineEdit*>("txtInterval");
    // keyClicks() inserts into the text already there, so the default has to go first.
    interval->clear();
    QTest::keyClicks(interval, "250");
    activate(&window);
    EXPECT_EQ(interval->text(), "250");
    EXPECT_EQ(model.txtInterval, "250");
    // Beside the box: what the interval plays, in the sixtieths the file counts.
    EXPECT_EQ(window.findChild<QLabel*>("lblRate")->text(), "15/60 s = 250 ms");

    // Enter creates; a click on the window ends the test.
    const std::string target = (folder / "made.ani").string();
    platform.saveAnswers.push_back(FileChoice{target, 1});
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(fs::exists(target));
    ASSERT_EQ(platform.pointerShows.size(), 1u);
    // 250 ms * 60 / 1000 = 15 jiffies, the same 15 that lblRate showed.
    EXPECT_EQ(platform.pointerShows[0].steps[0].jiffies, 15u);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 5));
    EXPECT_FALSE(platform.pointerShowing);

    // A double click opens a folder; releasing the button over the list remembers it.
    auto* folders = window.findChild<QTreeWidget*>("drDir");
    // The model opened "frames" before the window was built, so the tree must start with that
    // folder current.
    QTreeWidgetItem* shown = folders->currentItem();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(0), "frames");
    ASSERT_EQ(shown->childCount(), 1);
    QTreeWidgetItem* sub = shown->child(0);
    ASSERT_EQ(sub->text(0), "sub");
    // visualItemRect() answers in viewport coordinates, which is why the clicks below go to
    // viewport() and not to the tree.
    const QPoint at = folders->visualItemRect(sub).center();
    // As the desktop sends it: a click, then the second press as a double click, then its release.
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(folders->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(model.drDirPath, (folder / "sub").string());
    EXPECT_EQ(platform.settings["Glimmerpane/ComDiaSettings/drDirSetting"], (folder / "sub").string());
    // "sub" is empty: the list that held one.cur must have followed the folder change.
    EXPECT_EQ(window.findChild<QListWidget*>("fleFile")->count(), 0);
}

TEST(AniWindows, TheViewerWindowReachesItsModel) {
    test::ScriptedPlatform platform;
    test::PartServices parts(platform);
    AniViewer model(parts.services);
    AniViewerWindow window(model, nullptr);
    window.show();
    platform.openAnswers.push_back(FileChoice{test::testFile("kimageformats-ani/test.ani"), 1});
    QTest::mouseClick(window.findChild<QPushButton*>("cmdOpen"), Qt::LeftButton);
    ASSERT_TRUE(model.cursorShowing);
    // Moving over the window renews the shown pointer. The check is for at least one renewal, as
    // the number of moves delivered is not the point.
    QTest::mouseMove(&window, QPoint(5, 50));
    EXPECT_GE(platform.pointerShowRenewals, 1);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 50));
    EXPECT_FALSE(model.cursorShowing);
    // The click above ended the first showing. A second file is opened so that a pointer is
    // showing when the window closes, and closing has to take it away.
    platform.openAnswers.push_back(FileChoice{test::testFile("sdl-image/rgbrgb.ani"), 1});
    QTest::mouseClick(window.findChild<QPushButton*>("cmdOpen"), Qt::LeftButton);
    window.close();
    EXPECT_FALSE(platform.pointerShowing);
}
