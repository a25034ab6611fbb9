#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QListView>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/FileDialogSetup.h"
#include "platform/qt/QtPlatform.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

QStringList namesIn(QListView* view) {
    const QModelIndex root = view->rootIndex();
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

// The names the dialog lists in its folder: the folder is read in the
// background, so the list is read until it shows `expected` or 3 s pass.
QStringList listedNames(QFileDialog& dialog, const QStringList& expected) {
    auto* view = dialog.findChild<QListView*>("listView");
    if (!view) return {};
    QElapsedTimer clock;
    clock.start();
    QStringList names;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        names = namesIn(view);
    } while (names != expected && clock.elapsed() < 3000);
    return names;
}

}  // namespace

TEST(FileDialogs, AllFilesMeansEveryFileAndPatternsIgnoreCase) {
    EXPECT_EQ(qtFilters("All Files (*.*)|*.*"), QStringList{"All Files (*)"});
    EXPECT_EQ(qtFilters("Icons (*.ico;*.cur)|*.ico;*.cur|Images (*.bmp)|*.bmp"),
              (QStringList{"Icons (*.ico *.cur)", "Images (*.bmp)"}));

    const test::TempFolder dir;
    for (const char* name : {"LOGO.ICO", "a.ico", "Pointer.Cur", "program", "notes.txt"}) std::ofstream(dir / name) << "x";

    struct Case {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"Icons (*.ico;*.cur)|*.ico;*.cur", {"LOGO.ICO", "Pointer.Cur", "a.ico"}},
        {"All Files (*.*)|*.*", {"LOGO.ICO", "Pointer.Cur", "a.ico", "notes.txt", "program"}},
    };
    for (const Case& c : cases) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        FileDialogRequest request;
        request.filter = c.filter;
        request.initialDir = dir.string();
        setUpFileDialog(dialog, request, false);
        EXPECT_EQ(listedNames(dialog, c.shown), c.shown) << c.filter;
    }
}

// The program asks about replacing the file it will write (its name with the
// filter's extension added); the dialog must not ask first about the typed one.
TEST(FileDialogs, SaveDialogsLeaveTheReplaceQuestionToTheProgram) {
    for (const bool save : {true, false}) {
        QFileDialog dialog;
        setUpFileDialog(dialog, FileDialogRequest{}, save);
        EXPECT_EQ(dialog.testOption(QFileDialog::DontConfirmOverwrite), save);
    }
}

TEST(ToolkitLanguage, MessageBoxButtonsSpeakThePacksLanguage) {
    QtPlatform platform;
    const struct {
        const char* code;
        const char* no;
    } cases[] = {{"de", "&Nein"}, {"fr", "&Non"}, {"es", "&No"}, {"en", "&No"}};
    for (const auto& c : cases) {
        platform.setToolkitLanguage(c.code);
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::No)->text().toStdString(), c.no) << c.code;
    }
}

// A message box belongs to the window it was asked from: the modal window on
// top when there is one, else the main window. Its owner is what the
// compositor keeps it above (and may centre it over).
TEST(DialogOwner, AMessageBoxBelongsToTheModalWindowOnTop) {
    QWidget main;
    QtPlatform platform;
    platform.setDialogParent(&main);
    for (const bool fromModal : {false, true}) {
        QDialog modal(&main);
        QWidget* owner = nullptr;
        const auto ask = [&] {
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    owner = box->parentWidget();
                    box->done(0);
                }
            });
            platform.messageBox("Text", MsgButtons::OK, MsgIcon::None, "Title");
        };
        if (fromModal) {
            QTimer::singleShot(0, &modal, [&] {
                ask();
                modal.done(0);
            });
            modal.exec();
        } else {
            ask();
        }
        EXPECT_EQ(owner, fromModal ? static_cast<QWidget*>(&modal) : &main) << fromModal;
    }
}
