#pragma once

namespace tl {

class WindowLife;
class WindowFocus;
class SkinView;
class LanguageView;
class Dialogs;

// The main window's interfaces as the editor sees them, each by area. A part
// includes the header of the one it asks (shell/Dialogs.h ...).
struct WindowInterfaces {
    WindowLife* life = nullptr;
    WindowFocus* focus = nullptr;
    SkinView* skin = nullptr;
    LanguageView* language = nullptr;
    Dialogs* dialogs = nullptr;
};

}  // namespace tl
