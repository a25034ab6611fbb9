/*
 * Reads an installed cursor theme from disk into a list of distinct cursor files, each with its
 * names and one decoded preview. cursorThemeFolderOf finds the theme's folder, and
 * readCursorThemeFolder takes its texts from index.theme, resolves each name in cursors/ and
 * groups the names by the file they lead to. It then hands each file to rereadThemeCursor, which
 * can also be called alone to refresh one cursor. A file that cannot be shown keeps its place with
 * a problem text, while a folder that cannot be listed fails the whole read.
 */
#include "formats/CursorThemeFolder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

#include "core/KeyFileText.h"
#include "core/VbText.h"
#include "formats/AniReader.h"
#include "formats/SafeFile.h"
#include "formats/XcursorReader.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

constexpr const char* IndexTheme = "index.theme";
constexpr const char* CursorsFolder = "cursors";

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The names of a list like "Adwaita, hicolor".
std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> names = splitTrimmed(text, ',');
    // Empty parts go, so a missing Inherits= gives an empty list.
    std::erase(names, std::string());
    return names;
}

// Cannot fail: the folder's name is set first and stays when the file is unreadable or Name= is
// empty.
void readIndexTheme(CursorThemeFolder& theme) {
    theme.name = theme.folder.filename().string();
    std::vector<uint8_t> bytes;
    if (readWholeFile((theme.folder / IndexTheme).string(), bytes, MaxThemeIndexBytes)) return;
    const std::string text(bytes.begin(), bytes.end());
    if (auto name = keyFileValue(text, "Icon Theme", "Name"); name && !name->empty()) theme.name = *name;
    theme.comment = keyFileValue(text, "Icon Theme", "Comment").value_or("");
    theme.inherits = commaList(keyFileValue(text, "Icon Theme", "Inherits").value_or(""));
}

// A name of cursors/ as what it is: a file of its own, a link to a file of
// the theme, a link out of it, or a link leading nowhere.
struct ListedName {
    std::string name;
    fs::path file;  // the file it is, links resolved; empty when broken
    bool isLink = false;
};

}  // namespace

std::optional<fs::path> cursorThemeFolderOf(const fs::path& path) {
    std::error_code ec;
    fs::path folder = path;
    if (!fs::is_directory(path, ec)) {
        if (path.filename() != IndexTheme || !fs::is_regular_file(path, ec)) return std::nullopt;
        folder = path.parent_path();
        // A bare "index.theme" has no parent part, and an empty path could not be resolved later.
        if (folder.empty()) folder = ".";
    }
    if (!isFolder(folder / CursorsFolder)) return std::nullopt;
    return folder;
}

// Clears the old results first, so a file that has gone bad shows no stale sizes or preview. The
// path, name, aliases and outsideTheme are kept, so the path must be set beforehand.
void rereadThemeCursor(ThemeFolderCursor& cursor, int previewSize) {
    cursor.sizes.clear();
    cursor.frames = 0;
    cursor.preview.reset();
    cursor.problem.clear();
    std::error_code ec;
    // Taken before the read, so a write that lands in between leaves the file newer than the time
    // kept here.
    cursor.modified = fs::last_write_time(cursor.path, ec);
    std::vector<uint8_t> bytes;
    if (FileStatus unread = readWholeFile(cursor.path.string(), bytes, MaxXcursorFileBytes)) {
        cursor.problem = unread->reason;
        return;
    }
    if (!looksLikeXcursor(bytes)) {
        cursor.problem = "not an X cursor";
        return;
    }
    // The table gives every size without a pixel decoded; only the size
    // shown is decoded.
    const ReadResult<XcursorTable> table = readXcursorTable(bytes, AnimationLimits);
    if (!table || table.value->empty()) {
        cursor.problem = table ? "no image" : table.error;
        return;
    }
    // One entry per table row, in the same order, because the index found in sizes is used on the
    // table below.
    for (const XcursorSizeChunks& size : *table.value) cursor.sizes.push_back(static_cast<int>(size.nominal));
    const std::size_t shown = nominalNearest(cursor.sizes, previewSize, INT_MAX);
    cursor.preview = decodeXcursorSize(bytes, (*table.value)[shown]);
    cursor.frames = cursor.preview->frames.size();
}

