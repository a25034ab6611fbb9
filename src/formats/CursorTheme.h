#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/CursorPackInf.h"
#include "formats/ReadResult.h"

namespace tl {

// A Linux cursor theme made from a Windows cursor pack: the rules both the
// converter's `theme` and the editor's theme window follow.

// The X cursor names a role of a Windows cursor pack is written under in a
// Linux cursor theme: the first is the file, the others relative symlinks
// to it (the X cursor font's names, CSS's names and the hashes older
// toolkits ask for). The README lists the same table.
struct ThemeRole {
    std::string_view role;
    std::vector<std::string_view> names;
};
const std::vector<ThemeRole>& themeRoles();

// A pack's folder as read: its files and what its install file (.inf) says.
struct CursorPack {
    std::filesystem::path folder;
    // Every regular file of the folder and the folders in it, by lower-cased name.
    std::map<std::string, std::filesystem::path> files;
    std::optional<std::filesystem::path> infPath;  // none when the pack has no .inf
    CursorPackInf inf;
};

// Reads a pack's folder and its .inf (any name ending in .inf, hidden ones
// too; one in the folder itself before those in its subfolders). Fails when
// the folder is not one or its .inf cannot be read.
ReadResult<CursorPack> readCursorPack(const std::filesystem::path& folder);

// The file of the pack the .inf names for a role: matched without regard to
// case anywhere in the pack, else taken as a path inside the pack.
std::filesystem::path packFile(const CursorPack& pack, const std::string& fileName);

// A theme name is also the name of its folder under ~/.local/share/icons.
bool isThemeName(const std::string& name);
// The name the .inf gives the scheme, else the pack folder's name, else "cursors".
std::string defaultThemeName(const CursorPack& pack);

struct ThemeRoleFailure {
    std::string role;
    std::string file;    // as the pack or the caller named it
    std::string reason;
};

struct CursorThemeResult {
    std::string error;  // what stopped the whole theme; empty when it was made
    std::vector<ThemeRoleFailure> failures;  // roles left out, the rest made
    explicit operator bool() const { return error.empty(); }
};

// Writes the theme `name` into `out`: index.theme (Name, Comment), then
// cursors/ with one X cursor file per role of `roleFiles` (role -> file),
// with every size the file holds plus the `sizes` it lacks, and the role's
// other names as relative symlinks to it. `shownNames` gives the name a
// failure reports for a role (the .inf's file name); the path when absent.
// Roles not given are left to the inherited theme.
CursorThemeResult writeCursorTheme(const std::filesystem::path& out, const std::string& name,
                                   const std::map<std::string, std::filesystem::path>& roleFiles,
                                   const std::vector<int>& sizes,
                                   const std::map<std::string, std::string>& shownNames = {});

// Copies the theme made in `made` to `iconsFolder`/`name` (the user's
// ~/.local/share/icons), replacing an earlier theme of that name; a folder
// of that name that is not a theme is left as it is and refused. Gives the
// installed folder.
ReadResult<std::string> installCursorTheme(const std::filesystem::path& made, const std::string& name,
                                           const std::filesystem::path& iconsFolder);

}  // namespace tl
