#include "windows/main/VirtualKeys.h"

#include <utility>

namespace tl {

namespace {

// Keys whose code does not depend on the keypad. The keypad's keys without
// Num Lock come as these (keypad 7 as Home, keypad 5 as Clear ...), and have
// the same codes.
constexpr std::pair<int, int> NamedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},      {Qt::Key_AltGr, 18},    {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},     {Qt::Key_Left, 37},      {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},     {Qt::Key_Print, 44},     {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_Super_L, 91},  {Qt::Key_Super_R, 92},   {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

// The keypad's operator keys, told from the main keyboard's by the keypad flag.
constexpr std::pair<int, int> KeypadOperators[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110},  // the decimal key, whichever sign the layout gives it
    {Qt::Key_Slash, 111},
};

template <std::size_t N>
int lookUp(const std::pair<int, int> (&table)[N], int key) {
    for (const auto& [qtKey, code] : table)
        if (qtKey == key) return code;
    return 0;
}

}  // namespace

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    if (keypad)
        if (const int code = lookUp(KeypadOperators, qtKey)) return code;
    return lookUp(NamedKeys, qtKey);
}

}  // namespace tl
