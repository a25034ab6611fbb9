/*
 * Holds the state and steps behind making a cursor theme from a pack. Opening a pack picks a
 * scheme, which fills `rows`; the user may then give single rows other files. Making, installing
 * and using all start from those rows, the checked sizes and the typed name: they are checked,
 * built into a theme in memory, then placed in a folder. Use goes one step further and sets the
 * placed theme for the desktop. Roles a build leaves out travel along as a text that ends the
 * final message and turns it into a warning.
 */
#include "anicursor/ThemeMaker.h"

#include <algorithm>
#include <climits>
#include <map>

#include "core/VbText.h"
#include "formats/CursorSizes.h"
#include "formats/CursorTheme.h"
#include "formats/CursorThemeInstall.h"
#include "formats/CursorThemeUse.h"
#include "resources/LanguagePack.h"
#include "resources/PackSource.h"
#include "shell/EditorServices.h"
#include "shell/RememberedDialog.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

constexpr const char* Window = "frmTheme";
constexpr const char* Section = "ComDiaSettings";
constexpr const char* PackDirKey = "cdThemePackDirSetting";
constexpr const char* OutDirKey = "cdThemeOutDirSetting";
constexpr const char* CursorDirKey = "cdThemeCursorDirSetting";
constexpr const char* CursorIndexKey = "cdThemeCursorIndexSetting";

// Each role's key of the window's section: its name as people say it.
constexpr std::array<std::pair<std::string_view, const char*>, CursorRoles.size()> RoleKeys = {{
    {"pointer", "roleArrow"},     {"help", "roleHelp"},       {"work", "roleAppStarting"}, {"busy", "roleWait"},
    {"cross", "roleCrosshair"},   {"text", "roleIBeam"},      {"hand", "roleNWPen"},       {"unavailable", "roleNo"},
    {"vert", "roleSizeNS"},       {"horz", "roleSizeWE"},     {"dgn1", "roleSizeNWSE"},    {"dgn2", "roleSizeNESW"},
    {"move", "roleSizeAll"},      {"alternate", "roleUpArrow"}, {"link", "roleHand"},      {"pin", "rolePin"},
    {"person", "rolePerson"},
}};

// Letter case doesn't matter, so "Arrow.CUR" counts. The size test refuses a name that is nothing
// but the extension, such as ".cur" with its 4 characters.
bool isCursorFileName(const std::string& path) {
    const std::string name = lowered(fs::path(path).filename().string());
    return name.size() > 4 && (name.ends_with(".cur") || name.ends_with(".ani"));
}

}  // namespace

// A role missing from RoleKeys comes back unchanged, so a message still has something to call it.
std::string ThemeMaker::roleName(const std::string& role) const {
    for (const auto& [known, key] : RoleKeys)
        if (known == role) return text(key);
    return role;
}

std::string ThemeMaker::text(const std::string& key) const { return controlText(packs_.activePack(), Window, key); }

void ThemeMaker::tell(const std::string& message, bool warn) {
    services_.platform.messageBox(message, MsgButtons::OK, warn ? MsgIcon::Warning : MsgIcon::Information,
                                  EditorServices::ProductTitle);
}

// Cancelling the dialog leaves the stored folder as it was.
std::optional<std::string> ThemeMaker::rememberedFolder(const char* titleKey, const char* settingKey) {
    Platform& platform = services_.platform;
    FileDialogRequest request;
    request.title = text(titleKey);
    request.initialDir = platform.getSetting(EditorServices::AppName, Section, settingKey, "");
    std::error_code ec;
    // The stored folder may have been removed since, so it is used only while it is still a
    // folder. The error_code form makes a failed check count as "not a folder" instead of
    // throwing.
    if (request.initialDir.empty() || !fs::is_directory(request.initialDir, ec)) request.initialDir = platform.homeFolder();
    const std::optional<std::string> folder = platform.folderDialog(request);
    if (folder) platform.saveSetting(EditorServices::AppName, Section, settingKey, *folder);
    return folder;
}

