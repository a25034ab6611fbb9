#include "formats/CursorTheme.h"

#include "core/VbText.h"
#include "formats/CursorSizes.h"
#include "formats/SafeFile.h"
#include "formats/XcursorFile.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxInfBytes = 1u << 20;

bool isInfName(const std::string& lowerName) {
    return lowerName.size() > 4 && lowerName.compare(lowerName.size() - 4, 4, ".inf") == 0;
}

// The pack's install file: one in the pack's own folder first, else one in a subfolder.
std::optional<fs::path> findInf(const fs::path& folder, const std::map<std::string, fs::path>& files) {
    for (const auto& [name, path] : files)
        if (isInfName(name) && path.parent_path() == folder) return path;
    for (const auto& [name, path] : files)
        if (isInfName(name)) return path;
    return std::nullopt;
}

// A symlink `link` -> `target` (a name in the same folder), replacing what was there.
std::string relink(const fs::path& link, const std::string& target) {
    std::error_code ec;
    fs::remove(link, ec);
    fs::create_symlink(target, link, ec);
    return ec ? link.string() + ": " + ec.message() : std::string();
}

std::string writeIndexTheme(const fs::path& out, const std::string& name) {
    const std::string text = "[Icon Theme]\nName=" + name + "\nComment=" + name +
                             " cursors, made from a Windows cursor pack\nInherits=Adwaita\n";
    const fs::path file = out / "index.theme";
    if (FileStatus failed = writeFileSafely(file.string(), std::vector<uint8_t>(text.begin(), text.end()), SyncToDisk::No))
        return file.string() + ": " + failed->reason;
    return {};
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

ReadResult<CursorPack> readCursorPack(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return ReadResult<CursorPack>::failure(folder.string() + ": not a folder");
    CursorPack pack;
    pack.folder = folder;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it.depth() > 2) it.disable_recursion_pending();
        if (it->is_regular_file(ec)) pack.files.emplace(lowered(it->path().filename().string()), it->path());
    }
    pack.infPath = findInf(folder, pack.files);
    if (pack.infPath) {
        std::vector<uint8_t> bytes;
        if (FileStatus failed = readWholeFile(pack.infPath->string(), bytes, MaxInfBytes))
            return ReadResult<CursorPack>::failure(pack.infPath->string() + ": " + failed->reason);
        pack.inf = parseCursorPackInf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return ReadResult<CursorPack>::success(std::move(pack));
}

fs::path packFile(const CursorPack& pack, const std::string& fileName) {
    const auto found = pack.files.find(lowered(fileName));
    return found == pack.files.end() ? pack.folder / fileName : found->second;
}

bool isThemeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string defaultThemeName(const CursorPack& pack) {
    if (isThemeName(pack.inf.schemeName)) return pack.inf.schemeName;
    const std::string folderName = fs::absolute(pack.folder).lexically_normal().filename().string();
    if (isThemeName(folderName)) return folderName;
    // "pack/" names its folder with an empty last part.
    const std::string parentName = fs::absolute(pack.folder).lexically_normal().parent_path().filename().string();
    if (folderName.empty() && isThemeName(parentName)) return parentName;
    return "cursors";
}

CursorThemeResult writeCursorTheme(const fs::path& out, const std::string& name,
                                   const std::map<std::string, fs::path>& roleFiles, const std::vector<int>& sizes,
                                   const std::map<std::string, std::string>& shownNames) {
    CursorThemeResult result;
    const fs::path cursors = out / "cursors";
    std::error_code ec;
    fs::create_directories(cursors, ec);
    if (ec) {
        result.error = cursors.string() + ": " + ec.message();
        return result;
    }
    if ((result.error = writeIndexTheme(out, name)) != "") return result;

    for (const ThemeRole& role : themeRoles()) {
        const auto given = roleFiles.find(std::string(role.role));
        if (given == roleFiles.end()) continue;  // left to the inherited theme
        const auto shown = shownNames.find(given->first);
        const std::string file = shown == shownNames.end() ? given->second.string() : shown->second;
        ReadResult<CursorSizes> read = readCursorSizesFile(given->second.string());
        if (!read) {
            result.failures.push_back({given->first, file, read.error});
            continue;
        }
        const ReadResult<std::vector<uint8_t>> bytes = encodeXcursorFile(withSizes(std::move(*read.value), sizes));
        if (!bytes) {
            result.failures.push_back({given->first, file, bytes.error});
            continue;
        }
        const std::string written(role.names.front());
        if (FileStatus failed = writeFileSafely((cursors / written).string(), *bytes.value, SyncToDisk::No)) {
            result.error = (cursors / written).string() + ": " + failed->reason;
            return result;
        }
        for (std::size_t i = 1; i < role.names.size(); ++i)
            if ((result.error = relink(cursors / std::string(role.names[i]), written)) != "") return result;
    }
    return result;
}

ReadResult<std::string> installCursorTheme(const fs::path& made, const std::string& name, const fs::path& iconsFolder) {
    using Result = ReadResult<std::string>;
    if (!isThemeName(name)) return Result::failure(name + ": not a theme name");
    const fs::path target = iconsFolder / name;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec)) && !fs::exists(target / "index.theme", ec))
        return Result::failure(target.string() + ": exists and is not a theme; it is left as it is");
    if (fs::equivalent(made, target, ec)) return Result::success(target.string());
    fs::remove_all(target, ec);
    fs::create_directories(target.parent_path(), ec);
    fs::copy(made, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) return Result::failure(target.string() + ": " + ec.message());
    return Result::success(target.string());
}

}  // namespace tl
