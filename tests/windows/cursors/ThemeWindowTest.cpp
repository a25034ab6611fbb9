#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "anicursor/ThemeMaker.h"
#include "windows/cursors/ThemeWindow.h"
#include "editor/Editor.h"
#include "fakes/PartServices.h"
#include "fakes/ScriptedPlatform.h"
#include "formats/AniWriter.h"
#include "formats/CursorWriter.h"
#include "formats/SafeFile.h"
#include "windows/main/MainWindow.h"
#include "ui/Languages.h"
#include "windows/common/SkinnedToolBar.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> cursorOf(Colour colour) {
    CursorFrame f;
    f.image = Image(32, 32, colour);
    f.image.alpha.assign(f.image.pixels.size(), 255);
    return encodeCursorFile({f});
}

}  // namespace

TEST(ThemeWindowWiring, TheMenuOpensTheWindowInThePacksLanguage) {
    test::ScriptedPlatform platform;
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "Deutsch";
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    EXPECT_EQ(window.action("mnuTheme")->text(), "Cursor-&Design erstellen…");
    QStringList seen;
    QTimer::singleShot(0, [&seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(dialog, &activate);
        auto* table = dialog->findChild<QTableWidget*>("lstRoles");
        seen << dialog->objectName() << dialog->windowTitle() << dialog->findChild<QPushButton*>("cmdMake")->text()
             << dialog->findChild<QGroupBox*>("Frame1")->title() << table->horizontalHeaderItem(0)->text()
             << dialog->findChild<QCheckBox*>("chkSize_4")->text();
        dialog->close();
    });
    window.action("mnuTheme")->trigger();
    EXPECT_EQ(seen, (QStringList{"frmTheme", "Cursor-Design erstellen", "Erstellen...", "Zu erstellende Größen", "Rolle",
                                 "96"}));
}

TEST(ThemeWindowWiring, ButtonsReachTheModelAndTheTableShowsThePack) {
    test::ScriptedPlatform platform;
    test::PartServices parts(platform);
    const fs::path pack = fs::path(platform.runtime) / "Pack";
    fs::create_directories(pack);
    const std::string inf = "[Strings]\r\nScheme_Name=\"Mint\"\r\npointer=\"a.cur\"\r\nbusy=\"b.ani\"\r\n";
    ASSERT_FALSE(writeFileSafely((pack / "install.inf").string(), std::vector<uint8_t>(inf.begin(), inf.end())));
    ASSERT_FALSE(writeFileSafely((pack / "a.cur").string(), cursorOf(rgb(1, 2, 3))));
    ASSERT_FALSE(writeFileSafely((pack / "b.ani").string(), encodeAniFile({cursorOf(rgb(9, 0, 0)), cursorOf(rgb(0, 9, 0))}, 2)));

    ThemeMaker model(parts.services, parts.packs);
    ThemeWindow window(model, nullptr);
    prepareDialog(&window, parts.packs);
    window.show();
    platform.folderAnswers.push_back(pack.string());
    QTest::mouseClick(window.findChild<QPushButton*>("cmdPack"), Qt::LeftButton);
    auto* table = window.findChild<QTableWidget*>("lstRoles");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 0)->text(), "busy");
    EXPECT_EQ(table->item(1, 1)->text(), "b.ani");
    EXPECT_FALSE(table->item(1, 2)->icon().isNull());
    EXPECT_EQ(window.findChild<QLabel*>("lblPack")->text(), QString::fromStdString(pack.string()));
    auto* name = window.findChild<QLineEdit*>("txtName");
    EXPECT_EQ(name->text(), "Mint");

    // The name and sizes typed in the window are the ones made.
    name->setText("Fresh");
    window.findChild<QCheckBox*>("chkSize_4")->setChecked(true);
    platform.folderAnswers.push_back(platform.runtime);
    QTest::mouseClick(window.findChild<QPushButton*>("cmdMake"), Qt::LeftButton);
    EXPECT_EQ(model.txtName, "Fresh");
    EXPECT_TRUE(model.chkSize[4]);
    EXPECT_TRUE(fs::is_regular_file(fs::path(platform.runtime) / "Fresh/cursors/watch"));
    ASSERT_EQ(platform.shown.size(), 1u);
}