void ThemeMaker::choosePack() {
    if (const std::optional<std::string> folder = rememberedFolder("cmdPack", PackDirKey)) openPack(*folder);
}

void ThemeMaker::dropFiles(const std::vector<std::string>& paths, std::optional<std::size_t> row) {
    // Only the first cursor file among the dropped paths is taken, since a row holds one. A row
    // past the end, or a drop without a cursor file, falls through to opening a pack.
    if (row && *row < rows.size())
        for (const std::string& path : paths)
            if (isCursorFileName(path)) {
                setRoleFile(*row, path);
                return;
            }
    for (const std::string& path : paths) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            openPack(path);
            return;
        }
    }
    // A file of the pack (its .inf, say) stands for its folder.
    if (!paths.empty()) openPack(fs::path(paths.front()).parent_path().string());
}

// Everything of the former pack is cleared before reading, so a failed open can't leave old rows
// beside the new `packFolder`. With no rows, readyToMake then refuses to build.
bool ThemeMaker::openPack(const std::string& folder) {
    packFolder = folder;
    pack_.reset();
    schemes.clear();
    scheme = 0;
    rows.clear();
    txtName.clear();
    ReadResult<CursorPack> read = readCursorPack(folder);
    if (!read) {
        tell(text("msgNoPack") + "\n" + read.error, true);
        return false;
    }
    // One scheme that names files is enough for the pack to be accepted, whichever place it has in
    // the list.
    const auto namesCursors = [](const PackScheme& s) { return !s.parsed.files.empty(); };
    if (!std::any_of(read.value->schemes.begin(), read.value->schemes.end(), namesCursors)) {
        tell(text("msgNoInf") + "\n" + folder, true);
        return false;
    }
    pack_ = std::move(*read.value);
    schemes = schemeLabels(*pack_);
    // Needs `pack_` to be set already, as chooseScheme returns at once without it.
    chooseScheme(0);
    return true;
}

void ThemeMaker::chooseScheme(std::size_t index) {
    // The `tl::` is needed: inside the class the plain name finds this member, which hides the
    // free function. When the free function refuses the index, the scheme, name and table stay as
    // they are.
    if (!pack_ || !tl::chooseScheme(*pack_, index)) return;
    scheme = index;
    txtName = defaultThemeName(*pack_).display;
    fillRows();
}

void ThemeMaker::fillRows() {
    rows.clear();
    for (ThemeSource& source : themeSources(*pack_)) {
        RoleRow row;
        row.role = std::move(source.role);
        row.file = std::move(source.shownName);
        // The path is copied while the other fields are moved, because it is read again below,
        // after the row has gone into the list.
        row.path = source.path;
        row.problem = std::move(source.problem);
        rows.push_back(std::move(row));
        // The row must be in the list first, since setRoleFile works by index. The row already
        // holds this same path, so the pack's shown name survives the call.
        if (!source.path.empty()) setRoleFile(rows.size() - 1, source.path.string());  // else the problem says why there is none
    }
    // Roles the scheme doesn't list follow as unnamed rows without a file. The search through
    // `rows` keeps a listed role from appearing twice.
    for (const ThemeRole& role : themeRoles()) {
        const auto listed = std::find_if(rows.begin(), rows.end(), [&](const RoleRow& row) { return row.role == role.role; });
        if (listed != rows.end()) continue;
        RoleRow row;
        row.role = role.role;
        row.unnamed = true;
        rows.push_back(std::move(row));
    }
}

