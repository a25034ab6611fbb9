#pragma once
#include "editor/Editor.h"
#include "shell/Document.h"
#include "shell/Tools.h"

namespace tl::test {

// One pencil click at the centre of document pixel (x, y), through the
// canvas handlers as the mouse gives it.
inline void pencilClick(Editor& editor, int x, int y) {
    editor.tools.select(ToolId::Pencil);
    const Document& doc = editor.doc;
    const float cx = static_cast<float>(x * doc.CellWidth + doc.CellWidth / 2);
    const float cy = static_cast<float>(y * doc.CellHeight + doc.CellHeight / 2);
    editor.tools.canvasPress(1, 0, cx, cy);
    editor.tools.canvasRelease(1, 0, cx, cy);
}

// The same click painting with `colour`.
inline void pencilClickIn(Editor& editor, int x, int y, Colour colour) {
    editor.toolState.PicMseColor = colour;
    pencilClick(editor, x, y);
}

}  // namespace tl::test
