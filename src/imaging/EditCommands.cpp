// The Edit menu's selection and clipboard commands: Select All, Copy, Cut,
// Delete, Clear Clipboard and Paste.
#include <algorithm>

#include "formats/IconReader.h"
#include "imaging/RegionSelection.h"
#include "shell/EditorServices.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"
#include "shell/SkinButtons.h"
#include "import/PictureImport.h"
#include "shell/Tools.h"
#include "shell/Document.h"

namespace tl {

void RegionSelection::selectAll() {
    startRegion();
    // A drag from the first cell to beyond the far corner: the clamping
    // makes it cover every cell.
    Tools& tools = tools_;
    const float beyondX = static_cast<float>(services_.doc.canvasWidth() + 10);
    const float beyondY = static_cast<float>(services_.doc.canvasHeight() + 10);
    tools.canvasPress(1, 0, 1, 1);
    tools.canvasMove(1, 0, beyondX, beyondY);
    tools.canvasRelease(1, 0, beyondX, beyondY);
}

Rect RegionSelection::selectedCells() const {
    if (!regionChosen_) return Rect{};
    const Document& doc = services_.doc;
    const int x1 = std::max(xDelLo, 0), y1 = std::max(yDelLo, 0);
    const int x2 = std::min<int>(xdelHi, doc.IconWidth - 1), y2 = std::min<int>(ydelHi, doc.IconHeight - 1);
    if (x2 < x1 || y2 < y1) return Rect{};
    return Rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

bool RegionSelection::offerSelection() {
    const Rect cells = selectedCells();
    if (cells.width <= 0) return false;
    skinButtons_.enableSkinButton("Paste", true);
    const Image& doc = services_.doc.picReal.working();
    // A picture with alpha goes to the clipboard with it.
    Image piece(cells.width, cells.height);
    if (doc.hasAlpha()) piece.alpha.assign(piece.pixels.size(), 0);
    for (int r = 0; r < cells.height; ++r)
        for (int c = 0; c < cells.width; ++c) {
            piece.set(c, r, doc.at(cells.x + c, cells.y + r));
            if (doc.hasAlpha()) piece.alpha[piece.index(c, r)] = doc.alphaAt(cells.x + c, cells.y + r);
        }
    services_.platform.clearClipboard();
    services_.platform.setClipboardImage(piece);
    return true;
}

void RegionSelection::clearSelectedCells() {
    Document& doc = services_.doc;
    // Like Delete, a cut changes the document: closing asks to save it.
    doc.DocumentModified = true;
    const Rect cells = selectedCells();
    for (int r = cells.y; r < cells.y + cells.height; ++r)
        for (int c = cells.x; c < cells.x + cells.width; ++c) doc.picReal.setPixel(c, r, doc.TransparentColor);
    services_.PushUndo();
    doc.changed(DocumentChange::Picture);
    startRegion();
}

void RegionSelection::copy() {
    if (!offerSelection()) return;
    startRegion();
    services_.PushUndo();
}

void RegionSelection::cut() {
    if (offerSelection()) clearSelectedCells();
}

void RegionSelection::deleteSelection() {
    if (selectedCells().width > 0) clearSelectedCells();
}

void RegionSelection::clearClipboard() {
    services_.platform.clearClipboard();
    skinButtons_.enableSkinButton("Paste", false);
}

bool RegionSelection::loadPiece(const Image& picture) {
    Document& doc = services_.doc;
    // Clipboard pictures with alpha keep it on a picture with alpha, and
    // are seen over the transparent colour on others.
    picCB = doc.pictureHasAlpha() && picture.hasAlpha() ? withClearPixels(picture, doc.TransparentColor)
                                                        : drawIconOver(picture, doc.TransparentColor);
    if (picCB.width > doc.IconWidth || picCB.height > doc.IconHeight) {
        if (!importer_.run(picCB, &picCB)) return false;
    }
    services_.platform.yieldOnce();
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
    const std::optional<Image> picture = services_.platform.clipboardImage();
    if (!picture || picture->empty()) return;
    Document& doc = services_.doc;
    doc.picContainer.commit();
    startRegion();
    toolState_.okToMove = true;
    selection_.hide();
    if (!loadPiece(*picture)) {
        toolState_.okToMove = false;
        picCB = Image();
        return;
    }
    doc.DocumentModified = true;
    const int cw = doc.CellWidth, ch = doc.CellHeight;
    CanvasShape& overlay = selection_.picMove;
    overlay = CanvasShape{false, 4, 4, static_cast<double>(cw * picCB.width), static_cast<double>(ch * picCB.height)};
    selection_.shRect = CanvasShape{true, 0, 0, overlay.width + 4, overlay.height + 4};
    drawPiece();
    doc.changed(DocumentChange::Selection | DocumentChange::Modified);
    services_.platform.yieldOnce();
}

}  // namespace tl
