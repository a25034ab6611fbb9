#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/CursorPackInf.h"
#include "formats/ReadResult.h"

namespace tl {

// A Linux cursor theme made from a Windows cursor pack: the rules both the
// converter's `theme` and the editor's theme window follow. A pack comes
// from outside: its names never reach a path until reduced to a safe
// folder name, and its links are not followed out of its folder.

// The X cursor names a role of a Windows cursor pack is written under in a
// Linux cursor theme: the first is the file, the others relative symlinks
// to it (the X cursor font's names, CSS's names and the hashes older
// toolkits ask for). The README lists the same table.
struct ThemeRole {
    std::string_view role;
    std::vector<std::string_view> names;
};
const std::vector<ThemeRole>& themeRoles();

// One install file (.inf) of a pack: a scheme the pack offers.
struct PackScheme {
    std::filesystem::path inf;
    CursorPackInf parsed;
};

// A pack's folder as read: its files and what its install files (.inf) say.
struct CursorPack {
    std::filesystem::path folder;
    // Every regular file of the folder and the folders in it, by lower-cased
    // name; a link counts only when it leads to a file inside the folder.
    std::map<std::string, std::filesystem::path> files;
    // Links that lead out of the pack, by lower-cased name: never read.
    std::map<std::string, std::filesystem::path> outsideLinks;
    // Every .inf of the pack: those in the folder itself first, then those
    // in its subfolders, each by name.
    std::vector<PackScheme> schemes;
    // The chosen scheme's .inf; none when the pack has none, or has several
    // and none is chosen yet (chooseScheme).
    std::optional<std::filesystem::path> infPath;
    CursorPackInf inf;  // the chosen scheme
};

// The largest .inf a pack may have, and the most .inf files it may hold.
inline constexpr std::size_t MaxInfBytes = 1u << 20;
inline constexpr std::size_t MaxPackSchemes = 32;

// Reads a pack's folder and every .inf in it (any name ending in .inf,
// hidden ones too); a pack with one .inf has it chosen. Fails when the
// folder is not one, holds over MaxPackSchemes .inf files, or one of them
// cannot be read or is refused.
ReadResult<CursorPack> readCursorPack(const std::filesystem::path& folder);

// Makes the pack's `index`th scheme the chosen one; false when there is none such.
bool chooseScheme(CursorPack& pack, std::size_t index);
// The scheme whose .inf is `given`: its path inside the pack or, when no
// other has that name, its file name, without regard to case.
std::optional<std::size_t> schemeNamed(const CursorPack& pack, std::string_view given);
// The .inf's path inside the pack ("Scheme.inf", "large/Scheme.inf").
std::string schemeFile(const CursorPack& pack, std::size_t index);
// What to call each scheme: the name its .inf gives it, with the .inf's
// file added where the name is missing or another scheme has it too.
std::vector<std::string> schemeLabels(const CursorPack& pack);

// The file of the pack the .inf names for a role, matched without regard to
// case anywhere in the pack; fails when the pack has none by that name or
// its link leads out of the pack.
ReadResult<std::filesystem::path> packFile(const CursorPack& pack, const std::string& fileName);

// A theme's two names: the one the desktop shows (index.theme's Name=, any
// text without control characters) and the name of its folder (letters,
// digits, '-', '_', '.' and '+' only, never empty, hidden, "." or "..").
struct ThemeName {
    std::string display;
    std::string folder;
};
// `text` without control characters and without spaces at its ends.
std::string themeDisplayName(std::string_view text);
// `text` reduced to a folder name: every run of other characters becomes
// one '-', leading dots and dashes go; empty when nothing usable is left
// (and for "default", the name the desktop gives the user's chosen theme).
std::string themeFolderName(std::string_view text);
// Both names from a name the user gave; none when it leaves no folder name.
std::optional<ThemeName> themeNameFrom(std::string_view text);
// The name the .inf gives the scheme, else the pack folder's name, else "cursors".
ThemeName defaultThemeName(const CursorPack& pack);

// One role's file as the theme is to take it.
struct ThemeSource {
    std::string role;
    std::string shownName;         // as the .inf or the user named it
    std::filesystem::path path;    // empty when `problem` says why there is none
    std::string problem;
};
// Each role the .inf names (or `givenPaths` gives, role -> path, replacing
// the .inf's choice), in the order of themeRoles().
std::vector<ThemeSource> themeSources(const CursorPack& pack, const std::map<std::string, std::string>& givenPaths = {});

struct ThemeRoleFailure {
    std::string role;
    std::string file;    // as the pack or the caller named it
    std::string reason;
};

// A theme made in memory, ready to be written into any folder.
struct CursorThemeFiles {
    std::string indexTheme;  // index.theme, marked as made by this program
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cursors;  // cursors/NAME -> X cursor bytes
    std::vector<std::pair<std::string, std::string>> links;            // cursors/ALIAS -> NAME
    std::vector<ThemeRoleFailure> failures;  // roles left out, the rest made
};

// The theme named `displayName`: one X cursor file per source that can be
// read, holding exactly the `sizes` (each the file's own image at that size,
// else scaled from its nearest larger one), or every size the file holds
// when `sizes` is empty, and the role's other names as links to it. Roles not given are left to the inherited theme.
CursorThemeFiles buildCursorTheme(const std::string& displayName, const std::vector<ThemeSource>& sources,
                                 const std::vector<int>& sizes);

// Writes index.theme and cursors/ into `out` (made when missing); the error
// naming the file that could not be written, empty when all were.
std::string writeCursorThemeInto(const std::filesystem::path& out, const CursorThemeFiles& theme);

// True when `folder` is a folder (not a link) whose index.theme carries
// this program's mark: only such a theme is ever replaced.
bool isThemeMadeHere(const std::filesystem::path& folder);

}  // namespace tl
