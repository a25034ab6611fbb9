/*
 * Runs the main window's life from start to close by calling the subsystems in a fixed order. Load
 * prepares the document and settings, stops if a start-up check fails, draws the blank picture and
 * then opens a file named on the command line. Both ways of opening it start from the same whole
 * path, which also names the document. QueryUnload uses the document's modified flag to decide
 * whether to ask about saving.
 */
#include "shell/Editor.h"

#include <filesystem>
#include <system_error>

#include "shell/PathNames.h"

namespace tl {

// messages is declared before doc, so it exists when doc takes it. region is declared after tools,
// so its address is handed over here, once both are built.
Editor::Editor(Platform& p) : platform(p), doc(messages) { tools.region = &region; }

bool Editor::Load(const std::string& commandLine) {
    if (!platform.acquireSingleInstanceLock()) return false;
    SaveBitDepth = 8;

    languages.startUp();
    commands.setUpSkin();

    doc.setSize(32, 32);
    doc.writeSizeReadout();
    BrushRadius = 0;
    doc.fitPreviewFrame();
    doc.TransparentColor = Document::DefaultTransparent;
    recentFiles.LoadRecnetFiles();

    if (!RunStartupChecks()) return false;

    // Both backgrounds take TransparentColor, so it has to be set before this point, and the
    // painting comes after them.
    doc.picReal.setBackground(doc.TransparentColor);
    doc.picContainer.setBackground(doc.TransparentColor);
    doc.MyPaint();
    view().refreshWindow();
    // The blank picture becomes a history entry before a command-line file can replace it.
    history.PushUndo();

    if (!commandLine.empty()) openCommandLineFile(commandLine);

    tools.cmdPencil_Click();
    // Cleared after the file is opened and the tool chosen, so that closing straight away does not
    // ask to save a document nobody has edited.
    doc.DocumentModified = false;
    view().refreshWindow();
    return true;
}

bool Editor::RunStartupChecks() {
    const std::string title = std::string(AppName) + " - Error";
    // Either side being too small is enough to refuse: 640 x 480 passes, 800 x 479 does not.
    if (platform.screenWidth() < 640 || platform.screenHeight() < 480) {
        platform.messageBox(std::string(AppName) +
                                " requires a screen resolution of at least 640 x 480 pixels.\r\n\r\n"
                                "Please adjust your screen resolution and try again.",
                            MsgButtons::OK, MsgIcon::Error, title);
        return false;
    }
    if (platform.colourDepth() <= 8) {
        platform.messageBox(std::string(AppName) +
                                " requires at least high color mode.\r\n\r\n"
                                "Please adjust your color mode and try again.",
                            MsgButtons::OK, MsgIcon::Error, title);
        return false;
    }
    // The window is shown only once both checks have passed, so a refused start leaves just the
    // message box.
    view().showMainWindow();
    return true;
}

void Editor::openCommandLineFile(const std::string& commandLine) {
    // A path relative to the folder the program was started in is made whole
    // first, so the document is named after the real file.
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(commandLine, ec);
    // absolute reports failure through ec instead of throwing, and the name is then used as given.
    // Otherwise "icons/../a.ico" started in "/home" reaches LongFileName as "/home/a.ico".
    CommandLineFile = LongFileName(ec ? commandLine : whole.lexically_normal().string());
    doc.picReal.empty();

    nameDocumentAfter(CommandLineFile);
    if (OpenFile::isPictureName(CommandLineFile))
        opener.OPEN_FILE(CommandLineFile);
    else
        extractor.EXTRACT_FILE(CommandLineFile);
}

void Editor::nameDocumentAfter(const std::string& file) {
    // A name shorter than four characters gives just ".ico"; without the test the unsigned
    // subtraction would wrap.
    lblPath = (file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string()) + ".ico";
    showDocumentName();
}

void Editor::showDocumentName() {
    caption = N4P(lblPath) + " - Quor Glimmerpane";
    txtTitle = N4P(lblPath);
}

bool Editor::QueryUnload() {
    bool cancelled = false;
    if (doc.DocumentModified) {
        // No matches neither branch below, so the changes are dropped and the close goes on.
        const MsgAnswer answer =
            platform.messageBox(messages.message(4), MsgButtons::YesNoCancel, MsgIcon::Question, messages.message(5));
        if (answer == MsgAnswer::Cancel) {
            cancelled = true;
        } else if (answer == MsgAnswer::Yes) {
            // A save that did not complete keeps the program and the document.
            cancelled = !(saveAs && saveAs());
        }
    }
    std::error_code ec;
    // With the error code overload, a missing or locked temporary file cannot throw and interrupt
    // the close.
    std::filesystem::remove(tempIconPath(), ec);
    view().unloadDialogs();
    text.Form4_Unload();
    return !cancelled;
}

void Editor::Form1_MouseMove() {
    doc.clearMouseReadouts();
    commands.EnableSkinButt("Paste", platform.clipboardHasImage());
    view().refreshWindow();
}

void Editor::MnuEditOpts_Click(int index) {
    // Indexes without a case, such as 2 and 6, do nothing.
    switch (index) {
        case 0: history.UndoStep(); break;
        case 1: history.RedoStep(); break;
        case 3: region.cut(); break;
        case 4: region.copy(); break;
        case 5: region.PasteFromClipboard(); break;
        case 7: region.deleteSelection(); break;
        case 8: region.clearClipboard(); break;
        case 9:
            selection.hide();
            view().refreshWindow();
            break;
        default: break;
    }
}

std::string Editor::tempIconPath() const { return platform.runtimeFolder() + "/temp.ico"; }

void Editor::showError(int number, const std::string& description) {
    platform.messageBox("Error # " + std::to_string(number) + " - " + description, MsgButtons::OK, MsgIcon::None,
                        ProductTitle);
}

}  // namespace tl
