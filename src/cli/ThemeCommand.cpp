#include "cli/ThemeCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "cli/ConvertJob.h"
#include "cli/XcursorCommands.h"
#include "core/VbText.h"
#include "formats/CursorTheme.h"
#include "formats/CursorThemeInstall.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

struct ThemeOptions {
    std::string pack, out;
    std::optional<ThemeName> name;
    std::vector<int> sizes;
    std::map<std::string, std::string> map;  // --map role=file
    bool install = false;
};

ThemeOptions parseThemeArgs(const std::vector<std::string>& args) {
    ThemeOptions o;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            const std::size_t eq = v.find('=');
            const std::string role = eq == std::string::npos ? v : lowered(v.substr(0, eq));
            if (eq == std::string::npos || eq + 1 == v.size() ||
                std::find(CursorRoles.begin(), CursorRoles.end(), role) == CursorRoles.end())
                throw UsageError{"--map must be ROLE=FILE with a role of the pack (pointer, help, work, ...), not " + v};
            o.map[role] = v.substr(eq + 1);
        } else if (a == "--install") {
            o.install = true;
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + a};
        } else {
            names.push_back(a);
        }
    }
    if (names.size() != 2) throw UsageError{"theme needs PACK-FOLDER and OUT-FOLDER"};
    o.pack = names[0];
    o.out = names[1];
    return o;
}

// Puts the theme in ~/.icons/FOLDER; says where and how to choose it.
void installTheme(const CursorThemeFiles& theme, const ThemeName& name, const fs::path& out, std::ostream& said) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw CliFailure{"--install: HOME is not set"};
    const fs::path themes = userCursorThemesFolder(home);
    std::error_code ec;
    // Made right where it belongs already: nothing to move.
    if (!fs::equivalent(out, themes / name.folder, ec)) {
        const PlacedTheme placed = placeCursorTheme(theme, name.folder, themes);
        if (!placed) throw CliFailure{placed.error + (placed.nameTaken ? " (choose another name with --name)" : "")};
    }
    said << "installed " << name.display << " in " << (themes / name.folder).string()
         << "; choose it as the cursor theme in the desktop's settings (GNOME: gsettings set "
            "org.gnome.desktop.interface cursor-theme '"
         << name.folder << "'; other X programs: Inherits=" << name.folder << " in ~/.icons/default/index.theme)\n";
}

}  // namespace

int makeCursorTheme(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ThemeOptions o = parseThemeArgs(args);
    ReadResult<CursorPack> read = readCursorPack(o.pack);
    if (!read) throw CliFailure{read.error};
    const CursorPack& pack = *read.value;
    if (!pack.infPath && o.map.empty())
        throw CliFailure{o.pack + ": the pack has no .inf file (--map ROLE=FILE names its files)"};
    const std::vector<ThemeSource> sources = themeSources(pack, o.map);
    if (sources.empty()) throw CliFailure{o.pack + ": the .inf names no cursor of the pack"};
    const ThemeName name = o.name ? *o.name : defaultThemeName(pack);

    const CursorThemeFiles made = buildCursorTheme(name.display, sources, o.sizes);
    if (std::string failed = writeCursorThemeInto(o.out, made); !failed.empty()) throw CliFailure{failed};
    for (const ThemeRoleFailure& f : made.failures)
        err << "tesselink-cli: " << f.role << ": " << f.file << ": " << f.reason << '\n';
    if (o.install) installTheme(made, name, o.out, out);
    return made.failures.empty() ? 0 : 1;
}

}  // namespace tl
