// The main window's hidden filter and shift buttons.
#include <QAction>
#include <QPushButton>

#include "editor/CommandSurface.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"

namespace tl {

namespace {

// The hidden command buttons: the toolbar's skin buttons and the keys reach
// the same commands; these keep the names and tooltips.
struct HiddenButton {
    const char* name;
    const char* toolTip;
};

constexpr HiddenButton HiddenButtons[] = {
    {"cmdBlur", "Blurs"},      {"cmdSharp", "Sharp"},       {"cmdGray", "Gray Level"}, {"cmdInverse", "Inverse"},
    {"cmdMoveU", "Move Up"},   {"cmdMoveD", "Move Down"},   {"cmdMoveL", "Move Left"}, {"cmdMoveR", "Move Right"},
};

}  // namespace

void MainWindow::wireEffects(QWidget* client) {
    for (const HiddenButton& b : HiddenButtons) {
        auto* button = new QPushButton(client);
        button->setObjectName(b.name);
        button->setToolTip(b.toolTip);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, name = std::string(b.name)] { editor_.commands.buttonClicked(name); });
    }
}

}  // namespace tl
