#pragma once
#include "editor/Editor.h"
#include "shell/CanvasRaster.h"
#include "shell/Tools.h"

namespace tl::test {

// One pencil click at the centre of document pixel (x, y), through the
// canvas handlers as the mouse gives it.
inline void pencilClick(Editor& editor, int x, int y) {
    editor.tools.select(ToolId::Pencil);
    const CanvasRaster& canvas = editor.canvas;
    const float cx = static_cast<float>(x * canvas.CellWidth + canvas.CellWidth / 2);
    const float cy = static_cast<float>(y * canvas.CellHeight + canvas.CellHeight / 2);
    editor.tools.canvasPress(1, 0, cx, cy);
    editor.tools.canvasRelease(1, 0, cx, cy);
}

// The same click painting with `colour`.
inline void pencilClickIn(Editor& editor, int x, int y, Colour colour) {
    editor.toolState.PicMseColor = colour;
    pencilClick(editor, x, y);
}

}  // namespace tl::test
