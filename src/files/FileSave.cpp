#include "files/FileSave.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/Draw.h"
#include "files/HotSpotDialog.h"
#include "formats/BmpWriter.h"
#include "formats/IconReader.h"
#include "files/RememberedDialog.h"
#include "formats/SafeFile.h"
#include "shell/Editor.h"
#include "shell/PathNames.h"

namespace tl {

namespace {

constexpr const char* Section = "ComDiaSettings";

}  // namespace

FileSave::FileSave(Editor& editor) : editor_(editor) {
    IconHeaderTemplate = FillIconHeaderTemplate(editor.doc.IconWidth, editor.doc.IconHeight);
    editor.saveAs = [this] { return mnuSave_Click(); };
}

bool FileSave::isUntitled() const { return editor_.lblPath == editor_.messages.message(10); }

bool FileSave::mnuSave_Click() {
    Platform& platform = editor_.platform;
    FileDialogRequest request;
    request.title = "Save As";
    request.filter = Filter;
    request.fileName = N4P(editor_.lblPath);
    const std::optional<FileChoice> choice =
        askSaveWithRememberedFolder(platform, editor_.messages, request, "cdSaveAsDirSetting", "cdSaveAsIndexSetting");
    if (!choice) return false;  // cancelled: nothing happens
    const std::string path = choice->path;

    switch (choice->filterIndex) {
    case IconFilter: {
        platform.setPointer(Pointer::Busy);
        Form2.Form_Load();
        editor_.view().showSaveOptions(Form2);
        if (SaveDialogCancelled) {
            SaveDialogCancelled = false;
            platform.setPointer(Pointer::Normal);
            return false;
        }
        editor_.lblPath = path;
        editor_.showDocumentName();
        editor_.SaveBitDepth = Form2.depth();
        platform.yieldOnce();
        const bool written = writeIcon(path, editor_.SaveBitDepth) && reload(path, true, false) == Reload::Done;
        platform.setPointer(Pointer::Normal);
        if (!written) return false;
        editor_.view().refreshWindow();
        break;
    }
    case BitmapFilter:
        if (!saveBitmap(path)) return false;
        editor_.lblPath = path;
        editor_.showDocumentName();
        break;
    case CursorFilter: {
        const MsgAnswer answer = platform.messageBox(editor_.messages.message(18), MsgButtons::YesNo, MsgIcon::None,
                                                     editor_.messages.message(19));
        platform.setPointer(Pointer::Busy);
        editor_.SaveBitDepth = answer == MsgAnswer::No ? 1 : 24;
        if (!saveCursor(path)) {
            platform.setPointer(Pointer::Normal);
            return false;
        }
        editor_.lblPath = path;
        editor_.showDocumentName();
        const Reload reloaded = reload(path, true, true);
        platform.setPointer(Pointer::Normal);
        if (reloaded != Reload::Done) return false;
        break;
    }
    default: return false;
    }

    editor_.doc.DocumentModified = false;
    editor_.view().refreshWindow();
    editor_.recentFiles.add(path);
    return true;
}

bool FileSave::mnuNormalSave_Click() {
    if (isUntitled()) return mnuSave_Click();
    const std::string path = editor_.lblPath;
    const std::string kind = upperTail(path, 3);
    Platform& platform = editor_.platform;
    if (kind == "ICO") {
        platform.yieldOnce();
        const bool written = writeIcon(path, editor_.SaveBitDepth) && reload(path, false, false) == Reload::Done;
        editor_.view().refreshWindow();
        platform.setPointer(Pointer::Normal);
        if (!written) return false;
    } else if (kind == "BMP") {
        if (!saveBitmap(path)) return false;
    } else if (kind == "CUR") {
        if (!saveCursor(path)) {
            platform.setPointer(Pointer::Normal);
            return false;
        }
        editor_.showDocumentName();
        const Reload reloaded = reload(path, false, true);
        platform.setPointer(Pointer::Normal);
        if (reloaded != Reload::Done) return false;
    } else {
        // A path without a known extension says nothing about the format: ask.
        return mnuSave_Click();
    }
    editor_.doc.DocumentModified = false;
    editor_.view().refreshWindow();
    return true;
}

bool FileSave::writeIcon(const std::string& path, int depth) {
    const Document& doc = editor_.doc;
    const Image& copy = doc.picReal.working();
    if (depth == 24) {
        // The 24-bit icon is written from the document and its mask directly.
        IconHeaderTemplate = FillIconHeaderTemplate(doc.IconWidth, doc.IconHeight);
        if (FileStatus failed = WriteTrueColorIcon(path, copy, transparencyMask(copy, doc.TransparentColor))) {
            reportTrueColorError(*failed);
            return false;
        }
        LastTrueColorPath = path;
        return true;
    }
    if (FileStatus failed = WriteIconImage(path, copy, depth, doc.TransparentColor)) {
        editor_.showError(failed->number, failed->description);
        return false;
    }
    return true;
}

void FileSave::reportTrueColorError(const FileError& error) {
    editor_.platform.setPointer(Pointer::Normal);
    const MessageTable& m = editor_.messages;
    const std::string tail = LastTrueColorPath != m.message(10) ? m.message(21) + LastTrueColorPath : m.message(20);
    editor_.platform.messageBox(error.description + ".\r\n\r\n" + tail, MsgButtons::OK, MsgIcon::Warning,
                                std::string(Editor::AppName) + " - Error");
}

bool FileSave::saveBitmap(const std::string& path) {
    if (FileStatus failed = writeFileSafely(path, encodeBmp24(editor_.doc.picReal.working()))) {
        editor_.showError(failed->number, failed->description);
        return false;
    }
    return true;
}

bool FileSave::saveCursor(const std::string& path) {
    Platform& platform = editor_.platform;
    platform.yieldOnce();
    const std::string temp = editor_.tempIconPath();
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    if (!writeIcon(temp, editor_.SaveBitDepth)) return false;
    platform.yieldOnce();
    HotSpotDialog dialog(editor_, path, SaveDialogCancelled);
    dialog.Form_Load();
    editor_.view().showHotSpotDialog(dialog);
    if (SaveDialogCancelled) {
        SaveDialogCancelled = false;
        return false;
    }
    return true;
}

FileSave::Reload FileSave::reload(const std::string& path, bool askWhenLarger, bool cursor) {
    Document& doc = editor_.doc;
    Platform& platform = editor_.platform;
    doc.picReal.setBackground(doc.TransparentColor);
    const IconFileResult read = readIconFile(path);
    platform.yieldOnce();
    if (!read) {
        std::error_code ec;
        const bool missing = !std::filesystem::exists(path, ec);
        // The window names the document after the new file before the error shows.
        editor_.view().refreshWindow();
        if (missing)
            editor_.showError(FileErrorNumber::FileNotFound, "File not found (" + path + ")");
        else
            editor_.showError(FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": " + read.error + ")");
        return Reload::Failed;
    }
    Image picture = drawIconOver(read.value->chosen.image, doc.TransparentColor);
    const int w = doc.IconWidth, h = doc.IconHeight;
    if (picture.width > w || picture.height > h) {
        if (askWhenLarger) {
            const MessageTable& m = editor_.messages;
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            const std::string text = (cursor ? m.message(12) : std::string()) + " " + size + " " + m.message(13);
            if (platform.messageBox(text, MsgButtons::YesNo, MsgIcon::None, m.message(14)) != MsgAnswer::Yes)
                return Reload::Declined;
        }
        picture = stretched(picture, w, h);
    } else if (picture.width < w || picture.height < h) {
        // A smaller picture lies at the top left, over the transparent colour.
        picture = onBackground(picture, w, h, doc.TransparentColor);
    }
    doc.picReal.replace(picture);
    doc.MyPaint();
    return Reload::Done;
}


}  // namespace tl
