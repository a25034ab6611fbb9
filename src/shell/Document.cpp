/*
 * Keeps picture, cell sizes and canvas raster in step. Setting a size only records it and picks
 * the cells. The pixels follow when the picture is stretched, either directly or in the redraw
 * that runs before listeners hear of a Picture or Size change.
 */
#include "shell/Document.h"

#include "core/Draw.h"

namespace tl {

Document::Document(const MessageTable& messages)
    : CanvasRaster(static_cast<DocumentPicture&>(*this)), Readouts(messages, *this, *this) {
    announcer_.setPreparation([this](DocumentChanges changes) {
        if (changes.hasAny(DocumentChange::Picture | DocumentChange::Size)) updateCanvasRaster();
    });
}

Document::~Document() = default;

void Document::setSize(int width, int height) {
    IconWidth = static_cast<int16_t>(width);
    IconHeight = static_cast<int16_t>(height);
    if (zoomed()) {
        CellWidth = CellHeight = static_cast<int16_t>(zoom.cellFor(width, height));
        return;
    }
    // A 48 x 32 picture gets cells of 7 x 10 units, so its canvas is 336 x 320.
    CellWidth = static_cast<int16_t>(cellSizeFor(width));
    CellHeight = static_cast<int16_t>(cellSizeFor(height));
}

bool Document::zoomBy(int steps) {
    if (!zoomed()) return false;
    const int before = CellWidth;
    // At a cell of 8, one step up is clamped back to 8 and ends here.
    if (zoom.step(before, steps) == before) return false;
    setSize(IconWidth, IconHeight);
    changed(DocumentChange::Size);
    return true;
}

void Document::updateCanvasRaster() {
    if (sizeChangePending) fitPictureToSize();
    drawCanvasRaster();
}

void Document::startEmptyPicture() {
    setPictureHasAlpha(false);
    picReal.empty();
    picContainer.empty();
    updateCanvasRaster();
    picReal.setBackground(TransparentColor);
    picContainer.setBackground(TransparentColor);
    // Overwrites the grid lines just drawn, whose colour followed the canvas's earlier background.
    writeCanvasRasterGrid(GridColour);
    // The canvas raster is as it should be: the announcement redraws nothing.
    changed(DocumentChange::Cells);
}

void Document::stretchPictureToSize() {
    fitPictureToSize();
    changed(DocumentChange::Size);
}

void Document::fitPictureToSize() {
    // The stretch goes through picTemp because picReal is both its source and its target.
    picTemp.resize(IconWidth, IconHeight);
    picTemp.empty();
    stretchCopy(picReal.working(), picTemp, Rect{0, 0, IconWidth, IconHeight});
    picReal.resize(IconWidth, IconHeight);
    picReal.replace(picTemp.working());
    // Cleared here so that the redraw for a following Size announcement does not stretch again.
    sizeChangePending = false;
    fitToPictureSize();
}

}  // namespace tl
