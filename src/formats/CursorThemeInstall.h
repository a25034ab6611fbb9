#pragma once
#include <filesystem>
#include <string>

#include "formats/CursorTheme.h"

namespace tl {

// Putting a theme made in memory into a folder of themes (the user's
// ~/.icons, or a folder the user chose) as `parent`/`folder`, so that the
// desktop never sees it half made and nothing this program did not make is
// replaced or removed.
//
// The theme is written whole into a new hidden folder beside the target,
// then put in place by one rename: when a theme of that name exists, it is
// exchanged with the new one in one step (an older kernel or file system
// without the exchange moves it aside first, under a name that says where it
// belongs), and removed only after. A kill at any moment leaves the old
// theme or the new one whole; the next run, holding the same lock on
// `parent`, removes the hidden folders an interrupted run left and puts an
// old theme moved aside back where it was when no new one took its place.

struct PlacedTheme {
    std::string path;   // the theme's folder, when placed
    std::string error;  // one line, when not
    // The name is taken by a folder this program did not make; it was left as it is.
    bool nameTaken = false;
    explicit operator bool() const { return error.empty(); }
};

PlacedTheme placeCursorTheme(const CursorThemeFiles& theme, const std::string& folder, const std::filesystem::path& parent);

// `folder`, or the first of folder-2, folder-3, ... that `parent` does not
// hold or that holds a theme made here: the name to offer when `folder` is taken.
std::string freeThemeFolderName(const std::filesystem::path& parent, const std::string& folder);

// The user's cursor themes: ~/.icons, where every libXcursor, GNOME and KDE look.
std::filesystem::path userCursorThemesFolder(const std::string& home);

}  // namespace tl
