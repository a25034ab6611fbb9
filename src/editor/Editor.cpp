/*
 * Builds the editor's parts inside one heap object, joins those that refer to each other, and runs
 * start-up, the opening of handed-over files, the close question and the Edit menu. The public
 * references of Editor point into that object. Load prepares a blank document before the window
 * shows and opens a named file afterwards. Load and openHandedFiles share openCommandLineFile,
 * which sends a path to the opener or the icon extractor. Window pointers start at do-nothing
 * objects, so the parts can run with no window attached.
 */
#include "editor/Editor.h"

#include <filesystem>
#include <system_error>

#include "core/PathNames.h"
#include "editor/CommandSurface.h"
#include "files/ExtractIcon.h"
#include "files/FileCommands.h"
#include "files/FileSave.h"
#include "files/HotSpotChoice.h"
#include "files/IconImages.h"
#include "files/NewDocument.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "files/SaveOptions.h"
#include "files/ThemeSheet.h"
#include "imaging/ColourPanel.h"
#include "imaging/Filters.h"
#include "imaging/History.h"
#include "imaging/IconResize.h"
#include "imaging/RegionSelection.h"
#include "imaging/SelectionFrame.h"
#include "imaging/Transforms.h"
#include "import/PictureImport.h"
#include "shell/Dialogs.h"
#include "shell/DocumentTitle.h"
#include "shell/EditorServices.h"
#include "shell/LanguageView.h"
#include "shell/ShapeTools.h"
#include "shell/SkinButtons.h"
#include "shell/SkinView.h"
#include "shell/TextTool.h"
#include "shell/ToolState.h"
#include "shell/Tools.h"
#include "shell/WindowFocus.h"
#include "shell/WindowInterfaces.h"
#include "shell/WindowLife.h"
#include "ui/Association.h"
#include "ui/HelpMenu.h"
#include "ui/Languages.h"
#include "shell/Document.h"

namespace tl {

namespace {

// The dialogs' answers while no window is attached: each as if the dialog
// closed at once through its frame, its first state kept.
struct NoWindowDialogs final : Dialogs {
    std::optional<int> askSaveDepth(SaveOptions& options) override { return options.confirm(); }
    std::optional<HotSpotAnswer> askHotSpot(HotSpotChoice& choice) override { return choice.closedByFrame(); }
    std::optional<IconSize> askIconSize(IconResize&) override { return std::nullopt; }
    std::optional<TextAnswer> askText(TextTool&) override { return std::nullopt; }
    bool showPictureImport(PictureImport&) override { return false; }
    void showAniBuilder() override {}
    void showAniViewer() override {}
    void showThemeWindow() override {}
    void showAboutBox() override {}
    void showThemeSheet(ThemeSheet&) override {}
    void showEditPopup() override {}
};

// The window's interfaces while none is attached: each does nothing.
struct NoWindow {
    WindowLife life;
    WindowFocus focus;
    SkinView skin;
    LanguageView language;
    NoWindowDialogs dialogs;
    WindowInterfaces interfaces() { return {&life, &focus, &skin, &language, &dialogs}; }
};

}  // namespace

// Every part, each made after the parts it takes.
struct Editor::Parts {
    // Members are made in the order they are declared, whatever this list says, so messages, doc
    // and window exist before services takes them. The body runs after the last member is made,
    // which is why files, made early with null pointers, gets its later partners here.
    Parts(Editor& editor, Platform& platform)
        : services(platform, messages, doc, window), commands(editor) {
        files.attach(fileSave, recentFiles, opener, history, tools);
        opener.attachThemeSheet(themeSheet);
        tools.attachRegion(region);
        // services is made before history and so gets a callback instead of a reference. Capturing
        // this holds because Parts stays at one heap address for the editor's life.
        services.setHistoryRecorder([this] { history.PushUndo(); });
    }

