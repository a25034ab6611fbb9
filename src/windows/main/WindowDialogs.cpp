/*
 * Shows the editor's dialogs and windows over the main window and hands the answers back. Modal
 * ones live on the stack for one call, with their model declared before the window that uses it,
 * so the window is destroyed first. The kept ones sit in QPointers, which turn null when Qt
 * deletes the widget, so a null pointer is the sign to build it again. The theme sheet and the
 * picture import return at once without waiting for the user.
 */
#include "windows/main/WindowDialogs.h"

#include <QTimer>

#include "anicursor/AniBuilder.h"
#include "anicursor/AniViewer.h"
#include "anicursor/ThemeMaker.h"
#include "editor/Editor.h"
#include "files/FileCommands.h"
#include "files/HotSpotChoice.h"
#include "files/SaveOptions.h"
#include "files/ThemeSheet.h"
#include "platform/qt/NormalPointer.h"
#include "shell/TextTool.h"
#include "ui/Languages.h"
#include "windows/common/DialogFrame.h"
#include "windows/common/SkinnedToolBar.h"
#include "windows/cursors/AniBuilderWindow.h"
#include "windows/cursors/AniViewerWindow.h"
#include "windows/cursors/ThemeSheetWindow.h"
#include "windows/cursors/ThemeWindow.h"
#include "windows/dialogs/AboutDialog.h"
#include "windows/dialogs/HotSpotDialog.h"
#include "windows/dialogs/IconSizeDialog.h"
#include "windows/dialogs/SaveDepthDialog.h"
#include "windows/dialogs/TextDialog.h"
#include "windows/import/PictureImportWindow.h"
#include "windows/main/MainWindow.h"

namespace tl {

std::optional<int> WindowDialogs::askSaveDepth(SaveOptions& options) {
    // A named object, so it lasts until the function returns and covers the whole time the dialog
    // is open.
    const NormalPointerWhileAsking asking;
    SaveDepthDialog dialog(options, &window_);
    prepareDialog(&dialog, editor_.languages);
    return dialog.ask();
}

std::optional<HotSpotAnswer> WindowDialogs::askHotSpot(HotSpotChoice& choice) {
    const NormalPointerWhileAsking asking;
    HotSpotDialog dialog(choice, &window_);
    prepareDialog(&dialog, editor_.languages);
    return dialog.ask();
}

std::optional<IconSize> WindowDialogs::askIconSize(IconResize& dialog) {
    if (!sizeDialog_) {
        // The IconResize is handed over only when the dialog is made; later calls reuse the dialog
        // with the object it was built on.
        sizeDialog_ = new IconSizeDialog(dialog, &window_);
        prepareDialog(sizeDialog_, editor_.languages);
    }
    return sizeDialog_->ask();
}

std::optional<TextAnswer> WindowDialogs::askText(TextTool& text) {
    if (!textDialog_) {
        textDialog_ = new TextDialog(editor_.text, editor_.languages, &window_);
        prepareDialog(textDialog_, editor_.languages);
    }
    // The answer is copied out before the dialog may be scheduled for deletion, so it stays valid
    // for the caller.
    std::optional<TextAnswer> answer = textDialog_->ask();
    // The close box unloads the dialog; it is made again on the next use.
    if (!text.loaded && textDialog_) textDialog_->deleteLater();
    return answer;
}

bool WindowDialogs::showPictureImport(PictureImport& import) {
    // Shown without waiting, so the call returns while the window is open; `import` has to live as
    // long as the window uses it.
    auto* window = new PictureImportWindow(import, editor_.picture, editor_.languages, &window_);
    window->show();
    return true;
}

// "&Create" opens the animated-cursor builder, "&View" the viewer and "Make
// Cursor Theme" the theme window, each modal and made afresh for every showing.
void WindowDialogs::showAniBuilder() {
    AniBuilder model(editor_.services, editor_.languages);
    // Loading comes first, so the frames of an animated cursor are put into a builder that is
    // already set up.
    model.load();
    // An animated X cursor on the grid comes with its frames.
    if (const AnimatedCursor* animated = editor_.files.keptImages.animatedXcursorShown()) model.takeFramesOf(*animated);
    AniBuilderWindow window(model, &window_);
    prepareDialog(&window, editor_.languages);
    window.exec();
}

void WindowDialogs::showAniViewer() {
    AniViewer model(editor_.services);
    AniViewerWindow window(model, &window_);
    prepareDialog(&window, editor_.languages);
    window.exec();
}

void WindowDialogs::showThemeWindow() {
    ThemeMaker model(editor_.services, editor_.languages);
    ThemeWindow window(model, &window_);
    prepareDialog(&window, editor_.languages);
    window.exec();
}

void WindowDialogs::showThemeSheet(ThemeSheet& sheet) {
    // Named on the command line, a theme is opened before the main window
    // shows: the sheet follows it, to be placed beside it.
    if (!window_.isVisible() && !sheetWaited_) {
        // Set before the timer starts, so the sheet is put off once at most: if the main window is
        // still hidden on the second call, the sheet is shown anyway.
        sheetWaited_ = true;
        // The window is the timer's context, so the call is dropped if the window goes first.
        // `sheet` is held by reference and must still exist when the timer fires.
        QTimer::singleShot(0, &window_, [this, &sheet] { showThemeSheet(sheet); });
        return;
    }
    if (!themeSheet_) {
        themeSheet_ = new ThemeSheetWindow(sheet, &window_);
        // Closing deletes the sheet and empties themeSheet_, so the next request makes a new one.
        themeSheet_->setAttribute(Qt::WA_DeleteOnClose);
        prepareDialog(themeSheet_, editor_.languages);
        // Placed only when made, so a sheet that is still open keeps the position the user gave
        // it.
        placeBeside(themeSheet_, &window_);
    }
    themeSheet_->showModel();
    themeSheet_->show();
    themeSheet_->raise();
    themeSheet_->activateWindow();
}

void WindowDialogs::showEditPopup() { window_.showEditPopup(); }

void WindowDialogs::showAboutBox() {
    AboutDialog box(&window_);
    prepareDialog(&box, editor_.languages);
    centreOver(&box, &window_);
    box.exec();
}

}  // namespace tl
