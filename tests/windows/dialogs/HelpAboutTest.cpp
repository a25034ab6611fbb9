/*
 * Tests the Help menu: the About box, the help shown by F1, the question before associating files,
 * and the real help window. The About tests hold the dialog against the language packs, whose
 * texts arrive when the window is activated and not when it is built. The menu tests run the main
 * window on a scripted platform that records help pages and messages. The last test uses the Qt
 * platform itself and walks through the help documents in the data folder, loading their pictures.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "fakes/ScriptedPlatform.h"
#include "platform/qt/HelpWindow.h"
#include "platform/qt/QtPlatform.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "resources/LanguagePack.h"
#include "windows/common/SkinnedToolBar.h"
#include "windows/dialogs/AboutDialog.h"
#include "ui/Languages.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// "<missing>" keeps an absent label apart from an empty one, which matters where a pack without
// texts is expected to give "".
QString labelText(QWidget& box, const char* name) {
    auto* label = box.findChild<QLabel*>(name);
    return label ? label->text() : "<missing>";
}

// Stands in for the window manager: the event is handled before this returns, so the pack's texts
// can be read right after it.
void activate(QWidget& window) {
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &event);
}

struct AboutBoxWindow : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    // Starts the languages alone; the About box needs no loaded document, so Editor::Load() is not
    // called.
    void SetUp() override { editor.languages.startUp(); }
};

}  // namespace

TEST_F(AboutBoxWindow, LoadsTheVersionDataAndTakesThePackAndTheSkinOnActivation) {
    AboutDialog box(nullptr);
    prepareDialog(&box, editor.languages);
    // Read before the first activation, so these are the dialog's own texts and not yet a pack's.
    EXPECT_EQ(box.windowTitle(), "About Glimmerpane");
    EXPECT_EQ(labelText(box, "Label1"), "Version 3.0");
    EXPECT_EQ(labelText(box, "Label2"), "Tesselink");
    EXPECT_EQ(labelText(box, "Label3"), "Tesselink");
    EXPECT_FALSE(box.findChild<QLabel*>("picIcon")->pixmap().isNull());

    // Each pack's own texts replace them, whichever pack is active.
    for (int i = 0; i < static_cast<int>(editor.languages.items.size()); ++i) {
        editor.languages.chooseLanguage(i);
        // Read after chooseLanguage(), which moves LanguageFile on. Taking the expected texts from
        // the pack itself lets the loop cover the listed languages without a table of translations
        // here.
        const IniFile pack = readPack(editor.languages.LanguageFile);
        // The box stays the same throughout; it is this event that makes it take the newly chosen
        // pack.
        activate(box);
        SCOPED_TRACE(editor.languages.LanguageName);
        EXPECT_EQ(box.windowTitle().toStdString(), pack.get("frmAbout", "frmAbout"));
        for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5"})
            EXPECT_EQ(labelText(box, label).toStdString(), pack.get("frmAbout", label)) << label;
        EXPECT_EQ(box.findChild<QPushButton*>("cmdOK")->text().toStdString(), pack.get("frmAbout", "cmdOK"));
    }
    EXPECT_EQ(box.property("skin").toString(), "smallForm");
    EXPECT_EQ(box.findChild<QPushButton*>("cmdOK")->property("skin").toString(), "Button");
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        EXPECT_EQ(box.findChild<QLabel*>(label)->property("skin").toString(), "Label") << label;
    EXPECT_FALSE(box.findChild<QLabel*>("picIcon")->pixmap().isNull()) << "the picture takes no pack text";
}

TEST_F(AboutBoxWindow, APackWithoutItsSectionLeavesTheLabelsEmpty) {
    const fs::path languages = fs::path(platform.runtime) / "data/Languages";
    fs::create_directories(languages);
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before startUp() looks for it.
    std::ofstream(languages / "Bare.ini") << "[Form1]\nForm1=Bare\n";
    platform.data = (fs::path(platform.runtime) / "data").string();
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "Bare";
    // SetUp() has already started the languages with the former data folder and settings; a second
    // start picks up the changed ones.
    editor.languages.startUp();
    ASSERT_EQ(editor.languages.LanguageName, "Bare");

    AboutDialog box(nullptr);
    prepareDialog(&box, editor.languages);
    activate(box);
    // The title falls back to its key, "frmAbout", whereas labels and the button without an entry
    // become empty.
    EXPECT_EQ(box.windowTitle(), "frmAbout");
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        EXPECT_EQ(labelText(box, label), "") << label;
    EXPECT_EQ(box.findChild<QPushButton*>("cmdOK")->text(), "");
}

TEST(HelpMenuWindow, AboutShowsTheBoxModallyAndOkClosesIt) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    QString title, version;
    bool modal = false;
    // Waits for the modal loop that trigger() starts. Capturing locals by reference works because
    // trigger() returns after the box has closed, while they still exist.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        modal = box->isModal() && box->parentWidget() == &window;
        activate(*box);
        title = box->windowTitle();
        version = labelText(*box, "Label1");
        // OK is the way out of the modal loop here, so reaching the checks below already shows
        // that the button closes the box.
        QTest::mouseClick(box->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    window.action("mnuHelpAbout")->trigger();
    // Stays false if the lambda stopped at its assertion.
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, "About Glimmerpane");
    EXPECT_EQ(version, "Version 3.0");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(HelpMenuWindow, F1AndTheMenuShowTheHelpAndAssociateAsksFirst) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    EXPECT_EQ(window.action("mnuHelpContent")->shortcut(), QKeySequence(Qt::Key_F1));
    window.activateWindow();
    // Qt matches a shortcut against the active window, so F1 would go unheard before activation is
    // complete.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(platform.helpShown, std::vector<std::string>{platform.data + "/help.html"});

    // With "No" as the answer the question is shown once and the platform's home folder is not
    // even created.
    platform.messageAnswers = {MsgAnswer::No};
    window.action("mnuAssoc")->trigger();
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, editor.messages.message(6));
    EXPECT_FALSE(fs::exists(platform.home));
}

// The real help window: each shipped document opens maximized under its
// own title, with every picture it shows.
TEST(HelpWindowTest, ShowsEachDocumentMaximizedWithItsPictures) {
    QtPlatform qt;
    for (const auto& entry : fs::directory_iterator(TESSELINK_DATA)) {
        const std::string name = entry.path().filename().string();
        // Position 0 restricts rfind() to names that begin with "help"; other data files are
        // passed over.
        if (name.rfind("help", 0) != 0 || entry.path().extension() != ".html") continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(qt.showHelp(entry.path().string()));
        HelpWindow* help = qt.helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(help->isVisible());
        const QTextBrowser* browser = help->browser();
        EXPECT_FALSE(browser->documentTitle().isEmpty());
        EXPECT_EQ(help->windowTitle(), browser->documentTitle());
        int pictures = 0;
        // A picture in a QTextDocument is a text fragment with an image format, so finding them
        // takes a walk over the blocks and the fragments inside each.
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat()) continue;
                const QString src = format.toImageFormat().name();
                // Asks the browser itself, so the name is resolved against the open document as it
                // is for display. A file that is absent or cannot be decoded gives a null image.
                const QVariant data = help->browser()->loadResource(QTextDocument::ImageResource, QUrl(src));
                EXPECT_FALSE(QImage::fromData(data.toByteArray()).isNull()) << src.toStdString();
                ++pictures;
            }
        // Without a minimum, a document in which no picture was found would pass the check above
        // unnoticed.
        EXPECT_GT(pictures, 10);
    }
    EXPECT_FALSE(qt.showHelp(std::string(TESSELINK_DATA) + "/no-such-help.html"));
}
