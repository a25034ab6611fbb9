/*
 * Reads a cursor theme folder into `theme`, has the dialogs show it, and answers for that sheet
 * from the same member. Cursors are addressed by their index in `theme->cursors`, so an index
 * holds only until the next successful open. Before a theme is read, the queries return false or
 * an empty text. Opening a cursor hands its file to the editor, and a later refresh picks up what
 * was written there.
 */
#include "files/ThemeSheet.h"

#include "core/VbText.h"
#include "files/FileCommands.h"
#include "files/OpenFile.h"
#include "platform/Platform.h"
#include "resources/LanguagePack.h"
#include "resources/PackSource.h"
#include "shell/Dialogs.h"
#include "shell/EditorServices.h"

namespace tl {

namespace {

// The names as a list, a new line begun before a line grows past about 60
// characters, so that a cursor's many names make a tooltip of some lines
// rather than one as wide as the screen.
std::string joined(const std::vector<std::string>& names) {
    constexpr std::size_t LineLength = 60;
    std::string text;
    std::size_t lineStart = 0;
    for (const std::string& name : names) {
        if (!text.empty()) {
            text += ",";
            // The comma is already counted, the 1 is the space: with 50 characters on the line, a
            // name of 9 makes 60 and stays, one of 10 makes 61 and starts a new line.
            const bool newLine = text.size() - lineStart + 1 + name.size() > LineLength;
            text += newLine ? "\n" : " ";
            if (newLine) lineStart = text.size();
        }
        text += name;
    }
    return text;
}

}  // namespace

// The active pack is asked for at each call, so a text follows a change of language.
std::string ThemeSheet::text(const std::string& key) const { return controlText(packs_.activePack(), Window, key); }

void ThemeSheet::open(const std::filesystem::path& folder) {
    Platform& platform = services_.platform;
    platform.setPointer(Pointer::Busy);
    ReadResult<CursorThemeFolder> read = readCursorThemeFolder(folder, PreviewSize);
    // Restored before the result is looked at, so neither the error box nor the sheet comes up
    // under the busy pointer.
    platform.setPointer(Pointer::Normal);
    if (!read) {
        platform.messageBox("Error:" + read.error, MsgButtons::OK, MsgIcon::None, EditorServices::ProductTitle);
        return;
    }
    theme = std::move(*read.value);
    services_.dialogs().showThemeSheet(*this);
}

bool ThemeSheet::openCursor(std::size_t index) {
    if (!theme || index >= theme->cursors.size()) return false;
    const ThemeFolderCursor& cursor = theme->cursors[index];
    // Refused before the question about unsaved changes, which would be pointless for a cursor
    // that cannot be opened.
    if (!cursor.problem.empty()) {
        services_.platform.messageBox("Error:Invalid picture: " + cursor.name + ": " + cursor.problem, MsgButtons::OK,
                                      MsgIcon::None, EditorServices::ProductTitle);
        return false;
    }
    if (!files_.AskSaveChanges()) return false;
    // The file itself, links resolved: Save writes the theme's one file,
    // which every name of the cursor leads to.
    return opener_.openFile(cursor.path.string());
}

bool ThemeSheet::refreshChanged() {
    if (!theme) return false;
    bool changed = false;
    for (ThemeFolderCursor& cursor : theme->cursors) {
        std::error_code ec;
        // The time is read first, then `ec`: a file whose time cannot be read counts as changed
        // and is read again.
        if (std::filesystem::last_write_time(cursor.path, ec) == cursor.modified && !ec) continue;
        rereadThemeCursor(cursor, PreviewSize);
        changed = true;
    }
    return changed;
}

std::string ThemeSheet::describe(std::size_t index) const {
    if (!theme || index >= theme->cursors.size()) return {};
    const ThemeFolderCursor& cursor = theme->cursors[index];
    std::vector<std::string> lines{cursor.name};
    // A problem takes the place of sizes and frames; other names and the outside path still
    // follow.
    if (!cursor.problem.empty()) {
        lines.push_back(cursor.problem);
    } else {
        std::vector<std::string> sizes;
        for (int size : cursor.sizes) sizes.push_back(std::to_string(size));
        lines.push_back(filledIn(text("txtSizes"), {joined(sizes)}));
        if (cursor.frames > 1) lines.push_back(filledIn(text("txtFrames"), {std::to_string(cursor.frames)}));
    }
    if (!cursor.aliases.empty()) lines.push_back(filledIn(text("txtAlso"), {joined(cursor.aliases)}));
    if (cursor.outsideTheme) lines.push_back(filledIn(text("txtOutside"), {cursor.path.string()}));
    std::string description;
    for (const std::string& line : lines) description += (description.empty() ? "" : "\n") + line;
    return description;
}

std::string ThemeSheet::inheritsLine() const {
    if (!theme || theme->inherits.empty()) return {};
    return filledIn(text("txtInherits"), {joined(theme->inherits)});
}

}  // namespace tl
