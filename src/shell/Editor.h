#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "files/FileSave.h"
#include "imaging/ColourPanel.h"
#include "imaging/Filters.h"
#include "imaging/History.h"
#include "imaging/IconSizeDialog.h"
#include "imaging/RegionSelection.h"
#include "imaging/SelectionFrame.h"
#include "imaging/Transforms.h"
#include "files/ExtractIcon.h"
#include "files/NewDocument.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "import/PictureImport.h"
#include "platform/Platform.h"
#include "shell/Document.h"
#include "shell/EditorView.h"
#include "shell/ShapeTools.h"
#include "shell/TextTool.h"
#include "shell/Tools.h"
#include "ui/Association.h"
#include "ui/CommandSurface.h"
#include "ui/HelpMenu.h"
#include "ui/Languages.h"
#include "ui/MessageTable.h"

namespace tl {

// The main window's state and its start-up and close sequences, free of any
// widget: everything a person can do to the main window is reachable here.
// Subsystems (tools, history, files ...) hold a reference to the Editor and
// keep their own state beside it.
class Editor {
public:
    static constexpr const char* AppName = "Glimmerpane";
    static constexpr const char* ProductTitle = "Tesselink";

    explicit Editor(Platform& platform);

    Platform& platform;
    MessageTable messages;
    Document doc;
    History history{*this};
    Tools tools{*this};
    ShapeTools shapes{*this};
    TextTool text{*this};
    Languages languages{*this};
    RecentFiles recentFiles{*this};
    OpenFile opener{*this};
    NewDocument newDocument{*this};
    ExtractIcon extractor{*this};
    CommandSurface commands{*this};
    ColourPanel colours{*this};
    SelectionFrame selection;
    Filters filters{*this};
    Transforms transforms{*this};
    Association association{*this};
    HelpMenu help{*this};
    RegionSelection region{*this};
    PictureImport importer{*this};
    IconSizeDialog sizeDialog{*this};

    void setView(EditorView* view) { view_ = view ? view : &nullView_; }
    EditorView& view() { return *view_; }

    // Main window texts.
    std::string caption = ProductTitle;  // Form1's caption
    std::string txtTitle;                // the title strip
    std::string lblPath;                 // the document's path (hidden label)

    int SaveBitDepth = 8;
    int16_t BrushRadius = 0;
    // The paint colours of the left and right mouse button, shown on the
    // swatches PicMseColor and PicMseColorR.
    Colour PicMseColor = rgb(255, 0, 0);
    Colour PicMseColorR = rgb(255, 255, 0);
    std::string CommandLineFile;
    // The file dialogs' FileName: follows every opened or extracted file.
    std::string openDialogFileName;
    std::string LanguageName;
    std::string LanguageFile;

    // The Save As command, as the file commands provide it: true when the
    // document was written. Until it is provided nothing can be saved.
    std::function<bool()> saveAs;

    // Subsystems. They come after the state above, which they use as they start.
    FileSave fileSave{*this};  // Save, Save As; provides saveAs

    // Start-up (the window's Load). `commandLine` is the file named on the
    // command line, already taken apart (commandLinePath). Returns false when
    // the program must end: another instance runs, or a start-up check failed.
    bool Load(const std::string& commandLine);
    bool RunStartupChecks();
    void openCommandLineFile(const std::string& commandLine);
    // Names the document after a file: its path with ".ico" in place of the
    // last four characters, in the caption and the title strip.
    void nameDocumentAfter(const std::string& file);
    // The caption and the title strip for the document's path `lblPath`.
    void showDocumentName();

    // The close request: true when the close goes on, false when cancelled.
    bool QueryUnload();
    // The pointer moved over the window outside its controls.
    void Form1_MouseMove();
    // An item of the Edit menu, by index: 0 Undo, 1 Redo, 3 Cut, 4 Copy,
    // 5 Paste, 7 Delete, 8 Clear Clipboard, 9 "C&ancel Select" (also Escape),
    // which hides the selection rectangle and its overlay and nothing else.
    void MnuEditOpts_Click(int index);

    // The temporary icon written by cursor saves, removed at close.
    std::string tempIconPath() const;

    // The texts of the "Error # N - description" and "Error:description" boxes.
    void showError(int number, const std::string& description);

private:
    EditorView nullView_;
    EditorView* view_ = &nullView_;
};

}  // namespace tl
