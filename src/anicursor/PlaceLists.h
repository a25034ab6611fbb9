#pragma once
#include <string>
#include <vector>

namespace tl {

// The builder's drive, folder and file lists as a Linux user has them.

// The drive list: the root folder, the home folder, then the mount points
// under /media, /run/media and /mnt of `mountTable` (the text of
// /proc/self/mounts: one "device mount-point type ..." line per file
// system, blanks in names written as \040), in table order, each once.
std::vector<std::string> placesOf(const std::string& mountTable, const std::string& home);

// The same from the running system's mount table.
std::vector<std::string> currentPlaces(const std::string& mountTablePath, const std::string& home);

// The user's home folder ($HOME, else the password database's entry, else "/").
std::string userHomeFolder();

// True when `path` is a folder whose entries can be listed.
bool isListableFolder(const std::string& path);

// One line of the folder list: the folders of the shown path from "/" down
// (the last is the shown folder itself), then its subfolders one level deeper.
struct FolderEntry {
    std::string name;  // "/" for the root folder
    std::string path;
    int depth = 0;
    bool operator==(const FolderEntry&) const = default;
};

// The folder list for `path`: its chain of folders, then its subfolders by
// name without regard to case (hidden ones, whose names start with a dot,
// left out).
std::vector<FolderEntry> folderEntriesOf(const std::string& path);

// The file list for `folder`: the names of the files (symbolic links to
// files included) whose names end in ".cur" in any letter case, hidden ones
// left out, sorted by name without regard to case.
std::vector<std::string> cursorFilesIn(const std::string& folder);

// `folder` and `name` joined with one "/".
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace tl
