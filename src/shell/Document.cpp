#include "shell/Document.h"

#include <cmath>

#include "core/Draw.h"
#include "core/VbMath.h"
#include "resources/MessageTable.h"

namespace tl {

Document::Document(const MessageTable& messages)
    : picReal(32, 32, DefaultTransparent),
      picContainer(321, 321, DefaultTransparent),
      picTemp(32, 32, DefaultTransparent),
      messages_(messages) {
    fitPreviewFrame();
}

int Document::cellSizeFor(int side) {
    if (side <= 0) return 1;
    const int cell = roundHalfEven(320.0 / side);
    return cell < 1 ? 1 : cell;
}

void Document::setSize(int width, int height) {
    IconWidth = static_cast<int16_t>(width);
    IconHeight = static_cast<int16_t>(height);
    CellWidth = static_cast<int16_t>(cellSizeFor(width));
    CellHeight = static_cast<int16_t>(cellSizeFor(height));
}

void Document::MyPaint() {
    if (Resize_it) RESIZE_PIX();

    // Every canvas pixel is written below, so the canvas drops its picture
    // and takes the new canvas space without clearing (the grid colour comes
    // from the background the cleared canvas would show).
    const int w = canvasWidth(), h = canvasHeight();
    picContainer.restart(w + 1, h + 1);
    const Colour grid = gridColourFor(picContainer.background());

    // One cell row at a time: its top grid line, then its first inner row
    // (grid pixel, cell colour, grid pixel ...) copied onto the other inner rows.
    for (int r = 0; r < IconHeight; ++r) {
        const int top = r * CellHeight;
        picContainer.fillSpan(top, 0, w + 1, grid);
        if (CellHeight < 2) continue;
        const int inner = top + 1;
        for (int c = 0; c < IconWidth; ++c) {
            const int left = c * CellWidth;
            picContainer.setPixel(left, inner, grid);
            picContainer.fillSpan(inner, left + 1, left + CellWidth, picReal.pixel(c, r));
        }
        picContainer.setPixel(w, inner, grid);
        for (int y = inner + 1; y < top + CellHeight; ++y) picContainer.copyRow(inner, y);
    }
    picContainer.fillSpan(h, 0, w + 1, grid);
}

void Document::drawGrid(Colour colour) {
    const int w = canvasWidth(), h = canvasHeight();
    for (int y = 0; y <= h; ++y) {
        if (y % CellHeight == 0) {
            picContainer.fillSpan(y, 0, w + 1, colour);
            continue;
        }
        for (int x = 0; x <= w; x += CellWidth) picContainer.setPixel(x, y, colour);
    }
}

void Document::RESIZE_PIX() {
    writeSizeReadout();
    picTemp.resize(IconWidth, IconHeight);
    picTemp.empty();
    stretchCopy(picReal.working(), picTemp, Rect{0, 0, IconWidth, IconHeight});
    picReal.resize(IconWidth, IconHeight);
    picReal.replace(picTemp.working());
    picRealRect.width = IconWidth * TwipsPerPixel;
    picRealRect.height = IconHeight * TwipsPerPixel;
    Resize_it = false;
    fitPreviewFrame();
}

CellPos Document::canvasToPixel(double x, double y) const {
    return CellPos{truncDiv(roundHalfEven(x), CellWidth), truncDiv(roundHalfEven(y), CellHeight)};
}

void Document::writeSizeReadout() {
    lblD = " " + messages_.message(Msg::Width) + " =" + std::to_string(IconWidth) + " ; " + messages_.message(Msg::Height) +
           " = " + std::to_string(IconHeight);
}

void Document::updateMouseReadouts(double x, double y) {
    const int column = static_cast<int>(std::floor(x / CellWidth)) + 1;
    const int row = static_cast<int>(std::floor(y / CellHeight)) + 1;
    writePositionReadout(column, row);
    writeColourReadout(canvasColourAt(x, y));
}

void Document::writePositionReadout(int column, int row) {
    shownCell_ = {column, row};
    lblMsePos = messages_.message(Msg::Position) + " (X,Y) is " + std::to_string(column) + "," + std::to_string(row);
}

void Document::rewriteReadouts() {
    writeSizeReadout();
    if (shownCell_) writePositionReadout(shownCell_->first, shownCell_->second);
    if (shownColour_) writeColourReadout(*shownColour_);
}

void Document::writeColourReadout(Colour c) {
    shownColour_ = c;
    lblRGB = "R=" + std::to_string(redOf(c)) + "\r\nG=" + std::to_string(greenOf(c)) + "\r\nB=" +
             std::to_string(blueOf(c)) + "\r\n" + messages_.message(Msg::ValueLabel) + std::to_string(c);
}

Colour Document::canvasColourAt(double x, double y) const {
    // Canvas unit u covers the positions [u, u + 1).
    return picContainer.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

void Document::clearMouseReadouts() {
    shownCell_.reset();
    shownColour_.reset();
    lblMsePos.clear();
    lblRGB.clear();
}

void Document::fitPreviewFrame() {
    Shape3Rect = TwipRect{picRealRect.left - 30, picRealRect.top - 30, picRealRect.width + 60,
                          picRealRect.height + 60};
}

}  // namespace tl
