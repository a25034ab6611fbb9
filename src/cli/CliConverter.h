#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tl {

class IconTheme;

// Gives the desktop's icon theme the first time it is asked for, or
// nothing when it cannot be loaded. Only `extract` asks, and only for files
// that carry no icon of their own.
using IconThemeLoader = std::function<IconTheme*()>;

// Where the converter writes and what it may know of its terminal.
struct CliStreams {
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;  // progress lines only on a terminal
};

// The command-line converter: `convert`, `batch`, `info`, `extract`, `ani`
// and `xcursor`, with the same readers and writers the editor uses. Returns
// the process exit status: 0 done, 1 bad input (one line per failure on
// `err`), 2 wrong usage (the reason and the usage on `err`).
int runCli(const std::vector<std::string>& args, const IconThemeLoader& theme, CliStreams streams);

}  // namespace tl
