#pragma once
#include <string>

namespace tl {

class IniFile;
class SaveOptions;
class HotSpotChoice;
class SkinFile;
class PictureImport;
class IconResize;

// What the editor model asks of its main window. The Qt window implements it;
// tests use the do-nothing default or record the calls. Later windows add
// their requests here with a do-nothing default.
class EditorView {
public:
    virtual ~EditorView() = default;

    // "Refresh the window": bring every widget up to date with the model.
    virtual void refreshWindow() {}
    // The pointer moved over the canvas: as refreshWindow, except that the
    // position and colour read-outs may follow up to a screen frame later, so
    // a fast stroke does not set them more often than a screen can show them.
    virtual void refreshAfterCanvasMove() { refreshWindow(); }
    // The start-up checks passed: show the main window.
    virtual void showMainWindow() {}
    // Closes the main window as its close box does (the close question included).
    virtual void closeMainWindow() {}
    // Unloads the dialogs (they are created again when next needed).
    virtual void unloadDialogs() {}
    // Enables or disables a named toolbar button ("Undo", "Redo", "Cut" ...).
    virtual void enableSkinButton(const std::string& /*name*/, bool /*enabled*/) {}
    // Gives the canvas the keyboard focus.
    virtual void focusCanvas() {}
    // Gives the keyboard focus to the main window itself, off any control.
    virtual void focusMainWindow() {}
    // Shows the text dialog TextDialog modally; returns when it is hidden or unloaded.
    virtual void showTextDialog() {}
    // Sets the captions and texts of the window's controls from a language pack.
    virtual void applyLanguage(const IniFile& /*pack*/) {}
    // The language list changed (its items or the selected one).
    virtual void languageListChanged() {}
    // Shows the save-options dialog (SaveDepthDialog) modally; it reports to `options`.
    virtual void showSaveOptions(SaveOptions& options) { (void)options; }
    // Shows the cursor hot-spot dialog (HotSpotDialog) modally, already loaded.
    virtual void showHotSpotDialog(HotSpotChoice& dialog) { (void)dialog; }
    // Builds the toolbar and the tool box from the skin (or plainly, when the
    // skin is missing or incomplete) and gives the window its look.
    virtual void applySkin(const SkinFile& /*skin*/) {}
    // Whether the named menu item (for example "mnuSave") is enabled.
    virtual bool menuItemEnabled(const std::string& /*name*/) const { return true; }
    // Shows the animated-cursor builder AniBuilderWindow / viewer AniViewerWindow modally.
    virtual void showAniBuilder() {}
    virtual void showAniViewer() {}
    // Shows the cursor theme window ThemeWindow modally.
    virtual void showThemeWindow() {}
    // Shows the about box AboutDialog modally.
    virtual void showAboutBox() {}
    // Opens the popup menu mnuPopUp at the pointer.
    virtual void showEditPopup() {}
    // Shows the picture import without waiting for it; false when it cannot
    // be shown (the import then ends as cancelled).
    virtual bool showPictureImport(PictureImport& import) {
        (void)import;
        return false;
    }
    // Shows the icon size dialog frmSize modally.
    virtual void showIconSizeDialog(IconResize& dialog) { (void)dialog; }
};

}  // namespace tl
