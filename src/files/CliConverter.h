#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tl {

class Platform;

// The command-line converter: `convert`, `info` and `extract`, with the
// same reader and writer the editor uses. Returns the process exit status:
// 0 done, 1 bad input (one line on `err`), 2 wrong usage (usage on `err`).
int runCli(const std::vector<std::string>& args, Platform& platform, std::ostream& out, std::ostream& err);

}  // namespace tl
