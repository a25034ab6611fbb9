// The yardstick: a bare Qt main window of the editor's size, ended at its
// first paint. With the argument "menu" it also has a menu bar with the
// editor's five menu titles, so it draws text as every real window does;
// "quiet-menu" is the same without the menu bar's overflow icon, whose
// picture file makes Qt load all of its image-format plugins: the least a
// window that shows text costs.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <cstring>

#include "FirstPaint.h"

namespace {

class NoOverflowIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tl::bench::QuitAtFirstPaint quit;
    app.installEventFilter(&quit);
    const bool quiet = argc > 1 && std::strcmp(argv[1], "quiet-menu") == 0;
    if (quiet) QApplication::setStyle(new NoOverflowIconStyle);
    QMainWindow window;
    if (quiet || (argc > 1 && std::strcmp(argv[1], "menu") == 0))
        for (const char* title : {"&File", "E&dit", "&Effects", "&Animated Cursur", "&Help"})
            window.menuBar()->addMenu(title);
    window.resize(584, 516);  // the editor's window: its client area and menu bar
    window.show();
    return app.exec();
}
