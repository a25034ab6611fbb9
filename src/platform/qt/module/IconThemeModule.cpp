// The desktop icon theme as a loadable module for the command-line
// converter, which links no Qt of its own.
#include <QGuiApplication>

#include "platform/qt/QtIconTheme.h"

namespace {

// The converter's standard error carries only its own one-line messages.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" __attribute__((visibility("default"))) tl::IconTheme* tesselink_icon_theme() {
    if (!QCoreApplication::instance()) {
        qInstallMessageHandler(quiet);
        // Icons are rendered, never shown: no screen is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tesselink-cli";
        static char* argv[] = {name, nullptr};
        // Kept for the rest of the process: the converter ends right after.
        new QGuiApplication(argc, argv);
    }
    static tl::QtIconTheme theme;
    return &theme;
}
