#include "shell/CanvasRaster.h"

#include <cmath>

#include "core/VbMath.h"
#include "shell/CellLook.h"
#include "shell/DocumentPicture.h"

namespace tl {

CanvasRaster::CanvasRaster(DocumentPicture& picture)
    : picContainer(321, 321, DocumentPicture::DefaultTransparent), picture_(picture) {}

int CanvasRaster::cellSizeFor(int side) {
    if (side <= 0) return 1;
    const int cell = roundHalfEven(320.0 / side);
    return cell < 1 ? 1 : cell;
}

int CanvasRaster::canvasWidth() const { return picture_.IconWidth * CellWidth; }
int CanvasRaster::canvasHeight() const { return picture_.IconHeight * CellHeight; }

bool CanvasRaster::zoomed() const { return CanvasZoom::zooms(picture_.IconWidth, picture_.IconHeight); }

int CanvasRaster::leftHalfOf(int column, int row) const {
    // A cell of one unit is one colour: the checker then runs from cell to cell.
    if (CellWidth == 1) return (column + row) % 2 == 0 ? 1 : 0;
    return (CellWidth - gridLine()) / 2;
}

int CanvasRaster::lowerHalfStart(int cellTop) const {
    return gridShown() ? cellTop + 1 + CellHeight / 2 : cellTop + (CellHeight + 1) / 2;
}

void CanvasRaster::drawCanvasRaster() {
    // Every canvas pixel is written below, so the canvas drops its picture
    // and takes the new canvas space without clearing (the grid colour comes
    // from the background the cleared canvas would show).
    const int w = canvasWidth(), h = canvasHeight(), line = gridLine();
    picContainer.restart(w + line, h + line);
    const Colour grid = gridColourFor(picContainer.background());

    // One cell row at a time: its top grid line, then its first inner row
    // (grid pixel, cell colour, grid pixel ...) copied onto the other inner
    // rows. A row with checkered cells writes its lower half's first row
    // again with the checker's squares swapped.
    for (int r = 0; r < picture_.IconHeight; ++r) {
        const int top = r * CellHeight;
        if (line) picContainer.fillSpan(top, 0, w + 1, grid);
        if (CellHeight - line < 1) continue;
        const int inner = top + line, lower = lowerHalfStart(top), end = top + CellHeight;
        bool checkered = false;
        const auto writeInnerRow = [&](int y, bool swapped) {
            for (int c = 0; c < picture_.IconWidth; ++c) {
                const int left = c * CellWidth;
                if (line) picContainer.setPixel(left, y, grid);
                const CellLook look = lookOf(c, r);
                if (look.plain()) {
                    picContainer.fillSpan(y, left + line, left + CellWidth, look.first);
                    continue;
                }
                checkered = true;
                const int middle = left + line + leftHalfOf(c, r);
                picContainer.fillSpan(y, left + line, middle, swapped ? look.second : look.first);
                picContainer.fillSpan(y, middle, left + CellWidth, swapped ? look.first : look.second);
            }
            if (line) picContainer.setPixel(w, y, grid);
        };
        writeInnerRow(inner, false);
        const int copiedTo = checkered && lower < end ? lower : end;
        for (int y = inner + 1; y < copiedTo; ++y) picContainer.copyRow(inner, y);
        if (copiedTo == end) continue;
        writeInnerRow(lower, true);
        for (int y = lower + 1; y < end; ++y) picContainer.copyRow(lower, y);
    }
    if (line) picContainer.fillSpan(h, 0, w + 1, grid);
}

CellLook CanvasRaster::lookOf(int column, int row) const {
    const Colour colour = picture_.picReal.pixel(column, row);
    if (colour == InverseColour) return InverseLook;
    return picture_.pictureHasAlpha() ? cellLook(colour, picture_.picReal.alphaAt(column, row))
                                      : CellLook{colour, colour};
}

void CanvasRaster::pixelsWritten(const Rect& area) {
    for (int row = area.y; row < area.y + area.height; ++row)
        for (int column = area.x; column < area.x + area.width; ++column) updateCanvasRasterCell(column, row);
    picture_.changed(DocumentChange::Cells);
}

void CanvasRaster::updateCanvasRasterCell(int column, int row) {
    if (!picture_.picReal.working().contains(column, row)) return;
    const int line = gridLine();
    const int left = column * CellWidth + line, right = (column + 1) * CellWidth;
    const int top = row * CellHeight + line, bottom = (row + 1) * CellHeight;
    const CellLook look = lookOf(column, row);
    const int middleX = left + leftHalfOf(column, row), lower = lowerHalfStart(row * CellHeight);
    for (int y = top; y < bottom; ++y) {
        const bool swapped = y >= lower;
        picContainer.fillSpan(y, left, middleX, swapped ? look.second : look.first);
        picContainer.fillSpan(y, middleX, right, swapped ? look.first : look.second);
    }
}

void CanvasRaster::writeCanvasRasterGrid(Colour colour) {
    if (!gridShown()) return;
    const int w = canvasWidth(), h = canvasHeight();
    for (int y = 0; y <= h; ++y) {
        if (y % CellHeight == 0) {
            picContainer.fillSpan(y, 0, w + 1, colour);
            continue;
        }
        for (int x = 0; x <= w; x += CellWidth) picContainer.setPixel(x, y, colour);
    }
}

CellPos CanvasRaster::canvasToPixel(double x, double y) const {
    return CellPos{truncDiv(roundHalfEven(x), CellWidth), truncDiv(roundHalfEven(y), CellHeight)};
}

std::optional<CellPos> CanvasRaster::cellInsideAt(double x, double y) const {
    // Canvas unit u covers the positions [u, u + 1).
    const int ux = static_cast<int>(std::floor(x)), uy = static_cast<int>(std::floor(y));
    if (ux < 0 || uy < 0 || ux >= canvasWidth() || uy >= canvasHeight()) return std::nullopt;
    if (gridShown() && (ux % CellWidth == 0 || uy % CellHeight == 0)) return std::nullopt;  // a grid line
    return CellPos{ux / CellWidth, uy / CellHeight};
}

Colour CanvasRaster::canvasColourAt(double x, double y) const {
    // A cell of an inverting pixel shows a pattern, not its colour.
    if (const std::optional<CellPos> cell = cellInsideAt(x, y)) {
        const Colour colour = picture_.picReal.pixel(cell->column, cell->row);
        if (picture_.pictureHasAlpha() || colour == InverseColour) return colour;
    }
    return picContainer.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

uint8_t CanvasRaster::canvasAlphaAt(double x, double y) const {
    if (!picture_.pictureHasAlpha()) return 255;
    const std::optional<CellPos> cell = cellInsideAt(x, y);
    return cell ? picture_.picReal.alphaAt(cell->column, cell->row) : 255;
}

}  // namespace tl
