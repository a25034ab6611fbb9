// The Edit menu's selection and clipboard commands: Select All, Copy, Cut,
// Delete, Clear Clipboard, Paste, and the menu's enabled states.
#include <algorithm>

#include "formats/IconReader.h"
#include "imaging/RegionSelection.h"
#include "shell/Editor.h"

namespace tl {

void RegionSelection::mnuSelectAll_Click() {
    cmdRegion_Click();
    // A drag from the first cell to beyond the far corner: the clamping
    // makes it cover every cell.
    Tools& tools = editor_.tools;
    const float beyondX = static_cast<float>(editor_.doc.canvasWidth() + 10);
    const float beyondY = static_cast<float>(editor_.doc.canvasHeight() + 10);
    tools.picContainer_MouseDown(1, 0, 1, 1);
    tools.picContainer_MouseMove(1, 0, beyondX, beyondY);
    tools.picContainer_MouseUp(1, 0, beyondX, beyondY);
}

Rect RegionSelection::selectedCells() const {
    if (!regionChosen_) return Rect{};
    const Document& doc = editor_.doc;
    const int x1 = std::max(xDelLo, 0), y1 = std::max(yDelLo, 0);
    const int x2 = std::min<int>(xdelHi, doc.IconWidth - 1), y2 = std::min<int>(ydelHi, doc.IconHeight - 1);
    if (x2 < x1 || y2 < y1) return Rect{};
    return Rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

bool RegionSelection::offerSelection() {
    const Rect cells = selectedCells();
    if (cells.width <= 0) return false;
    editor_.commands.EnableSkinButt("Paste", true);
    const Image& doc = editor_.doc.picReal.working();
    Image piece(cells.width, cells.height);
    for (int r = 0; r < cells.height; ++r)
        for (int c = 0; c < cells.width; ++c) piece.set(c, r, doc.at(cells.x + c, cells.y + r));
    editor_.platform.clearClipboard();
    editor_.platform.setClipboardImage(piece);
    return true;
}

void RegionSelection::clearSelectedCells() {
    Document& doc = editor_.doc;
    // Like Delete, a cut changes the document: closing asks to save it.
    doc.DocumentModified = true;
    const Rect cells = selectedCells();
    for (int r = cells.y; r < cells.y + cells.height; ++r)
        for (int c = cells.x; c < cells.x + cells.width; ++c) doc.picReal.setPixel(c, r, doc.TransparentColor);
    doc.MyPaint();
    editor_.history.PushUndo();
    editor_.view().refreshWindow();
    cmdRegion_Click();
}

void RegionSelection::copy() {
    if (!offerSelection()) return;
    cmdRegion_Click();
    editor_.history.PushUndo();
}

void RegionSelection::cut() {
    if (offerSelection()) clearSelectedCells();
}

void RegionSelection::deleteSelection() {
    if (selectedCells().width > 0) clearSelectedCells();
}

void RegionSelection::clearClipboard() {
    editor_.platform.clearClipboard();
    editor_.commands.EnableSkinButt("Paste", false);
}

std::array<bool, 10> RegionSelection::MnuEdit_Click() {
    const bool shown = editor_.selection.shRect.visible;
    const bool picture = editor_.platform.clipboardHasImage();
    const History& history = editor_.history;
    const std::array<bool, 10> enabled = {history.undoAvailable(), history.redoAvailable(), true, shown, shown,
                                          picture, true, shown, picture, shown};
    CommandSurface& surface = editor_.commands;
    const char* const buttons[] = {"Undo", "Redo", nullptr, "Cut", "Copy", "Paste", nullptr, "Delete"};
    for (size_t i = 0; i < std::size(buttons); ++i)
        if (buttons[i]) surface.EnableSkinButt(buttons[i], enabled[i]);
    return enabled;
}

bool RegionSelection::loadPiece(const Image& picture) {
    Document& doc = editor_.doc;
    // Clipboard pictures with alpha are seen over the transparent colour.
    picCB = drawIconOver(picture, doc.TransparentColor);
    if (picCB.width > doc.IconWidth || picCB.height > doc.IconHeight) {
        if (!editor_.importer.run(picCB, &picCB)) return false;
    }
    editor_.platform.yieldOnce();
    picCBmask = Image(picCB.width, picCB.height);
    picCBsprite = Image(picCB.width, picCB.height);
    for (size_t i = 0; i < picCB.pixels.size(); ++i) {
        const bool clear = picCB.pixels[i] == doc.TransparentColor;
        picCBmask.pixels[i] = clear ? rgb(255, 255, 255) : rgb(0, 0, 0);
        picCBsprite.pixels[i] = clear ? rgb(0, 0, 0) : picCB.pixels[i];
    }
    return true;
}

void RegionSelection::PasteFromClipboard() {
    // Nothing on the clipboard: nothing floats.
    const std::optional<Image> picture = editor_.platform.clipboardImage();
    if (!picture || picture->empty()) return;
    Document& doc = editor_.doc;
    doc.picContainer.commit();
    cmdRegion_Click();
    editor_.tools.okToMove = true;
    editor_.selection.hide();
    if (!loadPiece(*picture)) {
        editor_.tools.okToMove = false;
        picCB = Image();
        return;
    }
    doc.DocumentModified = true;
    const int cw = doc.CellWidth, ch = doc.CellHeight;
    CanvasShape& overlay = editor_.selection.picMove;
    overlay = CanvasShape{false, 4, 4, static_cast<double>(cw * picCB.width), static_cast<double>(ch * picCB.height)};
    editor_.selection.shRect = CanvasShape{true, 0, 0, overlay.width + 4, overlay.height + 4};
    drawPiece();
    editor_.view().refreshWindow();
    editor_.platform.yieldOnce();
}

}  // namespace tl
