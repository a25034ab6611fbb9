#include "files/ExtractIcon.h"

#include <filesystem>

#include "shell/RememberedDialog.h"
#include "formats/ShellIcon.h"
#include "formats/WindowsLanguage.h"
#include "shell/EditorServices.h"
#include "shell/Tools.h"
#include "imaging/History.h"
#include "files/FileCommands.h"
#include "shell/DocumentTitle.h"
#include "shell/Document.h"

namespace tl {

void ExtractIcon::extractIcon() {
    // A cancelled question or dialog leaves the editor as it was: document
    // state, history, Undo and the tool.
    if (!files_.AskSaveChanges()) return;
    FileDialogRequest request;
    request.filter = Filter;
    const std::optional<FileChoice> choice = askWithRememberedFolder(
        services_.platform, request, false, "cdExtractDirSetting", "cdExtractIndexSetting");
    if (!choice) return;
    EXTRACT_FILE(choice->path);
}

void ExtractIcon::EXTRACT_FILE(const std::string& name) {
    Platform& platform = services_.platform;
    Document& doc = services_.doc;
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) {
        platform.messageBox("Error:File not found: " + name, MsgButtons::OK, MsgIcon::None, EditorServices::ProductTitle);
        return;
    }
    // The extracted icon starts a history of its own.
    history_.ClearHistory();
    {
        const auto extracted = doc.holdAnnouncements();
        doc.setPictureHasAlpha(false);
        doc.picReal.empty();
        files_.keptImages = {};  // the extracted icon is one image
        files_.openDialogFileName = name;
        doc.setSize(IconSize, IconSize);
        doc.sizeChangePending = true;
        doc.stretchPictureToSize();
        doc.picReal.setBackground(doc.TransparentColor);

        // A file without an icon leaves the blank document, quietly.
        doc.picReal.replace(extractedPicture(name, platform, windowsLanguageId(platform.localeName()), doc.TransparentColor, IconSize));
        doc.changed(DocumentChange::Picture);  // the size read-out was written by stretchPictureToSize
    }
    platform.setPointer(Pointer::Normal);

    title_.nameDocumentAfter(name);
    files_.documentReplaced(name);
}

}  // namespace tl
