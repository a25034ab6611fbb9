/*
 * Supplies the lists for choosing a folder: places taken from the mount table, the lines of a
 * folder tree, and the cursor files in a folder. Reading the mount table is kept apart from
 * parsing it, so placesOf works on plain text. File system errors are taken as error codes, not
 * exceptions, and shorten a list instead of failing the call. Both directory listings leave out
 * names that start with a dot and sort without regard to case.
 */
#include "anicursor/PlaceLists.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/VbText.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

// Mount points write blanks, tabs, line breaks and backslashes as \ooo.
std::string unescapeMountPoint(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The bounds test makes sure three characters follow the backslash. For "\040" the sum is
        // 0*64 + 4*8 + 0 = 32, a blank; a backslash without three octal digits after it is copied
        // as it stands.
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       field.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                                       [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool isRemovablePlace(const std::string& mountPoint) {
    // Something must follow the prefix: "/mnt/usb" is a place, "/mnt/" alone is not.
    for (const char* prefix : {"/media/", "/run/media/", "/mnt/"})
        if (mountPoint.rfind(prefix, 0) == 0 && mountPoint.size() > std::string(prefix).size()) return true;
    return false;
}

bool byNameWithoutCase(const std::string& a, const std::string& b) {
    // Names that differ only in case, such as "A.cur" and "a.cur", are ordered by their exact
    // text, since std::sort promises no order for equal items.
    const std::string la = lowered(a), lb = lowered(b);
    return la != lb ? la < lb : a < b;
}

bool hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

}  // namespace

std::vector<std::string> placesOf(const std::string& mountTable, const std::string& home) {
    std::vector<std::string> places{"/"};
    if (!home.empty() && home != "/") places.push_back(home);
    std::istringstream lines(mountTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint)) continue;
        // Unescaping has to wait until the line is split: blanks inside a mount point are escaped
        // there, and decoding them earlier would cut the path short.
        mountPoint = unescapeMountPoint(mountPoint);
        // The search covers "/" and the home folder too, so a mount point is listed once even if
        // it is the home folder or is mounted twice.
        if (isRemovablePlace(mountPoint) && std::find(places.begin(), places.end(), mountPoint) == places.end())
            places.push_back(mountPoint);
    }
    return places;
}

std::vector<std::string> currentPlaces(const std::string& mountTablePath, const std::string& home) {
    // A table that cannot be opened gives empty text, which leaves "/" and the home folder.
    std::ifstream in(mountTablePath);
    std::ostringstream text;
    text << in.rdbuf();
    return placesOf(text.str(), home);
}

std::string userHomeFolder() {
    // An empty HOME counts as unset. The user's passwd entry comes next, and "/" is the last
    // resort, so the result is never empty.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return "/";
}

bool isListableFolder(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) return false;
    // A folder can exist and still not be readable; opening it is what finds that out.
    fs::directory_iterator probe(path, ec);
    return !ec;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // An empty name leaves a trailing slash: "/tmp" and "" give "/tmp/".
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::vector<FolderEntry> folderEntriesOf(const std::string& path) {
    std::vector<FolderEntry> entries{{"/", "/", 0}};
    std::string walked;
    int depth = 0;
    std::istringstream parts(path);
    std::string part;
    // For "/home/user" this adds "home" at depth 1 and "user" at depth 2, each with its full path
    // so far; the subfolders then follow at depth 3. The empty part before the first slash is
    // skipped.
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        walked += "/" + part;
        entries.push_back({part, walked, ++depth});
    }
    std::vector<std::string> subfolders;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A separate code for the type check, because the loop stops on ec and one unreadable
        // entry should not end the listing.
        std::error_code typeError;
        if (!hidden(name) && it->is_directory(typeError)) subfolders.push_back(name);
    }
    std::sort(subfolders.begin(), subfolders.end(), byNameWithoutCase);
    // walked is still empty when the root is shown, so "/" stands in for it.
    for (const std::string& name : subfolders) entries.push_back({name, joinPath(walked.empty() ? "/" : walked, name), depth + 1});
    return entries;
}

std::vector<std::string> cursorFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!hidden(name) && name.size() > 4 && lowerTail(name, 4) == ".cur" && it->is_regular_file(typeError))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), byNameWithoutCase);
    return names;
}

}  // namespace tl
