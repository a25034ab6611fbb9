#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "editor/CommandTable.h"

namespace tl {

class Editor;

// What a click on a skin button came to.
enum class RouteResult {
    Ran,              // the command ran
    Disabled,         // the element is disabled: the click is ignored
    NoMatch,          // no row has this name: nothing happens
    ConditionFailed,  // the command is unavailable (menu item disabled, nothing to undo ...)
};

// Runs the commands of the command table for whatever reached them (a menu
// item, a skin button, a tool-box button, a hidden button, a key) and keeps
// the enabled states of the skin buttons current with what each command
// needs. After a command it announces that the tool state and what the
// commands offer may have changed, so the window updates once.
class CommandSurface {
public:
    explicit CommandSurface(Editor& editor) : editor_(editor) {}

    // Whether the command can run now.
    bool available(const Command& command) const;
    // Whether its availability can change (else it is always available).
    static bool conditional(const Command& command);
    // Runs the command when it is available, then announces Commands and Tools;
    // false when it did not run.
    bool run(const Command& command);
    bool run(const std::string& name);

    // A click on a skin button: names are compared exactly, first match wins.
    RouteResult skinButtonClicked(const std::string& name);
    // The pointer came over a skin button: its tooltip, looked up afresh in
    // the active pack under `tipKey` (none for "Help" and unknown names).
    std::optional<std::string> SkinButton_Hover(const std::string& name, const std::string& tipKey) const;
    // A tool-box button or a hidden command button, by its object name.
    bool buttonClicked(const std::string& objectName);
    // A menu item of the main menus or the popup menu, by its object name.
    bool menuItemTriggered(const std::string& objectName);

    // Brings the skin buttons' enabled states up to date with the commands'
    // availability (history, selection, clipboard).
    void updateButtonStates();

private:
    Editor& editor_;
};

}  // namespace tl
