#include "platform/qt/HelpWindow.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include "platform/qt/Windowing.h"

namespace tl {

HelpWindow::HelpWindow(QWidget* owner) : QMainWindow(owner) {
    setObjectName("HelpWindow");
    // A window of its own (with the owner's lifetime), not a child drawn inside it.
    setWindowFlag(Qt::Window);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::takeTitle);
}

void HelpWindow::takeTitle() {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Tesselink") : title);
}

bool HelpWindow::showDocument(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) return false;
    // A file URL, so the document's pictures are found beside it.
    browser_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    takeTitle();
    // The whole screen also as the window's own size, so it fills the screen
    // even where no window manager carries out "maximized" (a floating
    // window of sway). On Wayland the compositor places the window: the
    // screen's corner given there put the title bar Qt draws above the
    // screen's edge, so only the size is given.
    if (!isVisible())
        if (const QScreen* screen = this->screen()) {
            if (onWayland())
                resize(screen->availableGeometry().size());
            else
                setGeometry(screen->availableGeometry());
        }
    showMaximized();
    raise();
    activateWindow();
    browser_->setFocus();  // the keys scroll the document at once
    return true;
}

}  // namespace tl
