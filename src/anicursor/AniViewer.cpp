/*
 * Asks for a cursor file, reads it and shows it as the mouse pointer until a click, with
 * cursorShowing deciding whether there is a show to end or renew.
 */
#include "anicursor/AniViewer.h"

#include "anicursor/ShownCursor.h"
#include "shell/RememberedDialog.h"
#include "shell/EditorServices.h"

namespace tl {

void AniViewer::openCursor() {
    FileDialogRequest request;
    request.filter = "Animated Cursors (*.ani)|*.ani|X cursors (*)|*";
    const std::optional<FileChoice> choice = askWithRememberedFolder(
        services_.platform, request, false, "cdViewAniDirSetting", "cdViewAniIndexSetting");
    if (!choice) return;
    FileError error;
    std::optional<AnimatedCursor> cursor = readShownCursor(choice->path, error);
    if (!cursor) {
        services_.showError(error.number, error.description);
        return;
    }
    // Kept in the member before the show starts, so the cursor handed over lives on after this
    // method returns.
    shownCursor = std::move(cursor);
    cursorShowing = true;
    services_.platform.startPointerShow(*shownCursor, services_.messages.message(Msg::PointerShowHint), [this] { windowClicked(); });
}

void AniViewer::windowClicked() {
    // unload comes through here as well, from the destructor too, so a call while idle must do
    // nothing.
    if (!cursorShowing) return;
    services_.platform.endPointerShow();
    cursorShowing = false;
}

void AniViewer::pointerOverWindow() {
    if (cursorShowing) services_.platform.renewPointerShow();
}

void AniViewer::unload() { windowClicked(); }

}  // namespace tl
