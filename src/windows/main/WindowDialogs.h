#pragma once
#include <QPointer>

#include "shell/Dialogs.h"

namespace tl {

class Editor;
class MainWindow;
class TextDialog;
class IconSizeDialog;
class ThemeSheetWindow;

// The dialogs and windows the editor asks for, shown over the main window:
// each modal one returns its answer. The text dialog and the icon size
// dialog are kept between uses (the text dialog until its close box unloads
// it), and so is the theme sheet, which does not wait; the others are made afresh for every showing.
class WindowDialogs final : public Dialogs {
public:
    WindowDialogs(MainWindow& window, Editor& editor) : window_(window), editor_(editor) {}

    std::optional<int> askSaveDepth(SaveOptions& options) override;
    std::optional<HotSpotAnswer> askHotSpot(HotSpotChoice& choice) override;
    std::optional<IconSize> askIconSize(IconResize& dialog) override;
    std::optional<TextAnswer> askText(TextTool& text) override;
    bool showPictureImport(PictureImport& import) override;
    void showAniBuilder() override;
    void showAniViewer() override;
    void showThemeWindow() override;
    void showAboutBox() override;
    void showThemeSheet(ThemeSheet& sheet) override;
    void showEditPopup() override;

private:
    MainWindow& window_;
    Editor& editor_;
    QPointer<TextDialog> textDialog_;
    QPointer<IconSizeDialog> sizeDialog_;
    QPointer<ThemeSheetWindow> themeSheet_;
    bool sheetWaited_ = false;  // the sheet waited once for the main window to show
};

}  // namespace tl
