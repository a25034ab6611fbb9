/*
 * Turns a folder of Windows cursors into a Linux cursor theme, and on request installs it and
 * makes it the current one. The arguments are parsed in full first, then the pack is read, one
 * scheme is settled, the roles are matched to files, and the theme is built in memory before it is
 * written. Installing uses that same built theme, and choosing it for the desktop comes after
 * installing, since it refers to the theme by its folder name. Problems that stop everything are
 * thrown, while failures of single roles or places are printed and only change the exit code.
 */
#include "cli/ThemeCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "cli/ConvertJob.h"
#include "cli/ProgramOutput.h"
#include "cli/XcursorCommands.h"
#include "core/VbText.h"
#include "formats/CursorTheme.h"
#include "formats/CursorThemeInstall.h"
#include "formats/CursorThemeUse.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

struct ThemeOptions {
    std::string pack, out;
    // Empty unless --name was given; the name then comes from the pack.
    std::optional<ThemeName> name;
    std::vector<int> sizes;
    std::map<std::string, std::string> map;  // --map role=file
    std::optional<std::string> inf;          // --inf FILE: the pack's scheme
    bool install = false;
    bool use = false;  // --use: the installed theme becomes the user's cursor theme
};

// Skips the first argument, takes options and folders in any order, and checks the rules that span
// several arguments only after the loop, so --use may stand before --install.
ThemeOptions parseThemeArgs(const std::vector<std::string>& args) {
    ThemeOptions o;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps the loop's own index past the value, so the value is not read again as an option
        // or a folder. It takes whatever follows, even text that starts with two dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            return args[++i];
        };
        if (a == "--name") {
            const std::string& given = value();
            o.name = themeNameFrom(given);
            if (!o.name)
                throw UsageError{"--name must hold letters or digits (a folder name of letters, digits, '-', '_', "
                                 "'.' and '+' is made from it), not \"" + themeDisplayName(given) + "\""};
        } else if (a == "--sizes") {
            o.sizes = parseCursorSizes(value());
        } else if (a == "--map") {
            const std::string& v = value();
            // Splits at the first '=', so a file name may hold more of them: "Help=a=b.cur" gives
            // the role "help" and the file "a=b.cur". The role is lowered before the look-up, and
            // the file keeps its case.
            const std::size_t eq = v.find('=');
            const std::string role = eq == std::string::npos ? v : lowered(v.substr(0, eq));
            if (eq == std::string::npos || eq + 1 == v.size() ||
                std::find(CursorRoles.begin(), CursorRoles.end(), role) == CursorRoles.end())
                throw UsageError{"--map must be ROLE=FILE with a role of the pack (pointer, help, work, ...), not " + v};
            // A role given twice keeps the last file.
            o.map[role] = v.substr(eq + 1);
        } else if (a == "--inf") {
            o.inf = value();
        } else if (a == "--install") {
            o.install = true;
        } else if (a == "--use") {
            o.use = true;
        } else if (a.rfind("--", 0) == 0) {
            // Only two dashes mark an option; a name with a single dash counts as a folder.
            throw UsageError{"unknown option " + a};
        } else {
            names.push_back(a);
        }
    }
    if (names.size() != 2) throw UsageError{"theme needs PACK-FOLDER and OUT-FOLDER"};
    if (o.use && !o.install) throw UsageError{"--use needs --install: a theme is used from ~/.icons"};
    o.pack = names[0];
    o.out = names[1];
    return o;
}

// An empty HOME counts as unset. The message can name --install because --use is refused without
// it, so both callers run only when it was given.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw CliFailure{"--install: HOME is not set"};
    return home;
}

// Puts the theme in ~/.icons/FOLDER; says where and, unless it is to be
// used at once, how to choose it.
void installTheme(const CursorThemeFiles& theme, const ThemeName& name, const fs::path& out, bool used,
                  std::ostream& said) {
    const fs::path themes = userCursorThemesFolder(homeFolder());
    // With an error code the comparison gives false instead of throwing when a path does not
    // exist, so a theme not yet installed goes on to be placed.
    std::error_code ec;
    // Made right where it belongs already: nothing to move.
    if (!fs::equivalent(out, themes / name.folder, ec)) {
        const PlacedTheme placed = placeCursorTheme(theme, name.folder, themes);
        if (!placed) throw CliFailure{placed.error + (placed.nameTaken ? " (choose another name with --name)" : "")};
    }
    said << "installed " << name.display << " in " << (themes / name.folder).string();
    // With --use, the advice on choosing the theme by hand is left out, as the next step does it.
    if (used) {
        said << '\n';
        return;
    }
    said << "; choose it as the cursor theme in the desktop's settings, or make it with --use (GNOME: gsettings set "
            "org.gnome.desktop.interface cursor-theme '"
         << name.folder << "'; other X programs: Inherits=" << name.folder << " in ~/.icons/default/index.theme)\n";
}

