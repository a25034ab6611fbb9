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
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"

namespace tl {

// Selects by replaying a mouse drag through Tools, so the selection takes the same path as one
// drawn by hand. Press, move and release have to come in this order.
void RegionSelection::selectAll() {
    startRegion();
    // A drag from the first cell to beyond the far corner: the clamping
    // makes it cover every cell.
    Tools& tools = tools_;
    const float beyondX = static_cast<float>(services_.canvas.canvasWidth() + 10);
    const float beyondY = static_cast<float>(services_.canvas.canvasHeight() + 10);
    tools.canvasPress(1, 0, 1, 1);
    tools.canvasMove(1, 0, beyondX, beyondY);
    tools.canvasRelease(1, 0, beyondX, beyondY);
}

// Gives the chosen cells cut to the icon, or an empty Rect when no region is chosen or none of it
// lies inside. Callers test the width to tell the two outcomes apart.
Rect RegionSelection::selectedCells() const {
    if (!regionChosen_) return Rect{};
    const DocumentPicture& picture = services_.picture;
    const int x1 = std::max(xDelLo, 0), y1 = std::max(yDelLo, 0);
    const int x2 = std::min<int>(xdelHi, picture.IconWidth - 1), y2 = std::min<int>(ydelHi, picture.IconHeight - 1);
    if (x2 < x1 || y2 < y1) return Rect{};
    // Both bounds are inclusive, hence the + 1: columns 2 to 5 are 4 cells. On an icon 32 wide,
    // bounds of -1 and 40 are cut to 0 and 31, giving a width of 32.
    return Rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// Puts the selected cells on the clipboard and reports whether there were any. With no selection
// it returns before touching the clipboard or the Paste button.
bool RegionSelection::offerSelection() {
    const Rect cells = selectedCells();
    if (cells.width <= 0) return false;
    skinButtons_.enableSkinButton("Paste", true);
    const Image& doc = services_.picture.picReal.working();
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

// Paints the selection in the transparent colour. Both callers first make sure that the selection
// has cells, so an empty one neither marks the document as modified nor adds to the history.
void RegionSelection::clearSelectedCells() {
    DocumentPicture& picture = services_.picture;
    // Like Delete, a cut changes the document: closing asks to save it.
    picture.DocumentModified = true;
    const Rect cells = selectedCells();
    for (int r = cells.y; r < cells.y + cells.height; ++r)
        for (int c = cells.x; c < cells.x + cells.width; ++c) picture.picReal.setPixel(c, r, picture.TransparentColor);
    // Recorded after the pixels change, because the history's newest state stands for the picture
    // as it now is. The selection is reset last, since the loop needed its cells.
    services_.PushUndo();
    picture.changed(DocumentChange::Picture);
    startRegion();
}

void RegionSelection::copy() {
    if (!offerSelection()) return;
    startRegion();
    services_.PushUndo();
}

void RegionSelection::cut() {
    // The cells must reach the clipboard before they are cleared, or the copy would hold the
    // transparent colour.
    if (offerSelection()) clearSelectedCells();
}

void RegionSelection::deleteSelection() {
    if (selectedCells().width > 0) clearSelectedCells();
}

void RegionSelection::clearClipboard() {
    services_.platform.clearClipboard();
    skinButtons_.enableSkinButton("Paste", false);
}

// Prepares a clipboard picture for floating over the canvas: picCB holds its pixels, picCBmask and
// picCBsprite the pair derived from them. Returns false when the importer's run does, leaving the
// mask and sprite as they were.
bool RegionSelection::loadPiece(const Image& piece) {
    DocumentPicture& picture = services_.picture;
    // Clipboard pictures with alpha keep it on a picture with alpha, and
    // are seen over the transparent colour on others.
    picCB = picture.pictureHasAlpha() && piece.hasAlpha() ? withClearPixels(piece, picture.TransparentColor)
                                                          : drawIconOver(piece, picture.TransparentColor);
    // Exceeding the icon in one dimension is enough to bring in the importer. The mask and sprite
    // are sized afterwards, so they follow whatever size picCB then has.
    if (picCB.width > picture.IconWidth || picCB.height > picture.IconHeight) {
        if (!importer_.run(picCB, &picCB)) return false;
    }
    services_.platform.yieldOnce();
    picCBmask = Image(picCB.width, picCB.height);
    picCBsprite = Image(picCB.width, picCB.height);
    for (size_t i = 0; i < picCB.pixels.size(); ++i) {
        const bool clear = picCB.pixels[i] == picture.TransparentColor;
        // The pair suits drawing by AND, then OR: where the piece is clear, white keeps the cell
        // beneath and black adds nothing; elsewhere black blanks the cell and the sprite supplies
        // the colour.
        picCBmask.pixels[i] = clear ? rgb(255, 255, 255) : rgb(0, 0, 0);
        picCBsprite.pixels[i] = clear ? rgb(0, 0, 0) : picCB.pixels[i];
    }
    return true;
}

void RegionSelection::PasteFromClipboard() {
    // Nothing on the clipboard: nothing floats.
    const std::optional<Image> pasted = services_.platform.clipboardImage();
    if (!pasted || pasted->empty()) return;
    DocumentPicture& picture = services_.picture;
    CanvasRaster& canvas = services_.canvas;
    // Canvas work in progress is committed and the old selection dropped before the new piece is
    // loaded.
    canvas.picContainer.commit();
    startRegion();
    toolState_.okToMove = true;
    selection_.hide();
    if (!loadPiece(*pasted)) {
        // A failed load takes back okToMove and empties picCB, so no piece is left to move.
        // DocumentModified is set only past this point.
        toolState_.okToMove = false;
        picCB = Image();
        return;
    }
    picture.DocumentModified = true;
    const int cw = canvas.CellWidth, ch = canvas.CellHeight;
    CanvasShape& overlay = selection_.picMove;
    // Sizes are in canvas units: a piece 16 pixels wide on cells of 10 units makes an overlay of
    // 160, and the outline below is 4 larger, 164.
    overlay = CanvasShape{false, 4, 4, static_cast<double>(cw * picCB.width), static_cast<double>(ch * picCB.height)};
    selection_.shRect = CanvasShape{true, 0, 0, overlay.width + 4, overlay.height + 4};
    drawPiece();
    picture.changed(DocumentChange::Selection | DocumentChange::Modified);
    services_.platform.yieldOnce();
}

}  // namespace tl
