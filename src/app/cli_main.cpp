#include <QGuiApplication>
#include <iostream>
#include <string>
#include <vector>

#include "files/CliConverter.h"
#include "platform/qt/QtPlatform.h"

// tesselink-cli: converts pictures to icons, cursors and bitmaps and shows
// the headers of icon files, with the editor's own reader and writer.
int main(int argc, char** argv) {
    // Icons of file types come from the icon theme, which needs the GUI
    // library but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    tl::QtPlatform platform;
    return tl::runCli(args, platform, std::cout, std::cerr);
}
