/*
 * Turns a folder of Windows cursors into a Linux cursor theme in three stages: read the pack,
 * build the theme in memory, write it out. readCursorPack indexes the files and parses each .inf;
 * with several, chooseScheme must run before themeSources or defaultThemeName can use what an .inf
 * says. themeSources pairs roles with paths, buildCursorTheme reads and encodes them, and
 * writeCursorThemeInto puts the result on disk. A role that cannot be made is carried along as a
 * failure without stopping the rest, while a failed write ends the job.
 */
#include "formats/CursorTheme.h"

#include <algorithm>

#include "core/VbText.h"
#include "formats/CursorSizes.h"
#include "formats/SafeFile.h"
#include "formats/XcursorFile.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

// Written by indexThemeText and looked for by isThemeMadeHere; after a change, themes written
// earlier would no longer be recognised.
constexpr std::string_view MadeHereMark = "X-Tesselink-Made=true";
// Counted in bytes, so text outside ASCII reaches the limit with fewer characters.
constexpr std::size_t MaxDisplayName = 255;
constexpr std::size_t MaxFolderName = 100;

bool isInfName(const std::string& lowerName) {
    // The size test keeps the compare from starting before the string, and leaves out a file
    // called just ".inf".
    return lowerName.size() > 4 && lowerName.compare(lowerName.size() - 4, 4, ".inf") == 0;
}

// True when `path`, links resolved, lies inside `root` (itself resolved).
bool leadsInside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path target = fs::canonical(path, ec);
    // A link that leads nowhere counts as outside.
    if (ec) return false;
    // Compared part by part, not as text: with the root /a/pack, /a/pack/x.cur is inside and
    // /a/pack2/x.cur is not.
    return std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first == root.end();
}

// A symlink `link` -> `target` (a name in the same folder), put in place by
// a rename so that what was there is replaced whole or not at all.
std::string relink(const fs::path& link, const std::string& target) {
    // In the same folder as the link, since a rename cannot cross file systems.
    const fs::path temp = link.parent_path() / ("." + link.filename().string() + ".tesselink-link");
    std::error_code ec;
    // create_symlink fails on a name that exists, so a leftover would block each later run.
    fs::remove(temp, ec);  // a leftover of an interrupted run, by its name ours
    fs::create_symlink(target, temp, ec);
    if (!ec) fs::rename(temp, link, ec);
    if (ec) {
        // A separate error code, so that the clean-up does not overwrite the error to report.
        std::error_code ignored;
        fs::remove(temp, ignored);
        return link.string() + ": " + ec.message();
    }
    return {};
}

// displayName goes in as it stands, so the caller must have taken out line breaks: one would start
// a new line of the file. buildCursorTheme passes it through themeDisplayName for this. The mark
// has a line to itself because isThemeMadeHere accepts nothing less.
std::string indexThemeText(const std::string& displayName) {
    return "[Icon Theme]\nName=" + displayName + "\nComment=" + displayName +
           " cursors, made from a Windows cursor pack\nInherits=Adwaita\n" + std::string(MadeHereMark) + "\n";
}

// Takes an unsigned char because the bytes of UTF-8 text, as negative chars, would count as below
// 0x20 and be dropped.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

// Role keys and X names overlap in spelling but are separate: the role "pointer" is written as
// left_ptr, while the X name "pointer" belongs to the role "link". An X name may stand under one
// role only, since links are written after the files and a repeated name would replace what the
// other role put there. No list may be empty, as buildCursorTheme takes its first name.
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

