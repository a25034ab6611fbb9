#pragma once

namespace tl {

// The main window as the picture of the model. It asks nothing of the
// window after a change: the window follows the document's announcements
// (shell/DocumentChange.h) and brings itself up to date. The window's
// requests are split by area: WindowLife, WindowFocus, SkinView,
// LanguageView and Dialogs.
class EditorView {
public:
    virtual ~EditorView() = default;
};

}  // namespace tl
