#include "cli/ThemeCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "cli/ConvertJob.h"
#include "cli/XcursorCommands.h"
#include "core/VbText.h"
#include "formats/CursorTheme.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

struct ThemeOptions {
    std::string pack, out, name;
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
            o.name = value();
            if (!isThemeName(o.name))
                throw UsageError{"--name must be a theme name without '/', not " + o.name};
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

std::string installTheme(const fs::path& made, const std::string& name) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw CliFailure{"--install: HOME is not set"};
    const ReadResult<std::string> installed = installCursorTheme(made, name, fs::path(home) / ".local/share/icons");
    if (!installed) throw CliFailure{installed.error};
    return *installed.value;
}

}  // namespace

int makeCursorTheme(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ThemeOptions o = parseThemeArgs(args);
    ReadResult<CursorPack> read = readCursorPack(o.pack);
    if (!read) throw CliFailure{read.error};
    CursorPack& pack = *read.value;
    if (!pack.infPath && o.map.empty())
        throw CliFailure{o.pack + ": the pack has no .inf file (--map ROLE=FILE names its files)"};
    CursorPackInf& inf = pack.inf;
    for (const auto& [role, file] : o.map) inf.files[role] = file;
    if (inf.files.empty()) throw CliFailure{o.pack + ": the .inf names no cursor of the pack"};
    const std::string name = o.name.empty() ? defaultThemeName(pack) : o.name;

    // --map files are paths; the .inf's are names matched without regard to case.
    std::map<std::string, fs::path> roleFiles;
    for (const auto& [role, file] : inf.files) roleFiles[role] = o.map.count(role) ? fs::path(file) : packFile(pack, file);
    const CursorThemeResult made = writeCursorTheme(o.out, name, roleFiles, o.sizes, inf.files);
    if (!made) throw CliFailure{made.error};
    for (const ThemeRoleFailure& f : made.failures)
        err << "tesselink-cli: " << f.role << ": " << f.file << ": " << f.reason << '\n';
    if (o.install) {
        const std::string where = installTheme(o.out, name);
        out << "installed " << name << " in " << where
            << "; choose it as the cursor theme in the desktop's settings (GNOME: gsettings set "
               "org.gnome.desktop.interface cursor-theme '"
            << name << "')\n";
    }
    return made.failures.empty() ? 0 : 1;
}

}  // namespace tl