ReadResult<CursorThemeFolder> readCursorThemeFolder(const fs::path& folder, int previewSize) {
    using Result = ReadResult<CursorThemeFolder>;
    CursorThemeFolder theme;
    theme.folder = folder;
    readIndexTheme(theme);

    const fs::path cursors = folder / CursorsFolder;
    std::error_code ec;
    // Both folders are resolved, since they are compared with resolved file paths below. A theme
    // without cursors/ fails here.
    const fs::path inside = fs::canonical(cursors, ec);
    if (ec) return Result::failure(cursors.string() + ": " + ec.message());
    const fs::path themeInside = fs::canonical(folder, ec);
    if (ec) return Result::failure(folder.string() + ": " + ec.message());

    std::vector<ListedName> listed;
    for (fs::directory_iterator it(cursors, ec), end; !ec && it != end; it.increment(ec)) {
        // Tested before the next entry is looked at: 4096 names pass, and one more entry of any
        // kind fails.
        if (listed.size() == MaxThemeFolderEntries)
            return Result::failure(cursors.string() + ": more than " + std::to_string(MaxThemeFolderEntries) + " names");
        std::error_code typeError;
        // Looks at the entry itself, so a real subfolder is skipped but a link to a folder goes
        // on.
        const fs::file_status own = it->symlink_status(typeError);
        if (typeError || fs::is_directory(own)) continue;
        ListedName entry{it->path().filename().string(), {}, fs::is_symlink(own)};
        std::error_code resolveError;
        const fs::path file = fs::canonical(it->path(), resolveError);
        // A link to a folder gets no file either and ends up among the broken links.
        if (!resolveError && !fs::is_directory(file, resolveError)) entry.file = file;
        listed.push_back(std::move(entry));
    }
    if (ec) return Result::failure(cursors.string() + ": " + ec.message());
    // Sorted before grouping, so which link names a file without a name of its own does not depend
    // on directory order.
    std::sort(listed.begin(), listed.end(), [](const ListedName& a, const ListedName& b) { return a.name < b.name; });

    // Each file once, under its own name when it has one in cursors/ (else
    // the first link's), with the other names as its aliases.
    std::map<fs::path, std::size_t> byFile;
    for (const ListedName& entry : listed) {
        if (entry.file.empty()) {
            theme.brokenLinks.push_back(entry.name);
            continue;
        }
        const auto [at, added] = byFile.emplace(entry.file, theme.cursors.size());
        if (added) {
            ThemeFolderCursor cursor;
            cursor.path = entry.file;
            cursor.name = entry.name;
            const fs::path relative = entry.file.lexically_relative(themeInside);
            // For the theme /t/A, /t/A/cursors/x gives "cursors/x", but /t/B/cursors/x gives
            // "../B/cursors/x" and counts as outside.
            cursor.outsideTheme = relative.empty() || *relative.begin() == "..";
            theme.cursors.push_back(std::move(cursor));
            continue;
        }
        ThemeFolderCursor& cursor = theme.cursors[at->second];
        // The file's own name takes over from a link that sorted earlier: with "arrow" linking to
        // "left_ptr", "arrow" comes first, then becomes an alias.
        const bool ownName = !entry.isLink && entry.file.parent_path() == inside;
        if (ownName) {
            cursor.aliases.push_back(cursor.name);
            cursor.name = entry.name;
        } else {
            cursor.aliases.push_back(entry.name);
        }
    }
    for (ThemeFolderCursor& cursor : theme.cursors) {
        // The takeover can break the order: "arrow" and "default" linking to "left_ptr" leave
        // "default", "arrow".
        std::sort(cursor.aliases.begin(), cursor.aliases.end());
        rereadThemeCursor(cursor, previewSize);
    }
    // Sorted again because names may have changed; the indexes in byFile no longer hold after
    // this.
    std::sort(theme.cursors.begin(), theme.cursors.end(),
              [](const ThemeFolderCursor& a, const ThemeFolderCursor& b) { return a.name < b.name; });
    return Result::success(std::move(theme));
}

}  // namespace tl
