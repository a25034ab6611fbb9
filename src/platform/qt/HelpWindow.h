#pragma once
#include <QMainWindow>

class QTextBrowser;

namespace tl {

// The help window: the HTML help document with its pictures in a browser
// widget. Links inside the document move within it; links to other places
// open with the desktop's viewer. The window takes the document's title.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    // Shows the document at `path` (an HTML file), maximized and in front.
    // False when the file cannot be read.
    bool showDocument(const QString& path);

    QTextBrowser* browser() const { return browser_; }

private:
    // The window's title is the document's (the program's name without one).
    void takeTitle();

    QTextBrowser* browser_ = nullptr;
};

}  // namespace tl
