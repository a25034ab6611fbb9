#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/AnimatedCursor.h"
#include "formats/ReadResult.h"

namespace tl {

// A Linux cursor theme as it lies on disk: a folder with `index.theme` and a
// `cursors/` folder of X cursor files, most names being symbolic links to a
// few files. Read to be shown as a sheet of its cursors; nothing is written.

// The most entries read from a theme's `cursors/` folder, and the largest
// index.theme read; a folder over them is refused rather than shown in part.
inline constexpr std::size_t MaxThemeFolderEntries = 4096;
inline constexpr std::size_t MaxThemeIndexBytes = 64 * 1024;

// One X cursor file of the theme with every name it goes by.
struct ThemeFolderCursor {
    std::string name;                  // its name in cursors/
    std::vector<std::string> aliases;  // the links in cursors/ that lead to it, sorted
    std::filesystem::path path;        // the file itself, links resolved
    // True when a link led out of the theme's folder to it: the file is
    // another theme's (the link's own name is `name` then).
    bool outsideTheme = false;
    std::vector<int> sizes;   // its nominal sizes, smallest first
    std::size_t frames = 0;   // the frames of the size shown
    std::optional<AnimatedCursor> preview;  // the size nearest the preview size
    std::string problem;      // why there is no preview
    std::filesystem::file_time_type modified{};  // the file's time when read
};

struct CursorThemeFolder {
    std::filesystem::path folder;
    std::string name;     // index.theme's Name=, else the folder's name
    std::string comment;  // index.theme's Comment=
    std::vector<std::string> inherits;  // the themes missing cursors come from
    std::vector<ThemeFolderCursor> cursors;  // by name
    std::vector<std::string> brokenLinks;    // names whose link leads nowhere, sorted
};

// The theme folder `path` names: a folder with a `cursors/` folder, or the
// `index.theme` file of one; none for anything else.
std::optional<std::filesystem::path> cursorThemeFolderOf(const std::filesystem::path& path);

// Reads the theme in `folder` (as cursorThemeFolderOf gives it): its
// index.theme and every name in its `cursors/` folder, each file once with
// its size nearest `previewSize` decoded. Fails when `cursors/` cannot be
// listed or holds over MaxThemeFolderEntries names; files that are not X
// cursors are listed with their problem.
ReadResult<CursorThemeFolder> readCursorThemeFolder(const std::filesystem::path& folder, int previewSize);

// The same cursor read again from its file (after a save).
void rereadThemeCursor(ThemeFolderCursor& cursor, int previewSize);

}  // namespace tl
