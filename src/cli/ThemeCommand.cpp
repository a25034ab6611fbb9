#include "cli/ThemeCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "cli/ConvertJob.h"
#include "cli/XcursorCommands.h"
#include "core/VbText.h"
#include "formats/CursorPackInf.h"
#include "formats/CursorSizes.h"
#include "formats/SafeFile.h"
#include "formats/XcursorFile.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxInfBytes = 1u << 20;

struct ThemeOptions {
    std::string pack, out, name;
    std::vector<int> sizes;
    std::map<std::string, std::string> map;  // --map role=file
    bool install = false;
};

// A theme name is also the name of its folder under ~/.local/share/icons.
bool isFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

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
            if (!isFolderName(o.name))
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

// Every regular file of the pack (its folder and the folders in it) by lower-cased name.
std::map<std::string, fs::path> packFiles(const fs::path& pack) {
    std::map<std::string, fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(pack, ec), end; !ec && it != end; it.increment(ec)) {
        if (it.depth() > 2) it.disable_recursion_pending();
        if (it->is_regular_file(ec)) files.emplace(lowered(it->path().filename().string()), it->path());
    }
    return files;
}

// The pack's install file: any name ending in .inf, hidden ones too, the first by name.
std::optional<fs::path> findInf(const std::map<std::string, fs::path>& files) {
    for (const auto& [name, path] : files)
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".inf") == 0 && path.parent_path() == files.begin()->second.parent_path())
            return path;
    for (const auto& [name, path] : files)
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".inf") == 0) return path;
    return std::nullopt;
}

// A symlink `link` -> `target` (a name in the same folder), replacing what was there.
void relink(const fs::path& link, const std::string& target) {
    std::error_code ec;
    fs::remove(link, ec);
    fs::create_symlink(target, link, ec);
    if (ec) throw CliFailure{link.string() + ": " + ec.message()};
}

void writeIndexTheme(const fs::path& out, const std::string& name) {
    const std::string text = "[Icon Theme]\nName=" + name + "\nComment=" + name +
                             " cursors, made from a Windows cursor pack\nInherits=Adwaita\n";
    if (FileStatus failed = writeFileSafely((out / "index.theme").string(), std::vector<uint8_t>(text.begin(), text.end()), SyncToDisk::No))
        throw CliFailure{(out / "index.theme").string() + ": " + failed->reason};
}

std::string installTheme(const fs::path& made, const std::string& name) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw CliFailure{"--install: HOME is not set"};
    const fs::path target = fs::path(home) / ".local/share/icons" / name;
    std::error_code ec;
    if (fs::exists(target, ec) && !fs::exists(target / "index.theme", ec))
        throw CliFailure{target.string() + ": exists and is not a theme; it is left as it is"};
    fs::remove_all(target, ec);
    fs::create_directories(target.parent_path(), ec);
    fs::copy(made, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) throw CliFailure{target.string() + ": " + ec.message()};
    return target.string();
}

}  // namespace

const std::vector<ThemeRole>& themeRoles() {
    static const std::vector<ThemeRole> roles = {
        {"pointer", {"left_ptr", "default", "arrow", "top_left_arrow", "left_arrow"}},
        {"help", {"question_arrow", "help", "whats_this", "left_ptr_help", "5c6cd98b3f3ebcb1f9c7f1c204630408",
                  "d9ce0ab605698f320427677b458ad60b"}},
        {"work", {"left_ptr_watch", "progress", "half-busy", "08e8e1c95fe2fc01f976f1e063a24ccd",
                  "3ecb610c1bf2410f44200f48c40d3599"}},
        {"busy", {"watch", "wait"}},
        {"cross", {"crosshair", "cross", "tcross", "cross_reverse", "diamond_cross"}},
        {"text", {"xterm", "text", "ibeam"}},
        {"hand", {"pencil"}},
        {"unavailable", {"circle", "not-allowed", "no-drop", "forbidden", "crossed_circle",
                         "03b6e0fcb3499374a867c041f52298f0"}},
        {"vert", {"sb_v_double_arrow", "ns-resize", "n-resize", "s-resize", "row-resize", "v_double_arrow", "size_ver",
                  "double_arrow", "top_side", "bottom_side", "00008160000006810000408080010102"}},
        {"horz", {"sb_h_double_arrow", "ew-resize", "e-resize", "w-resize", "col-resize", "h_double_arrow", "size_hor",
                  "left_side", "right_side", "028006030e0e7ebffc7f7070c0600140"}},
        {"dgn1", {"bd_double_arrow", "nwse-resize", "nw-resize", "se-resize", "size_fdiag", "top_left_corner",
                  "bottom_right_corner", "c7088f0f3e6c8088236ef8e1e3e70000"}},
        {"dgn2", {"fd_double_arrow", "nesw-resize", "ne-resize", "sw-resize", "size_bdiag", "top_right_corner",
                  "bottom_left_corner", "fcf1c3c7cd4491d801f1e1c78f100000"}},
        {"move", {"fleur", "move", "all-scroll", "size_all", "4498f0e0c1937ffe01fd06f973665830",
                  "9081237383d90e509aa00f00170e968f"}},
        {"alternate", {"center_ptr", "up_arrow", "sb_up_arrow"}},
        {"link", {"hand2", "pointer", "hand", "hand1", "pointing_hand", "e29285e634086352946a0e7090d73106",
                  "9d800788f1b08800ae810202380a0822"}},
        {"pin", {"pin"}},
        {"person", {"person"}},
    };
    return roles;
}

