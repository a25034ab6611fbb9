#pragma once
#include <optional>

#include "formats/AnimatedCursor.h"

namespace tl {

class EditorServices;

// The animated cursor viewer (AniViewerWindow): a chosen cursor file becomes the
// mouse pointer everywhere until the next click. A new viewer is made each
// time the window opens; it ends its pointer show when it goes.
class AniViewer {
public:
    explicit AniViewer(EditorServices& services) : services_(services) {}
    ~AniViewer() { unload(); }
    AniViewer(const AniViewer&) = delete;
    AniViewer& operator=(const AniViewer&) = delete;

    bool cursorShowing = false;
    std::optional<AnimatedCursor> shownCursor;

    // Asks for a file (the dialog starts where the last one ended) and shows
    // it. A file that cannot be read shows the error and changes nothing.
    void openCursor();
    // A click on the window (or anywhere while showing): back to idle.
    void windowClicked();
    // The mouse moved over the window: while showing, the capture is taken again.
    void pointerOverWindow();
    // The window closes: a show that runs ends with it.
    void unload();

private:
    EditorServices& services_;
};

}  // namespace tl
