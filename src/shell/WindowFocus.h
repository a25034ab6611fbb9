#pragma once

namespace tl {

// The keyboard focus, as the editor moves it. The Qt window implements it;
// tests use the do-nothing default or record the calls.
class WindowFocus {
public:
    virtual ~WindowFocus() = default;
    // Gives the canvas the keyboard focus.
    virtual void focusCanvas() {}
    // Gives the keyboard focus to the main window itself, off any control.
    virtual void focusMainWindow() {}
};

}  // namespace tl
