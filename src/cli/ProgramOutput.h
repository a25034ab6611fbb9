#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tl {

// Runs `program`, found on the search path, with `arguments` (no shell in
// between; its standard error goes nowhere) and gives what it wrote to its
// standard output, up to 64 KB; none when it is missing, fails, or has not
// finished within 30 seconds (it is then killed). The converter's way to
// the desktop's small tools (gsettings).
std::optional<std::string> programOutput(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace tl
