#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include "windows/main/MainWindowFixture.h"
#include "core/Raster.h"
#include "platform/qt/QtImage.h"
#include "editor/Editor.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "imaging/RegionSelection.h"
#include "imaging/SelectionFrame.h"
#include "shell/Tools.h"
#include "shell/CanvasRaster.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;

namespace {

// The main window driven by real mouse events; what it shows is read back
// from the screen, where only the repainted parts of each move have landed.
struct CanvasPaint : test::MainWindowFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        QApplication::processEvents();
    }
    // The event, and the repaint it asks for, which reaches the screen.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        MainWindowFixture::send(type, at, button, held);
        QApplication::processEvents();
    }
    void resizeTo(int side) {
        editor.doc.setSize(side, side);
        editor.picture.sizeChangePending = true;
        editor.picture.changed(DocumentChange::Picture);
        window.refreshWindow();
        QApplication::processEvents();
    }
    // What the screen shows of a child widget.
    QImage onScreen(QWidget* w) {
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        return shot.copy(QRect(w->mapTo(&window, QPoint(0, 0)), w->size())).convertToFormat(QImage::Format_RGB32);
    }
    // The canvas as painting the whole raster over the widget shows it.
    QImage wholeCanvas() const {
        QImage out(canvas->size(), QImage::Format_RGB32);
        QPainter painter(&out);
        painter.drawImage(out.rect(), toQImage(editor.canvas.picContainer.working()));
        return out;
    }
};

}  // namespace

TEST_F(CanvasPaint, StrokesRepaintOnlyTheirCellsYetTheScreenShowsTheWholeCanvasExactly) {
    // 32: one canvas unit per screen pixel; 48 and 24: the canvas is stretched.
    for (const int side : {32, 48, 24}) {
        resizeTo(side);
        editor.tools.chooseBrushWidth("2");
        for (const int y : {3, 150, 318}) {
            send(QEvent::MouseButtonPress, QPoint(3, y), Qt::LeftButton, Qt::LeftButton);
            for (int x = 3; x < 321; x += 7) send(QEvent::MouseMove, QPoint(x, y + x % 5), Qt::NoButton, Qt::LeftButton);
            // The last stroke stays unreleased: only its cells were ever repainted.
            if (y != 318) send(QEvent::MouseButtonRelease, QPoint(317, y), Qt::LeftButton, Qt::NoButton);
        }
        EXPECT_EQ(onScreen(canvas), wholeCanvas()) << side;
        EXPECT_EQ(onScreen(window.findChild<QWidget*>("picReal")), toQImage(editor.picture.picReal.working())) << side;
        send(QEvent::MouseButtonRelease, QPoint(317, 318), Qt::LeftButton, Qt::NoButton);
    }
}

TEST_F(CanvasPaint, WhatTheModelDrawsShowsOnTheCanvasWithNoCallToTheWindow) {
    const QImage before = onScreen(canvas);
    // A pencil click through the model alone: the document announces it.
    editor.tools.canvasPress(1, 0, 45, 45);
    editor.tools.canvasRelease(1, 0, 45, 45);
    QApplication::processEvents();
    const QImage after = onScreen(canvas);
    EXPECT_EQ(after.pixel(45, 45), qRgb(255, 0, 0));
    EXPECT_NE(before.pixel(45, 45), after.pixel(45, 45));
    EXPECT_EQ(after, wholeCanvas());
}

TEST_F(CanvasPaint, MouseReadoutsFollowABurstOfMovesWithinAFrame) {
    auto* position = window.findChild<QLineEdit*>("lblMsePos");
    auto* colour = window.findChild<QPlainTextEdit*>("lblRGB");
    ASSERT_NE(position, nullptr);
    ASSERT_NE(colour, nullptr);
    // Far apart in time, every move shows at once.
    QTest::qWait(40);
    send(QEvent::MouseMove, QPoint(15, 25), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(position->text().toStdString(), editor.readouts.lblMsePos);
    // A burst: the read-outs may lag behind the model for a frame ...
    for (int x = 20; x < 300; x += 10) send(QEvent::MouseMove, QPoint(x, 25), Qt::NoButton, Qt::NoButton);
    // ... and then show the last position and colour.
    QTest::qWait(40);
    EXPECT_EQ(position->text().toStdString(), editor.readouts.lblMsePos);
    EXPECT_TRUE(editor.readouts.lblMsePos.ends_with(" (X,Y) is 30,3")) << editor.readouts.lblMsePos;
    EXPECT_EQ(colour->toPlainText(), QString::fromStdString(editor.readouts.lblRGB).replace("\r\n", "\n"));
    // A window refresh shows them at once.
    editor.readouts.updateMouseReadouts(5, 5);
    window.refreshWindow();
    EXPECT_EQ(position->text().toStdString(), editor.readouts.lblMsePos);
}

TEST_F(CanvasPaint, TheSelectionOutlineLeavesNoTraceWhenItGoes) {
    editor.region.startRegion();
    send(QEvent::MouseButtonPress, QPoint(52, 52), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(150, 120), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(150, 120), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(editor.selection.shRect.visible);
    EXPECT_NE(onScreen(canvas), wholeCanvas());  // the outline is drawn over the canvas
    editor.runEditCommand(Editor::EditCommand::CancelSelect);                 // Cancel Select
    QApplication::processEvents();
    EXPECT_EQ(onScreen(canvas), wholeCanvas());
}

TEST(PreviewImage, AnInvertingPixelShowsWhatItStandsOnInverted) {
    constexpr Colour Transparent = rgb(197, 197, 197);
    for (const bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha);
        Raster picture(8, 8, Transparent);
        if (withAlpha) picture.setAlphaPlane(true, Transparent);
        picture.setPixel(1, 0, InverseColour);
        picture.setPixel(2, 0, rgb(10, 20, 30));
        RasterImage shown;
        shown.takeChanges(picture);
        // Over the transparent colour it stands on, or over the checkerboard's light square.
        EXPECT_EQ(shown.image().pixel(1, 0), withAlpha ? qRgb(0, 0, 0) : qRgb(58, 58, 58));
        EXPECT_EQ(shown.image().pixel(2, 0), qRgb(10, 20, 30));
    }
}
