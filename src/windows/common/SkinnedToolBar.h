#pragma once
#include <QToolButton>
#include <string>

namespace tl {

class Editor;
class SkinFile;
class PackSource;

// A named button of the toolbar or the tool box. A click goes to the command
// routing by the button's name; each time the pointer comes over it, its
// tooltip is looked up afresh in the active language pack.
class SkinButton : public QToolButton {
    Q_OBJECT
public:
    SkinButton(Editor& editor, const std::string& name, const std::string& tipKey, QWidget* parent);
    const std::string& name() const { return name_; }

protected:
    bool event(QEvent* event) override;

private:
    Editor& editor_;
    std::string name_;
    std::string tipKey_;
};

// Fills the window's toolbar `picToolBar` and tool box `picToolBox` with the
// named buttons: as the skin places and pictures them when it names every
// button of the routing table with a picture, else plainly from the routing
// table with short captions. Each button takes its enabled state from the
// editor. Returns true when the skin's own layout was used.
bool buildSkinnedAreas(QWidget* window, Editor& editor, const SkinFile& skin);

// The skin's look: its font for the program and for `window` (which may have
// a font of its own), and its style sheet, which `setSkinClass` and the dialog
// functions below give to the skinned parts and dialogs.
void applySkinLook(const SkinFile& skin, QWidget* window);

// Draws a widget as the named element of the skin ("ToolBar", "Title", "Sel",
// "Button", "smallForm", "Label", "Frame", "Radio" ...). The widget comes
// under the skin's style sheet with everything it holds; the main window
// ("Form") only when the sheet has a rule for it.
void setSkinClass(QWidget* widget, const char* element);

// Skins a dialog: the window as "smallForm" (unless `framed` is false, for
// windows without a frame of their own), its labels as "Label", frames as
// "Frame", option buttons as "Radio" and command buttons as "Button".
void skinDialog(QWidget* dialog, bool framed = true);

// Makes a dialog take the active language pack and then the skin each time it
// becomes active. Every dialog of the program is prepared this way.
void prepareDialog(QWidget* dialog, const PackSource& packs, bool framed = true);

}  // namespace tl
