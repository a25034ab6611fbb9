#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "support/TestFiles.h"

namespace tl::test {

// Everything under a folder, by path relative to it: a file's bytes, a
// link's target, or "folder"; links are not followed. Two snapshots compare
// equal exactly when nothing under the folder was added, removed or changed.
using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot snapshotOf(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    FolderSnapshot snapshot;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().lexically_relative(root).string();
        if (it->is_symlink())
            snapshot[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            snapshot[name] = "folder";
        else
            snapshot[name] = readText(it->path());
    }
    return snapshot;
}

// The paths of `after` that differ from `before` (added, removed or changed),
// except those under one of `allowed` (relative folder names) and the new
// folders that lead to them.
inline std::string changesOutside(const FolderSnapshot& before, const FolderSnapshot& after,
                                  std::initializer_list<std::string> allowed) {
    const auto isAllowed = [&](const std::string& path) {
        for (const std::string& folder : allowed)
            if (path == folder || path.rfind(folder + "/", 0) == 0) return true;
        return false;
    };
    std::string changed;
    for (const auto& [path, content] : before) {
        const auto now = after.find(path);
        if (!isAllowed(path) && (now == after.end() || now->second != content)) changed += path + "\n";
    }
    const auto leadsToAllowed = [&](const std::string& path, const std::string& content) {
        for (const std::string& folder : allowed)
            if (content == "folder" && folder.rfind(path + "/", 0) == 0) return true;
        return false;
    };
    for (const auto& [path, content] : after)
        if (!isAllowed(path) && !leadsToAllowed(path, content) && !before.count(path)) changed += path + " (new)\n";
    return changed;
}

}  // namespace tl::test
