// The main window's keyboard preview: key presses go to the key dispatcher
// before the control with the focus receives them.
#include <QKeyEvent>
#include <QWindow>

#include "editor/Editor.h"
#include "editor/HotKeys.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "windows/main/VirtualKeys.h"

namespace tl {

void MainWindow::showEvent(QShowEvent* event) {
    // Key events reach the window's native window once each, after the menu
    // shortcuts have had their chance and before any control sees them.
    // Installing again after a re-creation is harmless: a filter runs once.
    if (QWindow* native = windowHandle()) native->installEventFilter(this);
    QMainWindow::showEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == windowHandle()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (const int code = virtualKeyCode(key->key(), key->modifiers()))
            HotKeys(editor_, static_cast<int16_t>(code), CanvasWidget::shiftState(key->modifiers()));
    }
    // The key is not taken: the control with the focus receives it as usual.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::focusMainWindow() {
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

}  // namespace tl
