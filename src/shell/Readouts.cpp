/*
 * Turns the document's size, the cell under the mouse and its colour into text, and keeps the
 * preview's frame in step with the preview. The position and colour writers store their values as
 * well as the text, so that rewriteReadouts can build the same lines again after the messages
 * change. Clearing the mouse read-outs drops those values too.
 */
#include "shell/Readouts.h"

#include <cmath>

#include "resources/MessageTable.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"

namespace tl {

Readouts::Readouts(const MessageTable& messages, const DocumentPicture& picture, const CanvasRaster& canvas)
    : messages_(messages), picture_(picture), canvas_(canvas) {
    fitPreviewFrame();
}

void Readouts::writeSizeReadout() {
    lblD = " " + messages_.message(Msg::Width) + " =" + std::to_string(picture_.IconWidth) + " ; " +
           messages_.message(Msg::Height) + " = " + std::to_string(picture_.IconHeight);
}

void Readouts::updateMouseReadouts(double x, double y) {
    // Cells count from 1: with a cell width of 10, x = 25 gives column 3. floor matters left of
    // the canvas, where x = -1 gives 0; a plain cast would give 1.
    const int column = static_cast<int>(std::floor(x / canvas_.CellWidth)) + 1;
    const int row = static_cast<int>(std::floor(y / canvas_.CellHeight)) + 1;
    writePositionReadout(column, row);
    // Alpha is read only when the picture has it and the point lies inside a cell; otherwise the
    // read-out leaves out its A part.
    if (picture_.pictureHasAlpha() && canvas_.cellInsideAt(x, y))
        writeColourReadout(canvas_.canvasColourAt(x, y), canvas_.canvasAlphaAt(x, y));
    else
        writeColourReadout(canvas_.canvasColourAt(x, y));
}

void Readouts::writePositionReadout(int column, int row) {
    shownCell_ = {column, row};
    lblMsePos = messages_.message(Msg::Position) + " (X,Y) is " + std::to_string(column) + "," + std::to_string(row);
}

void Readouts::rewriteReadouts() {
    writeSizeReadout();
    if (shownCell_) writePositionReadout(shownCell_->first, shownCell_->second);
    if (shownColour_) writeColourReadout(*shownColour_, shownAlpha_);
}

namespace {

// The read-out's lines hold about as many characters as "Value=16777215".
constexpr std::size_t ReadoutLineLength = 14;

}  // namespace

std::string Readouts::wrappedReadout(const std::string& text) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Repeated spaces give empty words, which are skipped.
        if (word.empty()) continue;
        // The 1 is the joining space. "Inverse of" plus "the" makes exactly 14 and stays on one
        // line; a further word starts the next. A single word over 14 is kept whole on its own
        // line.
        if (!line.empty() && line.size() + 1 + word.size() > ReadoutLineLength) {
            out += line + "\r\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

void Readouts::writeColourReadout(Colour c, std::optional<uint8_t> alpha) {
    // Stored before the InverseColour return, so that case can be rewritten too.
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

void Readouts::clearMouseReadouts() {
    // Without these resets rewriteReadouts would bring back the cleared texts.
    shownCell_.reset();
    shownColour_.reset();
    lblMsePos.clear();
    lblRGB.clear();
}

void Readouts::fitPreviewFrame() {
    // The offset of 30 is doubled in the size to cover both sides: the initial 480 wide preview at
    // left 4065 gets a 540 wide frame at 4035.
    Shape3Rect = TwipRect{picRealRect.left - 30, picRealRect.top - 30, picRealRect.width + 60,
                          picRealRect.height + 60};
}

void Readouts::fitToPictureSize() {
    writeSizeReadout();
    // The preview's size is set before fitPreviewFrame, which computes the frame from it.
    picRealRect.width = picture_.IconWidth * TwipsPerPixel;
    picRealRect.height = picture_.IconHeight * TwipsPerPixel;
    fitPreviewFrame();
}

}  // namespace tl
