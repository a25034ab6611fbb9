// The main window's Help menu and the Associate item of its File menu.
#include <QAction>

#include "shell/Editor.h"
#include "shell/widgets/Form1.h"
#include "ui/widgets/SkinnedToolBar.h"
#include "ui/widgets/frmAbout.h"

namespace tl {

void Form1::connectHelpMenu() {
    // F1 is the Contents item's shortcut, so it reaches help through the menu.
    connect(action("mnuHelpContent"), &QAction::triggered, this, [this] { editor_.help.mnuHelpContent_Click(); });
    connect(action("mnuHelpAbout"), &QAction::triggered, this, [this] { editor_.help.mnuHelpAbout_Click(); });
    connect(action("mnuAssoc"), &QAction::triggered, this, [this] { editor_.association.mnuAssoc_Click(); });
}

void Form1::showFrmAbout() {
    frmAbout box(this);
    prepareDialog(&box, editor_);
    box.move(frameGeometry().center() - box.rect().center());
    box.exec();
}

}  // namespace tl