void ThemeMaker::setRoleFile(std::size_t at, const std::string& path) {
    if (at >= rows.size()) return;
    RoleRow& row = rows[at];
    // This comparison has to come before the path is assigned below; afterwards the two would be
    // equal and the row would keep the former file's name.
    if (row.path != fs::path(path)) row.file = fs::path(path).filename().string();  // the user's own file
    row.path = path;
    row.problem.clear();
    // The old preview goes first, so a file that can't be read leaves a problem text and no
    // picture of the file before it.
    row.preview.reset();
    // Read as the theme reads it, so the preview shows what the theme will
    // (screen-inverting pixels black with a white edge).
    const ReadResult<CursorSizes> sizes = readCursorSizesFile(path);
    // Null covers two cases that the problem text tells apart: the file couldn't be read, or it
    // was read but gave no cursor. The preview takes a copy, as `sizes` ends with this function.
    const AnimatedCursor* shown = sizes ? sizeNearest(*sizes.value, PreviewSize, INT_MAX) : nullptr;
    if (shown)
        row.preview = *shown;
    else
        row.problem = sizes ? "the file holds no cursor" : sizes.error;
}

void ThemeMaker::chooseRoleFile(std::size_t at) {
    if (at >= rows.size()) return;
    FileDialogRequest request;
    request.title = filledIn(text("dlgCursor"), {roleName(rows[at].role)});
    request.filter = text("fltCursor");
    request.initialDir = rows[at].path.empty() ? packFolder : rows[at].path.parent_path().string();
    if (const std::optional<FileChoice> choice =
            askWithRememberedFolder(services_.platform, request, false, CursorDirKey, CursorIndexKey))
        setRoleFile(at, choice->path);
}

// `chkSize` and `OfferedSizes` run in parallel by index. The starting checks, true for the first
// three, give 24, 32 and 48.
std::vector<int> ThemeMaker::checkedSizes() const {
    std::vector<int> sizes;
    for (std::size_t i = 0; i < OfferedSizes.size(); ++i)
        if (chkSize[i]) sizes.push_back(OfferedSizes[i]);
    return sizes;
}

// The checks run in order and stop at the first that fails, so the user gets one box at a time.
std::optional<ThemeName> ThemeMaker::readyToMake() {
    if (rows.empty()) {
        tell(text("msgChoosePack"), true);
        return std::nullopt;
    }
    if (checkedSizes().empty()) {
        tell(text("msgNoSizes"), true);
        return std::nullopt;
    }
    std::optional<ThemeName> name = themeNameFrom(txtName);
    if (!name) tell(text("msgBadName"), true);
    return name;
}

CursorThemeFiles ThemeMaker::madeTheme(const std::string& displayName, std::string& failures) {
    std::vector<ThemeSource> sources;
    // An unnamed role without a file is left out of the build. A named role whose file is missing
    // still goes in, carrying its problem along.
    for (const RoleRow& row : rows)
        if (!row.unnamed || !row.path.empty()) sources.push_back({row.role, row.file, row.path, row.problem});
    services_.platform.setPointer(Pointer::Busy);
    CursorThemeFiles theme = buildCursorTheme(displayName, sources, checkedSizes());
    // The pointer returns to normal before the caller shows any message box.
    services_.platform.setPointer(Pointer::Normal);
    failures.clear();
    for (const ThemeRoleFailure& f : theme.failures) failures += "\n" + roleName(f.role) + ": " + f.file + ": " + f.reason;
    // Each failure line begins with a line break, so the heading can simply be put in front. With
    // no failures the text stays empty, which callers test to choose between information and
    // warning.
    if (!failures.empty()) failures = "\n\n" + text("msgFailed") + failures;
    return theme;
}

