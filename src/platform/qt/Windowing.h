#pragma once
class QWidget;

namespace tl {

// True when Qt runs on a Wayland compositor, which places every window
// itself: a window's position cannot be set there, only its owner.
bool onWayland();

// The window a dialog asked for now belongs to: the modal window on top,
// else the program's active window, else `mainWindow`. The compositor or
// window manager keeps a dialog above its owner (and may centre it there).
QWidget* dialogOwner(QWidget* mainWindow);

// On Wayland, a window that a modal dialog blocks and that is given the
// focus (a click on it raises it above the dialog where the compositor does
// not keep dialogs above their owners) asks for the dialog to be activated
// again, so the keys reach the dialog or the compositor marks it as wanting
// attention. On X the window manager keeps dialogs above their owners.
void keepModalDialogsActive();

}  // namespace tl
