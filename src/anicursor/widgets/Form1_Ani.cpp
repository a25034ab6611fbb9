// The main window's part of the animated cursors: "&Create" opens the
// builder, "&View" the viewer, "Make Cursor Theme" the theme window, each
// modal and made afresh for every showing.
#include "anicursor/AniBuilder.h"
#include "anicursor/AniViewer.h"
#include "anicursor/ThemeMaker.h"
#include "anicursor/widgets/ViewAni.h"
#include "anicursor/widgets/frmAni.h"
#include "anicursor/widgets/frmTheme.h"
#include "editor/Editor.h"
#include "files/FileCommands.h"
#include "ui/Languages.h"
#include "shell/widgets/Form1.h"
#include "ui/widgets/SkinnedToolBar.h"

namespace tl {

void Form1::showFrmAni() {
    AniBuilder model(editor_.services, editor_.languages);
    model.Form_Load();
    // An animated X cursor on the grid comes with its frames.
    if (const AnimatedCursor* animated = editor_.files.keptImages.animatedXcursorShown()) model.takeFramesOf(*animated);
    frmAni window(model, this);
    prepareDialog(&window, editor_);
    window.exec();
}

void Form1::showViewAni() {
    AniViewer model(editor_.services);
    ViewAni window(model, this);
    prepareDialog(&window, editor_);
    window.exec();
}

void Form1::showFrmTheme() {
    ThemeMaker model(editor_.services, editor_.languages);
    frmTheme window(model, this);
    prepareDialog(&window, editor_);
    window.exec();
}

}  // namespace tl