    NoWindow noWindow;
    // Holds addresses of members of noWindow, so it has to be declared after it.
    WindowInterfaces window = noWindow.interfaces();
    MessageTable messages;
    Document doc{messages};
    EditorServices services;
    ToolState toolState;
    DocumentTitle title;
    SkinButtons skinButtons{services};
    History history{services, skinButtons};
    SelectionFrame selection;
    ColourPanel colours{services, toolState};
    FileCommands files{services};
    RecentFiles recentFiles{services, files};
    Languages languages{services, title, recentFiles, colours};
    ShapeTools shapes{services, toolState};
    TextTool text{services, languages};
    Tools tools{services, toolState, shapes, text};
    PictureImport importer{services};
    RegionSelection region{services, tools, toolState, selection, skinButtons, importer};
    Filters filters{services, toolState, selection};
    Transforms transforms{services, toolState, selection};
    IconResize sizeDialog{services};
    ExtractIcon extractor{services, files, title, history, tools};
    OpenFile opener{services, files, title, extractor, importer};
    ThemeSheet themeSheet{services, files, opener, languages};
    NewDocument newDocument{services, files, title, history, tools};
    FileSave fileSave{services, files, title};
    IconImages images{services, files, history, title, fileSave.SaveBitDepth};
    Association association{services};
    HelpMenu help{services, languages};
    // Receives the Editor while that object's own references are still unbound, since Parts is
    // made by Editor's first initialiser. Its constructor may keep the reference but must not
    // reach through it.
    CommandSurface commands;
};

// parts_ is declared first in the class, so it is filled before any reference binds to it. doc,
// picture, canvas and readouts are one Document under four types, so a change through one shows in
// the others.
Editor::Editor(Platform& p)
    : parts_(std::make_unique<Parts>(*this, p)),
      platform(p),
      messages(parts_->messages),
      doc(parts_->doc),
      picture(parts_->doc),
      canvas(parts_->doc),
      readouts(parts_->doc),
      services(parts_->services),
      toolState(parts_->toolState),
      title(parts_->title),
      skinButtons(parts_->skinButtons),
      history(parts_->history),
      shapes(parts_->shapes),
      text(parts_->text),
      tools(parts_->tools),
      selection(parts_->selection),
      colours(parts_->colours),
      importer(parts_->importer),
      region(parts_->region),
      filters(parts_->filters),
      transforms(parts_->transforms),
      sizeDialog(parts_->sizeDialog),
      files(parts_->files),
      recentFiles(parts_->recentFiles),
      languages(parts_->languages),
      extractor(parts_->extractor),
      opener(parts_->opener),
      themeSheet(parts_->themeSheet),
      newDocument(parts_->newDocument),
      fileSave(parts_->fileSave),
      images(parts_->images),
      association(parts_->association),
      help(parts_->help),
      commands(parts_->commands) {}

// Defined here because unique_ptr needs the complete Parts to delete it. The parts go in reverse
// order of declaration, so each is destroyed before those it was made from.
Editor::~Editor() = default;

// Null puts the do-nothing object back, so the pointer is not left null; the four setters below
// work alike. Nothing is owned, so a window has to pass null before it is destroyed.
void Editor::setWindowLife(WindowLife* life) { services.window().life = life ? life : &parts_->noWindow.life; }
void Editor::setFocus(WindowFocus* focus) { services.window().focus = focus ? focus : &parts_->noWindow.focus; }
void Editor::setSkinView(SkinView* skin) { services.window().skin = skin ? skin : &parts_->noWindow.skin; }
void Editor::setLanguageView(LanguageView* language) {
    services.window().language = language ? language : &parts_->noWindow.language;
}
void Editor::setDialogs(Dialogs* dialogs) { services.window().dialogs = dialogs ? dialogs : &parts_->noWindow.dialogs; }


bool Editor::Load(const std::string& commandLine) {
    if (!platform.acquireSingleInstanceLock()) return false;
    fileSave.SaveBitDepth = 8;

    languages.startUp();
    skinButtons.setUpSkin();

    doc.setSize(32, 32);
    doc.writeSizeReadout();
    toolState.BrushRadius = 0;
    doc.fitPreviewFrame();
    doc.TransparentColor = Document::DefaultTransparent;
    recentFiles.loadRecentFiles();

    // The main window is shown inside this call, so the blank 32 x 32 document is ready by then,
    // and a failed check ends start-up before a file is opened.
    if (!RunStartupChecks()) return false;

    doc.picReal.setBackground(doc.TransparentColor);
    doc.picContainer.setBackground(doc.TransparentColor);
    doc.changed(DocumentChange::Picture);
    history.PushUndo();

    if (!commandLine.empty()) openCommandLineFile(commandLine);

    // Set after a file may have been opened, so start-up ends with the pencil and an unmodified
    // document on either path.
    tools.select(ToolId::Pencil);
    doc.DocumentModified = false;
    doc.changed(DocumentChange::Modified | DocumentChange::Tools);
    return true;
}

// A screen of 640 x 480 passes and 800 x 479 fails, since one side below its limit is enough. Each
// failure shows its message and returns before the main window appears.
bool Editor::RunStartupChecks() {
    const std::string boxTitle = std::string(AppName) + " - Error";
    if (platform.screenWidth() < 640 || platform.screenHeight() < 480) {
        platform.messageBox(std::string(AppName) +
                                " requires a screen resolution of at least 640 x 480 pixels.\r\n\r\n"
                                "Please adjust your screen resolution and try again.",
                            MsgButtons::OK, MsgIcon::Error, boxTitle);
        return false;
    }
    if (platform.colourDepth() <= 8) {
        platform.messageBox(std::string(AppName) +
                                " requires at least high color mode.\r\n\r\n"
                                "Please adjust your color mode and try again.",
                            MsgButtons::OK, MsgIcon::Error, boxTitle);
        return false;
    }
    services.life().showMainWindow();
    return true;
}

// Replaces the document without asking about unsaved changes: openHandedFiles asks first, and Load
// calls it on a fresh document.
void Editor::openCommandLineFile(const std::string& commandLine) {
    // A path relative to the folder the program was started in is made whole
    // first, so the document is named after the real file.
    std::error_code ec;
    // The error-code form reports failure through ec, and the name is then used as given. Started
    // in C:\work, ..\art\a.ico ends as C:\art\a.ico once lexically_normal has folded the dots.
    const std::filesystem::path whole = std::filesystem::absolute(commandLine, ec);
    const std::string named = LongFileName(ec ? commandLine : whole.lexically_normal().string());
    // A cursor theme is shown as its sheet; the document stays as it is.
    if (OpenFile::isCursorTheme(named)) {
        opener.openFile(named);
        return;
    }
    CommandLineFile = named;
    doc.picReal.empty();

    title.nameDocumentAfter(CommandLineFile);
    // A file that is not opened as a picture goes to the extractor, which makes the document from
    // the icon the desktop shows for it.
    if (OpenFile::opensAsPicture(CommandLineFile))
        opener.openFile(CommandLineFile);
    else
        extractor.EXTRACT_FILE(CommandLineFile);
}

bool Editor::openHandedFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // A theme does not replace the document, so no question is asked.
        if (OpenFile::isCursorTheme(path)) {
            opener.openFile(path);
            continue;
        }
        if (!files.AskSaveChanges()) return false;
        openCommandLineFile(path);
        // Clears the flag for each file, so the next AskSaveChanges passes without asking: with
        // two pictures handed over, the question can come only before the first.
        doc.DocumentModified = false;
    }
    doc.changed(DocumentChange::Modified);
    return true;
}

