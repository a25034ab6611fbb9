#include "shell/Tools.h"

#include "shell/Editor.h"

namespace tl {

namespace {

// Plain tool-box layout: two columns of buttons inside picToolBox.
constexpr TwipRect place(int index) {
    return TwipRect{75 + (index % 2) * 525, 180 + (index / 2) * 540, 510, 450};
}

}  // namespace

const std::vector<ToolButton>& Tools::buttons() {
    static const std::vector<ToolButton> table = {
        {"cmdPencil", "Pencil", "Pencil", &Tools::cmdPencil_Click, place(0)},
        {"cmdErase", "Eraser", "Eraser", &Tools::cmdErase_Click, place(1)},
        {"cmdLine", "Line", "Line", &Tools::cmdLine_Click, place(2)},
        {"cmdFlood", "Fill", "Flood", &Tools::cmdFlood_Click, place(3)},
        {"cmdRect", "Rectangle", "Rect", &Tools::cmdRect_Click, place(4)},
        {"cmdFillBox", "Filled Rectangle", "FilledRect", &Tools::cmdFillBox_Click, place(5)},
        {"cmdCircleDraw", "Ellipse", "Ellipse", &Tools::cmdCircleDraw_Click, place(6)},
        {"cmdFillCircleDraw", "Filled Ellipse", "FilledEllipse", &Tools::cmdFillCircleDraw_Click, place(7)},
        {"cmdText", "Text", "Text", &Tools::cmdText_Click, place(8)},
        {"cmdPicker", "Pick", "Picker", &Tools::cmdPicker_Click, place(9)},
        {"cmdChanger", "Chang Color", "Changer", &Tools::cmdChanger_Click, place(10)},
        {"cmdRegion", "Select Region", "Region", &Tools::cmdRegion_Click, place(11)},
    };
    return table;
}

bool Tools::clickByName(const std::string& name) {
    for (const ToolButton& b : buttons()) {
        if (name != b.name) continue;
        (this->*b.click)();
        return true;
    }
    return false;
}

void Tools::beginChoice(BrushFrame frame) {
    if (frame != BrushFrame::Unchanged) frameBWVisible = frame == BrushFrame::Shown;
    setSwitchesFalse();
}

void Tools::endChoice(const char* button, CanvasCursor cursor) {
    ShowCur(button);
    // The canvas takes the focus for the cursor change and gives it back to
    // the main window, so no focus change remains.
    canvasCursor = cursor;
    editor_.view().refreshWindow();
}

void Tools::cmdPencil_Click() {
    beginChoice(BrushFrame::Shown);
    pixelDraw = true;
    endChoice("cmdPencil", CanvasCursor::Pencil);
}

void Tools::cmdErase_Click() {
    beginChoice(BrushFrame::Shown);
    eraseIt = true;
    pixelDraw = true;
    endChoice("cmdErase", CanvasCursor::Eraser);
}

void Tools::cmdLine_Click() {
    beginChoice(BrushFrame::Shown);
    lineDraw = true;
    endChoice("cmdLine", CanvasCursor::Pencil);
}

void Tools::cmdFlood_Click() {
    beginChoice(BrushFrame::Hidden);
    floodDraw = true;
    endChoice("cmdFlood", CanvasCursor::Pencil);
}

void Tools::cmdRect_Click() {
    beginChoice(BrushFrame::Shown);
    rectDraw = true;
    editor_.shapes.prepare(ShapeKind::Rectangle, false);
    endChoice("cmdRect", CanvasCursor::Cross);
}

void Tools::cmdFillBox_Click() {
    beginChoice(BrushFrame::Hidden);
    fillBoxDraw = true;
    editor_.shapes.prepare(ShapeKind::Rectangle, true);
    endChoice("cmdFillBox", CanvasCursor::Cross);
}

void Tools::cmdCircleDraw_Click() {
    beginChoice(BrushFrame::Shown);
    circleDraw = true;
    editor_.shapes.prepare(ShapeKind::Oval, false);
    endChoice("cmdCircleDraw", CanvasCursor::Cross);
}

void Tools::cmdFillCircleDraw_Click() {
    beginChoice(BrushFrame::Hidden);
    fillCircleDraw = true;
    editor_.shapes.prepare(ShapeKind::Oval, true);
    endChoice("cmdFillCircleDraw", CanvasCursor::Cross);
}

void Tools::cmdText_Click() {
    beginChoice(BrushFrame::Hidden);
    textDraw = true;
    endChoice("cmdText", CanvasCursor::TextBeam);
}

void Tools::cmdPicker_Click() {
    beginChoice(BrushFrame::Hidden);
    pickColor = true;
    endChoice("cmdPicker", CanvasCursor::Pencil);
}

void Tools::cmdChanger_Click() {
    beginChoice(BrushFrame::Hidden);
    ChangeColor = true;
    endChoice("cmdChanger", CanvasCursor::Pencil);
}

void Tools::cmdRegion_Click() { editor_.region.cmdRegion_Click(); }

void Tools::setSwitchesFalse() {
    okToMove = eraseIt = rectDraw = lineDraw = floodDraw = fillBoxDraw = false;
    circleDraw = fillCircleDraw = pixelDraw = textDraw = selRegion = false;
    if (region) region->dropSelection();
    selDragging = pieceMoving = false;
    ChangeColor = pickColor = false;
    editor_.view().refreshWindow();
}

void Tools::ShowCur(const std::string& button) {
    for (const ToolButton& b : buttons()) {
        if (button != b.name) continue;
        shSelx1 = TwipPoint{b.place.left - 15, b.place.top - 45};
        shSelx2 = TwipPoint{shSelx1.left + 480, shSelx1.top - 960};
        return;
    }
}

void Tools::cmbBW_Click(const std::string& shown) {
    // The list holds "1" to "5" only.
    if (shown.size() != 1 || shown[0] < '1' || shown[0] > '5') return;
    editor_.BrushRadius = static_cast<int16_t>(shown[0] - '1');
}

Colour Tools::paintColour(int button) const {
    return button == 1 ? editor_.PicMseColor : editor_.PicMseColorR;
}

}  // namespace tl
