#pragma once
#include <cstdint>

namespace tl {

class Editor;

// Virtual-key codes of the keys the dispatcher knows by code.
namespace VirtualKey {
inline constexpr int Escape = 27;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
}  // namespace VirtualKey

// Shift states: a bit set compared with exact values, so Ctrl+Shift is
// neither "Ctrl" nor "Shift".
namespace ShiftState {
inline constexpr int None = 0;
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}  // namespace ShiftState

// The key dispatcher: every key pressed in the main window that is not a
// menu shortcut comes here with its virtual-key code and shift state, and
// runs the command the command table binds to it. Letters choose tools and
// run the filters, Escape cancels the selection, Ctrl with an arrow shifts
// the picture. The key code is read as a character and upper-cased, so the
// codes of lower-case letters (keypad digits and operators, some function
// keys) act as letters too.
void HotKeys(Editor& editor, int16_t keyCode, int shift);

}  // namespace tl
