#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// The X cursor names a role of a Windows cursor pack is written under in a
// Linux cursor theme: the first is the file, the others relative symlinks
// to it (the X cursor font's names, CSS's names and the hashes older
// toolkits ask for). The README lists the same table.
struct ThemeRole {
    std::string_view role;
    std::vector<std::string_view> names;
};
const std::vector<ThemeRole>& themeRoles();

// `theme PACK-FOLDER OUT-FOLDER [--name NAME] [--sizes LIST] [--map role=file ...] [--install]`:
// a Linux cursor theme made from a Windows cursor pack. Each role whose file
// is missing or broken prints one line to `err`; the rest is still made.
// Returns 1 when any role failed, else 0. Throws CliFailure and UsageError
// (cli/ConvertJob.h) for what stops the whole theme.
int makeCursorTheme(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tl
