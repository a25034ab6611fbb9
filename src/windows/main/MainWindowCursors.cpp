// The main window's part of the animated cursors: "&Create" opens the
// builder, "&View" the viewer, "Make Cursor Theme" the theme window, each
// modal and made afresh for every showing.
#include "anicursor/AniBuilder.h"
#include "anicursor/AniViewer.h"
#include "anicursor/ThemeMaker.h"
#include "windows/cursors/AniViewerWindow.h"
#include "windows/cursors/AniBuilderWindow.h"
#include "windows/cursors/ThemeWindow.h"
#include "editor/Editor.h"
#include "files/FileCommands.h"
#include "ui/Languages.h"
#include "windows/main/MainWindow.h"
#include "windows/common/SkinnedToolBar.h"

namespace tl {

void MainWindow::showAniBuilder() {
    AniBuilder model(editor_.services, editor_.languages);
    model.load();
    // An animated X cursor on the grid comes with its frames.
    if (const AnimatedCursor* animated = editor_.files.keptImages.animatedXcursorShown()) model.takeFramesOf(*animated);
    AniBuilderWindow window(model, this);
    prepareDialog(&window, editor_);
    window.exec();
}

void MainWindow::showAniViewer() {
    AniViewer model(editor_.services);
    AniViewerWindow window(model, this);
    prepareDialog(&window, editor_);
    window.exec();
}

void MainWindow::showThemeWindow() {
    ThemeMaker model(editor_.services, editor_.languages);
    ThemeWindow window(model, this);
    prepareDialog(&window, editor_);
    window.exec();
}

}  // namespace tl