std::optional<std::string> ThemeMaker::place(const CursorThemeFiles& theme, const ThemeName& name, const fs::path& parent) {
    PlacedTheme placed = placeCursorTheme(theme, name.folder, parent);
    if (placed.nameTaken) {
        const std::string other = freeThemeFolderName(parent, name.folder);
        // The folder is named in full, so the user sees where the theme would go.
        const MsgAnswer answer =
            services_.platform.messageBox(filledIn(text("msgTaken"), {(parent / name.folder).string(), (parent / other).string()}),
                                          MsgButtons::YesNo, MsgIcon::Question, EditorServices::ProductTitle);
        // Anything but Yes ends here without a further message, and the taken folder is left
        // alone.
        if (answer != MsgAnswer::Yes) return std::nullopt;
        placed = placeCursorTheme(theme, other, parent);
    }
    if (!placed) {
        tell(text("msgNotMade") + "\n" + placed.error, true);
        return std::nullopt;
    }
    return placed.path;
}

void ThemeMaker::make() {
    const std::optional<ThemeName> name = readyToMake();
    if (!name) return;
    // The folder is asked for only once the input has passed its checks, and the theme is built
    // only once a folder is chosen.
    const std::optional<std::string> folder = rememberedFolder("cmdMake", OutDirKey);
    if (!folder) return;
    std::string failures;
    const CursorThemeFiles theme = madeTheme(name->display, failures);
    if (const std::optional<std::string> made = place(theme, *name, *folder))
        tell(filledIn(text("msgMade"), {name->display, *made}) + failures, !failures.empty());
}

// `name` is filled in only when the checks pass, so callers may read it only after getting a
// folder back.
std::optional<std::string> ThemeMaker::installed(ThemeName& name, std::string& failures) {
    const std::optional<ThemeName> named = readyToMake();
    if (!named) return std::nullopt;
    name = *named;
    const CursorThemeFiles theme = madeTheme(name.display, failures);
    return place(theme, name, userCursorThemesFolder(services_.platform.homeFolder()));
}

void ThemeMaker::install() {
    ThemeName name;
    std::string failures;
    if (const std::optional<std::string> folder = installed(name, failures))
        tell(filledIn(text("msgInstalled"), {name.display, *folder}) + failures, !failures.empty());
}

namespace {

ThemeUsePlaces usePlaces(Platform& platform) { return {platform.homeFolder(), platform.userConfigFolder()}; }

ToolOutput toolsOf(Platform& platform) {
    // The returned function keeps a reference to the platform, so it must not outlive it.
    return [&platform](const std::string& program, const std::vector<std::string>& arguments) {
        return platform.toolOutput(program, arguments);
    };
}

}  // namespace

void ThemeMaker::readThemeInUse() {
    // The places are read first because the single theme name shown to the user is worked out from
    // them.
    placesBefore = cursorThemesInUse(usePlaces(services_.platform), toolsOf(services_.platform));
    themeBefore = themeUserSees(placesBefore);
}

void ThemeMaker::useTheme(const std::string& folder, const std::string& shownName, const std::string& failures) {
    told(useCursorTheme(folder, usePlaces(services_.platform), toolsOf(services_.platform)), shownName, failures);
}

// Places that were set are joined with commas; failures follow after a blank line, or open the
// message when no place was set.
void ThemeMaker::told(const ThemeUse& use, const std::string& shownName, const std::string& failures) {
    std::string places;
    for (ThemePlace place : use.set) places += (places.empty() ? "" : ", ") + placeName(place);
    std::string message = use.set.empty() ? std::string() : filledIn(text("msgUsed"), {shownName, places});
    if (!use.failures.empty()) {
        message += (message.empty() ? "" : "\n\n") + text("msgUseFailed");
        for (const std::string& failed : use.failures) message += "\n" + failed;
    }
    tell(message + failures, !use.failures.empty() || !failures.empty());
}

void ThemeMaker::use() {
    ThemeName name;
    std::string failures;
    if (const std::optional<std::string> folder = installed(name, failures))
        useTheme(fs::path(*folder).filename().string(), name.display, failures);
}

void ThemeMaker::useBefore() {
    if (themeBefore.empty()) return;
    told(useCursorThemes(placesBefore, themeBefore, usePlaces(services_.platform), toolsOf(services_.platform)), themeBefore, "");
}

}  // namespace tl
