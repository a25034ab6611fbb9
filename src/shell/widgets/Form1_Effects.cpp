// The main window's image operations: the "&Effects" menu, the hidden filter
// and shift buttons, and the Edit menu's "C&ancel Select".
#include <QAction>
#include <QPushButton>

#include "shell/Editor.h"
#include "shell/widgets/Form1.h"

namespace tl {

namespace {

// The hidden command buttons: the toolbar's skin buttons and the keys reach
// the same commands through the model; these keep the names and tooltips.
struct HiddenButton {
    const char* name;
    const char* toolTip;
    void (*click)(Editor&);
};

constexpr HiddenButton HiddenButtons[] = {
    {"cmdBlur", "Blurs", [](Editor& e) { e.filters.cmdBlur_Click(); }},
    {"cmdSharp", "Sharp", [](Editor& e) { e.filters.cmdSharp_Click(); }},
    {"cmdGray", "Gray Level", [](Editor& e) { e.filters.cmdGray_Click(); }},
    {"cmdInverse", "Inverse", [](Editor& e) { e.filters.cmdInverse_Click(); }},
    {"cmdMoveU", "Move Up", [](Editor& e) { e.transforms.cmdMoveU_Click(); }},
    {"cmdMoveD", "Move Down", [](Editor& e) { e.transforms.cmdMoveD_Click(); }},
    {"cmdMoveL", "Move Left", [](Editor& e) { e.transforms.cmdMoveL_Click(); }},
    {"cmdMoveR", "Move Right", [](Editor& e) { e.transforms.cmdMoveR_Click(); }},
};

}  // namespace

void Form1::wireEffects(QWidget* client) {
    Transforms& transforms = editor_.transforms;
    connect(action("mnuHorz"), &QAction::triggered, this, [&transforms] { transforms.mnuHorz_Click(); });
    connect(action("mnuVert"), &QAction::triggered, this, [&transforms] { transforms.mnuVert_Click(); });
    connect(action("mnuRotateLeft"), &QAction::triggered, this, [&transforms] { transforms.mnuRotateLeft_Click(); });
    connect(action("mnuRotateRight"), &QAction::triggered, this,
            [&transforms] { transforms.mnuRotateRight_Click(); });
    connect(action("MnuEditOpts_9"), &QAction::triggered, this, [this] { editor_.MnuEditOpts_Click(9); });

    for (const HiddenButton& b : HiddenButtons) {
        auto* button = new QPushButton(client);
        button->setObjectName(b.name);
        button->setToolTip(b.toolTip);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, click = b.click] { click(editor_); });
    }
}

}  // namespace tl
