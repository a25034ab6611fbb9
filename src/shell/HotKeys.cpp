#include "shell/HotKeys.h"

#include "shell/Editor.h"

namespace tl {

namespace {

using Command = void (*)(Editor&);

// One letter: what it runs alone and with Shift (null: nothing).
struct LetterKey {
    char letter;
    Command plain;
    Command shifted;
};

// In the order the letters are compared; the first match is the only one.
constexpr LetterKey Letters[] = {
    {'P', [](Editor& e) { e.tools.cmdPencil_Click(); }, [](Editor& e) { e.tools.cmdPicker_Click(); }},
    {'E', [](Editor& e) { e.tools.cmdErase_Click(); }, nullptr},
    {'F', [](Editor& e) { e.tools.cmdFlood_Click(); }, nullptr},
    {'R', [](Editor& e) { e.tools.cmdRect_Click(); }, [](Editor& e) { e.tools.cmdFillBox_Click(); }},
    {'C', [](Editor& e) { e.tools.cmdCircleDraw_Click(); }, [](Editor& e) { e.tools.cmdFillCircleDraw_Click(); }},
    {'L', [](Editor& e) { e.tools.cmdLine_Click(); }, nullptr},
    {'T', [](Editor& e) { e.tools.cmdText_Click(); }, nullptr},
    {'G', [](Editor& e) { e.tools.cmdChanger_Click(); }, nullptr},
    {'I', [](Editor& e) { e.region.cmdRegion_Click(); }, nullptr},
    {'Y', [](Editor& e) { e.filters.cmdGray_Click(); }, nullptr},
    {'S', [](Editor& e) { e.filters.cmdInverse_Click(); }, nullptr},
    {'B', [](Editor& e) { e.filters.cmdBlur_Click(); }, nullptr},
    {'H', [](Editor& e) { e.filters.cmdSharp_Click(); }, nullptr},
};

// The key code read as a character, upper-cased: 'a' to 'z' (97 to 122) as
// well as 'A' to 'Z' give a letter; any other code gives none.
char letterOf(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z') return static_cast<char>(keyCode);
    if (keyCode >= 'a' && keyCode <= 'z') return static_cast<char>(keyCode - 'a' + 'A');
    return 0;
}

}  // namespace

void HotKeys(Editor& editor, int16_t keyCode, int shift) {
    if (const char letter = letterOf(keyCode)) {
        for (const LetterKey& key : Letters) {
            if (key.letter != letter) continue;
            const Command command = shift == ShiftState::None ? key.plain
                                    : shift == ShiftState::Shift ? key.shifted
                                                                 : nullptr;
            if (command) command(editor);
            break;
        }
    }
    if (keyCode == VirtualKey::Escape) editor.MnuEditOpts_Click(9);
    if (shift == ShiftState::Ctrl) {
        Transforms& t = editor.transforms;
        switch (keyCode) {
            case VirtualKey::Right: t.cmdMoveR_Click(); break;
            case VirtualKey::Left: t.cmdMoveL_Click(); break;
            case VirtualKey::Up: t.cmdMoveU_Click(); break;
            case VirtualKey::Down: t.cmdMoveD_Click(); break;
            default: break;
        }
    }
}

}  // namespace tl
