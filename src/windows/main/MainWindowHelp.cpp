// The main window's about box.
#include <QAction>

#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "windows/common/SkinnedToolBar.h"
#include "windows/dialogs/AboutDialog.h"

namespace tl {

void MainWindow::showAboutBox() {
    AboutDialog box(this);
    prepareDialog(&box, editor_);
    // The box's own centre is half its size, so subtracting it puts the middle of the box on the
    // window's middle.
    box.move(frameGeometry().center() - box.rect().center());
    box.exec();
}

}  // namespace tl