int makeCursorTheme(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ThemeOptions o = parseThemeArgs(args);
    std::error_code ec;
    if (!fs::is_directory(o.pack, ec)) throw CliFailure{o.pack + ": not a folder"};
    const std::map<std::string, fs::path> files = packFiles(o.pack);

    CursorPackInf inf;
    if (const std::optional<fs::path> infPath = findInf(files)) {
        std::vector<uint8_t> bytes;
        if (FileStatus failed = readWholeFile(infPath->string(), bytes, MaxInfBytes))
            throw CliFailure{infPath->string() + ": " + failed->reason};
        inf = parseCursorPackInf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } else if (o.map.empty()) {
        throw CliFailure{o.pack + ": the pack has no .inf file (--map ROLE=FILE names its files)"};
    }
    for (const auto& [role, file] : o.map) inf.files[role] = file;
    if (inf.files.empty()) throw CliFailure{o.pack + ": the .inf names no cursor of the pack"};
    std::string name = o.name;
    if (name.empty()) name = inf.schemeName;
    if (!isFolderName(name)) name = fs::absolute(o.pack).lexically_normal().filename().string();
    if (!isFolderName(name)) name = "cursors";

    const fs::path cursors = fs::path(o.out) / "cursors";
    fs::create_directories(cursors, ec);
    if (ec) throw CliFailure{cursors.string() + ": " + ec.message()};
    writeIndexTheme(o.out, name);

    bool failed = false;
    for (const ThemeRole& role : themeRoles()) {
        const auto named = inf.files.find(std::string(role.role));
        if (named == inf.files.end()) continue;  // left to the inherited theme
        // --map files are paths; the .inf's are names matched without regard to case.
        fs::path source = named->second;
        if (!o.map.count(named->first)) {
            const auto found = files.find(lowered(named->second));
            source = found == files.end() ? fs::path(o.pack) / named->second : found->second;
        }
        const auto fail = [&](const std::string& why) {
            err << "tesselink-cli: " << role.role << ": " << named->second << ": " << why << '\n';
            failed = true;
        };
        ReadResult<CursorSizes> read = readCursorSizesFile(source.string());
        if (!read) {
            fail(read.error);
            continue;
        }
        const ReadResult<std::vector<uint8_t>> bytes = encodeXcursorFile(withSizes(std::move(*read.value), o.sizes));
        if (!bytes) {
            fail(bytes.error);
            continue;
        }
        const std::string file(role.names.front());
        if (FileStatus written = writeFileSafely((cursors / file).string(), *bytes.value, SyncToDisk::No))
            throw CliFailure{(cursors / file).string() + ": " + written->reason};
        for (std::size_t i = 1; i < role.names.size(); ++i) relink(cursors / std::string(role.names[i]), file);
    }
    if (o.install) {
        const std::string where = installTheme(o.out, name);
        out << "installed " << name << " in " << where
            << "; choose it as the cursor theme in the desktop's settings (GNOME: gsettings set "
               "org.gnome.desktop.interface cursor-theme '"
            << name << "')\n";
    }
    return failed ? 1 : 0;
}

}  // namespace tl
