/*
 * Checks the window that turns a Windows cursor pack into an X cursor theme, from the menu entry
 * down to the files written. The fixture puts a ThemeWindow over a ThemeMaker model on a scripted
 * platform: a test scripts the platform, calls open(), picks a pack folder through choosePack(),
 * then works the widgets by object name. Results are read from three places: the widgets, the
 * model, and the theme folders made under the platform's runtime or home folder. Folder and file
 * answers are queued before the click that consumes them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "formats/XcursorReader.h"
#include "support/SchemePack.h"
#include "windows/main/MainWindow.h"
#include "ui/Languages.h"
#include "windows/common/SkinnedToolBar.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Gives the bytes of a one-frame 32x32 cursor file in a single colour. The tests write them out as
// a .cur or pass them on as a frame of an .ani.
std::vector<uint8_t> cursorOf(Colour colour) {
    CursorFrame f;
    f.image = Image(32, 32, colour);
    // Alpha is a separate plane with one entry per pixel; 255 makes the whole square opaque, so
    // previews and made files show the plain colour.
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
    // Has to be queued before trigger(), which does not return until this lambda closes the modal
    // dialog. The texts are gathered in seen and compared afterwards, outside the dialog's loop.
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

// The window over its model, shown, on a platform scripted before it opens.
struct ThemeWindowShown : ::testing::Test {
    // The order of declaration matters: the window is destroyed before the model it refers to, and
    // both before the services and the platform.
    test::ScriptedPlatform platform;
    test::PartServices parts{platform};
    std::unique_ptr<ThemeMaker> model;
    std::unique_ptr<ThemeWindow> window;

    // Kept out of SetUp() so that a test can script the platform first. Until it has run, window
    // is null and find() and click() cannot be used.
    void open() {
        model = std::make_unique<ThemeMaker>(parts.services, parts.packs);
        window = std::make_unique<ThemeWindow>(*model, nullptr);
        prepareDialog(window.get(), parts.packs);
        window->show();
    }
    // Null when no child has both this name and this type. Callers use the result unchecked, so a
    // renamed control crashes the test rather than failing a check.
    template <typename Control>
    Control* find(const char* name) {
        return window->findChild<Control*>(name);
    }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    // The answer must be waiting before the click, because the folder question is asked while the
    // click is being handled.
    void choosePack(const fs::path& pack) {
        platform.folderAnswers.push_back(pack.string());
        click("cmdPack");
    }
};

TEST_F(ThemeWindowShown, ButtonsReachTheModelAndTheTableShowsThePack) {
    open();
    const fs::path pack = fs::path(platform.runtime) / "Pack";
    fs::create_directories(pack);
    // The scheme names files for two roles. "pointer" leads to a.cur and "busy" to b.ani; the
    // remaining roles are left without a file.
    const std::string inf = "[Strings]\r\nScheme_Name=\"Mint\"\r\npointer=\"a.cur\"\r\nbusy=\"b.ani\"\r\n";
    ASSERT_FALSE(writeFileSafely((pack / "install.inf").string(), std::vector<uint8_t>(inf.begin(), inf.end())));
    ASSERT_FALSE(writeFileSafely((pack / "a.cur").string(), cursorOf(rgb(1, 2, 3))));
    ASSERT_FALSE(writeFileSafely((pack / "b.ani").string(), encodeAniFile({cursorOf(rgb(9, 0, 0)), cursorOf(rgb(0, 9, 0))}, 2)));
    choosePack(pack);
    auto* table = find<QTableWidget>("lstRoles");
    ASSERT_EQ(table->rowCount(), static_cast<int>(themeRoles().size()));  // the scheme's two, then the others
    // Column 0 is the role, column 1 its file, column 2 the preview. Row 2 has no file, so its
    // file cell is empty and its last cell carries the txtDesktopOwn text in place of a picture.
    EXPECT_EQ(table->item(1, 0)->text(), "Busy");
    EXPECT_EQ(table->item(2, 1)->text(), "");
    EXPECT_EQ(table->item(2, 2)->text(), QString::fromStdString(model->text("txtDesktopOwn")));
    EXPECT_EQ(table->item(1, 1)->text(), "b.ani");
    EXPECT_FALSE(table->item(1, 2)->icon().isNull());
    EXPECT_EQ(find<QLabel>("lblPack")->text(), QString::fromStdString(pack.string()));
    auto* name = find<QLineEdit>("txtName");
    EXPECT_EQ(name->text(), "Mint");

    // A double-click on a role asks for its file.
    platform.openAnswers.push_back(FileChoice{(pack / "a.cur").string(), 1});
    const QPoint role = table->visualItemRect(table->item(1, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, role);  // the press a double-click starts with
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, role);
    // Exactly one request: the single click that precedes the double click must not ask for a file
    // too.
    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(table->item(1, 1)->text(), "a.cur");

    // The name and sizes typed in the window are the ones made.
    name->setText("Fresh");
    find<QCheckBox>("chkSize_4")->setChecked(true);
    // Making asks for a parent folder; the theme goes into a subfolder named after it, here
    // "Fresh".
    platform.folderAnswers.push_back(platform.runtime);
    click("cmdMake");
    EXPECT_EQ(model->txtName, "Fresh");
    EXPECT_TRUE(model->chkSize[4]);
    EXPECT_TRUE(fs::is_regular_file(fs::path(platform.runtime) / "Fresh/cursors/watch"));
    ASSERT_EQ(platform.shown.size(), 1u);
}

TEST_F(ThemeWindowShown, APackOfThreeSchemesOffersThemAndMakesTheChosenOne) {
    open();
    const fs::path pack = fs::path(platform.runtime) / "Comet";
    ASSERT_TRUE(test::SchemePack::write(pack));
    choosePack(pack);

    auto* schemes = find<QComboBox>("cboScheme");
    ASSERT_EQ(schemes->count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(schemes->itemText(i), test::SchemePack::Names[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(schemes->isEnabled());
    schemes->setFocus();
    // Two steps down lead from the first scheme to the third. Key presses count as the user's
    // choice, so QComboBox emits activated(), which setCurrentIndex() would not.
    QTest::keyClick(schemes, Qt::Key_Down);
    QTest::keyClick(schemes, Qt::Key_Down);
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Comet (tail detached)");
    auto* table = find<QTableWidget>("lstRoles");
    ASSERT_EQ(table->rowCount(), static_cast<int>(themeRoles().size()));
    EXPECT_EQ(table->item(0, 0)->text(), "Normal select");
    EXPECT_EQ(table->item(0, 1)->text(), "comet-detached.cur");
    // The 32-pixel preview at twice its size fills its 64-pixel cell.
    const QImage preview = table->item(0, 2)->icon().pixmap(64, 64).toImage();
    // QIcon does not enlarge a pixmap on request, so getting 64x64 back means the stored preview
    // has that size. Pixel (63, 63) is the far corner, which an unscaled 32-pixel picture would
    // leave uncovered.
    ASSERT_EQ(preview.size(), QSize(64, 64));
    EXPECT_EQ(preview.pixel(63, 63), qRgb(40, 40, 200));

    find<QCheckBox>("chkSize_0")->setChecked(false);  // 32 and 48 left
    platform.folderAnswers.push_back(platform.runtime);
    click("cmdMake");
    // The folder name loses the brackets and has hyphens for spaces, while Name= in index.theme
    // keeps the scheme's name unchanged.
    const fs::path made = fs::path(platform.runtime) / "Comet-tail-detached";
    std::vector<uint8_t> index;
    ASSERT_FALSE(readWholeFile((made / "index.theme").string(), index, 4096));
    // The line breaks on both sides make this match the whole line, not a part of a longer one.
    EXPECT_NE(std::string(index.begin(), index.end()).find("\nName=Comet (tail detached)\n"), std::string::npos);
    const ReadResult<CursorSizes> pointer = readXcursorFile((made / "cursors/left_ptr").string(), LargestPicture);
    ASSERT_TRUE(pointer) << pointer.error;
    std::vector<int> sizes;
    // The file holds one AnimatedCursor per size, so the width of its first frame tells which
    // sizes were made, and in what order.
    for (const AnimatedCursor& size : *pointer.value) sizes.push_back(size.frames[0].image.width);
    EXPECT_EQ(sizes, (std::vector<int>{32, 48}));
    EXPECT_EQ(pointer.value->front().frames[0].image.pixels[0], rgb(40, 40, 200));
}

TEST_F(ThemeWindowShown, UseAndTheThemeInUseBefore) {
    // Scripted before open(), because the window already shows the theme in use when it appears.
    // The tool's answer carries quotes and a line break; the label must show the bare name.
    platform.tools = {"gsettings"};
    platform.toolOutputs["gsettings get org.gnome.desktop.interface cursor-theme"] = "'Adwaita'\n";
    open();
    EXPECT_EQ(find<QLabel>("lblInUse")->text(), "Adwaita");
    ASSERT_TRUE(test::SchemePack::write(fs::path(platform.runtime) / "Comet"));
    choosePack(fs::path(platform.runtime) / "Comet");
    click("cmdUse");
    EXPECT_TRUE(fs::is_regular_file(fs::path(platform.home) / ".icons/Comet/cursors/left_ptr"));
    // The last argument of the latest command: the theme name, in the quotes gsettings printed it
    // with.
    EXPECT_EQ(platform.toolRuns.back().back(), "'Comet'");
    // Goes back to the theme found at opening, not to the one just installed.
    click("cmdUseBefore");
    EXPECT_EQ(platform.toolRuns.back().back(), "'Adwaita'");
    ASSERT_EQ(platform.shown.size(), 2u);
    // rfind() with position 0 can match at the start alone, so this tests how the message begins.
    EXPECT_EQ(platform.shown[1].text.rfind("Adwaita is now your cursor theme", 0), 0u) << platform.shown[1].text;
}
