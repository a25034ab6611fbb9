/*
 * Answers the version and help options by itself and hands every other start to EditorProgram,
 * whose result decides between running the event loop and ending with an exit code.
 */
#include <cstring>
#include <iostream>

#include "core/Version.h"
#include "windows/main/EditorProgram.h"

namespace {

constexpr const char* Usage =
    "usage: tesselink [FILE]\n"
    "       tesselink /open FILE\n"
    "       tesselink --help | --version\n"
    "\n"
    "Tesselink draws small icons and mouse cursors. FILE, when given, opens at start:\n"
    "an icon, cursor, bitmap, PNG, JPEG, GIF or metafile as a picture, any other file\n"
    "as the icon the desktop shows for it. While the editor runs, a second start hands\n"
    "FILE to it (it asks about unsaved changes first and comes to the front) and ends\n"
    "with 0; when the running editor does not answer, it says so and ends with 1.\n"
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

    // The program object lives in main's scope, so it outlasts the event loop run below.
    tl::EditorProgram program(argc, argv);
    switch (program.start()) {
    case tl::EditorProgram::Start::Running: return QApplication::exec();
    case tl::EditorProgram::Start::Failed: return 1;
    // Both outcomes leave the switch and end with 0, without entering the event loop.
    case tl::EditorProgram::Start::HandedOver:
    case tl::EditorProgram::Start::Ended: break;
    }
    return 0;
}
