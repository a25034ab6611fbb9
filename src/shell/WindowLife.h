#pragma once

namespace tl {

// The main window's life, as the editor asks for it: shown after the
// start-up checks, closed by Exit. The Qt window implements it; tests use
// the do-nothing default or record the calls.
class WindowLife {
public:
    virtual ~WindowLife() = default;
    // The start-up checks passed: show the main window.
    virtual void showMainWindow() {}
    // Closes the main window as its close box does (the close question included).
    virtual void closeMainWindow() {}
    // Unloads the dialogs (they are created again when next needed).
    virtual void unloadDialogs() {}
};

}  // namespace tl
