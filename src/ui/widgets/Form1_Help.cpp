// The main window's about box.
#include <QAction>

#include "editor/Editor.h"
#include "shell/widgets/Form1.h"
#include "ui/widgets/SkinnedToolBar.h"
#include "ui/widgets/frmAbout.h"

namespace tl {

void Form1::showFrmAbout() {
    frmAbout box(this);
    prepareDialog(&box, editor_);
    box.move(frameGeometry().center() - box.rect().center());
    box.exec();
}

}  // namespace tl
