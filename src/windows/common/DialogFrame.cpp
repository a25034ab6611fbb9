/*
 * Gives dialogs their fixed-size frame and works out window positions from the screen's free area
 * or another window's frame. The placing functions use the window's current size, so it must be
 * sized first.
 */
#include "windows/common/DialogFrame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/qt/Windowing.h"

namespace tl {

void frameFixedDialog(QDialog* dialog, const char* objectName, const char* title, bool modal) {
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    if (modal) dialog->setModal(true);
}

void centreOnScreen(QWidget* window) {
    if (onWayland()) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void centreOver(QWidget* window, const QWidget* over) {
    if (!onWayland()) window->move(over->frameGeometry().center() - window->rect().center());
}

void placeBeside(QWidget* window, const QWidget* over) {
    if (onWayland()) return;
    const QScreen* screen = over->screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QRect owner = over->frameGeometry();
    const QSize size = window->frameGeometry().size();
    // QRect::right() is the last column inside, hence each + 1. With a free area of 0 to 1919, an
    // owner covering 100 to 1599 and a window 400 wide, x goes 1600, then -300, then 1520.
    int x = owner.right() + 1;
    if (x + size.width() > free.right() + 1) x = owner.left() - size.width();
    if (x < free.left()) x = free.right() + 1 - size.width();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the window is taller than the free area.
    const int y = std::clamp(owner.top(), free.top(), std::max(free.top(), free.bottom() + 1 - size.height()));
    window->move(std::max(x, free.left()), y);
}

}  // namespace tl
