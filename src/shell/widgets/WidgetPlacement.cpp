/*
 * Gives a widget a flat background by recolouring a copy of its palette and setting that back.
 */
#include "shell/widgets/WidgetPlacement.h"

#include <QPalette>

#include "platform/qt/QtImage.h"

namespace tl {

void setBackColour(QWidget* w, int colour) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(toQRgb(colour)));
    palette.setColor(QPalette::Base, QColor::fromRgb(toQRgb(colour)));
    w->setPalette(palette);
    // Without this, a plain child widget leaves its Window colour unpainted.
    w->setAutoFillBackground(true);
}

}  // namespace tl
