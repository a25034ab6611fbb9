#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "formats/CursorTheme.h"

namespace tl {

// `theme PACK-FOLDER OUT-FOLDER [--inf FILE] [--name NAME] [--sizes LIST] [--map role=file ...] [--install [--use]]`:
// a Linux cursor theme made from a Windows cursor pack. A pack with several
// .inf files (schemes) needs --inf naming one: without it, or when it names
// none of them, one line lists them and 2 is returned. --sizes makes
// exactly the listed sizes; without it each file keeps every size it has.
// --use makes the installed theme the user's cursor theme in every place
// the desktops read it (formats/CursorThemeUse.h) and says which.
// Each role whose file is missing or broken prints one line to `err`; the
// rest is still made. Returns 1 when any role failed, else 0. Throws
// CliFailure and UsageError (cli/ConvertJob.h) for what stops the whole theme.
int makeCursorTheme(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tl
