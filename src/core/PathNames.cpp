/*
 * Takes file names out of paths and command lines, and respells paths to match the entries on
 * disk. LongFileName walks a path from left to right and asks resolveComponent for each part,
 * using the folder as spelled so far. The other functions work on the text alone and do not touch
 * the file system.
 */
#include "core/PathNames.h"

#include "core/VbText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace tl {

namespace fs = std::filesystem;

std::string fileNamePart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

namespace {


// The entry of `folder` that `name` names: itself when present, else the
// single case-insensitive match, else nothing.
std::string resolveComponent(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return name;
    std::string match;
    int matches = 0;
    const std::string wanted = lowered(name);
    // A relative path starts with an empty folder, which cannot be listed, so "." stands in for
    // it.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (lowered(entry) == wanted) {
            match = entry;
            ++matches;
        }
    }
    // Two entries that differ only in case, such as "Foo" and "FOO" for "foo", are ambiguous and
    // count as not found.
    return matches == 1 ? match : std::string();
}

}  // namespace

std::string LongFileName(const std::string& path) {
    if (path.empty()) return path;
    const bool absolute = path[0] == '/';
    std::string result(absolute ? 1 : 0, '/');
    fs::path folder(result);
    size_t start = absolute ? 1 : 0;
    bool resolving = true;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        std::string spelled = part;
        // Empty parts come from doubled or trailing slashes; they pass through unchanged, so the
        // slashes of the path are kept.
        if (resolving && !part.empty() && part != "." && part != "..") {
            const std::string found = resolveComponent(folder, part);
            if (found.empty())
                resolving = false;  // nothing below an unknown folder can be looked up
            else
                spelled = found;
        }
        result += spelled;
        // The next part is looked up under the corrected spelling, not the given one.
        folder /= spelled;
        if (slash == std::string::npos) break;
        result += '/';
        start = slash + 1;
    }
    return result;
}

std::string commandLinePath(const std::vector<std::string>& args) {
    if (args.empty()) return {};
    if (args.size() >= 2 && lowered(args[0]) == "/open") return args[1];
    const std::string& arg = args[0];
    // "/open " is 6 characters long, so this form needs at least one character of path after it.
    if (arg.size() > 6 && lowered(arg.substr(0, 6)) == "/open ") return arg.substr(6);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') return arg.substr(1, arg.size() - 2);
    return arg;
}

}  // namespace tl