// One walk fills the file index and collects the .inf paths. These are sorted before parsing
// because a directory is listed in no fixed order, and the scheme indexes callers use should not
// depend on it.
ReadResult<CursorPack> readCursorPack(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return ReadResult<CursorPack>::failure(folder.string() + ": not a folder");
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return ReadResult<CursorPack>::failure(folder.string() + ": " + ec.message());
    CursorPack pack;
    pack.folder = folder;
    std::vector<fs::path> infs;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Entries of the pack folder itself have depth 0, so pack/a/b/c/x.cur at depth 3 is still
        // found, but a folder at that depth is not entered.
        if (it.depth() > 2) it.disable_recursion_pending();
        const std::string name = lowered(it->path().filename().string());
        std::error_code typeError;
        // Must come before is_regular_file, which follows links and would accept a file outside
        // the pack.
        if (it->is_symlink(typeError) && !leadsInside(root, it->path())) {
            pack.outsideLinks.emplace(name, it->path());
            continue;
        }
        if (!it->is_regular_file(typeError)) continue;
        // emplace keeps the first file met under a lower-cased name; a later one is left out of
        // the index, though an .inf still becomes a scheme.
        pack.files.emplace(name, it->path());
        if (isInfName(name)) {
            // Tested before adding, so 32 are accepted and the 33rd fails the pack.
            if (infs.size() == MaxPackSchemes)
                return ReadResult<CursorPack>::failure(folder.string() + ": the pack holds over " +
                                                       std::to_string(MaxPackSchemes) + " .inf files");
            infs.push_back(it->path());
        }
    }
    // Those in the pack's own folder first, then by their path inside it.
    const auto order = [&](const fs::path& inf) {
        return std::make_pair(inf.parent_path() != folder, lowered(inf.lexically_relative(folder).string()));
    };
    std::sort(infs.begin(), infs.end(), [&](const fs::path& a, const fs::path& b) { return order(a) < order(b); });
    for (const fs::path& inf : infs) {
        std::vector<uint8_t> bytes;
        // A set FileStatus means failure. InvalidPicture is taken here as the size limit and gets
        // its own wording, in which 1 << 20 bytes shifted back by 20 reads as "1 MB".
        if (FileStatus failed = readWholeFile(inf.string(), bytes, MaxInfBytes))
            return ReadResult<CursorPack>::failure(inf.string() + ": " +
                                                   (failed->number == FileErrorNumber::InvalidPicture
                                                        ? "the .inf is over " + std::to_string(MaxInfBytes >> 20) + " MB"
                                                        : failed->reason));
        ReadResult<CursorPackInf> parsed =
            parseCursorPackInf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!parsed) return ReadResult<CursorPack>::failure(inf.string() + ": " + parsed.error);
        pack.schemes.push_back({inf, std::move(*parsed.value)});
    }
    // With none or several, infPath stays unset and themeSources has only the given paths to go
    // by.
    if (pack.schemes.size() == 1) chooseScheme(pack, 0);
    return ReadResult<CursorPack>::success(std::move(pack));
}

// Copies the scheme, so infPath and inf always change together here. An index out of range leaves
// the earlier choice as it was.
bool chooseScheme(CursorPack& pack, std::size_t index) {
    if (index >= pack.schemes.size()) return false;
    pack.infPath = pack.schemes[index].inf;
    pack.inf = pack.schemes[index].parsed;
    return true;
}

std::string schemeFile(const CursorPack& pack, std::size_t index) {
    // at() throws when the index is out of range. The path is worked out from the text alone,
    // without touching the disk.
    return pack.schemes.at(index).inf.lexically_relative(pack.folder).string();
}

std::optional<std::size_t> schemeNamed(const CursorPack& pack, std::string_view given) {
    const std::string wanted = lowered(std::string(given));
    std::optional<std::size_t> byName;
    int sameName = 0;
    for (std::size_t i = 0; i < pack.schemes.size(); ++i) {
        // A path inside the pack wins at once, even over an earlier match by file name. With
        // "Scheme.inf" and "large/Scheme.inf", "scheme.inf" gives the first and is not ambiguous.
        if (lowered(schemeFile(pack, i)) == wanted) return i;
        if (lowered(pack.schemes[i].inf.filename().string()) == wanted) {
            byName = i;
            ++sameName;
        }
    }
    // With only "a/X.inf" and "b/X.inf", "x.inf" matches twice and gives none, so the caller never
    // gets a guess.
    return sameName == 1 ? byName : std::nullopt;
}

