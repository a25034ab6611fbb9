/*
 * Sends key codes with shift states through HotKeys and checks what changed in the editor: the
 * chosen tool, the picture, the history or the selection. The chosen tool is read back from where
 * its marker stands. Each test first puts the editor in a state that the expected result differs
 * from, so a key that does nothing cannot pass for one that works, and the reverse.
 */
#include "editor/HotKeys.h"
#include "shell/ToolFixture.h"
#include "imaging/Filters.h"
#include "imaging/History.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"
#include "shell/DocumentPicture.h"

using namespace tl;
using tl::test::ToolFixture;

namespace {

constexpr int None = ShiftState::None, Shift = ShiftState::Shift, Ctrl = ShiftState::Ctrl, Alt = ShiftState::Alt;

struct KeyDispatch : ToolFixture {
    void key(int code, int shift = None) { HotKeys(editor, static_cast<int16_t>(code), shift); }
    // The tool chosen now, by its button name (the marker's place tells it).
    std::string tool() const {
        // The marker sits 15 twips left of and 45 above the chosen button, so a button at (300,
        // 400) is matched by a marker at (285, 355). An empty name means no button fits.
        for (const ToolRow& t : Tools::table())
            if (editor.toolState.leftToolMarker == TwipPoint{t.place.left - 15, t.place.top - 45}) return t.button;
        return "";
    }
    // A picture whose every column differs, to see shifts and filters.
    void stripes() {
        // Red and green carry the column and blue the row, so vertical shifts show as well. At x =
        // 31 they are 248 and 7, still inside 0 to 255.
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y) picture.picReal.setPixel(x, y, rgb(8 * x, 255 - 8 * x, y));
        editor.history.PushUndo();
    }
};

}  // namespace

TEST_F(KeyDispatch, LettersChooseToolsAloneAndWithShiftOnly) {
    struct Case {
        int code, shift;
        const char* tool;
    } cases[] = {
        {'P', None, "cmdPencil"},  {'P', Shift, "cmdPicker"},    {'E', None, "cmdErase"},
        {'F', None, "cmdFlood"},   {'R', None, "cmdRect"},       {'R', Shift, "cmdFillBox"},
        {'C', None, "cmdCircleDraw"}, {'C', Shift, "cmdFillCircleDraw"}, {'L', None, "cmdLine"},
        {'T', None, "cmdText"},    {'G', None, "cmdChanger"},
        // Codes of lower-case letters act as the letter: keypad 5 (101, "e"),
        // keypad 3 (99, "c"), F3 (114, "r"), code 108 ("l").
        {101, None, "cmdErase"},   {99, None, "cmdCircleDraw"},  {114, None, "cmdRect"},
        {108, None, "cmdLine"},
    };
    for (const Case& c : cases) {
        tools.select(ToolId::Changer);
        // G chooses the Changer itself, so this case has to start from another tool.
        if (c.code == 'G') tools.select(ToolId::Pencil);
        key(c.code, c.shift);
        EXPECT_EQ(tool(), c.tool) << c.code << " shift " << c.shift;
    }
}

TEST_F(KeyDispatch, OtherShiftStatesAndLettersWithoutAnEntryDoNothing) {
    struct Case {
        int code, shift;
    } cases[] = {{'P', Ctrl}, {'P', Alt}, {'P', Shift | Ctrl}, {'E', Shift}, {'F', Shift}, {'L', Shift},
                 {'B', Shift}, {'Y', Ctrl}, {'Z', None}, {'A', None}, {'1', None}, {96, None}, {0, None}};
    stripes();
    tools.select(ToolId::Changer);
    const Image before = picture.picReal.working();
    // The entry count is compared as well as the picture, to catch a key that records a step
    // without changing a pixel.
    const size_t entries = editor.history.UndoStack.size();
    for (const Case& c : cases) {
        key(c.code, c.shift);
        EXPECT_EQ(tool(), "cmdChanger") << c.code << " shift " << c.shift;
    }
    EXPECT_EQ(picture.picReal.working(), before);
    EXPECT_EQ(editor.history.UndoStack.size(), entries);
}

TEST_F(KeyDispatch, FilterLettersRunTheirFilters) {
    struct Case {
        int code;
        void (Filters::*filter)();
    } cases[] = {{'Y', &Filters::greyscale},  {'S', &Filters::invertColours}, {'B', &Filters::blur},
                 {'H', &Filters::sharpen}, {98, &Filters::blur},     {121, &Filters::greyscale}};
    for (const Case& c : cases) {
        stripes();
        const Image start = picture.picReal.working();
        (editor.filters.*c.filter)();
        const Image expected = picture.picReal.working();
        // The direct call to the filter gave the expected picture; the start is put back so that
        // the key works on the same pixels.
        picture.picReal.replace(start);
        key(c.code);
        EXPECT_EQ(picture.picReal.working(), expected) << c.code;
        // Guards the check above: if the filter left the stripes as they were, a dead key would
        // pass.
        EXPECT_NE(expected, start) << c.code;
    }
}

TEST_F(KeyDispatch, EscapeInAnyStateHidesTheSelectionAndOnlyCtrlArrowsShift) {
    for (int shift : {None, Shift, Ctrl | Alt}) {
        // Shown again on each pass, because the Escape of the pass before has hidden both.
        editor.selection.shRect.visible = editor.selection.picMove.visible = true;
        key(VirtualKey::Escape, shift);
        EXPECT_FALSE(editor.selection.shRect.visible) << shift;
        EXPECT_FALSE(editor.selection.picMove.visible) << shift;
    }

    stripes();
    const Image start = picture.picReal.working();
    // Ctrl joined with Shift or Alt is in the list: the shift state must be Ctrl exactly.
    for (int shift : {None, Shift, Ctrl | Shift, Alt, Ctrl | Alt})
        for (int arrow : {VirtualKey::Left, VirtualKey::Up, VirtualKey::Right, VirtualKey::Down}) key(arrow, shift);
    EXPECT_EQ(picture.picReal.working(), start);

    key(VirtualKey::Right, Ctrl);
    // The pixel from (0, 0) moves to (1, 0), then Down takes it to (1, 1). Left and Up bring the
    // whole picture back, which holds only if nothing was lost at the edges.
    EXPECT_EQ(picture.picReal.pixel(1, 0), start.at(0, 0));
    key(VirtualKey::Down, Ctrl);
    EXPECT_EQ(picture.picReal.pixel(1, 1), start.at(0, 0));
    key(VirtualKey::Left, Ctrl);
    key(VirtualKey::Up, Ctrl);
    EXPECT_EQ(picture.picReal.working(), start);
}
