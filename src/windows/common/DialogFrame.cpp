#include "windows/common/DialogFrame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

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

}  // namespace tl
