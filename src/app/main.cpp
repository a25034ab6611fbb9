#include <QApplication>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "core/Version.h"
#include "platform/qt/QtPlatform.h"
#include "shell/Editor.h"
#include "shell/PathNames.h"
#include "shell/widgets/Form1.h"
#include "ui/widgets/ProgramIcon.h"

namespace {

constexpr const char* Usage =
    "usage: tesselink [FILE]\n"
    "       tesselink /open FILE\n"
    "       tesselink --help | --version\n"
    "\n"
    "Tesselink draws small icons and mouse cursors. FILE, when given, opens at start:\n"
    "an icon, cursor, bitmap, PNG, JPEG, GIF or metafile as a picture, any other file\n"
    "as the icon the desktop shows for it. A second start while one runs does nothing.\n"
    "Help is in the program (F1); the converter tesselink-cli works without a window.\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before any window system is touched, so they work anywhere.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "tesselink " << tl::VersionText << '\n';
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << Usage;
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Tesselink");
    QApplication::setWindowIcon(tl::programIcon());
    // Ties the windows to the installed desktop entry (its name and icon in the task bar).
    QGuiApplication::setDesktopFileName("tesselink");

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

    tl::QtPlatform platform;
    tl::Editor editor(platform);
    tl::Form1 window(editor);
    platform.setDialogParent(&window);

    // Another instance, or a failed screen check, ends the program quietly.
    if (!editor.Load(tl::commandLinePath(args))) return 0;
    return app.exec();
}
