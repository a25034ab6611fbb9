/*
 * Passes what happens in a small fixed dialog on to the viewer model: a button asks it for a
 * cursor, while clicks, pointer moves and closing are reported before QDialog handles them. The
 * model is held by reference and must outlive the window.
 */
#include "windows/cursors/AniViewerWindow.h"

#include <QPushButton>

#include "anicursor/AniViewer.h"
#include "windows/common/DialogFrame.h"

namespace tl {

AniViewerWindow::AniViewerWindow(AniViewer& model, QWidget* owner) : QDialog(owner), model_(model) {
    frameFixedDialog(this, "ViewAni", "View Animated Cursor");
    setMouseTracking(true);
    auto* open = new QPushButton("Open .ani file", this);
    open->setObjectName("cmdOpen");
    open->setGeometry(12, 14, 150, 30);
    auto* exit = new QPushButton("Exit", this);
    exit->setObjectName("cmdExit");
    exit->setGeometry(172, 14, 100, 30);
    for (QPushButton* b : {open, exit}) {
        b->setAutoDefault(false);
        // A button that isn't pressed passes moves on to the window, but without tracking it would
        // get none.
        b->setMouseTracking(true);
    }
    connect(open, &QPushButton::clicked, this, [this] { model_.openCursor(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    setFixedSize(284, 58);
    centreOnScreen(this);
}

void AniViewerWindow::mousePressEvent(QMouseEvent* event) {
    model_.windowClicked();
    QDialog::mousePressEvent(event);
}

void AniViewerWindow::mouseMoveEvent(QMouseEvent* event) {
    model_.pointerOverWindow();
    QDialog::mouseMoveEvent(event);
}

void AniViewerWindow::closeEvent(QCloseEvent* event) {
    // Exit ends here too, as close() sends a close event.
    model_.unload();
    QDialog::closeEvent(event);
}

}  // namespace tl
