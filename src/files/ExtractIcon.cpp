#include "files/ExtractIcon.h"

#include <filesystem>

#include "files/RememberedDialog.h"
#include "formats/ShellIcon.h"
#include "formats/WindowsLanguage.h"
#include "shell/Editor.h"

namespace tl {

void ExtractIcon::mnuExtract_Click() {
    // A cancelled question or dialog leaves the editor as it was: document
    // state, history, Undo and the tool.
    if (!editor_.opener.AskSaveChanges()) return;
    FileDialogRequest request;
    request.filter = Filter;
    const std::optional<FileChoice> choice = askWithRememberedFolder(
        editor_.platform, request, false, "cdExtractDirSetting", "cdExtractIndexSetting");
    if (!choice) return;
    startNewHistory_ = true;
    EXTRACT_FILE(choice->path);
    startNewHistory_ = false;
}

void ExtractIcon::EXTRACT_FILE(const std::string& name) {
    Platform& platform = editor_.platform;
    Document& doc = editor_.doc;
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) {
        platform.messageBox("Error:File not found: " + name, MsgButtons::OK, MsgIcon::None, Editor::ProductTitle);
        return;
    }
    if (startNewHistory_) editor_.history.ClearHistory();
    doc.picReal.empty();
    editor_.openDialogFileName = name;
    doc.setSize(IconSize, IconSize);
    doc.Resize_it = true;
    doc.RESIZE_PIX();
    doc.picReal.setBackground(doc.TransparentColor);

    // A file without an icon leaves the blank document, quietly.
    doc.picReal.replace(extractedPicture(name, platform, windowsLanguageId(platform.localeName()), doc.TransparentColor, IconSize));
    doc.MyPaint();  // the size read-out was written by RESIZE_PIX
    editor_.view().refreshWindow();
    editor_.history.PushUndo();
    platform.setPointer(Pointer::Normal);

    editor_.nameDocumentAfter(name);
    editor_.tools.cmdPencil_Click();
    doc.DocumentModified = false;
    editor_.recentFiles.add(name);
    editor_.view().refreshWindow();
}

}  // namespace tl
