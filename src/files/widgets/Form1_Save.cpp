// The main window's part of Save and Save As: the save-options and hot-spot dialogs.
#include <QAction>

#include "files/HotSpotDialog.h"
#include "files/SaveOptions.h"
#include "files/widgets/Form2.h"
#include "files/widgets/Form3.h"
#include "platform/qt/NormalPointer.h"
#include "editor/Editor.h"
#include "shell/widgets/Form1.h"
#include "ui/widgets/SkinnedToolBar.h"
#include "files/FileSave.h"

namespace tl {

void Form1::showSaveOptions(SaveOptions& options) {
    const NormalPointerWhileAsking asking;
    Form2 dialog(options, editor_.fileSave.SaveDialogCancelled, this);
    prepareDialog(&dialog, editor_);
    dialog.exec();
}

void Form1::showHotSpotDialog(HotSpotDialog& model) {
    const NormalPointerWhileAsking asking;
    Form3 dialog(model, this);
    prepareDialog(&dialog, editor_);
    dialog.exec();
}

}  // namespace tl