// No leaves cancelled false, so the close goes on and the changes are dropped; Cancel or an
// incomplete save stops it. An unmodified document skips the question.
bool Editor::QueryUnload() {
    bool cancelled = false;
    if (doc.DocumentModified) {
        const MsgAnswer answer = platform.messageBox(messages.message(Msg::SaveChangesAtClose), MsgButtons::YesNoCancel,
                                                     MsgIcon::Question, messages.message(Msg::SaveChangesTitle));
        if (answer == MsgAnswer::Cancel) {
            cancelled = true;
        } else if (answer == MsgAnswer::Yes) {
            // A save that did not complete keeps the program and the document.
            cancelled = !files.saveAs();
        }
    }
    services.life().unloadDialogs();
    text.dialogClosed();
    return !cancelled;
}

void Editor::pointerOffControls() {
    doc.clearMouseReadouts();
    commands.updateButtonStates();  // Paste follows the clipboard
    doc.changed(DocumentChange::Readouts | DocumentChange::Commands);
}

void Editor::runEditCommand(EditCommand command) {
    switch (command) {
        case EditCommand::Undo: history.UndoStep(); break;
        case EditCommand::Redo: history.RedoStep(); break;
        case EditCommand::Cut: region.cut(); break;
        case EditCommand::Copy: region.copy(); break;
        case EditCommand::Paste: region.PasteFromClipboard(); break;
        case EditCommand::Delete: region.deleteSelection(); break;
        case EditCommand::ClearClipboard: region.clearClipboard(); break;
        case EditCommand::CancelSelect:
            selection.hide();
            // SelectionFrame is made without services, so the change has to be announced here for
            // it.
            doc.changed(DocumentChange::Selection);
            break;
    }
}

}  // namespace tl