// Names are compared after cleaning, as they will be shown. Two schemes called "Blue" in a.inf and
// b.inf become "Blue (a.inf)" and "Blue (b.inf)"; a nameless one in c.inf becomes "c.inf".
std::vector<std::string> schemeLabels(const CursorPack& pack) {
    std::vector<std::string> names;
    for (const PackScheme& scheme : pack.schemes) names.push_back(themeDisplayName(scheme.parsed.schemeName));
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool shared = std::count(names.begin(), names.end(), names[i]) > 1;
        if (names[i].empty())
            labels.push_back(schemeFile(pack, i));
        else
            labels.push_back(shared ? names[i] + " (" + schemeFile(pack, i) + ")" : names[i]);
    }
    return labels;
}

// The keys are bare file names, so a name with a folder in front finds nothing. A real file wins
// over an outside link of the same name.
ReadResult<fs::path> packFile(const CursorPack& pack, const std::string& fileName) {
    const std::string name = lowered(fileName);
    if (const auto found = pack.files.find(name); found != pack.files.end())
        return ReadResult<fs::path>::success(found->second);
    if (pack.outsideLinks.count(name))
        return ReadResult<fs::path>::failure("a link that leads out of the pack; it is not read");
    return ReadResult<fs::path>::failure("the pack has no such file");
}

std::string themeDisplayName(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!isControl(static_cast<unsigned char>(c))) out += c;
    if (out.size() > MaxDisplayName) {
        // out[cut] is the first byte dropped. If it continues a character, cut moves back to that
        // character's first byte: a two-byte one at 254 and 255 gives a cut at 254.
        std::size_t cut = MaxDisplayName;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        out.resize(cut);
    }
    // Trimmed after the cut, which may itself leave a space at the end. Text of spaces alone
    // becomes empty.
    const std::size_t first = out.find_first_not_of(' ');
    out.erase(0, first == std::string::npos ? out.size() : first);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A dropped run is only remembered, and its '-' written when a kept character follows, so none is
// left at the end: " My Cursors (v2)!" gives "My-Cursors-v2". Each byte of a non-ASCII character
// counts as dropped.
std::string themeFolderName(std::string_view text) {
    const auto kept = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == '+';
    };
    std::string out;
    bool gap = false;
    for (char c : text) {
        if (!kept(c)) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += '-';
        gap = false;
        out += c;
    }
    // No hidden folder, no "." or "..", nothing that reads as an option.
    out.erase(0, std::min(out.find_first_not_of(".-"), out.size()));
    // Only ASCII is left by now, so the cut cannot split a character.
    if (out.size() > MaxFolderName) out.resize(MaxFolderName);
    if (out == "default") return {};
    return out;
}

std::optional<ThemeName> themeNameFrom(std::string_view text) {
    ThemeName name{themeDisplayName(text), themeFolderName(text)};
    if (name.folder.empty()) return std::nullopt;
    // Happens when the cut removes all that was visible: 255 spaces and an "a" give an empty
    // display name but the folder "a".
    if (name.display.empty()) name.display = name.folder;
    return name;
}

ThemeName defaultThemeName(const CursorPack& pack) {
    // A scheme name with no usable character, such as one wholly in a non-Latin script, falls
    // through to the folder's name.
    if (std::optional<ThemeName> name = themeNameFrom(pack.inf.schemeName)) return *name;
    // Made absolute so that "." yields the real folder's name.
    const fs::path folder = fs::absolute(pack.folder).lexically_normal();
    // "pack/" names its folder with an empty last part.
    const std::string folderName = folder.filename().empty() ? folder.parent_path().filename().string()
                                                             : folder.filename().string();
    if (std::optional<ThemeName> name = themeNameFrom(folderName)) return *name;
    return {"cursors", "cursors"};
}

