/*
 * Holds the table that describes each canvas tool and switches between tools by reading it. select
 * looks up the row, drops the old tool, then copies the row's settings into the shared ToolState
 * and, for closed shapes, into ShapeTools. Dropping comes before setting because it clears flags
 * that the new tool may need, and the attached region handler is told of both events. Adding or
 * changing a tool is therefore mainly a matter of its row.
 */
#include "shell/Tools.h"

#include "shell/EditorServices.h"
#include "shell/ShapeTools.h"
#include "shell/ToolState.h"

namespace tl {

namespace {

// Plain tool-box layout: two columns of buttons inside picToolBox.
constexpr TwipRect place(int index) {
    // Even indexes go in the left column and odd ones in the right, with a new row every two.
    // Index 5 gives left 75 + 525 = 600 and top 180 + 2 * 540 = 1260.
    return TwipRect{75 + (index % 2) * 525, 180 + (index / 2) * 540, 510, 450};
}

}  // namespace

const std::vector<ToolRow>& Tools::table() {
    using T = Tools;
    using enum ToolId;
    constexpr BrushFrame Shown = BrushFrame::Shown;
    // CanvasCursor shares the names Pencil and Eraser with ToolId, whose names are imported above,
    // so cursors are written qualified or through this alias.
    constexpr CanvasCursor Cross = CanvasCursor::Cross;
    // Built on the first call and kept for the rest of the program, so pointers returned by row
    // stay valid. Initialisers must follow ToolRow's field order, and fields left out take its
    // defaults: Flood gets the pencil cursor, a hidden brush frame and no move or release handler.
    static const std::vector<ToolRow> rows = {
        {.id = Pencil, .button = "cmdPencil", .caption = "Pen", .toolTip = "Pencil", .command = "Pencil",
         .key = {'P'}, .frame = Shown,
         .press = &T::brushPress, .move = &T::brushMove, .release = &T::brushRelease, .place = place(0)},
        {.id = Eraser, .button = "cmdErase", .caption = "Erase", .toolTip = "Eraser", .command = "Eraser",
         .key = {'E'}, .cursor = CanvasCursor::Eraser, .frame = Shown, .erases = true,
         .press = &T::brushPress, .move = &T::brushMove, .release = &T::brushRelease, .place = place(1)},
        {.id = Line, .button = "cmdLine", .caption = "Line", .toolTip = "Line", .command = "Line",
         .key = {'L'}, .frame = Shown,
         .press = &T::linePress, .move = &T::followLineDrag, .release = &T::lineRelease, .place = place(2)},
        {.id = Flood, .button = "cmdFlood", .caption = "Fill", .toolTip = "Fill", .command = "Flood",
         .key = {'F'}, .press = &T::fillPress, .place = place(3)},
        {.id = Rect, .button = "cmdRect", .caption = "Rect", .toolTip = "Rectangle", .command = "Rect",
         .key = {'R'}, .cursor = Cross, .frame = Shown, .shape = ShapeKind::Rectangle,
         .press = &T::boxPress, .move = &T::boxMove, .release = &T::boxRelease, .place = place(4)},
        {.id = FilledRect, .button = "cmdFillBox", .caption = "FRect", .toolTip = "Filled Rectangle",
         .command = "FilledRect", .key = {'R', true}, .cursor = Cross, .shape = ShapeKind::Rectangle, .filled = true,
         .press = &T::boxPress, .move = &T::boxMove, .release = &T::boxRelease, .place = place(5)},
        {.id = Ellipse, .button = "cmdCircleDraw", .caption = "Oval", .toolTip = "Ellipse", .command = "Ellipse",
         .key = {'C'}, .cursor = Cross, .frame = Shown, .shape = ShapeKind::Oval,
         .press = &T::ovalPress, .move = &T::ovalMove, .release = &T::ovalRelease, .place = place(6)},
        {.id = FilledEllipse, .button = "cmdFillCircleDraw", .caption = "FOval", .toolTip = "Filled Ellipse",
         .command = "FilledEllipse", .key = {'C', true}, .cursor = Cross, .shape = ShapeKind::Oval, .filled = true,
         .press = &T::ovalPress, .move = &T::ovalMove, .release = &T::ovalRelease, .place = place(7)},
        {.id = Text, .button = "cmdText", .caption = "Text", .toolTip = "Text", .command = "Text",
         .key = {'T'}, .cursor = CanvasCursor::TextBeam,
         .press = &T::textPress, .move = &T::followLineDrag, .place = place(8)},
        {.id = Picker, .button = "cmdPicker", .caption = "Pick", .toolTip = "Pick", .command = "Picker",
         .key = {'P', true}, .keepsAlpha = true, .press = &T::pickPress, .place = place(9)},
        {.id = Changer, .button = "cmdChanger", .caption = "Chg", .toolTip = "Chang Color", .command = "Changer",
         .key = {'G'}, .keepsAlpha = true,
         .press = &T::changePress, .move = &T::followLineDrag, .release = &T::changeRelease, .place = place(10)},
        {.id = Region, .button = "cmdRegion", .caption = "Sel", .toolTip = "Select Region", .command = "Region",
         .key = {'I'}, .cursor = Cross, .frame = BrushFrame::Unchanged, .keepsAlpha = true,
         .press = &T::regionPress, .move = &T::regionMove, .release = &T::regionRelease, .place = place(11)},
    };
    return rows;
}

// None has no row, so it yields null, which select treats as a request to drop the tool.
const ToolRow* Tools::row(ToolId id) {
    for (const ToolRow& t : table())
        if (t.id == id) return &t;
    return nullptr;
}

void Tools::select(ToolId id) {
    const ToolRow* t = row(id);
    if (!t) return dropTool();
    // Unchanged, used by the region tool, leaves the brush frame as the previous tool had it.
    if (t->frame != BrushFrame::Unchanged) toolState_.frameBWVisible = t->frame == BrushFrame::Shown;
    // Must precede the assignments below, since it resets tool and eraseIt. It also runs when the
    // same tool is chosen again, so that drops a selection too.
    dropTool();
    toolState_.tool = id;
    toolState_.eraseIt = t->erases;
    // Tools without a shape leave the preview's kind and fill as they were.
    if (t->shape) shapes_.prepare(*t->shape, t->filled);
    // The markers frame the tool's button.
    toolState_.leftToolMarker = TwipPoint{t->place.left - 15, t->place.top - 45};
    // Derived from the left marker, so both follow the button's place. For place(0), at 75 and
    // 180, the left marker sits at 60 and 135.
    toolState_.rightToolMarker = TwipPoint{toolState_.leftToolMarker.left + 480, toolState_.leftToolMarker.top - 960};
    // The canvas takes the focus for the cursor change and gives it back to
    // the main window, so no focus change remains.
    toolState_.canvasCursor = t->cursor;
    // Runs last, when the old selection is dropped and the new tool is already set in the state.
    if (id == ToolId::Region && region_) region_->chosen();
}

void Tools::dropTool() {
    toolState_.tool = ToolId::None;
    toolState_.eraseIt = toolState_.okToMove = false;
    // Null until attachRegion is called. The selDragging and pieceMoving flags are cleared only
    // afterwards, so dropSelection still finds them as the drag left them.
    if (region_) region_->dropSelection();
    toolState_.selDragging = toolState_.pieceMoving = false;
}

void Tools::chooseBrushWidth(const std::string& shown) {
    // The list holds "1" to "5" only.
    if (shown.size() != 1 || shown[0] < '1' || shown[0] > '5') return;
    // "1" gives radius 0, a single pixel, and "3" gives radius 2, so offsets run from -2 to 2.
    // Text that fails the check above, such as "" or "10", keeps the previous radius.
    toolState_.BrushRadius = static_cast<int16_t>(shown[0] - '1');
}

}  // namespace tl
