#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/SkinFile.h"

namespace tl {

class Editor;

// One row of the routing table: a skin button's name, the command it runs
// and the condition under which it runs. `run` is null while the command's
// handler has not been built yet: such a button is routed and does nothing.
struct SkinRoute {
    const char* name;
    void (*run)(Editor&);
    bool (*condition)(Editor&);  // null: always
};

// What a click on a skin button came to.
enum class RouteResult {
    Ran,              // the command ran
    Disabled,         // the element is disabled: the click is ignored
    NoMatch,          // no row has this name: nothing happens
    ConditionFailed,  // the command is unavailable (menu item disabled, undo hidden ...)
    NotAvailableYet,  // the command's handler has not been built yet
};

// The named toolbar and tool-box buttons of the skin: their enabled states,
// the routing of their clicks to the commands, their tooltips, and the skin
// set up at start-up. Also the main window's animated-cursor commands.
class CommandSurface {
public:
    explicit CommandSurface(Editor& editor) : editor_(editor) {}

    // The routing table, in the order names are compared.
    static const std::vector<SkinRoute>& routes();
    static bool isRouted(const std::string& name);

    // Start-up: loads the skin file, hands it to the window, and disables
    // "Cut", "Copy", "Paste" and "Delete".
    void setUpSkin();
    std::string skinFilePath() const;
    const SkinFile& skin() const { return skin_; }

    // Enables or disables the named button (every other button keeps its state).
    void EnableSkinButt(const std::string& name, bool enabled);
    bool skinButtonEnabled(const std::string& name) const;

    // A click on a skin button: names are compared exactly, first match wins.
    RouteResult SkinButton_Click(const std::string& name);
    // The pointer came over a skin button: its tooltip, looked up afresh in
    // the active pack under `tipKey` (none for "Help" and unknown names).
    std::optional<std::string> SkinButton_Hover(const std::string& name, const std::string& tipKey) const;

    // "&Create" and "&View" of the "&Animated Cursur" menu.
    void mnuAni_Click();
    void nmuAni_Click();

private:
    Editor& editor_;
    SkinFile skin_;
    std::map<std::string, bool> disabled_;
};

}  // namespace tl
