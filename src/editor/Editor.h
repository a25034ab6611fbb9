#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "resources/MessageTable.h"
#include "shell/SharedDeclarations.h"

namespace tl {

class EditorServices;
struct ToolState;
struct DocumentTitle;
class SkinButtons;
class History;
class Tools;
class ShapeTools;
class TextTool;
class Languages;
class RecentFiles;
class FileCommands;
class OpenFile;
class ThemeSheet;
class NewDocument;
class ExtractIcon;
class FileSave;
class CommandSurface;
class ColourPanel;
struct SelectionFrame;
class Filters;
class Transforms;
class Association;
class HelpMenu;
class RegionSelection;
class PictureImport;
class IconResize;
class IconImages;

// The owner of every part of the editor and the place where they are wired
// together, with the main window's start-up and close sequences. Each part
// takes only the services and collaborators it uses; the editor hands them
// out. Users of a part include that part's header.
class Editor {
    struct Parts;
    std::unique_ptr<Parts> parts_;  // made first: the references below point into it

public:
    static constexpr const char* AppName = "Glimmerpane";
    static constexpr const char* ProductTitle = "Tesselink";

    explicit Editor(Platform& platform);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Platform& platform;
    MessageTable& messages;
    // The document whole, and its parts (see EditorServices).
    Document& doc;
    DocumentPicture& picture;
    CanvasRaster& canvas;
    Readouts& readouts;
    EditorServices& services;
    ToolState& toolState;
    DocumentTitle& title;
    SkinButtons& skinButtons;
    History& history;
    ShapeTools& shapes;
    TextTool& text;
    Tools& tools;
    SelectionFrame& selection;
    ColourPanel& colours;
    PictureImport& importer;
    RegionSelection& region;
    Filters& filters;
    Transforms& transforms;
    IconResize& sizeDialog;
    FileCommands& files;
    RecentFiles& recentFiles;
    Languages& languages;
    ExtractIcon& extractor;
    OpenFile& opener;
    ThemeSheet& themeSheet;
    NewDocument& newDocument;
    FileSave& fileSave;
    IconImages& images;
    Association& association;
    HelpMenu& help;
    CommandSurface& commands;

    // The main window's interfaces, by area, and its dialogs; null for ones
    // that do nothing (the dialogs then answer as closed at once).
    void setWindowLife(WindowLife* life);
    void setFocus(WindowFocus* focus);
    void setSkinView(SkinView* skin);
    void setLanguageView(LanguageView* language);
    void setDialogs(Dialogs* dialogs);

    // The file named on the command line, made whole.
    std::string CommandLineFile;

    // Start-up (the window's Load). `commandLine` is the file named on the
    // command line, already taken apart (commandLinePath). Returns false when
    // the program must end: another instance runs, or a start-up check failed.
    bool Load(const std::string& commandLine);
    bool RunStartupChecks();
    void openCommandLineFile(const std::string& commandLine);
    // Files a second start handed over (absolute paths): each opens as the
    // command line opens it, after the question about unsaved changes; a
    // cancelled question keeps the document and drops the rest. False then.
    bool openHandedFiles(const std::vector<std::string>& paths);

    // The close request: true when the close goes on, false when cancelled.
    bool QueryUnload();
    // The pointer moved over the window outside its controls.
    void pointerOffControls();
    // An item of the Edit menu. CancelSelect ("C&ancel Select", also Escape)
    // hides the selection rectangle and its overlay and nothing else.
    enum class EditCommand { Undo, Redo, Cut, Copy, Paste, Delete, ClearClipboard, CancelSelect };
    void runEditCommand(EditCommand command);
};

}  // namespace tl
