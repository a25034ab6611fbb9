#pragma once
#include <Qt>

namespace tl {

// The virtual-key code the key dispatcher expects for a key as Qt reports
// it: letters 65-90, digits 48-57, keypad digits 96-105 and operators
// 106-111, F1-F24 112-135, Escape 27, the arrows 37-40 and the other named
// keys at their usual codes. 0 for a key that has none.
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace tl
