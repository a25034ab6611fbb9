// The main window's skin: the named toolbar and tool-box buttons, their
// enabled states and the look of the skinned parts.
#include <QAction>
#include <QWidget>

#include "editor/Editor.h"
#include "shell/Tools.h"
#include "windows/main/MainWindow.h"
#include "resources/SkinFile.h"
#include "windows/common/SkinnedToolBar.h"

namespace tl {

void MainWindow::applySkin(const SkinFile& skin) {
    applySkinLook(skin, this);
    setSkinClass(this, "Form");
    // The parts first: the buttons built into the two areas then come under
    // the areas' look.
    const std::pair<const char*, const char*> parts[] = {{"picToolBox", "ToolBox"}, {"picToolBar", "ToolBar"},
                                                         {"cmbBW", "Button"},       {"txtTitle", "Title"},
                                                         {"shSelx_1", "Sel"},       {"shSelx_2", "Sel"}};
    for (const auto& [name, element] : parts)
        if (auto* w = findChild<QWidget*>(name)) setSkinClass(w, element);
    buildSkinnedAreas(this, editor_, skin);
    // The tool buttons stay as hidden controls: the skin's buttons stand in for them.
    for (const ToolRow& t : Tools::table())
        if (auto* hidden = findChild<QWidget*>(t.button)) hidden->hide();
    fitReadouts();  // the skin's font may be another size
}

void MainWindow::enableSkinButton(const std::string& name, bool enabled) {
    for (SkinButton* b : findChildren<SkinButton*>())
        if (b->name() == name) b->setEnabled(enabled);
}

bool MainWindow::menuItemEnabled(const std::string& name) const {
    const QAction* a = action(QString::fromStdString(name));
    return a && a->isEnabled();
}

}  // namespace tl
