/*
 * Picks the owner for a new dialog and, on Wayland, hands activation back to a modal dialog when a
 * window it blocks gets the focus. The second part is a connection on the application object, made
 * by one call to keepModalDialogsActive().
 */
#include "platform/qt/Windowing.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tl {

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QWidget* dialogOwner(QWidget* mainWindow) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return mainWindow;
}

namespace {

QWidget* widgetOf(const QWindow* window) {
    // A widget never shown has a null windowHandle(), so callers must pass a real window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

// True when `modal` keeps the user from working in `window`.
bool blocks(const QWidget* modal, const QWidget* window) {
    if (window == modal || modal->isAncestorOf(window) || window->windowType() == Qt::Popup) return false;
    return modal->windowModality() == Qt::ApplicationModal || window->isAncestorOf(modal);
}

}  // namespace

void keepModalDialogsActive() {
    if (!onWayland()) return;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focused) {
        QWidget* modal = QApplication::activeModalWidget();
        // The focused window is null when the focus leaves the program; nothing is reactivated
        // then.
        const QWidget* window = focused ? widgetOf(focused) : nullptr;
        if (!modal || !window || !blocks(modal, window)) return;
        // After Qt has taken in the focus change.
        QTimer::singleShot(0, modal, [modal] {
            // The dialog is the timer's context, so the call is dropped if it is destroyed first;
            // this check covers one merely hidden.
            if (modal->isVisible()) modal->activateWindow();
        });
    });
}

}  // namespace tl
