#include "anicursor/ThemeMaker.h"

#include <map>

#include "anicursor/ShownCursor.h"
#include "core/VbText.h"
#include "formats/CursorSizes.h"
#include "formats/CursorTheme.h"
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

void ThemeMaker::cmdPack_Click() {
    if (const std::optional<std::string> folder = rememberedFolder("cmdPack", PackDirKey)) openPack(*folder);
}

void ThemeMaker::Form_OLEDragDrop(const std::vector<std::string>& paths) {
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
    txtName = defaultThemeName(pack);
    for (const ThemeRole& role : themeRoles()) {
        const auto named = pack.inf.files.find(std::string(role.role));
        if (named == pack.inf.files.end()) continue;
        RoleRow row;
        row.role = role.role;
        row.file = named->second;
        row.path = packFile(pack, named->second);
        FileError error;
        if (std::optional<AnimatedCursor> cursor = readShownCursor(row.path.string(), error))
            row.preview = std::move(cursor);
        else
            row.problem = error.reason.empty() ? error.description : error.reason;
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

bool ThemeMaker::readyToMake() {
    if (rows.empty()) {
        tell(text("msgChoosePack"), true);
        return false;
    }
    if (!isThemeName(txtName)) {
        tell(text("msgBadName"), true);
        return false;
    }
    return true;
}

bool ThemeMaker::makeInto(const fs::path& out, std::string& failures) {
    std::map<std::string, fs::path> roleFiles;
    std::map<std::string, std::string> shownNames;
    for (const RoleRow& row : rows) {
        roleFiles[row.role] = row.path;
        shownNames[row.role] = row.file;
    }
    services_.platform.setPointer(Pointer::Busy);
    const CursorThemeResult made = writeCursorTheme(out, txtName, roleFiles, checkedSizes(), shownNames);
    services_.platform.setPointer(Pointer::Normal);
    if (!made) {
        tell(text("msgNotMade") + "\n" + made.error, true);
        return false;
    }
    failures.clear();
    for (const ThemeRoleFailure& f : made.failures) failures += "\n" + f.role + ": " + f.file + ": " + f.reason;
    if (!failures.empty()) failures = "\n\n" + text("msgFailed") + failures;
    return true;
}

void ThemeMaker::cmdMake_Click() {
    if (!readyToMake()) return;
    const std::optional<std::string> folder = rememberedFolder("cmdMake", OutDirKey);
    if (!folder) return;
    const fs::path out = fs::path(*folder) / txtName;
    std::string failures;
    if (!makeInto(out, failures)) return;
    tell(filledIn(text("msgMade"), {txtName, out.string()}) + failures, !failures.empty());
}

void ThemeMaker::cmdInstall_Click() {
    if (!readyToMake()) return;
    Platform& platform = services_.platform;
    // Made beside the other temporary files, then copied in whole, so an
    // installed theme is never left half made.
    const fs::path made = fs::path(platform.runtimeFolder()) / "theme" / txtName;
    std::error_code ec;
    fs::remove_all(made, ec);
    std::string failures;
    if (!makeInto(made, failures)) return;
    const ReadResult<std::string> installed =
        installCursorTheme(made, txtName, fs::path(platform.userDataFolder()) / "icons");
    fs::remove_all(made.parent_path(), ec);
    if (!installed) {
        tell(text("msgNotMade") + "\n" + installed.error, true);
        return;
    }
    tell(filledIn(text("msgInstalled"), {txtName, *installed.value}) + failures, !failures.empty());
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
