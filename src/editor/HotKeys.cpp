/*
 * Looks up the command bound to a key; an unbound key does nothing.
 */
#include "editor/HotKeys.h"

#include "editor/CommandSurface.h"
#include "editor/Editor.h"

namespace tl {

void HotKeys(Editor& editor, int16_t keyCode, int shift) {
    if (const Command* command = commandOfKey(keyCode, shift)) editor.commands.run(*command);
}

}  // namespace tl
