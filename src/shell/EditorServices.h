#pragma once
#include <functional>
#include <string>

#include "platform/Platform.h"
#include "resources/MessageTable.h"
#include "shell/SharedDeclarations.h"

namespace tl {

// The few things nearly every part of the editor uses: the platform, the
// active pack's messages, the document (by part: its picture, its canvas
// raster, its read-outs; or whole), the main window (by area) and the
// dialogs, recording a history entry and the error box. Parts take this and,
// beside it, only the named collaborators they need.
class EditorServices {
public:
    static constexpr const char* AppName = "Glimmerpane";  // the settings' application name
    static constexpr const char* ProductTitle = "Tesselink";

    // `window` lives as long as the services (the editor owns both).
    EditorServices(Platform& platform, MessageTable& messages, Document& doc, WindowInterfaces& window);

    Platform& platform;
    MessageTable& messages;
    // The document's parts: a part that works on one includes its header
    // (shell/DocumentPicture.h, shell/CanvasRaster.h, shell/Readouts.h);
    // `doc`, the whole, is for the steps that change them together
    // (shell/Document.h).
    Document& doc;
    DocumentPicture& picture;
    CanvasRaster& canvas;
    Readouts& readouts;

    // The main window, by area, and the dialogs it shows. The editor attaches
    // them: the window's, or ones that do nothing (dialogs answer as closed at once).
    WindowLife& life() const;
    WindowFocus& focus() const;
    SkinView& skinView() const;
    LanguageView& languageView() const;
    Dialogs& dialogs() const;
    WindowInterfaces& window() { return window_; }

    // Commits the document and records it as the newest history entry.
    void PushUndo() const {
        if (recordHistory_) recordHistory_();
    }
    void setHistoryRecorder(std::function<void()> record) { recordHistory_ = std::move(record); }

    // The "Error # N - description" box.
    void showError(int number, const std::string& description) const {
        platform.messageBox("Error # " + std::to_string(number) + " - " + description, MsgButtons::OK, MsgIcon::None,
                            ProductTitle);
    }

    // A message box with the program's title and no icon.
    void tell(Msg id) const { platform.messageBox(messages.message(id), MsgButtons::OK, MsgIcon::None, ProductTitle); }

private:
    WindowInterfaces& window_;
    std::function<void()> recordHistory_;
};

}  // namespace tl