// Makes the installed theme the user's cursor theme; says where. False when a place could not be set.
bool useTheme(const ThemeName& name, std::ostream& said, std::ostream& err) {
    ThemeUsePlaces places;
    places.home = homeFolder();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is taken; unset, empty or relative, as in "conf", it gives
    // way to .config in the home folder.
    places.configFolder = config && *config == '/' ? fs::path(config) : places.home / ".config";
    // programOutput is handed in as the way to run the desktop's tools.
    const ThemeUse use = useCursorTheme(name.folder, places, programOutput);
    // Some places may be set while others fail, so both lists are reported, the successes to the
    // normal output and the failures to the error stream.
    if (!use.set.empty()) {
        said << name.folder << " is now the cursor theme in ";
        for (std::size_t i = 0; i < use.set.size(); ++i) said << (i ? ", " : "") << placeName(use.set[i]);
        said << "; programs started from now on show it\n";
    }
    for (const std::string& failed : use.failures) err << "tesselink-cli: --use: " << failed << '\n';
    return use.failures.empty();
}

// The pack's schemes as one line: each .inf with the name it gives.
std::string schemeList(const CursorPack& pack) {
    // Labels and files go by the same index, giving for example: a.inf ("Blue"), b.inf ("Red").
    std::string list;
    const std::vector<std::string> labels = schemeLabels(pack);
    for (std::size_t i = 0; i < labels.size(); ++i)
        list += (i ? ", " : "") + schemeFile(pack, i) + " (\"" + labels[i] + "\")";
    return list;
}

// Chooses the scheme --inf names; with several and none named, or a name
// the pack lacks, says which it has on one line and returns false.
bool chooseGivenScheme(CursorPack& pack, const ThemeOptions& o, std::ostream& err) {
    // Without --inf, a pack with no scheme or just one needs no choice. No scheme at all passes
    // here too, and the caller then accepts it only if --map names the files.
    if (!o.inf && pack.schemes.size() < 2) return true;
    // A name that matches no scheme falls through to the message below.
    if (o.inf)
        if (const std::optional<std::size_t> index = schemeNamed(pack, *o.inf)) return chooseScheme(pack, *index);
    err << "tesselink-cli: " << o.pack << ": "
        << (o.inf ? "the pack has no scheme in \"" + *o.inf + "\"; "
                  : "the pack has " + std::to_string(pack.schemes.size()) + " schemes; ")
        << (pack.schemes.empty() ? std::string("it has no .inf file") : "choose one with --inf FILE: " + schemeList(pack))
        << '\n';
    return false;
}

}  // namespace

int makeCursorTheme(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ThemeOptions o = parseThemeArgs(args);
    ReadResult<CursorPack> read = readCursorPack(o.pack);
    if (!read) throw CliFailure{read.error};
    CursorPack& pack = *read.value;
    // An unsettled scheme ends the command before anything is written.
    if (!chooseGivenScheme(pack, o, err)) return 2;
    // With --map, a pack without an .inf can still supply its cursors.
    if (!pack.infPath && o.map.empty())
        throw CliFailure{o.pack + ": the pack has no .inf file (--map ROLE=FILE names its files)"};
    const std::vector<ThemeSource> sources = themeSources(pack, o.map);
    if (sources.empty()) throw CliFailure{o.pack + ": the .inf names no cursor of the pack"};
    const ThemeName name = o.name ? *o.name : defaultThemeName(pack);

    // Roles that fail are gathered in the result instead of stopping the build. They are printed
    // only after the theme is written, so a failed write is thrown before any of them is shown.
    const CursorThemeFiles made = buildCursorTheme(name.display, sources, o.sizes);
    if (std::string failed = writeCursorThemeInto(o.out, made); !failed.empty()) throw CliFailure{failed};
    for (const ThemeRoleFailure& f : made.failures)
        err << "tesselink-cli: " << f.role << ": " << f.file << ": " << f.reason << '\n';
    if (o.install) installTheme(made, name, o.out, o.use, out);
    // True when --use was not asked for, so only a requested change that failed counts against the
    // exit code.
    const bool used = !o.use || useTheme(name, out, err);
    return made.failures.empty() && used ? 0 : 1;
}

}  // namespace tl
