#pragma once

namespace tl {

// The main window as the picture of the model: what the editor asks of it
// after a change. The Qt window implements it; tests use the do-nothing
// default or record the calls. The window's other requests are split by
// area: WindowLife, WindowFocus, SkinView, LanguageView and Dialogs.
class EditorView {
public:
    virtual ~EditorView() = default;

    // "Refresh the window": bring every widget up to date with the model.
    virtual void refreshWindow() {}
    // The pointer moved over the canvas: as refreshWindow, except that the
    // position and colour read-outs may follow up to a screen frame later, so
    // a fast stroke does not set them more often than a screen can show them.
    virtual void refreshAfterCanvasMove() { refreshWindow(); }
};

}  // namespace tl
