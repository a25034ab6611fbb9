#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "formats/CursorTheme.h"

namespace tl {

// `theme PACK-FOLDER OUT-FOLDER [--name NAME] [--sizes LIST] [--map role=file ...] [--install]`:
// a Linux cursor theme made from a Windows cursor pack. Each role whose file
// is missing or broken prints one line to `err`; the rest is still made.
// Returns 1 when any role failed, else 0. Throws CliFailure and UsageError
// (cli/ConvertJob.h) for what stops the whole theme.
int makeCursorTheme(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tl
