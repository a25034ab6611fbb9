#pragma once

namespace tl {

// What the editor model asks of its main window. The Qt window implements it;
// tests use the do-nothing default or record the calls. Later windows add
// their requests here with a do-nothing default.
class EditorView {
public:
    virtual ~EditorView() = default;

    // "Refresh the window": bring every widget up to date with the model.
    virtual void refreshWindow() {}
    // The start-up checks passed: show the main window.
    virtual void showMainWindow() {}
    // Unloads the dialogs (they are created again when next needed).
    virtual void unloadDialogs() {}
};

}  // namespace tl
