/*
 * Checks how a skin from the data folder dresses the main window, and what stands in when it is
 * missing or incomplete. Loading the editor reads the skin; after that the skin buttons carry
 * pictures, their areas hold the style sheet, and clicks run the matching commands. Changes in the
 * model come back as enabled states and tooltips. A test that wants another skin has to point the
 * platform at its own data folder before it loads the editor.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "fakes/ScriptedPlatform.h"
#include "editor/CommandTable.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "windows/common/SkinnedToolBar.h"
#include "imaging/History.h"
#include "shell/ToolState.h"
#include "shell/Tools.h"
#include "ui/Languages.h"
#include "shell/DocumentPicture.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Searches by the skin button's own name() and not by its Qt object name. Returns null if no
// button has that name, and the first one found if several do.
SkinButton* skinButton(QWidget& window, const char* name) {
    for (SkinButton* b : window.findChildren<SkinButton*>())
        if (b->name() == name) return b;
    return nullptr;
}

// Sends the Enter event by hand, since the tooltip is looked up at that moment; reading toolTip()
// alone could give an older text.
QString hover(SkinButton* button) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    return button->toolTip();
}

struct SkinWindow : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    MainWindow window{editor};

    // A data folder of its own holding only what `prepare` writes.
    void ownDataFolder(const std::function<void(const fs::path&)>& prepare) {
        // The editor and window are already built when this runs. It still takes effect because
        // the data folder is read at Load, so call it before that.
        const fs::path data = fs::path(platform.runtime) / "data";
        fs::create_directories(data);
        prepare(data);
        platform.data = data.string();
    }
};

}  // namespace

TEST_F(SkinWindow, TheSkinPlacesEveryNamedButtonWithItsPicture) {
    ASSERT_TRUE(editor.Load(""));
    auto* toolBar = window.findChild<QWidget*>("picToolBar");
    for (const Command& c : commandTable()) {
        if (!c.skinButton) continue;
        SkinButton* b = skinButton(window, c.skinButton);
        ASSERT_NE(b, nullptr) << c.skinButton;
        EXPECT_FALSE(b->icon().isNull()) << c.skinButton;
        EXPECT_TRUE(b->text().isEmpty()) << c.skinButton;
    }
    for (const char* name : {"Cut", "Copy", "Paste", "Delete", "Undo", "Redo"}) {
        EXPECT_EQ(skinButton(window, name)->parentWidget(), toolBar) << name;
        EXPECT_FALSE(skinButton(window, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(skinButton(window, "Pencil")->isEnabled());
    // The plain tool buttons stay as hidden controls.
    auto* hidden = window.findChild<QPushButton*>("cmdPencil");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(toolBar->property("skin").toString(), "ToolBar");
    EXPECT_EQ(window.findChild<QWidget*>("txtTitle")->property("skin").toString(), "Title");
}

// The skin's sheet is given to the skinned parts, which hand it down to what
// they hold; the rest of the window and the program stay outside it.
TEST_F(SkinWindow, TheStyleSheetReachesTheSkinnedPartsOnly) {
    ASSERT_TRUE(editor.Load(""));
    // Qt gives a widget covered by a style sheet, its own or an ancestor's, a style of the
    // internal class QStyleSheetStyle, so the class name tells whether a sheet reaches it.
    const auto underSheet = [](const QWidget* w) {
        return QString(w->style()->metaObject()->className()) == "QStyleSheetStyle";
    };
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_TRUE(window.styleSheet().isEmpty());
    for (const char* part : {"picToolBar", "picToolBox", "txtTitle", "cmbBW", "shSelx_1"}) {
        auto* w = window.findChild<QWidget*>(part);
        ASSERT_NE(w, nullptr) << part;
        EXPECT_TRUE(underSheet(w)) << part;
    }
    EXPECT_TRUE(window.findChild<QWidget*>("picToolBar")->styleSheet().contains("QToolButton[skin=\"Element\"]"));
    SkinButton* pencil = skinButton(window, "Pencil");
    EXPECT_TRUE(pencil->styleSheet().isEmpty());  // held by its area, not a sheet of its own
    EXPECT_TRUE(underSheet(pencil));
    EXPECT_FALSE(underSheet(window.findChild<QWidget*>("cmdMore")));
    EXPECT_FALSE(underSheet(window.findChild<QWidget*>("picContainer")));
    // The tool bar is drawn with the sheet's gradient: light at the top, darker below.
    auto* toolBar = window.findChild<QWidget*>("picToolBar");
    const QImage bar = toolBar->grab().toImage();
    // Both samples are taken in one column, so the comparison is of top against bottom and not of
    // left against right.
    const QColor top = bar.pixelColor(bar.width() / 2 + 7, 2);
    const QColor bottom = bar.pixelColor(bar.width() / 2 + 7, bar.height() - 3);
    EXPECT_GT(top.lightness(), bottom.lightness());
    EXPECT_GT(top.green(), top.blue());  // #f4f7e6 towards #d6dfb2
}

// A sheet with a rule for the main window itself is given to the whole window.
TEST_F(SkinWindow, ASheetThatStylesTheWindowCoversAllOfIt) {
    ownDataFolder([](const fs::path& data) {
        // Without the recursive option this copies the files in the folder but none of its
        // subfolders.
        fs::copy(fs::path(TESSELINK_DATA) / "skin", data / "skin");
        fs::copy_file(fs::path(TESSELINK_DATA) / "skin.ini", data / "skin.ini");
        // Opened for appending, so the existing rules stay and one rule for the main window is
        // added to them.
        std::ofstream(data / "skin.ini", std::ios::app) << "QMainWindow[skin=\"Form\"] { background: #203040; }\n";
    });
    ASSERT_TRUE(editor.Load(""));
    EXPECT_TRUE(window.styleSheet().contains("skin=\"Form\""));
    EXPECT_TRUE(window.findChild<QWidget*>("picToolBar")->styleSheet().isEmpty());  // already under it
    // cmdMore stood outside the sheet in the test above; here it is covered because the window
    // passes its sheet down.
    EXPECT_EQ(QString(window.findChild<QWidget*>("cmdMore")->style()->metaObject()->className()),
              "QStyleSheetStyle");
}

TEST_F(SkinWindow, ClicksReachTheCommandsAndEnabledStatesFollowTheModel) {
    ASSERT_TRUE(editor.Load(""));
    QTest::mouseClick(skinButton(window, "Eraser"), Qt::LeftButton);
    EXPECT_TRUE(editor.toolState.eraseIt);

    // A stroke enables Undo; its click takes the stroke back.
    editor.tools.select(ToolId::Pencil);
    // Button 1 with no shift keys at 15,15, which is cell 1,1 with ten units to a cell.
    editor.tools.canvasPress(1, 0, 15, 15);
    editor.tools.canvasRelease(1, 0, 15, 15);
    SkinButton* undo = skinButton(window, "Undo");
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(editor.picture.picReal.pixel(1, 1), editor.picture.TransparentColor);
    EXPECT_FALSE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);  // disabled: ignored
    // Still one entry: the first click put the stroke here and the second added nothing.
    EXPECT_EQ(editor.history.RedoStack.size(), 1u);
}

TEST_F(SkinWindow, TooltipsAreLookedUpOnEveryHover) {
    ASSERT_TRUE(editor.Load(""));
    // The tooltip is a text of the chosen language, not the button's name: Flood reads Fill.
    EXPECT_EQ(hover(skinButton(window, "Flood")), "Fill");
    EXPECT_EQ(hover(skinButton(window, "Help")), "");
    editor.languages.chooseLanguage(0);  // Deutsch
    EXPECT_EQ(hover(skinButton(window, "Flood")), "Füllen");
}

TEST_F(SkinWindow, WithoutASkinFileThePlainButtonsStandIn) {
    // The folder is created but left empty, so there is no skin file to read.
    ownDataFolder([](const fs::path&) {});
    ASSERT_TRUE(editor.Load(""));
    for (const Command& c : commandTable()) {
        if (!c.skinButton) continue;
        SkinButton* b = skinButton(window, c.skinButton);
        ASSERT_NE(b, nullptr) << c.skinButton;
        EXPECT_FALSE(b->text().isEmpty()) << c.skinButton;
    }
    EXPECT_FALSE(skinButton(window, "Cut")->isEnabled());
    QTest::mouseClick(skinButton(window, "Line"), Qt::LeftButton);
    EXPECT_EQ(editor.toolState.tool, ToolId::Line);
}

TEST_F(SkinWindow, ASkinWithAButtonMissingFallsBackToThePlainButtons) {
    ownDataFolder([](const fs::path& data) {
        fs::copy(fs::path(TESSELINK_DATA) / "skin", data / "skin");
        std::ifstream in(fs::path(TESSELINK_DATA) / "skin.ini");
        std::ofstream out(data / "skin.ini");
        // Copies the skin file line by line and drops the lines starting with Redo=, which leaves
        // the rest of the skin as it was.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Redo=", 0) != 0) out << line << "\n";
    });
    ASSERT_TRUE(editor.Load(""));
    ASSERT_NE(skinButton(window, "Redo"), nullptr);
    EXPECT_EQ(skinButton(window, "Redo")->text(), "Redo");
    // The fallback covers the whole skin: Pencil is still in the file, yet it loses its picture
    // too.
    EXPECT_TRUE(skinButton(window, "Pencil")->icon().isNull());
}

TEST(SkinDialog, ADialogTakesItsTextsAndItsSkinOnActivation) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    // No main window takes part here, so just the languages are started instead of loading the
    // editor.
    editor.languages.startUp();
    QDialog dialog;
    dialog.setObjectName("ViewAni");
    auto* exit = new QPushButton("changed by the program", &dialog);
    exit->setObjectName("cmdExit");
    prepareDialog(&dialog, editor.languages);
    // The dialog is never shown, so its activation is sent by hand.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    EXPECT_EQ(dialog.windowTitle(), "View Animated Cursor");
    EXPECT_EQ(exit->text(), "Exit");
    EXPECT_EQ(dialog.property("skin").toString(), "smallForm");
    EXPECT_EQ(exit->property("skin").toString(), "Button");
}
