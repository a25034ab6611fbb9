#pragma once
#include <QTranslator>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/qt/HelpWindow.h"
#include "platform/qt/QtIconTheme.h"
#include "platform/qt/QtPointerShow.h"
#include "platform/qt/QtSettingsStore.h"

namespace tl {

// The real platform: Qt dialogs, settings, clipboard, icon theme and fonts.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    // The main window: it owns the help window, and the dialogs asked for
    // while no other window of the program is active or modal.
    void setDialogParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    std::optional<FileChoice> openFileDialog(const FileDialogRequest& request) override;
    std::optional<FileChoice> saveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> folderDialog(const FileDialogRequest& request) override;
    std::optional<Colour> colourDialog(Colour initial) override;
    std::optional<FontSpec> fontDialog(const FontSpec& initial) override;
    std::optional<NewImageChoice> newImageDialog(const NewImageRequest& request) override;  // NewImageDialog.cpp

    std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& fallback) override;
    void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;

    bool clipboardHasImage() override;
    std::optional<Image> clipboardImage() override;
    void setClipboardImage(const Image& image) override;
    void clearClipboard() override;

    TextMask rasteriseText(const std::string& text, const FontSpec& font) override;
    std::optional<Image> themeIcon(const std::string& name, int size) override;
    std::optional<Image> fileTypeIcon(const std::string& path, int size) override;
    std::string localeName() override;
    void setToolkitLanguage(const std::string& code) override;
    bool openWithShell(const std::string& path) override;
    bool showHelp(const std::string& path) override;
    bool runTool(const std::string& program, const std::vector<std::string>& arguments) override;
    std::optional<std::string> toolOutput(const std::string& program, const std::vector<std::string>& arguments) override;
    void setPointer(Pointer pointer) override;
    void startPointerShow(const AnimatedCursor& cursor, const std::string& hint,
                          std::function<void()> clicked) override;
    void renewPointerShow() override;
    void endPointerShow() override;
    void yieldOnce() override;
    void waitForEvents() override;

    int screenWidth() override;
    int screenHeight() override;
    int colourDepth() override;
    bool acquireSingleInstanceLock() override;

    std::string dataFolder() override;
    std::string runtimeFolder() override;
    std::string programFolder() override;
    std::string userDataFolder() override;
    std::string userConfigFolder() override;
    std::string homeFolder() override;

    // The help window, once help has been shown.
    HelpWindow* helpWindow() const { return help_; }

private:
    QWidget* parent_ = nullptr;
    int lockFile_ = -1;  // the single-instance lock, held while the program runs
    std::string lockPath_;
    QtSettingsStore settings_;
    bool busy_ = false;
    QtIconTheme theme_;
    std::unique_ptr<QTranslator> toolkitTexts_;
    QPointer<HelpWindow> help_;
    std::unique_ptr<QtPointerShow> pointerShow_;  // made when first needed
    // Whether the clipboard holds a picture, known until it next changes.
    std::unique_ptr<QObject> clipboardWatch_;
    bool clipboardKnown_ = false;
    bool clipboardHasImage_ = false;
    // The last picture put on the clipboard, when it holds inverting pixels
    // (which the clipboard's picture shows drawn, not inverting).
    std::optional<Image> offeredWithInverse_;
};

}  // namespace tl
