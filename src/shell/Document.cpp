#include "shell/Document.h"

#include <cmath>

#include "core/Draw.h"
#include "shell/CellLook.h"
#include "core/VbMath.h"
#include "resources/MessageTable.h"

namespace tl {

Document::Document(const MessageTable& messages)
    : picReal(32, 32, DefaultTransparent),
      picContainer(321, 321, DefaultTransparent),
      picTemp(32, 32, DefaultTransparent),
      messages_(messages) {
    fitPreviewFrame();
    announcer_.setPreparation([this](DocumentChanges changes) {
        if (changes.hasAny(DocumentChange::Picture | DocumentChange::Size)) updateCanvasRaster();
    });
}

Document::~Document() = default;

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

void Document::setPictureHasAlpha(bool on) {
    picReal.setAlphaPlane(on, TransparentColor);
    picTemp.setAlphaPlane(on, TransparentColor);
}

void Document::setTransparentColour(Colour c) {
    TransparentColor = c;
    if (pictureHasAlpha()) setPictureHasAlpha(true);
    changed(DocumentChange::Colours);
}

void Document::updateCanvasRaster() {
    if (sizeChangePending) fitPictureToSize();

    // Every canvas pixel is written below, so the canvas drops its picture
    // and takes the new canvas space without clearing (the grid colour comes
    // from the background the cleared canvas would show).
    const int w = canvasWidth(), h = canvasHeight();
    picContainer.restart(w + 1, h + 1);
    const Colour grid = gridColourFor(picContainer.background());
    const int leftHalf = (CellWidth - 1) / 2;

    // One cell row at a time: its top grid line, then its first inner row
    // (grid pixel, cell colour, grid pixel ...) copied onto the other inner
    // rows. A row with checkered cells writes its lower half's first row
    // again with the checker's squares swapped.
    for (int r = 0; r < IconHeight; ++r) {
        const int top = r * CellHeight;
        picContainer.fillSpan(top, 0, w + 1, grid);
        if (CellHeight < 2) continue;
        const int inner = top + 1, lower = top + 1 + CellHeight / 2, end = top + CellHeight;
        bool checkered = false;
        const auto writeInnerRow = [&](int y, bool swapped) {
            for (int c = 0; c < IconWidth; ++c) {
                const int left = c * CellWidth;
                picContainer.setPixel(left, y, grid);
                const CellLook look = lookOf(c, r);
                if (look.plain()) {
                    picContainer.fillSpan(y, left + 1, left + CellWidth, look.first);
                    continue;
                }
                checkered = true;
                picContainer.fillSpan(y, left + 1, left + 1 + leftHalf, swapped ? look.second : look.first);
                picContainer.fillSpan(y, left + 1 + leftHalf, left + CellWidth, swapped ? look.first : look.second);
            }
            picContainer.setPixel(w, y, grid);
        };
        writeInnerRow(inner, false);
        const int copiedTo = checkered && lower < end ? lower : end;
        for (int y = inner + 1; y < copiedTo; ++y) picContainer.copyRow(inner, y);
        if (copiedTo == end) continue;
        writeInnerRow(lower, true);
        for (int y = lower + 1; y < end; ++y) picContainer.copyRow(lower, y);
    }
    picContainer.fillSpan(h, 0, w + 1, grid);
}

CellLook Document::lookOf(int column, int row) const {
    const Colour colour = picReal.pixel(column, row);
    if (colour == InverseColour) return InverseLook;
    return pictureHasAlpha() ? cellLook(colour, picReal.alphaAt(column, row)) : CellLook{colour, colour};
}

void Document::pixelsWritten(const Rect& area) {
    for (int row = area.y; row < area.y + area.height; ++row)
        for (int column = area.x; column < area.x + area.width; ++column) updateCanvasRasterCell(column, row);
    changed(DocumentChange::Cells);
}

void Document::updateCanvasRasterCell(int column, int row) {
    if (!picReal.working().contains(column, row)) return;
    const int left = column * CellWidth + 1, right = (column + 1) * CellWidth;
    const int top = row * CellHeight + 1, bottom = (row + 1) * CellHeight;
    const CellLook look = lookOf(column, row);
    const int middleX = left + (CellWidth - 1) / 2, lower = row * CellHeight + 1 + CellHeight / 2;
    for (int y = top; y < bottom; ++y) {
        const bool swapped = y >= lower;
        picContainer.fillSpan(y, left, middleX, swapped ? look.second : look.first);
        picContainer.fillSpan(y, middleX, right, swapped ? look.first : look.second);
    }
}

void Document::startEmptyPicture() {
    setPictureHasAlpha(false);
    picReal.empty();
    picContainer.empty();
    updateCanvasRaster();
    picReal.setBackground(TransparentColor);
    picContainer.setBackground(TransparentColor);
    writeCanvasRasterGrid(GridColour);
    // The canvas raster is as it should be: the announcement redraws nothing.
    changed(DocumentChange::Cells);
}

void Document::writeCanvasRasterGrid(Colour colour) {
    const int w = canvasWidth(), h = canvasHeight();
    for (int y = 0; y <= h; ++y) {
        if (y % CellHeight == 0) {
            picContainer.fillSpan(y, 0, w + 1, colour);
            continue;
        }
        for (int x = 0; x <= w; x += CellWidth) picContainer.setPixel(x, y, colour);
    }
}

void Document::stretchPictureToSize() {
    fitPictureToSize();
    changed(DocumentChange::Size);
}

void Document::fitPictureToSize() {
    writeSizeReadout();
    picTemp.resize(IconWidth, IconHeight);
    picTemp.empty();
    stretchCopy(picReal.working(), picTemp, Rect{0, 0, IconWidth, IconHeight});
    picReal.resize(IconWidth, IconHeight);
    picReal.replace(picTemp.working());
    picRealRect.width = IconWidth * TwipsPerPixel;
    picRealRect.height = IconHeight * TwipsPerPixel;
    sizeChangePending = false;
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
    if (pictureHasAlpha() && cellInsideAt(x, y))
        writeColourReadout(canvasColourAt(x, y), canvasAlphaAt(x, y));
    else
        writeColourReadout(canvasColourAt(x, y));
}

void Document::writePositionReadout(int column, int row) {
    shownCell_ = {column, row};
    lblMsePos = messages_.message(Msg::Position) + " (X,Y) is " + std::to_string(column) + "," + std::to_string(row);
}

void Document::rewriteReadouts() {
    writeSizeReadout();
    if (shownCell_) writePositionReadout(shownCell_->first, shownCell_->second);
    if (shownColour_) writeColourReadout(*shownColour_, shownAlpha_);
}

namespace {

// The read-out's lines hold about as many characters as "Value=16777215".
constexpr std::size_t ReadoutLineLength = 14;

}  // namespace

std::string Document::wrappedReadout(const std::string& text) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > ReadoutLineLength) {
            out += line + "\r\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

void Document::writeColourReadout(Colour c, std::optional<uint8_t> alpha) {
    shownColour_ = c;
    shownAlpha_ = alpha;
    if (c == InverseColour) {  // no channels to show: the words, a few to a line
        lblRGB = wrappedReadout(messages_.message(Msg::InverseReadout));
        return;
    }
    lblRGB = "R=" + std::to_string(redOf(c)) + "\r\nG=" + std::to_string(greenOf(c)) + "\r\nB=" +
             std::to_string(blueOf(c)) + (alpha ? "   A=" + std::to_string(*alpha) : std::string()) + "\r\n" +
             messages_.message(Msg::ValueLabel) + std::to_string(c);
}

std::optional<CellPos> Document::cellInsideAt(double x, double y) const {
    // Canvas unit u covers the positions [u, u + 1).
    const int ux = static_cast<int>(std::floor(x)), uy = static_cast<int>(std::floor(y));
    if (ux < 0 || uy < 0 || ux >= canvasWidth() || uy >= canvasHeight()) return std::nullopt;
    if (ux % CellWidth == 0 || uy % CellHeight == 0) return std::nullopt;  // a grid line
    return CellPos{ux / CellWidth, uy / CellHeight};
}

Colour Document::canvasColourAt(double x, double y) const {
    // A cell of an inverting pixel shows a pattern, not its colour.
    if (const std::optional<CellPos> cell = cellInsideAt(x, y)) {
        const Colour colour = picReal.pixel(cell->column, cell->row);
        if (pictureHasAlpha() || colour == InverseColour) return colour;
    }
    return picContainer.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

uint8_t Document::canvasAlphaAt(double x, double y) const {
    if (!pictureHasAlpha()) return 255;
    const std::optional<CellPos> cell = cellInsideAt(x, y);
    return cell ? picReal.alphaAt(cell->column, cell->row) : 255;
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
