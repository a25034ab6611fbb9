// The main window's part of Save and Save As: the save-options and hot-spot dialogs.
#include <QAction>

#include "files/HotSpotChoice.h"
#include "files/SaveOptions.h"
#include "windows/dialogs/SaveDepthDialog.h"
#include "windows/dialogs/HotSpotDialog.h"
#include "platform/qt/NormalPointer.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "windows/common/SkinnedToolBar.h"
#include "files/FileSave.h"

namespace tl {

void MainWindow::showSaveOptions(SaveOptions& options) {
    const NormalPointerWhileAsking asking;
    SaveDepthDialog dialog(options, editor_.fileSave.SaveDialogCancelled, this);
    prepareDialog(&dialog, editor_);
    dialog.exec();
}

void MainWindow::showHotSpotDialog(HotSpotChoice& model) {
    const NormalPointerWhileAsking asking;
    HotSpotDialog dialog(model, this);
    prepareDialog(&dialog, editor_);
    dialog.exec();
}

}  // namespace tl
