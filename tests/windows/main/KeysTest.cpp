#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "fakes/ScriptedPlatform.h"
#include "editor/CommandSurface.h"
#include "editor/Editor.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "windows/main/VirtualKeys.h"
#include "imaging/History.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"
#include "shell/Tools.h"
#include "shell/DocumentPicture.h"

using namespace tl;

TEST(VirtualKeys, QtKeysTranslateToTheDispatchersCodes) {
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_A, {}, 65},          {Qt::Key_P, Qt::ShiftModifier, 80}, {Qt::Key_Z, Qt::ControlModifier, 90},
        {Qt::Key_0, {}, 48},          {Qt::Key_9, {}, 57},                {Qt::Key_0, keypad, 96},
        {Qt::Key_5, keypad, 101},     {Qt::Key_9, keypad, 105},           {Qt::Key_Asterisk, keypad, 106},
        {Qt::Key_Plus, keypad, 107},  {Qt::Key_Minus, keypad, 109},       {Qt::Key_Period, keypad, 110},
        {Qt::Key_Comma, keypad, 110}, {Qt::Key_Slash, keypad, 111},       {Qt::Key_Enter, keypad, 13},
        {Qt::Key_F1, {}, 112},        {Qt::Key_F3, {}, 114},              {Qt::Key_F12, {}, 123},
        {Qt::Key_Escape, {}, 27},     {Qt::Key_Left, {}, 37},             {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},      {Qt::Key_Down, keypad, 40},  // keypad 2 without Num Lock
        {Qt::Key_Clear, keypad, 12},  // keypad 5 without Num Lock
        {Qt::Key_Backspace, {}, 8},   {Qt::Key_Return, {}, 13},           {Qt::Key_Space, {}, 32},
        {Qt::Key_Delete, {}, 46},     {Qt::Key_Shift, Qt::ShiftModifier, 16},
        // The main keyboard's operators are not the keypad's, and have no code here.
        {Qt::Key_Plus, {}, 0},        {Qt::Key_Slash, {}, 0},             {Qt::Key_unknown, {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKeyCode(c.key, c.modifiers), c.code) << std::hex << c.key;
}

namespace {

struct MainWindowKeys : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    MainWindow window{editor};
    Tools& tools = editor.tools;
    DocumentPicture& picture = editor.picture;

    void SetUp() override {
        ASSERT_TRUE(editor.Load(""));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y) picture.picReal.setPixel(x, y, rgb(8 * x, 7 * y, 100));
        editor.history.PushUndo();
    }
    // A key as the window system delivers it: menu shortcuts first, then the
    // window, then the control with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
};

}  // namespace

TEST_F(MainWindowKeys, LettersFollowTheExactShiftState) {
    tools.select(ToolId::Line);
    press(Qt::Key_P);
    EXPECT_EQ(editor.toolState.tool, ToolId::Pencil);
    press(Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(editor.toolState.tool, ToolId::Picker);
    tools.select(ToolId::Line);
    press(Qt::Key_P, Qt::ControlModifier);
    press(Qt::Key_E, Qt::ShiftModifier);
    EXPECT_EQ(editor.toolState.tool, ToolId::Line);
    // Keypad 5 with Num Lock is code 101, a lower-case "e": the eraser.
    press(Qt::Key_5, Qt::KeypadModifier);
    EXPECT_TRUE(editor.toolState.eraseIt);
    // F3 is code 114, "r": the rectangle.
    press(Qt::Key_F3);
    EXPECT_EQ(editor.toolState.tool, ToolId::Rect);
}

TEST_F(MainWindowKeys, EscapeHidesTheSelectionWithOrWithoutShift) {
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        editor.selection.shRect.visible = true;
        press(Qt::Key_Escape, modifiers);
        EXPECT_FALSE(editor.selection.shRect.visible);
    }
}

TEST_F(MainWindowKeys, OnlyCtrlWithAnArrowShiftsThePicture) {
    const Image start = picture.picReal.working();
    press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_Right);
    EXPECT_EQ(picture.picReal.working(), start);
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(picture.picReal.pixel(1, 5), start.at(0, 5));
    EXPECT_EQ(picture.picReal.pixel(0, 5), start.at(31, 5));
}

TEST_F(MainWindowKeys, KeysReachTheDispatcherWhereverTheFocusIsAndStillReachTheControl) {
    auto* brushList = window.findChild<QComboBox*>("cmbBW");
    brushList->setFocus();
    ASSERT_TRUE(brushList->hasFocus());
    press(Qt::Key_R);
    EXPECT_EQ(editor.toolState.tool, ToolId::Rect);
    // The list still receives its keys: Down chooses its next entry.
    press(Qt::Key_Down);
    EXPECT_EQ(brushList->currentText(), "2");
    EXPECT_EQ(editor.toolState.BrushRadius, 1);

    // During a drag on the canvas too.
    tools.select(ToolId::Pencil);
    CanvasWidget* canvas = window.canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(55, 55));
    press(Qt::Key_L);
    EXPECT_EQ(editor.toolState.tool, ToolId::Line);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(55, 55));
}

