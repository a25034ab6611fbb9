#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/CliConverter.h"
#include "cli/IconThemeModule.h"

// tesselink-cli: converts pictures to icons, cursors and bitmaps and shows
// the headers of icon files, with the editor's own reader and writer.
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tl::runCli(args, tl::loadIconThemeModule, {std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1});
}
