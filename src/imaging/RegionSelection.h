#pragma once
#include <array>
#include <cstdint>

#include "core/Draw.h"
#include "core/Image.h"
#include "shell/Tools.h"

namespace tl {

class EditorServices;
struct SelectionFrame;
class SkinButtons;
class PictureImport;

// The region tool, the selection it makes, the system clipboard commands of
// the Edit menu and the pasted piece that floats over the canvas until a
// click stamps it. The rectangle and the overlay themselves are the
// editor's SelectionFrame (`shRect`, `picMove`), which the filters read.
//
// Canvas positions are canvas units; the selected cells are kept as
// `xDelLo`..`xdelHi`, `yDelLo`..`ydelHi` (inclusive).
class RegionSelection : public RegionDrag {
public:
    RegionSelection(EditorServices& services, Tools& tools, ToolState& toolState, SelectionFrame& selection, SkinButtons& skinButtons, PictureImport& importer) : services_(services), tools_(tools), toolState_(toolState), selection_(selection), skinButtons_(skinButtons), importer_(importer) {}

    // The dragged rectangle's edges: `XLo`/`YLo` on the anchor side, `XHi`/`YHi`
    // on the pointer side, always on cell borders.
    int selAnchorX = 0, selAnchorY = 0;
    int XLo = 0, YLo = 0, XHi = 0, YHi = 0;
    int xDelLo = 0, xdelHi = -1, yDelLo = 0, ydelHi = -1;

    // The piece drag.
    int16_t prevX = 0, prevY = 0;
    int16_t grabOffsetX = 0, grabOffsetY = 0;

    // The paste buffers: the piece at real size, its mask (white where the
    // piece is transparent, black elsewhere) and its sprite (black where
    // transparent, the piece's colour elsewhere).
    Image picCB, picCBmask, picCBsprite;

    // Timer1: while enabled, every 500 ms tick switches the outline between
    // dotted and dash-dot, so it crawls.
    bool timerEnabled = false;
    bool outlineDotted = true;
    void crawlOutline();

    // Commands. startRegion chooses the region tool afresh.
    void startRegion();
    void selectAll();
    void copy();
    void cut();
    void deleteSelection();
    void clearClipboard();
    void PasteFromClipboard();
    // "C&ancel Select" of the popup: the region tool afresh.
    void cancelSelection() { startRegion(); }

    // A press on the overlay picMove (which lies over the selected cells):
    // the right button asks for the popup menu, any other shows message 26.
    bool overlayContains(double x, double y) const;
    void pressOnSelection(int button);

    // RegionDrag: the region tool's canvas handlers.
    void press(int button, int shift, float x, float y) override;
    void move(int button, int shift, float x, float y) override;
    void release(int button, int shift, float x, float y) override;
    void chosen() override;
    void dropSelection() override;

    // Their branches.
    void grabPiece(int button, int shift, float x, float y);
    void startRegion(int button, int shift, float x, float y);
    // True when (x, y) lies strictly inside the selection frame shRect.
    bool insideFrame(float x, float y);
    void movePiece(int button, int shift, float x, float y);
    void updateRegion(int button, int shift, float x, float y);
    void stampPiece(int button, int shift, float x, float y);
    void finishRegion(int button, int shift, float x, float y);

private:
    // The selected cells, cut to the document (empty when none).
    Rect selectedCells() const;
    // Puts the selected pixels, as they are now, on the system clipboard;
    // false when there is nothing selected.
    bool offerSelection();
    // The selected cells take the transparent colour, as one history entry.
    void clearSelectedCells();
    // Builds the mask and sprite of picCB; false when the paste was abandoned.
    bool loadPiece(const Image& picture);
    // The cell-grid corner under the rectangle's corner (L + 2, T + 2).
    int pieceColumn() const;
    int pieceRow() const;
    void drawPiece();

    EditorServices& services_;
    Tools& tools_;
    ToolState& toolState_;
    SelectionFrame& selection_;
    SkinButtons& skinButtons_;
    PictureImport& importer_;
    bool regionChosen_ = false;  // a completed drag has set the selected cells
};

}  // namespace tl
