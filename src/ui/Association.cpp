#include "ui/Association.h"

#include <filesystem>
#include <system_error>

#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "shell/EditorServices.h"
#include "resources/AppIcon.h"
#include "resources/DesktopEntry.h"
#include "resources/MimeAppsList.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

// A mimeapps.list larger than this is not one the program should rewrite.
constexpr std::size_t LargestMimeAppsList = 1 << 20;

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Writes a whole text file, making its folder first; false when that fails.
bool writeTextFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return false;
    return !writeFileSafely(path.string(), std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

void Association::associateFileTypes() {
    const MessageTable& m = services_.messages;
    if (services_.platform.messageBox(m.message(Msg::AssociateQuestion), MsgButtons::YesNo, MsgIcon::Question, m.message(Msg::AssociateTitle)) ==
        MsgAnswer::No)
        return;
    AssociateIcoFiles();
}

void Association::AssociateIcoFiles() {
    writeDesktopEntry();
    installIcon();
    setDefaultApplication();
    const std::string applications = services_.platform.userDataFolder() + "/applications";
    std::error_code ec;
    if (isAbsolute(applications) && fs::is_directory(applications, ec))
        services_.platform.runTool("update-desktop-database", {applications});
}

std::string Association::executablePath() const {
    std::string folder = services_.platform.programFolder();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + ExecutableName;
}

std::string Association::desktopEntryPath() const {
    return services_.platform.userDataFolder() + "/applications/" + DesktopEntryName;
}

std::string Association::mimeAppsPath() const { return services_.platform.userConfigFolder() + "/mimeapps.list"; }

void Association::writeDesktopEntry() {
    if (!isAbsolute(services_.platform.programFolder()) || !isAbsolute(desktopEntryPath())) return;
    if (const auto program = execArgument(executablePath()))
        writeTextFile(desktopEntryPath(), desktopEntryText(*program));
}

std::string Association::iconPath(int size) const {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return services_.platform.userDataFolder() + "/icons/hicolor/" + folder + "/apps/" + ExecutableName + ".png";
}

// The entry names its icon "tesselink", which an installed copy finds in the
// system's icon theme; a build tree or an unpacked copy has none there, so
// the program's icon goes into the user's own hicolor theme at every size
// the build draws.
void Association::installIcon() {
    if (!isAbsolute(services_.platform.userDataFolder())) return;
    for (const int size : AppIconSizes) {
        const std::vector<uint8_t> png = encodePng(drawAppIcon(size));
        writeTextFile(iconPath(size), std::string(png.begin(), png.end()));
    }
}

void Association::setDefaultApplication() {
    fs::path path = mimeAppsPath();
    if (!isAbsolute(path.string())) return;
    std::error_code ec;
    // A list kept elsewhere and linked here (as dotfile managers do) is
    // rewritten where it lives, so the link stays.
    if (fs::is_symlink(path, ec)) {
        path = fs::canonical(path, ec);
        if (ec) return;
    }
    std::vector<uint8_t> bytes;
    if (fs::exists(path, ec) || ec) {
        if (readWholeFile(path.string(), bytes, LargestMimeAppsList)) return;  // unreadable: leave it alone
    }
    const std::string text(bytes.begin(), bytes.end());
    writeTextFile(path, withDefaultApplication(text, IconMimeType, DesktopEntryName));
}

}  // namespace tl