// A given path wins over the .inf. A file the pack lacks is still listed, with its problem, so
// that buildCursorTheme can report it; keys that are no role are ignored.
std::vector<ThemeSource> themeSources(const CursorPack& pack, const std::map<std::string, std::string>& givenPaths) {
    std::vector<ThemeSource> sources;
    for (const ThemeRole& role : themeRoles()) {
        const std::string key(role.role);
        ThemeSource source;
        source.role = key;
        if (const auto given = givenPaths.find(key); given != givenPaths.end()) {
            // A path the user gave is theirs to choose: taken as it is.
            source.shownName = given->second;
            source.path = given->second;
        } else if (const auto named = pack.inf.files.find(key); named != pack.inf.files.end()) {
            source.shownName = named->second;
            ReadResult<fs::path> file = packFile(pack, named->second);
            if (file)
                source.path = std::move(*file.value);
            else
                source.problem = file.error;
        } else {
            continue;  // left to the inherited theme
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

CursorThemeFiles buildCursorTheme(const std::string& displayName, const std::vector<ThemeSource>& sources,
                                 const std::vector<int>& sizes) {
    CursorThemeFiles theme;
    theme.indexTheme = indexThemeText(themeDisplayName(displayName));
    for (const ThemeSource& source : sources) {
        const auto role = std::find_if(themeRoles().begin(), themeRoles().end(),
                                       [&](const ThemeRole& r) { return r.role == source.role; });
        // An unknown role is skipped without a failure.
        if (role == themeRoles().end()) continue;
        if (source.path.empty()) {
            theme.failures.push_back({source.role, source.shownName, source.problem});
            continue;
        }
        ReadResult<CursorSizes> read = readCursorSizesFile(source.path.string());
        if (!read) {
            theme.failures.push_back({source.role, source.shownName, read.error});
            continue;
        }
        // Either branch moves the images out, so `read` must not be used after this.
        ReadResult<std::vector<uint8_t>> bytes = encodeXcursorFile(sizes.empty() ? std::move(*read.value) : onlySizes(std::move(*read.value), sizes));
        if (!bytes) {
            theme.failures.push_back({source.role, source.shownName, bytes.error});
            continue;
        }
        const std::string written(role->names.front());
        theme.cursors.emplace_back(written, std::move(*bytes.value));
        // Links are added only once the cursor is encoded, so a failed role leaves none pointing
        // at a missing file.
        for (std::size_t i = 1; i < role->names.size(); ++i) theme.links.emplace_back(std::string(role->names[i]), written);
    }
    return theme;
}

// Stops at the first error and leaves what is already written. Links come last, so their targets
// exist by then. Files from an earlier theme that this one does not name stay in place.
std::string writeCursorThemeInto(const fs::path& out, const CursorThemeFiles& theme) {
    const fs::path cursors = out / "cursors";
    std::error_code ec;
    fs::create_directories(cursors, ec);
    if (ec) return cursors.string() + ": " + ec.message();
    const auto write = [](const fs::path& file, const std::vector<uint8_t>& bytes) -> std::string {
        if (FileStatus failed = writeFileSafely(file.string(), bytes, SyncToDisk::No)) return file.string() + ": " + failed->reason;
        return {};
    };
    if (std::string failed = write(out / "index.theme", std::vector<uint8_t>(theme.indexTheme.begin(), theme.indexTheme.end()));
        !failed.empty())
        return failed;
    for (const auto& [name, bytes] : theme.cursors)
        if (std::string failed = write(cursors / name, bytes); !failed.empty()) return failed;
    for (const auto& [alias, target] : theme.links)
        if (std::string failed = relink(cursors / alias, target); !failed.empty()) return failed;
    return {};
}

bool isThemeMadeHere(const fs::path& folder) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a theme made here is refused, as is a
    // linked index.theme.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
    const fs::path index = folder / "index.theme";
    if (!fs::is_regular_file(fs::symlink_status(index, ec))) return false;
    std::vector<uint8_t> bytes;
    // An index.theme that is too large or unreadable counts as not ours, so the theme is not
    // replaced.
    if (readWholeFile(index.string(), bytes, 64 * 1024)) return false;
    const std::string text(bytes.begin(), bytes.end());
    std::size_t at = 0;
    while ((at = text.find(MadeHereMark, at)) != std::string::npos) {
        const std::size_t end = at + MadeHereMark.size();
        // The mark must fill a whole line: with a '#' before it or more text after it, it does not
        // count. '\r' allows for Windows line ends.
        if ((at == 0 || text[at - 1] == '\n') && (end == text.size() || text[end] == '\n' || text[end] == '\r')) return true;
        at = end;
    }
    return false;
}

}  // namespace tl
