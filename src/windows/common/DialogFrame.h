#pragma once
class QDialog;
class QWidget;

namespace tl {

// The frame every fixed-size dialog of the editor starts with: its object
// name (the language packs find its texts by it), its title, and a title
// bar with only the close box; modal unless told otherwise.
void frameFixedDialog(QDialog* dialog, const char* objectName, const char* title, bool modal = true);

// Puts a window, at its present size, in the middle of the primary screen's
// free area. On Wayland the compositor places windows (a dialog by its
// owner): nothing is moved there.
void centreOnScreen(QWidget* window);

// Puts a window, at its present size, in the middle of `over`'s frame; on
// Wayland left to the compositor, as above.
void centreOver(QWidget* window, const QWidget* over);

// Puts a window beside `over`: at its right when the screen has room there,
// else at its left, else at the screen's right edge; level with its top.
// On Wayland left to the compositor, as above.
void placeBeside(QWidget* window, const QWidget* over);

}  // namespace tl
