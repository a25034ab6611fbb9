#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/AnimatedCursor.h"
#include "formats/CursorTheme.h"
#include "formats/CursorThemeUse.h"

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
    // The size of a cursor its preview shows (the nearest the file has).
    static constexpr int PreviewSize = 32;

    ThemeMaker(EditorServices& services, const PackSource& packs) : services_(services), packs_(packs) {}

    // One role the pack's .inf names.
    struct RoleRow {
        std::string role;
        std::string file;  // as the .inf names it
        std::filesystem::path path;  // empty when the pack has no such file or it leads out of the pack
        std::optional<AnimatedCursor> preview;  // its size nearest PreviewSize; none when it cannot be read
        std::string problem;                    // why not
        // The scheme names no file for the role: the desktop's own cursor
        // stands in for it until the user gives one.
        bool unnamed = false;
    };

    std::string packFolder;     // lblPack
    std::vector<std::string> schemes;  // cboScheme: the pack's schemes (its .inf files), as people read them
    std::size_t scheme = 0;            // the one the table shows
    // lstRoles: the roles the scheme names, in the roles' order, then the
    // others (unnamed), each of which the user may give a file.
    std::vector<RoleRow> rows;
    std::string txtName;
    std::array<bool, OfferedSizes.size()> chkSize = {true, true, true, false, false};

    // Chooses the pack's folder with the folder dialog (starting where the last one ended).
    void choosePack();
    // Files dropped on the window: a .cur or .ani dropped on a role's row
    // (`row`) becomes its file; else the first folder (or the folder of a
    // dropped file) is opened as the pack.
    void dropFiles(const std::vector<std::string>& paths, std::optional<std::size_t> row = std::nullopt);
    // Reads the pack and fills the table and the name from its first scheme;
    // an unreadable pack, or one without an .inf naming its cursors, shows
    // one box and empties them.
    bool openPack(const std::string& folder);
    // Fills the table and the name from the pack's `index`th scheme.
    void chooseScheme(std::size_t index);
    // Asks for another file for the role in `row` (the file dialog, starting
    // in the folder the last such choice ended, else in the pack).
    void chooseRoleFile(std::size_t row);
    // `path` becomes the file of the role in `row`; its preview is read from it.
    void setRoleFile(std::size_t row, const std::string& path);
    // A role ("pointer", "dgn1", ...) as people call it, in the pack's words.
    std::string roleName(const std::string& role) const;

    // Make: chooses a folder and writes the theme into a folder of its name there.
    void make();
    // Install: the theme into the user's ~/.icons/FOLDER.
    void install();
    // Use as My Cursor Theme: installs the theme, then makes it the user's
    // cursor theme where the desktops read it (formats/CursorThemeUse.h);
    // says which places were set.
    void use();

    // lblInUse: the cursor theme in use when the window opened (readThemeInUse),
    // so that the user can go back to it (useBefore: each place to the theme
    // it named itself, the others to this one); empty when none is named.
    std::string themeBefore;
    std::vector<ThemeInPlace> placesBefore;
    void readThemeInUse();
    void useBefore();

    std::vector<int> checkedSizes() const;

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
    // Makes the theme in ~/.icons/`folder` the user's and says where.
    void useTheme(const std::string& folder, const std::string& shownName, const std::string& failures);
    // Says where `use` set the theme called `shownName`, and what failed.
    void told(const ThemeUse& use, const std::string& shownName, const std::string& failures);
    // The made theme in ~/.icons; the folder it went to, none when not placed.
    std::optional<std::string> installed(ThemeName& name, std::string& failures);
    // The folder dialog titled by the pack's `titleKey` text, starting where
    // the last choice under `settingKey` ended (the home folder the first
    // time, never another dialog's folder); remembers the new choice.
    std::optional<std::string> rememberedFolder(const char* titleKey, const char* settingKey);
    // The rows of the chosen scheme's roles.
    void fillRows();

    EditorServices& services_;
    const PackSource& packs_;
    std::optional<CursorPack> pack_;
};

}  // namespace tl
