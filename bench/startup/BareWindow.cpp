// The yardstick: a bare Qt main window of the editor's size, ended at its
// first paint. With the argument "menu" it also has a menu bar with the
// editor's five menu titles, so it draws text as every real window does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <cstring>

#include "FirstPaint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tl::bench::QuitAtFirstPaint quit;
    app.installEventFilter(&quit);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "menu") == 0)
        for (const char* title : {"&File", "E&dit", "&Effects", "&Animated Cursur", "&Help"})
            window.menuBar()->addMenu(title);
    window.resize(584, 516);  // the editor's window: its client area and menu bar
    window.show();
    return app.exec();
}
