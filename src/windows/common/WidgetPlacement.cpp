/*
 * Colours a widget's background through its palette, setting both the Window and Base roles so
 * that plain widgets and text or list views show it alike.
 */
#include "windows/common/WidgetPlacement.h"

#include <QPalette>

#include "platform/qt/QtImage.h"

namespace tl {

void setBackColour(QWidget* w, int colour) {
    const QColor wanted = QColor::fromRgb(toQRgb(colour));
    QPalette palette = w->palette();
    // All three conditions must hold; returning then avoids a needless palette change and repaint.
    if (w->autoFillBackground() && palette.color(QPalette::Window) == wanted && palette.color(QPalette::Base) == wanted)
        return;
    palette.setColor(QPalette::Window, wanted);
    palette.setColor(QPalette::Base, wanted);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

}  // namespace tl
