#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tl {

// Making a cursor theme the user's own, where the desktops read it:
// - X programs and every desktop without settings of its own: the theme
//   ~/.icons/default inherits (its index.theme's Inherits= line);
// - GNOME (and what follows its settings): org.gnome.desktop.interface
//   cursor-theme, set with `gsettings` when that is present;
// - KDE: [Mouse] cursorTheme in kcminputrc, only when the user has that file.
// Only that line, key or value is changed; everything else in the files
// stays as it was, and files are replaced whole (SafeFile). The editor's
// theme window and the converter's `theme --use` both use it.

struct ThemeUsePlaces {
    std::filesystem::path home;          // holds .icons/default/index.theme
    std::filesystem::path configFolder;  // holds kcminputrc (XDG_CONFIG_HOME, else ~/.config)
};

enum class ThemePlace { Default, Gnome, Kde };

// Runs a program found on the search path with these arguments (no shell
// in between) and gives its standard output; none when the program is
// missing or fails.
using ToolOutput = std::function<std::optional<std::string>(const std::string& program,
                                                            const std::vector<std::string>& arguments)>;

// The cursor theme each place names now; places that are missing or name
// none are left out.
struct ThemeInPlace {
    ThemePlace place;
    std::string theme;
};
std::vector<ThemeInPlace> cursorThemesInUse(const ThemeUsePlaces& places, const ToolOutput& tool);
// The theme the user sees now: GNOME's, else KDE's, else the default's;
// empty when none names one.
std::string cursorThemeInUse(const ThemeUsePlaces& places, const ToolOutput& tool);
// The same of what cursorThemesInUse found.
std::string themeUserSees(const std::vector<ThemeInPlace>& found);

struct ThemeUse {
    std::vector<ThemePlace> set;        // in the order above
    std::vector<std::string> failures;  // one line each: the place and why
};

// Makes `theme` (a theme folder's name, see themeFolderName; anything else
// is refused) the cursor theme in every place there is.
ThemeUse useCursorTheme(const std::string& theme, const ThemeUsePlaces& places, const ToolOutput& tool);
// The same with each place's own theme (as cursorThemesInUse read them, to
// go back to them); a place there is but not listed takes `otherwise`
// (nothing when it is empty).
ThemeUse useCursorThemes(const std::vector<ThemeInPlace>& themes, const std::string& otherwise,
                         const ThemeUsePlaces& places, const ToolOutput& tool);

// A place as the closing message names it ("~/.icons/default/index.theme").
std::string placeName(ThemePlace place);

}  // namespace tl
