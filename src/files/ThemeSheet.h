#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/CursorThemeFolder.h"

namespace tl {

class EditorServices;
class FileCommands;
class OpenFile;
class PackSource;

// A cursor theme opened with File > Open (its folder or its index.theme):
// its cursors shown as a sheet (ThemeSheetWindow), each file once with the
// names it goes by; a double-click opens one in the editor with every size,
// and Save writes it back to the theme's file.
class ThemeSheet {
public:
    // The size each cursor's preview shows (the nearest the file has).
    static constexpr int PreviewSize = 32;
    // The section of the language pack the sheet's texts are in.
    static constexpr const char* Window = "frmThemeSheet";

    ThemeSheet(EditorServices& services, FileCommands& files, OpenFile& opener, const PackSource& packs)
        : services_(services), files_(files), opener_(opener), packs_(packs) {}

    // The theme shown; none before a theme was opened.
    std::optional<CursorThemeFolder> theme;

    // Reads the theme in `folder` and shows it as the sheet; a theme that
    // cannot be read shows "Error:" and why, and the sheet stays as it was.
    void open(const std::filesystem::path& folder);
    // Opens the `index`th cursor of the sheet in the editor, every size of
    // it, after the question about unsaved changes; false when it was not
    // opened (declined, or it cannot be read: said).
    bool openCursor(std::size_t index);
    // Reads again the cursors whose files changed since they were read (a
    // Save from the editor); true when any did.
    bool refreshChanged();

    // What the sheet says of the `index`th cursor when pointed at: its
    // sizes, frames, other names and where it comes from, or its problem.
    std::string describe(std::size_t index) const;
    // The line naming the themes missing cursors come from; empty when none.
    std::string inheritsLine() const;
    // A text of the sheet's section of the active language pack.
    std::string text(const std::string& key) const;

private:
    EditorServices& services_;
    FileCommands& files_;
    OpenFile& opener_;
    const PackSource& packs_;
};

}  // namespace tl
