#include "ui/HelpMenu.h"

#include <filesystem>
#include <system_error>

#include "core/Version.h"
#include "shell/Dialogs.h"
#include "shell/EditorServices.h"
#include "core/PathNames.h"
#include "resources/PackSource.h"

namespace tl {

namespace {

constexpr const char* HelpName = "help";

// The regular file `path` names, spelled as on disk and found without regard
// to case (as the packs are); empty when there is none.
std::string existingFile(const std::string& path) {
    const std::string spelled = LongFileName(path);
    std::error_code ec;
    return std::filesystem::is_regular_file(spelled, ec) ? spelled : std::string();
}

}  // namespace

AboutTexts aboutBoxTexts() {
    return {"Version " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor), ProductName,
            ProductComments};
}

std::string HelpMenu::helpDocument() const {
    const std::string data = services_.platform.dataFolder();
    const std::string& language = packs_.activeLanguageName();
    // A pack's name is a plain file name (packFileFor refuses others), so it
    // cannot lead out of the data folder.
    if (!language.empty() && language.find('/') == std::string::npos) {
        const std::string translated = existingFile(data + "/" + HelpName + "." + language + ".html");
        if (!translated.empty()) return translated;
    }
    return existingFile(data + "/" + HelpName + ".html");
}

void HelpMenu::showHelp() {
    const std::string document = helpDocument();
    if (!document.empty()) services_.platform.showHelp(document);
}

void HelpMenu::showAbout() { services_.dialogs().showAboutBox(); }

}  // namespace tl
