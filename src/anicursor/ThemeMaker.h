#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/AnimatedCursor.h"
#include "formats/CursorTheme.h"

namespace tl {

class EditorServices;
class PackSource;

// The "Make Cursor Theme" window (ThemeWindow): a Windows cursor pack (a folder
// with an .inf) shown role by role, made into a Linux cursor theme in a
// chosen folder or installed for the user in ~/.icons. The theme's rules
// are the converter's own (formats/CursorTheme.h); a folder of the theme's
// name that this program did not make is never replaced: the window offers
// a free name instead.
class ThemeMaker {
public:
    // The sizes offered; each checked one the cursors lack is scaled to.
    static constexpr std::array<int, 5> OfferedSizes = {24, 32, 48, 64, 96};

    ThemeMaker(EditorServices& services, const PackSource& packs) : services_(services), packs_(packs) {}

    // One role the pack's .inf names.
    struct RoleRow {
        std::string role;
        std::string file;  // as the .inf names it
        std::filesystem::path path;  // empty when the pack has no such file or it leads out of the pack
        std::optional<AnimatedCursor> preview;  // its size nearest 32; none when it cannot be read
        std::string problem;                    // why not
    };

    std::string packFolder;     // lblPack
    std::vector<RoleRow> rows;  // lstRoles, in the roles' order
    std::string txtName;
    std::array<bool, OfferedSizes.size()> chkSize = {true, true, true, false, false};

    // Chooses the pack's folder with the folder dialog (starting where the last one ended).
    void choosePack();
    // Folders dropped on the window: the first one (or the folder of a dropped file).
    void dropFiles(const std::vector<std::string>& paths);
    // Reads the pack and fills the table and the name; an unreadable pack, or
    // one without an .inf naming its cursors, shows one box and empties them.
    bool openPack(const std::string& folder);

    // Make: chooses a folder and writes the theme into a folder of its name there.
    void make();
    // Install: the theme into the user's ~/.icons/FOLDER.
    void install();

    std::vector<int> checkedSizes() const;
    // The frame a preview shows `elapsedMs` after it started (looping its steps).
    static std::size_t previewFrame(const AnimatedCursor& cursor, long long elapsedMs);

    // A text of the window's section of the active language pack.
    std::string text(const std::string& key) const;

private:
    // The theme's names when there is something to make under a usable name; tells why not.
    std::optional<ThemeName> readyToMake();
    // The theme made from the rows, in memory; the roles it left out as the message's last lines.
    CursorThemeFiles madeTheme(const std::string& displayName, std::string& failures);
    // Puts the theme in `parent`/FOLDER, offering a free name when FOLDER is
    // taken by something this program did not make; the folder it went to,
    // none when it was not placed (told) or the user declined.
    std::optional<std::string> place(const CursorThemeFiles& theme, const ThemeName& name,
                                     const std::filesystem::path& parent);
    void tell(const std::string& message, bool warn);
    // The folder dialog titled by the pack's `titleKey` text, starting where
    // the last choice under `settingKey` ended; remembers the new choice.
    std::optional<std::string> rememberedFolder(const char* titleKey, const char* settingKey);

    EditorServices& services_;
    const PackSource& packs_;
};

}  // namespace tl
