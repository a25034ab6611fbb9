/*
 * Sends mouse, key and button input to a loaded main window and checks what the tools do with it.
 * Canvas events pass from the widget to the selected tool, and the results are read from the
 * document picture, from the editor's tool state and history, and from the pixels the canvas
 * draws. Tools are chosen through buttons, commands or keys, which one tool table describes.
 * Canvas positions are mostly given as cells, each a square of ten pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QMenu>
#include <QMenuBar>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QWindow>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "windows/main/MainWindowFixture.h"
#include "fakes/ScriptedPlatform.h"
#include "platform/qt/QtImage.h"
#include "editor/CommandSurface.h"
#include "editor/CommandTable.h"
#include "editor/Editor.h"
#include "shell/Tools.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "windows/dialogs/TextDialog.h"
#include "imaging/History.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;

namespace {

// Adds canvas gestures to the loaded window. Cells count from zero and map to the middle of their
// square, so cell 3,4 becomes the point 35,45.
struct Form1Tools : test::MainWindowFixture {
    // A 32 x 32 document maps one canvas unit to one screen pixel.
    static QPoint cell(int c, int r) { return QPoint(c * 10 + 5, r * 10 + 5); }
    // Qt reports a move with no changed button but with the held ones, and a release with the held
    // set already empty, so the three events differ in their last two arguments. A drag with equal
    // ends still sends its move.
    void drag(Qt::MouseButton button, QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, button, button);
        send(QEvent::MouseMove, to, Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }
    QPushButton* toolButton(const char* name) { return window.findChild<QPushButton*>(name); }
};

}  // namespace

TEST_F(Form1Tools, ToolButtonsSitInTheToolBoxAndChooseTheirTools) {
    for (const ToolRow& t : Tools::table()) {
        QPushButton* button = toolButton(t.button);
        ASSERT_NE(button, nullptr) << t.button;
        EXPECT_EQ(button->parentWidget()->objectName(), "picToolBox");
        EXPECT_EQ(button->toolTip(), t.toolTip);
    }
    // click() also works on a button that is not visible, so the plain buttons can be used while a
    // skin hides them.
    toolButton("cmdFillBox")->click();
    EXPECT_EQ(editor.toolState.tool, ToolId::FilledRect);
    EXPECT_FALSE(window.findChild<QWidget*>("frameBW")->isVisibleTo(&window));
    toolButton("cmdPencil")->click();
    EXPECT_TRUE(window.findChild<QWidget*>("frameBW")->isVisibleTo(&window));
}

TEST_F(Form1Tools, EveryToolOfTheTableIsChosenByItsButtonItsCommandAndItsKey) {
    window.activateWindow();
    // Shortcuts fire only in the active window, so the key presses below would choose nothing
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The hot spots written in data/cursors' pictures.
    const std::map<CanvasCursor, QPoint> hotSpots = {{CanvasCursor::Pencil, {0, 15}},
                                                     {CanvasCursor::Eraser, {1, 9}},
                                                     {CanvasCursor::Cross, {7, 7}},
                                                     {CanvasCursor::TextBeam, {6, 7}}};
    const auto* marker = window.findChild<QFrame*>("shSelx_1");
    ASSERT_NE(marker, nullptr);
    for (const ToolRow& t : Tools::table()) {
        QPushButton* button = toolButton(t.button);
        ASSERT_NE(button, nullptr) << t.button;
        const Command* command = commandNamed(t.command);
        ASSERT_NE(command, nullptr) << t.command;
        // Pointers are compared, so all three lookups have to lead to the same table entry, not
        // just to an equal one.
        EXPECT_EQ(commandOfToolButton(t.button), command) << t.button;
        EXPECT_EQ(commandOfSkinButton(t.command), command) << t.command;

        std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"button", [&] { button->click(); }},
            {"command", [&] { editor.commands.run(t.command); }},
        };
        if (t.key.letter)
            ways.emplace_back("key", [&] {
                // Qt's codes for letter keys equal the upper-case character codes, so the cast
                // holds for upper-case letters. The event goes to the window handle so that
                // shortcuts get to see it first.
                QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(t.key.letter),
                                t.key.shift ? Qt::ShiftModifier : Qt::NoModifier);
            });
        for (const auto& [way, choose] : ways) {
            // Start from another tool, or a choice that did nothing would pass: Pencil starts from
            // Line, and the rest start from Pencil.
            editor.tools.select(t.id == ToolId::Pencil ? ToolId::Line : ToolId::Pencil);
            choose();
            EXPECT_EQ(editor.toolState.tool, t.id) << t.button << " by " << way;
            EXPECT_EQ(editor.toolState.canvasCursor, t.cursor) << t.button << " by " << way;
            EXPECT_EQ(canvas->cursor().hotSpot(), hotSpots.at(t.cursor)) << t.button << " by " << way;
            // The marker frames the button: one pixel left of it and three above.
            EXPECT_EQ(marker->geometry().topLeft(), button->geometry().topLeft() - QPoint(1, 3)) << t.button;
        }
    }
}

TEST_F(Form1Tools, CanvasClicksPaintAndUndoTakesTheStrokeBack) {
    drag(Qt::LeftButton, cell(3, 4), cell(3, 4));
    drag(Qt::RightButton, cell(6, 4), cell(6, 4));
    EXPECT_EQ(editor.picture.picReal.pixel(3, 4), rgb(255, 0, 0));
    EXPECT_EQ(editor.picture.picReal.pixel(6, 4), rgb(255, 255, 0));
    // The move also feeds the read-outs.
    EXPECT_TRUE(editor.readouts.lblMsePos.ends_with(" (X,Y) is 7,5")) << editor.readouts.lblMsePos;
    // Undo is enabled by the stroke itself, and so is Redo by the Undo.
    EXPECT_FALSE(window.action("MnuEditOpts_1")->isEnabled());
    window.action("MnuEditOpts_0")->trigger();
    EXPECT_EQ(editor.picture.picReal.pixel(6, 4), editor.picture.TransparentColor);
    window.action("MnuEditOpts_1")->trigger();
    EXPECT_EQ(editor.picture.picReal.pixel(6, 4), rgb(255, 255, 0));
    // The canvas on screen shows the document.
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(fromQRgb(shown.pixel(cell(6, 4))), rgb(255, 255, 0));
}

TEST_F(Form1Tools, BrushListSetsTheRadius) {
    auto* list = window.findChild<QComboBox*>("cmbBW");
    ASSERT_NE(list, nullptr);
    // QComboBox sends textActivated just for a choice made by the user, so the test emits it
    // itself. The entry 4 stands for a radius of 3.
    emit list->textActivated("4");
    EXPECT_EQ(editor.toolState.BrushRadius, 3);
}

TEST_F(Form1Tools, ShapePreviewIsDrawnOverTheCanvasOnly) {
    toolButton("cmdRect")->click();
    send(QEvent::MouseButtonPress, cell(5, 5), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, cell(20, 15), Qt::NoButton, Qt::LeftButton);
    // The press landed at 55,55 and the pointer is now at 205,155, so the point 55,103 checked
    // below lies on the left edge between them.
    const QImage during = canvas->grab().toImage();
    // The preview's left edge runs through the press point's column.
    EXPECT_EQ(fromQRgb(during.pixel(55, 103)), rgb(255, 0, 0));
    // The raster behind the widget still holds the background at the same point, so the preview
    // exists only in what the widget paints.
    EXPECT_EQ(editor.canvas.canvasColourAt(55, 103), editor.picture.TransparentColor);
    send(QEvent::MouseButtonRelease, cell(20, 15), Qt::LeftButton, Qt::NoButton);
    // The release writes the outline into the document: column 5 is red, while column 6, just
    // inside it, is untouched.
    EXPECT_EQ(editor.picture.picReal.pixel(5, 10), rgb(255, 0, 0));
    EXPECT_EQ(editor.picture.picReal.pixel(6, 10), editor.picture.TransparentColor);
}

TEST_F(Form1Tools, EnterInTheTextDialogDrawsAndHidesIt) {
    toolButton("cmdText")->click();
    // The press below runs the dialog in an event loop and returns once it is answered, so the
    // typing has to be queued first. The timer then fires inside that loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = window.findChild<TextDialog*>("Form4");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text1()->text(), "Text");
        dialog->text1()->setText("A");
        QTest::keyClick(dialog->text1(), Qt::Key_Return);
    });
    send(QEvent::MouseButtonPress, cell(5, 6), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(editor.picture.picReal.pixel(4, 4), rgb(255, 0, 0));
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
    auto* dialog = window.findChild<TextDialog*>("Form4");
    ASSERT_NE(dialog, nullptr);  // hidden, not destroyed
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(Form1Tools, EachToolShowsItsCanvasPointerPicture) {
    struct Case {
        const char* button;
        QPoint hotSpot;
    } cases[] = {{"cmdPencil", {0, 15}}, {"cmdErase", {1, 9}}, {"cmdRect", {7, 7}}, {"cmdText", {6, 7}}};
    for (const auto& c : cases) {
        toolButton(c.button)->click();
        const QCursor cursor = canvas->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.button;
        EXPECT_EQ(cursor.pixmap().size(), QSize(16, 16)) << c.button;
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot) << c.button;
    }
}