TEST_F(MainWindowKeys, MenuShortcutsTakeTheirKeysFirst) {
    // F5 is code 116, a lower-case "t": had it reached the dispatcher, the
    // text tool would be chosen. The menu item flips the picture instead.
    const Image start = picture.picReal.working();
    press(Qt::Key_F5);
    EXPECT_EQ(editor.toolState.tool, ToolId::Pencil);
    EXPECT_EQ(picture.picReal.pixel(31, 0), start.at(0, 0));

}

TEST_F(MainWindowKeys, EditShortcutsActWheneverTheirCommandIsAvailable) {
    // Nothing to undo: the item is disabled and its shortcut does nothing.
    auto* edit = window.menuBar()->findChild<QMenu*>("MnuEdit");
    editor.history.ClearHistory();
    editor.history.PushUndo();
    emit edit->aboutToShow();  // the menu opened once, with nothing to undo then
    window.refreshWindow();
    EXPECT_FALSE(window.action("MnuEditOpts_0")->isEnabled());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);

    // After a pencil stroke Ctrl+Z takes it back, the Edit menu not opened since.
    const Colour before = picture.picReal.pixel(0, 0);
    QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(picture.picReal.pixel(0, 0), before);
    EXPECT_TRUE(window.action("MnuEditOpts_0")->isEnabled());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(picture.picReal.pixel(0, 0), before);
    // Ctrl+Y brings it back.
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NE(picture.picReal.pixel(0, 0), before);

    // A region dragged: Ctrl+C puts its cells on the clipboard, whatever the
    // Edit menu showed when it last opened (no selection then).
    emit edit->aboutToShow();
    EXPECT_FALSE(window.action("MnuEditOpts_4")->isEnabled());
    editor.commands.run("Region");
    QTest::mousePress(window.canvas(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(window.canvas(), QPoint(40, 30));
    QTest::mouseRelease(window.canvas(), Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_TRUE(editor.selection.shRect.visible);
    EXPECT_TRUE(window.action("MnuEditOpts_4")->isEnabled());
    platform.clipboard.reset();
    press(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(platform.clipboard);
    EXPECT_GT(platform.clipboard->width, 1);
    EXPECT_EQ(platform.clipboard->at(0, 0), picture.picReal.pixel(0, 0));
    // Ctrl+X and Del act too; with the selection gone, they do nothing.
    editor.commands.run("Region");
    EXPECT_FALSE(window.action("MnuEditOpts_3")->isEnabled());
    EXPECT_FALSE(window.action("MnuEditOpts_7")->isEnabled());
}

TEST_F(MainWindowKeys, EffectsItemsAndHiddenButtonsActOnTheDrawing) {
    const Image start = picture.picReal.working();
    window.action("mnuRotateLeft")->trigger();
    EXPECT_EQ(picture.picReal.pixel(0, 31), start.at(0, 0));
    window.action("mnuRotateRight")->trigger();
    EXPECT_EQ(picture.picReal.working(), start);
    window.action("mnuVert")->trigger();
    EXPECT_EQ(picture.picReal.pixel(0, 31), start.at(0, 0));

    struct Hidden {
        const char* name;
        const char* toolTip;
    } hidden[] = {{"cmdBlur", "Blurs"},      {"cmdSharp", "Sharp"},        {"cmdGray", "Gray Level"},
                  {"cmdInverse", "Inverse"}, {"cmdMoveU", "Move Up"},      {"cmdMoveD", "Move Down"},
                  {"cmdMoveL", "Move Left"}, {"cmdMoveR", "Move Right"}};
    for (const Hidden& h : hidden) {
        auto* button = window.findChild<QPushButton*>(h.name);
        ASSERT_NE(button, nullptr) << h.name;
        EXPECT_FALSE(button->isVisible()) << h.name;
        EXPECT_EQ(button->toolTip(), h.toolTip);
    }
    const size_t entries = editor.history.UndoStack.size();
    window.findChild<QPushButton*>("cmdGray")->click();
    EXPECT_EQ(editor.history.UndoStack.size(), entries + 1);
    const Colour g = picture.picReal.pixel(3, 3);
    EXPECT_EQ(g, rgb(greenOf(g), greenOf(g), greenOf(g)));
}
