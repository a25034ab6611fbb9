#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "files/CliConverter.h"
#include "platform/qt/QtPlatform.h"

// tesselink-cli: converts pictures to icons, cursors and bitmaps and shows
// the headers of icon files, with the editor's own reader and writer.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    tl::QtPlatform platform;
    return tl::runCli(args, platform, std::cout, std::cerr);
}
