#pragma once
#include <optional>

#include "shell/DialogAnswers.h"

namespace tl {

class SaveOptions;
class HotSpotChoice;
class IconResize;
class TextTool;
class PictureImport;
class ThemeSheet;

// The dialogs and windows the editor model asks for. Each modal dialog is
// handed its model part (which keeps what the dialog shows from one use to
// the next) and returns its answer: nothing when it was cancelled. The Qt
// main window implements them; tests script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The save-options dialog SaveDepthDialog: the depth to save an icon at;
    // nothing when cancelled.
    virtual std::optional<int> askSaveDepth(SaveOptions& options) = 0;
    // The cursor hot-spot dialog HotSpotDialog; nothing when cancelled.
    virtual std::optional<HotSpotAnswer> askHotSpot(HotSpotChoice& choice) = 0;
    // The icon size dialog frmSize: the size to lay the document out at;
    // nothing when cancelled.
    virtual std::optional<IconSize> askIconSize(IconResize& dialog) = 0;
    // The text dialog TextDialog: the text to stamp; nothing when cancelled
    // or closed.
    virtual std::optional<TextAnswer> askText(TextTool& text) = 0;
    // Shows the picture import without waiting for it; false when it cannot
    // be shown (the import then ends as cancelled).
    virtual bool showPictureImport(PictureImport& import) = 0;
    // The animated-cursor builder AniBuilderWindow and viewer AniViewerWindow,
    // the cursor theme window ThemeWindow and the about box AboutDialog, modal.
    virtual void showAniBuilder() = 0;
    virtual void showAniViewer() = 0;
    virtual void showThemeWindow() = 0;
    virtual void showAboutBox() = 0;
    // The sheet ThemeSheetWindow of the cursor theme `sheet` holds, shown
    // beside the main window without waiting for it: made the first time,
    // brought up to date and to the front after that.
    virtual void showThemeSheet(ThemeSheet& sheet) = 0;
    // Opens the popup menu mnuPopUp at the pointer.
    virtual void showEditPopup() = 0;
};

}  // namespace tl
