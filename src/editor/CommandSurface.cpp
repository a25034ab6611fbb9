#include "editor/CommandSurface.h"

#include <set>

#include "editor/Editor.h"
#include "files/IconImages.h"
#include "shell/EditorServices.h"
#include "shell/SkinButtons.h"
#include "shell/SkinView.h"
#include "ui/Languages.h"
#include "shell/DocumentPicture.h"

namespace tl {

namespace {

// The commands that change or read the picture on the grid: none of them
// runs while the strip has chosen an image too large for the grid. Undo and
// Redo do: they may take back a change of the image list, and a step of the
// grid brings its image back into view.
bool worksOnGrid(const std::string& name) {
    static const std::set<std::string> names{"Inverse", "Gray", "Sharp", "Blur", "MoveU", "MoveD", "MoveR", "MoveL",
                                             "Cut", "Copy", "Paste", "Delete", "SelectAll",
                                             "FlipHorizontally", "FlipVertically", "RotateLeft", "RotateRight",
                                             "IconSize"};
    return names.count(name) > 0;
}

}  // namespace

bool CommandSurface::available(const Command& command) const {
    if (editor_.images.largeImageSelected() && worksOnGrid(command.name)) return false;
    return !command.available || command.available(editor_);
}

bool CommandSurface::conditional(const Command& command) { return command.available || worksOnGrid(command.name); }

bool CommandSurface::run(const Command& command) {
    if (!available(command)) return false;
    command.run(editor_);
    updateButtonStates();
    // What a command changes beyond the document's own announcements: the
    // tool state and what the commands offer next.
    editor_.picture.changed(DocumentChange::Commands | DocumentChange::Tools);
    return true;
}

bool CommandSurface::run(const std::string& name) {
    const Command* command = commandNamed(name);
    return command && run(*command);
}

RouteResult CommandSurface::skinButtonClicked(const std::string& name) {
    if (!editor_.skinButtons.skinButtonEnabled(name)) return RouteResult::Disabled;
    const Command* command = commandOfSkinButton(name);
    if (!command) return RouteResult::NoMatch;
    // A button whose command has a menu item runs only while the item is enabled.
    if (command->menuItem && !editor_.services.skinView().menuItemEnabled(command->menuItem)) return RouteResult::ConditionFailed;
    return run(*command) ? RouteResult::Ran : RouteResult::ConditionFailed;
}

std::optional<std::string> CommandSurface::SkinButton_Hover(const std::string& name, const std::string& tipKey) const {
    if (name == "Help" || !commandOfSkinButton(name)) return std::nullopt;
    return editor_.languages.LookUpToolTip(tipKey.empty() ? name : tipKey);
}

bool CommandSurface::buttonClicked(const std::string& objectName) {
    const Command* command = commandOfToolButton(objectName);
    if (!command) command = commandOfHiddenButton(objectName);
    return command && run(*command);
}

bool CommandSurface::menuItemTriggered(const std::string& objectName) {
    const Command* command = commandOfMenuItem(objectName);
    return command && run(*command);
}

void CommandSurface::updateButtonStates() {
    SkinButtons& buttons = editor_.skinButtons;
    for (const Command& c : commandTable()) {
        if (!conditional(c) || !c.skinButton) continue;
        const bool now = available(c);
        if (buttons.skinButtonEnabled(c.skinButton) != now) buttons.enableSkinButton(c.skinButton, now);
    }
}

}  // namespace tl
