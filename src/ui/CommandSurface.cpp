/*
 * Routes clicks on named skin buttons to the editor's commands through one static table. A click
 * passes two separate gates: the enabled state kept here by name, then the row's own condition,
 * asked of the editor at that moment. State changes go through EnableSkinButt, which keeps this
 * record and the view in step, and set-up uses the same path after handing the skin to the view.
 */
#include "ui/CommandSurface.h"

#include "shell/Editor.h"

namespace tl {

namespace {

// Asks the view by the menu item's name, so a skin button and its menu item are available
// together.
bool menuItemEnabled(Editor& e, const char* item) { return e.view().menuItemEnabled(item); }

bool undoVisible(Editor& e) { return e.history.cmdUndoVisible; }
bool redoVisible(Editor& e) { return e.history.cmdRedoVisible; }

// Commands whose handlers live in parts of the program not built yet have no
// `run`; they join the table here as their handlers land.
constexpr void (*NotBuiltYet)(Editor&) = nullptr;

}  // namespace

// The table is built on the first call and shared from then on. Searches run from the top, so a
// second row with the same name would never be reached by a click.
const std::vector<SkinRoute>& CommandSurface::routes() {
    // The lambdas capture nothing, which lets them convert to the plain function pointers of
    // SkinRoute; the editor therefore comes in as an argument. A row whose condition is null is
    // held back only by its enabled state.
    static const std::vector<SkinRoute> table = {
        {"Help", [](Editor& e) { e.help.mnuHelpContent_Click(); }, nullptr},
        {"Pencil", [](Editor& e) { e.tools.cmdPencil_Click(); }, nullptr},
        {"Eraser", [](Editor& e) { e.tools.cmdErase_Click(); }, nullptr},
        {"Line", [](Editor& e) { e.tools.cmdLine_Click(); }, nullptr},
        {"Flood", [](Editor& e) { e.tools.cmdFlood_Click(); }, nullptr},
        {"FilledRect", [](Editor& e) { e.tools.cmdFillBox_Click(); }, nullptr},
        {"Rect", [](Editor& e) { e.tools.cmdRect_Click(); }, nullptr},
        {"FilledEllipse", [](Editor& e) { e.tools.cmdFillCircleDraw_Click(); }, nullptr},
        {"Ellipse", [](Editor& e) { e.tools.cmdCircleDraw_Click(); }, nullptr},
        {"Text", [](Editor& e) { e.tools.cmdText_Click(); }, nullptr},
        {"Region", [](Editor& e) { e.region.cmdRegion_Click(); }, nullptr},
        {"Changer", [](Editor& e) { e.tools.cmdChanger_Click(); }, nullptr},
        {"Picker", [](Editor& e) { e.tools.cmdPicker_Click(); }, nullptr},
        {"Inverse", [](Editor& e) { e.filters.cmdInverse_Click(); }, nullptr},
        {"Gray", [](Editor& e) { e.filters.cmdGray_Click(); }, nullptr},
        {"Sharp", [](Editor& e) { e.filters.cmdSharp_Click(); }, nullptr},
        {"Blur", [](Editor& e) { e.filters.cmdBlur_Click(); }, nullptr},
        {"MoveU", [](Editor& e) { e.transforms.cmdMoveU_Click(); }, nullptr},
        {"MoveD", [](Editor& e) { e.transforms.cmdMoveD_Click(); }, nullptr},
        {"MoveR", [](Editor& e) { e.transforms.cmdMoveR_Click(); }, nullptr},
        {"MoveL", [](Editor& e) { e.transforms.cmdMoveL_Click(); }, nullptr},
        {"New", [](Editor& e) { e.newDocument.mnuNew_Click(); },
         [](Editor& e) { return menuItemEnabled(e, "mnuNew"); }},
        {"Open", [](Editor& e) { e.opener.mnuOpen_Click(); },
         [](Editor& e) { return menuItemEnabled(e, "mnuOpen"); }},
        {"Save", [](Editor& e) { e.fileSave.mnuNormalSave_Click(); },
         [](Editor& e) { return menuItemEnabled(e, "mnuSave"); }},
        {"Cut", [](Editor& e) { e.MnuEditOpts_Click(3); }, [](Editor& e) { return menuItemEnabled(e, "MnuEditOpts_3"); }},
        {"Copy", [](Editor& e) { e.MnuEditOpts_Click(4); }, [](Editor& e) { return menuItemEnabled(e, "MnuEditOpts_4"); }},
        {"Paste", [](Editor& e) { e.MnuEditOpts_Click(5); }, [](Editor& e) { return menuItemEnabled(e, "MnuEditOpts_5"); }},
        {"Delete", [](Editor& e) { e.MnuEditOpts_Click(7); }, [](Editor& e) { return menuItemEnabled(e, "MnuEditOpts_7"); }},
        {"Undo", [](Editor& e) { e.history.UndoStep(); }, undoVisible},  // Edit item 0
        {"Redo", [](Editor& e) { e.history.RedoStep(); }, redoVisible},  // Edit item 1
    };
    return table;
}

// The comparison is case-sensitive: "Undo" is routed, "undo" is not.
bool CommandSurface::isRouted(const std::string& name) {
    for (const SkinRoute& r : routes())
        if (name == r.name) return true;
    return false;
}

std::string CommandSurface::skinFilePath() const { return editor_.platform.dataFolder() + "/plume.skn"; }

void CommandSurface::setUpSkin() {
    // The skin is stored even before the view sees it, so skin() already returns the new one while
    // applySkin runs.
    skin_ = SkinFile::load(skinFilePath());
    editor_.view().applySkin(skin_);
    // These four stay disabled until a later EnableSkinButt call with true, whatever their menu
    // items say.
    for (const char* name : {"Cut", "Copy", "Paste", "Delete"}) EnableSkinButt(name, false);
}

void CommandSurface::EnableSkinButt(const std::string& name, bool enabled) {
    // The flag is stored inverted, so that a name without an entry counts as enabled.
    disabled_[name] = !enabled;
    editor_.view().EnableSkinButt(name, enabled);
}

bool CommandSurface::skinButtonEnabled(const std::string& name) const {
    const auto it = disabled_.find(name);
    // After setUpSkin "Cut" has an entry of true and gives false here; "Pencil", if never set, has
    // no entry and gives true.
    return it == disabled_.end() || !it->second;
}

RouteResult CommandSurface::SkinButton_Click(const std::string& name) {
    // This comes before the search, so a disabled name that has no row gives Disabled, not
    // NoMatch.
    if (!skinButtonEnabled(name)) return RouteResult::Disabled;
    for (const SkinRoute& r : routes()) {
        if (name != r.name) continue;
        // The condition is tested before the handler, so a row that fails it reports
        // ConditionFailed even if its `run` is null. "Paste", for example, needs both its enabled
        // state and the menu item MnuEditOpts_5.
        if (r.condition && !r.condition(editor_)) return RouteResult::ConditionFailed;
        if (!r.run) return RouteResult::NotAvailableYet;
        r.run(editor_);
        return RouteResult::Ran;
    }
    return RouteResult::NoMatch;
}

std::optional<std::string> CommandSurface::SkinButton_Hover(const std::string& name, const std::string& tipKey) const {
    if (name == "Help" || !isRouted(name)) return std::nullopt;
    // A button without a tip key of its own is looked up under its name.
    return editor_.languages.LookUpToolTip(tipKey.empty() ? name : tipKey);
}

void CommandSurface::mnuAni_Click() { editor_.view().showFrmAni(); }

void CommandSurface::nmuAni_Click() { editor_.view().showViewAni(); }

}  // namespace tl
