#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tl {

class Editor;

// A key of the key dispatcher: its virtual-key code (a letter's capital) and
// the exact shift state it needs, or any shift state.
struct KeyBinding {
    static constexpr int AnyShift = -1;
    int16_t keyCode = 0;  // 0: no key
    int shift = 0;
};

// One command of the editor, keyed by its fixed name, with every way to
// reach it. Menus, the skin's buttons, the tool box, the hidden buttons and
// the keys all run commands through this table. The tools' rows come from
// the tool table (Tools::table()).
struct Command {
    const char* name;
    std::function<void(Editor&)> run;
    // Whether the command can run now (null: always). Menu items, skin
    // buttons and keys follow it.
    bool (*available)(const Editor&) = nullptr;
    const char* menuItem = nullptr;   // object name of its main-menu item
    const char* shortcut = nullptr;   // the menu item's shortcut (Qt's portable text)
    const char* popupItem = nullptr;  // object name of its item in the selection's popup menu
    const char* skinButton = nullptr;
    const char* toolButton = nullptr;
    const char* hiddenButton = nullptr;
    KeyBinding key{};
};

// The table, in the order names, buttons and keys are compared: the first
// row that matches is the only one.
const std::vector<Command>& commandTable();

const Command* commandNamed(const std::string& name);
const Command* commandOfMenuItem(const std::string& objectName);
const Command* commandOfSkinButton(const std::string& name);
const Command* commandOfToolButton(const std::string& name);
const Command* commandOfHiddenButton(const std::string& name);
// The key dispatcher's match: a letter by its capital with the exact shift
// state, other keys by code.
const Command* commandOfKey(int16_t keyCode, int shift);

}  // namespace tl
