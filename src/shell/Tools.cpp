#include "shell/Tools.h"

#include "shell/EditorServices.h"
#include "shell/ShapeTools.h"
#include "shell/ToolState.h"

namespace tl {

namespace {

// Plain tool-box layout: two columns of buttons inside picToolBox.
constexpr TwipRect place(int index) {
    return TwipRect{75 + (index % 2) * 525, 180 + (index / 2) * 540, 510, 450};
}

}  // namespace

const std::vector<ToolButton>& Tools::buttons() {
    static const std::vector<ToolButton> table = {
        {"cmdPencil", "Pencil", "Pencil", place(0)},
        {"cmdErase", "Eraser", "Eraser", place(1)},
        {"cmdLine", "Line", "Line", place(2)},
        {"cmdFlood", "Fill", "Flood", place(3)},
        {"cmdRect", "Rectangle", "Rect", place(4)},
        {"cmdFillBox", "Filled Rectangle", "FilledRect", place(5)},
        {"cmdCircleDraw", "Ellipse", "Ellipse", place(6)},
        {"cmdFillCircleDraw", "Filled Ellipse", "FilledEllipse", place(7)},
        {"cmdText", "Text", "Text", place(8)},
        {"cmdPicker", "Pick", "Picker", place(9)},
        {"cmdChanger", "Chang Color", "Changer", place(10)},
        {"cmdRegion", "Select Region", "Region", place(11)},
    };
    return table;
}

void Tools::beginChoice(BrushFrame frame) {
    if (frame != BrushFrame::Unchanged) toolState_.frameBWVisible = frame == BrushFrame::Shown;
    setSwitchesFalse();
}

void Tools::endChoice(const char* button, CanvasCursor cursor) {
    ShowCur(button);
    // The canvas takes the focus for the cursor change and gives it back to
    // the main window, so no focus change remains.
    toolState_.canvasCursor = cursor;
}

void Tools::selectPencil() {
    beginChoice(BrushFrame::Shown);
    toolState_.pixelDraw = true;
    endChoice("cmdPencil", CanvasCursor::Pencil);
}

void Tools::selectEraser() {
    beginChoice(BrushFrame::Shown);
    toolState_.eraseIt = true;
    toolState_.pixelDraw = true;
    endChoice("cmdErase", CanvasCursor::Eraser);
}

void Tools::selectLine() {
    beginChoice(BrushFrame::Shown);
    toolState_.lineDraw = true;
    endChoice("cmdLine", CanvasCursor::Pencil);
}

void Tools::selectFill() {
    beginChoice(BrushFrame::Hidden);
    toolState_.floodDraw = true;
    endChoice("cmdFlood", CanvasCursor::Pencil);
}

void Tools::selectRectangle() {
    beginChoice(BrushFrame::Shown);
    toolState_.rectDraw = true;
    shapes_.prepare(ShapeKind::Rectangle, false);
    endChoice("cmdRect", CanvasCursor::Cross);
}

void Tools::selectFilledRectangle() {
    beginChoice(BrushFrame::Hidden);
    toolState_.fillBoxDraw = true;
    shapes_.prepare(ShapeKind::Rectangle, true);
    endChoice("cmdFillBox", CanvasCursor::Cross);
}

void Tools::selectEllipse() {
    beginChoice(BrushFrame::Shown);
    toolState_.circleDraw = true;
    shapes_.prepare(ShapeKind::Oval, false);
    endChoice("cmdCircleDraw", CanvasCursor::Cross);
}

void Tools::selectFilledEllipse() {
    beginChoice(BrushFrame::Hidden);
    toolState_.fillCircleDraw = true;
    shapes_.prepare(ShapeKind::Oval, true);
    endChoice("cmdFillCircleDraw", CanvasCursor::Cross);
}

void Tools::selectText() {
    beginChoice(BrushFrame::Hidden);
    toolState_.textDraw = true;
    endChoice("cmdText", CanvasCursor::TextBeam);
}

void Tools::selectPicker() {
    beginChoice(BrushFrame::Hidden);
    toolState_.pickColor = true;
    endChoice("cmdPicker", CanvasCursor::Pencil);
}

void Tools::selectChanger() {
    beginChoice(BrushFrame::Hidden);
    toolState_.ChangeColor = true;
    endChoice("cmdChanger", CanvasCursor::Pencil);
}

void Tools::setSwitchesFalse() {
    toolState_.okToMove = toolState_.eraseIt = toolState_.rectDraw = toolState_.lineDraw = toolState_.floodDraw = toolState_.fillBoxDraw = false;
    toolState_.circleDraw = toolState_.fillCircleDraw = toolState_.pixelDraw = toolState_.textDraw = toolState_.selRegion = false;
    if (region_) region_->dropSelection();
    toolState_.selDragging = toolState_.pieceMoving = false;
    toolState_.ChangeColor = toolState_.pickColor = false;
}

void Tools::ShowCur(const std::string& button) {
    for (const ToolButton& b : buttons()) {
        if (button != b.name) continue;
        toolState_.leftToolMarker = TwipPoint{b.place.left - 15, b.place.top - 45};
        toolState_.rightToolMarker = TwipPoint{toolState_.leftToolMarker.left + 480, toolState_.leftToolMarker.top - 960};
        return;
    }
}

void Tools::chooseBrushWidth(const std::string& shown) {
    // The list holds "1" to "5" only.
    if (shown.size() != 1 || shown[0] < '1' || shown[0] > '5') return;
    toolState_.BrushRadius = static_cast<int16_t>(shown[0] - '1');
}

}  // namespace tl
