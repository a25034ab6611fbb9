/*
 * Holds the editor's commands as one table and finds a command by its name, by the object name of
 * a menu item or button, or by a key. Each row pairs a function that acts on the Editor with an
 * optional test of whether it can run now. The table is built on the first call of commandTable()
 * and stays unchanged afterwards; the lookups walk it from the top and hand out pointers into it.
 * They neither run a command nor ask its test: that is left to the caller, as CommandSurface::run
 * does.
 */
#include "editor/CommandTable.h"

#include "editor/Editor.h"
#include "editor/HotKeys.h"
#include "shell/Dialogs.h"
#include "shell/EditorServices.h"
#include "shell/WindowLife.h"
#include "files/ExtractIcon.h"
#include "files/FileSave.h"
#include "files/IconImages.h"
#include "files/NewDocument.h"
#include "files/OpenFile.h"
#include "imaging/Filters.h"
#include "imaging/History.h"
#include "imaging/IconResize.h"
#include "imaging/RegionSelection.h"
#include "imaging/SelectionFrame.h"
#include "imaging/Transforms.h"
#include "shell/Document.h"
#include "shell/ToolState.h"
#include "shell/Tools.h"
#include "ui/Association.h"
#include "ui/HelpMenu.h"

namespace tl {

namespace {

// The tests are plain functions because a row holds a bare function pointer. They read the
// editor's present state on each call and keep nothing, so an answer holds only until that state
// changes.
bool undoAvailable(const Editor& e) { return e.history.undoAvailable(); }
bool redoAvailable(const Editor& e) { return e.history.redoAvailable(); }
// Shared by Cut, Copy, Delete and CancelSelect: the four follow the visible flag of the
// selection's shape and so become available together.
bool selectionShown(const Editor& e) { return e.selection.shRect.visible; }
bool clipboardHasPicture(const Editor& e) { return e.platform.clipboardHasImage(); }
bool imageRemovable(const Editor& e) { return e.images.canRemove(); }
bool severalImages(const Editor& e) { return e.images.stripShown(); }
// A picture larger than 64 is zoomed, one step at a time, while no pasted
// piece floats over it (its place is kept in canvas units).
bool zoomable(const Editor& e, int steps) {
    // The size the step would lead to is tested, not the present one: at a CellWidth of MaxCell a
    // step of 1 gives MaxCell + 1 and is refused, while a step of -1 is still allowed if MaxCell
    // is above MinCell.
    const int cell = e.canvas.CellWidth + steps;
    return e.canvas.zoomed() && !e.toolState.okToMove && cell >= CanvasZoom::MinCell && cell <= CanvasZoom::MaxCell;
}
bool zoomInAvailable(const Editor& e) { return zoomable(e, 1); }
bool zoomOutAvailable(const Editor& e) { return zoomable(e, -1); }
// The selection's outline is in canvas units: zooming ends it, as a transform does.
void zoomCanvas(Editor& e, int steps) {
    e.selection.hide();
    // No limit is checked here. The row's own test has judged the same step before
    // CommandSurface::run gets this far, so the steps in the ZoomIn and ZoomOut rows must agree
    // with those in zoomInAvailable and zoomOutAvailable.
    e.doc.zoomBy(steps);
}

constexpr int None = ShiftState::None;
constexpr int Shift = ShiftState::Shift;
constexpr int Ctrl = ShiftState::Ctrl;
// Matches whatever shift state comes with the key; the CancelSelect row uses it, so Escape is
// accepted with Shift or Ctrl held too.
constexpr int Any = KeyBinding::AnyShift;

// A row's bindings, named so the table reads as it is laid out.
struct Binding {
    // The rows set these fields with designated initializers, which must follow the order of
    // declaration. A field left out stays null, and a null field matches no object name.
    const char* menuItem = nullptr;
    const char* shortcut = nullptr;
    const char* popupItem = nullptr;
    const char* skinButton = nullptr;
    const char* toolButton = nullptr;
    const char* hiddenButton = nullptr;
    KeyBinding key{};
};

// Carries the named fields over into Command, whose initializer goes by position. Most of the
// fields have the same type, so two of them swapped here or in Command would still compile and
// bind menu items or buttons wrongly.
Command row(const char* name, std::function<void(Editor&)> run, bool (*available)(const Editor&), Binding b) {
    return Command{name, std::move(run), available, b.menuItem, b.shortcut, b.popupItem, b.skinButton, b.toolButton,
                   b.hiddenButton, b.key};
}

// A tool's command: it chooses the tool, from its button, its skin button
// (named as the command) and its key.
Command toolCommand(const ToolRow& t) {
    // The shift state is part of the binding, so one letter can serve two tools, one with Shift
    // and one without.
    const KeyBinding key{static_cast<int16_t>(t.key.letter), t.key.shift ? Shift : None};
    // The id is captured by value, so the stored function does not depend on the reference t. The
    // strings are kept as bare pointers, though: the text behind t.command and t.button has to
    // live as long as the command table. The null test leaves a tool available at all times.
    return row(t.command, [id = t.id](Editor& e) { e.tools.select(id); }, nullptr,
               {.skinButton = t.command, .toolButton = t.button, .key = key});
}

// Takes the first part by value and grows that copy, so the result is the first rows, then the
// tools in the order of Tools::table(), then the rest. The order matters because a lookup stops at
// its first match: a tool wins over a later row with the same key or button name.
std::vector<Command> withToolsBetween(std::vector<Command> first, const std::vector<Command>& rest) {
    for (const ToolRow& t : Tools::table()) first.push_back(toolCommand(t));
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

}  // namespace

// A new command needs only a row here to be found by the lookups below. Its name, object names and
// key should not occur in an earlier row, or that row is found instead. The shortcut text is not
// used by any lookup here; a key that commandOfKey is to find goes into .key, as Escape does in
// the CancelSelect row beside its menu shortcut.
const std::vector<Command>& commandTable() {
    // A local static, so Tools::table() is first read when the commands are first asked for and
    // not during the program's start. The rows are built once, and the tools among them are those
    // the tool table holds at that moment.
    static const std::vector<Command> table = withToolsBetween(
        {
        // The Help skin button comes first, as the skin's routes compared it.
        row("Help", [](Editor& e) { e.help.showHelp(); }, nullptr,
            {.menuItem = "mnuHelpContent", .shortcut = "F1", .skinButton = "Help"}),
        },
        // Then the tools, then the rest.
        {
        // Filters and shifts: skin buttons, hidden buttons and keys.
        row("Inverse", [](Editor& e) { e.filters.invertColours(); }, nullptr,
            {.skinButton = "Inverse", .hiddenButton = "cmdInverse", .key = {'S', None}}),
        row("Gray", [](Editor& e) { e.filters.greyscale(); }, nullptr,
            {.skinButton = "Gray", .hiddenButton = "cmdGray", .key = {'Y', None}}),
        row("Sharp", [](Editor& e) { e.filters.sharpen(); }, nullptr,
            {.skinButton = "Sharp", .hiddenButton = "cmdSharp", .key = {'H', None}}),
        row("Blur", [](Editor& e) { e.filters.blur(); }, nullptr,
            {.skinButton = "Blur", .hiddenButton = "cmdBlur", .key = {'B', None}}),
        row("MoveU", [](Editor& e) { e.transforms.shiftUp(); }, nullptr,
            {.skinButton = "MoveU", .hiddenButton = "cmdMoveU", .key = {VirtualKey::Up, Ctrl}}),
        row("MoveD", [](Editor& e) { e.transforms.shiftDown(); }, nullptr,
            {.skinButton = "MoveD", .hiddenButton = "cmdMoveD", .key = {VirtualKey::Down, Ctrl}}),
        row("MoveR", [](Editor& e) { e.transforms.shiftRight(); }, nullptr,
            {.skinButton = "MoveR", .hiddenButton = "cmdMoveR", .key = {VirtualKey::Right, Ctrl}}),
        row("MoveL", [](Editor& e) { e.transforms.shiftLeft(); }, nullptr,
            {.skinButton = "MoveL", .hiddenButton = "cmdMoveL", .key = {VirtualKey::Left, Ctrl}}),
        // File.
        row("New", [](Editor& e) { e.newDocument.create(); }, nullptr,
            {.menuItem = "mnuNew", .shortcut = "Ctrl+N", .skinButton = "New"}),
        row("Open", [](Editor& e) { e.opener.openWithDialog(); }, nullptr,
            {.menuItem = "mnuOpen", .shortcut = "Ctrl+O", .skinButton = "Open"}),
        row("Extract", [](Editor& e) { e.extractor.extractIcon(); }, nullptr,
            {.menuItem = "mnuExtract", .shortcut = "Ctrl+E"}),
        row("Save", [](Editor& e) { e.fileSave.save(); }, nullptr,
            {.menuItem = "mnuNormalSave", .shortcut = "Ctrl+S", .skinButton = "Save"}),
        row("SaveAs", [](Editor& e) { e.fileSave.saveAs(); }, nullptr,
            {.menuItem = "mnuSave", .shortcut = "Ctrl+U"}),
        row("IconSize", [](Editor& e) { e.sizeDialog.open(); }, nullptr,
            {.menuItem = "mnuSize", .shortcut = "Ctrl+I"}),
        row("NewImage", [](Editor& e) { e.images.newImage(); }, nullptr, {.menuItem = "mnuNewImage"}),
        row("RemoveImage", [](Editor& e) { e.images.removeImage(); }, imageRemovable,
            {.menuItem = "mnuRemoveImage"}),
        row("ExportImage", [](Editor& e) { e.images.exportImage(); }, nullptr, {.menuItem = "mnuExportImage"}),
        row("ReplaceImage", [](Editor& e) { e.images.replaceImage(); }, severalImages,
            {.menuItem = "mnuReplaceImage"}),
        row("Associate", [](Editor& e) { e.association.associateFileTypes(); }, nullptr, {.menuItem = "mnuAssoc"}),
        row("Exit", [](Editor& e) { e.services.life().closeMainWindow(); }, nullptr,
            {.menuItem = "mnuExit", .shortcut = "Ctrl+Q"}),
        // Edit.
        row("Cut", [](Editor& e) { e.runEditCommand(Editor::EditCommand::Cut); }, selectionShown,
            {.menuItem = "MnuEditOpts_3", .shortcut = "Ctrl+X", .popupItem = "mnuPopCut", .skinButton = "Cut"}),
        row("Copy", [](Editor& e) { e.runEditCommand(Editor::EditCommand::Copy); }, selectionShown,
            {.menuItem = "MnuEditOpts_4", .shortcut = "Ctrl+C", .popupItem = "mnuPopCopy", .skinButton = "Copy"}),
        row("Paste", [](Editor& e) { e.runEditCommand(Editor::EditCommand::Paste); }, clipboardHasPicture,
            {.menuItem = "MnuEditOpts_5", .shortcut = "Ctrl+V", .popupItem = "mnuPopPaste", .skinButton = "Paste"}),
        row("Delete", [](Editor& e) { e.runEditCommand(Editor::EditCommand::Delete); }, selectionShown,
            {.menuItem = "MnuEditOpts_7", .shortcut = "Del", .popupItem = "mnuPopDelete", .skinButton = "Delete"}),
        row("Undo", [](Editor& e) { e.runEditCommand(Editor::EditCommand::Undo); }, undoAvailable,
            {.menuItem = "MnuEditOpts_0", .shortcut = "Ctrl+Z", .skinButton = "Undo"}),
        row("Redo", [](Editor& e) { e.runEditCommand(Editor::EditCommand::Redo); }, redoAvailable,
            {.menuItem = "MnuEditOpts_1", .shortcut = "Ctrl+Y", .skinButton = "Redo"}),
        row("ClearClipboard", [](Editor& e) { e.runEditCommand(Editor::EditCommand::ClearClipboard); }, clipboardHasPicture,
            {.menuItem = "MnuEditOpts_8", .shortcut = "Shift+Del"}),
        row("CancelSelect", [](Editor& e) { e.runEditCommand(Editor::EditCommand::CancelSelect); }, selectionShown,
            {.menuItem = "MnuEditOpts_9", .shortcut = "Alt+Backspace", .key = {VirtualKey::Escape, Any}}),
        row("PopCancel", [](Editor& e) { e.region.cancelSelection(); }, nullptr, {.popupItem = "mnuPopCancel"}),
        row("SelectAll", [](Editor& e) { e.region.selectAll(); }, nullptr,
            {.menuItem = "mnuSelectAll", .shortcut = "Ctrl+A"}),
        // Effects.
        row("FlipHorizontally", [](Editor& e) { e.transforms.flipHorizontal(); }, nullptr,
            {.menuItem = "mnuHorz", .shortcut = "F5"}),
        row("FlipVertically", [](Editor& e) { e.transforms.flipVertical(); }, nullptr,
            {.menuItem = "mnuVert", .shortcut = "F6"}),
        row("RotateLeft", [](Editor& e) { e.transforms.turnLeft(); }, nullptr,
            {.menuItem = "mnuRotateLeft", .shortcut = "F7"}),
        row("RotateRight", [](Editor& e) { e.transforms.turnRight(); }, nullptr,
            {.menuItem = "mnuRotateRight", .shortcut = "F8"}),
        // View.
        row("ZoomIn", [](Editor& e) { zoomCanvas(e, 1); }, zoomInAvailable, {.menuItem = "mnuZoomIn", .shortcut = "Ctrl++"}),
        row("ZoomOut", [](Editor& e) { zoomCanvas(e, -1); }, zoomOutAvailable, {.menuItem = "mnuZoomOut", .shortcut = "Ctrl+-"}),
        // Animated cursors and help.
        row("CreateAnimatedCursor", [](Editor& e) { e.services.dialogs().showAniBuilder(); }, nullptr,
            {.menuItem = "mnuAni", .shortcut = "Ctrl+R"}),
        row("ViewAnimatedCursor", [](Editor& e) { e.services.dialogs().showAniViewer(); }, nullptr,
            {.menuItem = "nmuAni", .shortcut = "Ctrl+W"}),
        row("MakeCursorTheme", [](Editor& e) { e.services.dialogs().showThemeWindow(); }, nullptr, {.menuItem = "mnuTheme"}),
        row("About", [](Editor& e) { e.help.showAbout(); }, nullptr, {.menuItem = "mnuHelpAbout"}),
        });
    return table;
}

namespace {

// The pointer leads into the static table, which is never changed after it is built, so callers
// may keep it and must not delete it. Null means that no row matched.
template <typename Matches>
const Command* firstRow(Matches matches) {
    for (const Command& c : commandTable())
        if (matches(c)) return &c;
    return nullptr;
}

// The null test comes first because most rows leave some bindings out, and comparing a std::string
// with a null pointer is undefined.
bool same(const char* field, const std::string& name) { return field && name == field; }

// The key code read as a character, upper-cased: 'a' to 'z' (97 to 122) as
// well as 'A' to 'Z' give a letter; any other code gives none.
char letterOf(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z') return static_cast<char>(keyCode);
    // For 'b' this is 98 - 97 + 65 = 66, the code of 'B', which is how the rows write their
    // letters.
    if (keyCode >= 'a' && keyCode <= 'z') return static_cast<char>(keyCode - 'a' + 'A');
    return 0;
}

}  // namespace

const Command* commandNamed(const std::string& name) {
    // Compared without a null test, unlike the bindings: every row must have a name.
    return firstRow([&](const Command& c) { return name == c.name; });
}
const Command* commandOfMenuItem(const std::string& objectName) {
    // Main menu and popup menu share one lookup, so "MnuEditOpts_3" and "mnuPopCut" both lead to
    // the Cut row.
    return firstRow([&](const Command& c) { return same(c.menuItem, objectName) || same(c.popupItem, objectName); });
}
const Command* commandOfSkinButton(const std::string& name) {
    // A tool's skin button carries the tool's command name, so for tools this finds the same text
    // as commandNamed does.
    return firstRow([&](const Command& c) { return same(c.skinButton, name); });
}
const Command* commandOfToolButton(const std::string& name) {
    // Only the rows made by toolCommand set this field.
    return firstRow([&](const Command& c) { return same(c.toolButton, name); });
}
const Command* commandOfHiddenButton(const std::string& name) {
    // Only the filter and shift rows set this field. CommandSurface::buttonClicked asks here after
    // commandOfToolButton has found nothing.
    return firstRow([&](const Command& c) { return same(c.hiddenButton, name); });
}

const Command* commandOfKey(int16_t keyCode, int shift) {
    const char letter = letterOf(keyCode);
    // A 0 from letterOf means the code is no letter, and it is then compared unchanged, as for the
    // arrow keys and Escape.
    const int code = letter ? letter : keyCode;
    return firstRow([&](const Command& c) {
        // Rows without a key hold code 0 and shift 0. Without the first test, a key code of 0 with
        // shift 0 would match the Help row, the first in the table.
        return c.key.keyCode != 0 && c.key.keyCode == code &&
               (c.key.shift == KeyBinding::AnyShift || c.key.shift == shift);
    });
}

}  // namespace tl
