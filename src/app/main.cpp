#include <cstring>
#include <iostream>

#include "core/Version.h"
#include "shell/widgets/EditorProgram.h"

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

    tl::EditorProgram program(argc, argv);
    // Another instance, or a failed screen check, ends the program quietly.
    if (!program.start()) return 0;
    return QApplication::exec();
}
