/*
 * Drives a real main window with nobody at it: a scripted platform stands below the editor,
 * records the messages shown and hands back answers queued in advance. Each test builds platform,
 * editor and window in that order, because each is handed to the next, and then loads the editor
 * before it reads a widget. Input goes in as Qt events or triggered actions. Results are read from
 * the widgets, the editor's read-outs or the platform's list of shown messages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;

TEST(Form1Window, HasTheLayoutControlsAtTheirPlaces) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    auto* canvas = window.findChild<QWidget*>("picContainer");
    ASSERT_NE(canvas, nullptr);
    // In its scrolling view, which is no larger than a picture up to 64 needs.
    EXPECT_EQ(QRect(canvas->mapTo(window.centralWidget(), QPoint(0, 0)), canvas->size()), QRect(126, 161, 321, 321));
    EXPECT_EQ(window.findChild<QWidget*>("canvasView")->geometry(), QRect(126, 161, 321, 321));
    auto* preview = window.findChild<QWidget*>("picReal");
    ASSERT_NE(preview, nullptr);
    // The frame checked below leaves two pixels on each side of this preview: 271 - 2 is 269, 89 -
    // 2 is 87, and 32 + 4 is 36.
    EXPECT_EQ(preview->geometry(), QRect(271, 89, 32, 32));
    auto* frame = window.findChild<QWidget*>("Shape3");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(269, 87, 36, 36));
    for (const char* name : {"txtTitle", "picToolBar", "picToolBox", "frameBW", "cmbBW", "lblD", "lblMsePos",
                             "picTransparent", "cmdChangeTC", "PicMseColor", "PicMseColorR", "pic16Color",
                             "picColor_0", "picColor_15", "cmdMore", "lblRGB", "LstLang", "lblPath"})
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(window.findChild<QLineEdit*>("lblD")->text().toStdString(), editor.readouts.lblD);
    for (const char* name : {"mnuNew", "mnuOpen", "mnuExtract", "mnuNormalSave", "mnuSave", "mnuExit",
                             "MnuEditOpts_0", "MnuEditOpts_9", "mnuHorz", "mnuAni", "nmuAni", "mnuHelpAbout"})
        EXPECT_NE(window.action(name), nullptr) << name;
    EXPECT_EQ(window.action("mnuExit")->shortcut(), QKeySequence("Ctrl+Q"));
}

TEST(Form1Window, CanvasReportsCanvasUnitsAndFeedsTheReadouts) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    CanvasWidget* canvas = window.canvas();
    // A 32 x 32 document maps one canvas unit to one screen pixel.
    EXPECT_EQ(canvas->toCanvasUnits(QPointF(15, 25)), QPointF(15, 25));
    QTest::mouseMove(canvas, QPoint(15, 25));
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 25), canvas->mapToGlobal(QPointF(15, 25)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    // The read-out counts cells from one, with ten units to a cell here: 15 / 10 is 1 and 25 / 10
    // is 2, shown as 2,3.
    EXPECT_EQ(editor.readouts.lblMsePos, editor.messages.message(28) + " (X,Y) is 2,3");
    // Both helpers pack flags into a small number: left and right together give 3, as do Shift and
    // Ctrl on the next line.
    EXPECT_EQ(CanvasWidget::buttonCode(Qt::LeftButton | Qt::RightButton), 3);
    EXPECT_EQ(CanvasWidget::shiftState(Qt::ShiftModifier | Qt::ControlModifier), 3);
}

TEST(Form1Window, ExitOnAnUnmodifiedDocumentCloses) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    // Without this, a window that was never shown would also pass the check after the exit.
    ASSERT_TRUE(window.isVisible());
    window.action("mnuExit")->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform.shown.empty());
}

TEST(Form1Window, CancelAtTheCloseQuestionKeepsTheWindow) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    editor.picture.DocumentModified = true;
    // The answer is queued before the trigger, because the question is asked and answered while
    // the trigger runs.
    platform.messageAnswers.push_back(MsgAnswer::Cancel);
    window.action("mnuExit")->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(platform.shown.size(), 1u);
}
