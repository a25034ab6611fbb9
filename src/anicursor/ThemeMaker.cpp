#include "anicursor/ThemeMaker.h"

#include <map>

#include "anicursor/ShownCursor.h"
#include "core/VbText.h"
#include "formats/CursorSizes.h"
#include "formats/CursorTheme.h"
#include "formats/CursorThemeInstall.h"
#include "resources/LanguagePack.h"
#include "resources/PackSource.h"
#include "shell/EditorServices.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

constexpr const char* Window = "frmTheme";
constexpr const char* Section = "ComDiaSettings";
constexpr const char* PackDirKey = "cdThemePackDirSetting";
constexpr const char* OutDirKey = "cdThemeOutDirSetting";

}  // namespace

std::string ThemeMaker::text(const std::string& key) const { return controlText(packs_.activePack(), Window, key); }

void ThemeMaker::tell(const std::string& message, bool warn) {
    services_.platform.messageBox(message, MsgButtons::OK, warn ? MsgIcon::Warning : MsgIcon::Information,
                                  EditorServices::ProductTitle);
}

std::optional<std::string> ThemeMaker::rememberedFolder(const char* titleKey, const char* settingKey) {
    Platform& platform = services_.platform;
    FileDialogRequest request;
    request.title = text(titleKey);
    request.initialDir = platform.getSetting(EditorServices::AppName, Section, settingKey, "");
    const std::optional<std::string> folder = platform.folderDialog(request);
    if (folder) platform.saveSetting(EditorServices::AppName, Section, settingKey, *folder);
    return folder;
}

void ThemeMaker::choosePack() {
    if (const std::optional<std::string> folder = rememberedFolder("cmdPack", PackDirKey)) openPack(*folder);
}

void ThemeMaker::dropFiles(const std::vector<std::string>& paths) {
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

bool ThemeMaker::openPack(const std::string& folder) {
    packFolder = folder;
    rows.clear();
    txtName.clear();
    ReadResult<CursorPack> read = readCursorPack(folder);
    if (!read) {
        tell(text("msgNoPack") + "\n" + read.error, true);
        return false;
    }
    const CursorPack& pack = *read.value;
    if (pack.inf.files.empty()) {
        tell(text("msgNoInf") + "\n" + folder, true);
        return false;
    }
    txtName = defaultThemeName(pack).display;
    for (ThemeSource& source : themeSources(pack)) {
        RoleRow row;
        row.role = std::move(source.role);
        row.file = std::move(source.shownName);
        row.path = std::move(source.path);
        row.problem = std::move(source.problem);
        FileError error;
        if (!row.path.empty()) {  // else the problem says why there is no file
            if (std::optional<AnimatedCursor> cursor = readShownCursor(row.path.string(), error))
                row.preview = std::move(cursor);
            else
                row.problem = error.reason.empty() ? error.description : error.reason;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

std::vector<int> ThemeMaker::checkedSizes() const {
    std::vector<int> sizes;
    for (std::size_t i = 0; i < OfferedSizes.size(); ++i)
        if (chkSize[i]) sizes.push_back(OfferedSizes[i]);
    return sizes;
}

std::optional<ThemeName> ThemeMaker::readyToMake() {
    if (rows.empty()) {
        tell(text("msgChoosePack"), true);
        return std::nullopt;
    }
    std::optional<ThemeName> name = themeNameFrom(txtName);
    if (!name) tell(text("msgBadName"), true);
    return name;
}

CursorThemeFiles ThemeMaker::madeTheme(const std::string& displayName, std::string& failures) {
    std::vector<ThemeSource> sources;
    for (const RoleRow& row : rows) sources.push_back({row.role, row.file, row.path, row.problem});
    services_.platform.setPointer(Pointer::Busy);
    CursorThemeFiles theme = buildCursorTheme(displayName, sources, checkedSizes());
    services_.platform.setPointer(Pointer::Normal);
    failures.clear();
    for (const ThemeRoleFailure& f : theme.failures) failures += "\n" + f.role + ": " + f.file + ": " + f.reason;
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
    const std::optional<std::string> folder = rememberedFolder("cmdMake", OutDirKey);
    if (!folder) return;
    std::string failures;
    const CursorThemeFiles theme = madeTheme(name->display, failures);
    if (const std::optional<std::string> made = place(theme, *name, *folder))
        tell(filledIn(text("msgMade"), {name->display, *made}) + failures, !failures.empty());
}

void ThemeMaker::install() {
    const std::optional<ThemeName> name = readyToMake();
    if (!name) return;
    std::string failures;
    const CursorThemeFiles theme = madeTheme(name->display, failures);
    if (const std::optional<std::string> installed =
            place(theme, *name, userCursorThemesFolder(services_.platform.homeFolder())))
        tell(filledIn(text("msgInstalled"), {name->display, *installed}) + failures, !failures.empty());
}

std::size_t ThemeMaker::previewFrame(const AnimatedCursor& cursor, long long elapsedMs) {
    if (cursor.steps.size() < 2) return cursor.steps.empty() ? 0 : cursor.steps.front().frame;
    long long cycle = 0;
    for (const CursorStep& step : cursor.steps) cycle += stepMilliseconds(step.jiffies);
    long long at = elapsedMs < 0 ? 0 : elapsedMs % cycle;
    for (const CursorStep& step : cursor.steps) {
        at -= stepMilliseconds(step.jiffies);
        if (at < 0) return step.frame;
    }
    return cursor.steps.back().frame;
}

}  // namespace tl
