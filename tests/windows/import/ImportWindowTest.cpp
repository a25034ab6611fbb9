/*
 * Opens the real import window once in each language pack and checks that the layout still has
 * room for everything. The test body prepares the document and a check callback, then calls the
 * importer, which reaches the scripted handler. The handler builds the window, picks the picture,
 * runs the callback and presses cancel. The geometry is therefore measured while the window is on
 * screen, and the importer's result is judged after it was cancelled. The view needs its editor,
 * owner and check set before the importer runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "fakes/ScriptedDialogs.h"
#include "fakes/ScriptedPlatform.h"
#include "windows/import/PictureImportWindow.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "import/PictureImport.h"
#include "ui/Languages.h"
#include "shell/Document.h"

using namespace tl;

namespace {

// Whether `inner` lies wholly inside `outer`'s visible area, in window coordinates.
bool wholeIn(const QWidget* inner, const QWidget* outer) {
    // Both rectangles are mapped to the top-level window, so the comparison holds only for widgets
    // of the same window. When outer is the window itself, its origin maps to (0, 0).
    const QRect shown(inner->mapTo(inner->window(), QPoint(0, 0)), inner->size());
    const QRect room(outer->mapTo(outer->window(), QPoint(0, 0)), outer->size());
    return inner->isVisible() && room.contains(shown);
}

// Shows the real import window, lets `check` look at it with the whole
// picture chosen, then cancels it.
struct ImportWindowView : test::ScriptedDialogs {
    Editor* editor = nullptr;
    QWidget* owner = nullptr;
    std::function<void(PictureImportWindow&)> check;
    ImportWindowView() {
        // The handler captures this and reads the pointers only when an import runs, so they can
        // be filled in after construction, but the view must outlive the import.
        pictureImport = [this](PictureImport& import) {
            auto* window = new PictureImportWindow(import, editor->picture, editor->languages, owner);
            window->show();
            QApplication::processEvents();
            QTest::mouseDClick(window->findChild<QWidget*>("picInner"), Qt::LeftButton, {}, QPoint(5, 5));
            QApplication::processEvents();
            check(*window);
            QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
            return true;
        };
    }
};

}  // namespace

// A 1000 x 800 picture opened into a 64 x 64 icon: in every pack both
// previews show whole (130 x 130: two screen pixels an icon pixel and a
// frame), inside their frame and the window, and the panel's texts and
// buttons fit too.
TEST(ImportWindow, PreviewsForA64PixelIconShowWholeInEveryPack) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow main(editor);
    ASSERT_TRUE(editor.Load(""));
    ImportWindowView view;
    view.editor = &editor;
    view.owner = &main;
    editor.setDialogs(&view.dialogs());
    auto* list = main.findChild<QComboBox*>("LstLang");
    ASSERT_EQ(list->count(), 4);
    Image picture(1000, 800, rgb(20, 120, 220));
    for (int y = 0; y < 800; ++y) picture.set(y, y, rgb(250, 0, 0));

    for (int pack = 0; pack < list->count(); ++pack) {
        SCOPED_TRACE(list->itemText(pack).toStdString());
        editor.languages.chooseLanguage(pack);
        editor.doc.setSize(64, 64);
        int checked = 0;
        view.check = [&](PictureImportWindow& window) {
            ++checked;
            auto* frame = window.findChild<QGroupBox*>("Frame1");
            // An ASSERT in this lambda leaves only the lambda. The handler still cancels the
            // window, and the loop goes on to the next pack.
            for (const char* name : {"picRatio", "picFill"}) {
                SCOPED_TRACE(name);
                auto* preview = window.findChild<QLabel*>(name);
                ASSERT_NE(preview, nullptr);
                EXPECT_EQ(preview->size(), QSize(130, 130));
                ASSERT_FALSE(preview->pixmap().isNull());
                // 64 icon pixels at two screen pixels each give 128, which leaves one pixel of the
                // 130 for the frame on each side.
                EXPECT_EQ(preview->pixmap().size(), QSize(128, 128));
                EXPECT_TRUE(wholeIn(preview, frame));
                EXPECT_TRUE(wholeIn(preview, &window));
            }
            EXPECT_TRUE(wholeIn(frame, &window));
            for (const char* name : {"Label1", "Label2"}) {
                auto* label = window.findChild<QLabel*>(name);
                // The height the wrapped text takes at the label's present width; a longer
                // translation that wraps to an extra line shows up here.
                const QRect needed =
                    label->fontMetrics().boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
                EXPECT_LE(needed.height(), label->contentsRect().height()) << name;
                EXPECT_TRUE(wholeIn(label, &window)) << name;
            }
            for (const char* name : {"OptRatio", "OptFill", "Command1", "Command2"}) {
                auto* control = window.findChild<QWidget*>(name);
                EXPECT_GE(control->width(), control->sizeHint().width()) << name;
                EXPECT_TRUE(wholeIn(control, &window)) << name;
            }
            EXPECT_NE(window.findChild<QLabel*>("Label1")->text().indexOf("64X64"), -1);
        };
        EXPECT_FALSE(editor.importer.run(picture, nullptr));
        // Without this count, an import that never opened the window would pass, as all the layout
        // checks sit in the callback.
        EXPECT_EQ(checked, 1);
        // Deferred deletions normally wait for an event loop, so they are delivered by hand before
        // the next pack's window is built.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
