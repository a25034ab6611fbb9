// A 256 x 256 image on the grid of the main window: the View menu, Ctrl+plus
// and Ctrl+minus, Ctrl and the wheel zoom it, the canvas scrolls once its grid
// is larger than its place, and the actual-size preview stands beside the window.
#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "formats/IconEntries.h"
#include "formats/IconEntriesFixture.h"
#include "formats/IconEntryEncoding.h"
#include "formats/SafeFile.h"
#include "shell/Document.h"
#include "support/TestFiles.h"
#include "windows/main/MainWindowFixture.h"

namespace tl::test {

namespace {

struct ZoomWindow : MainWindowFixture {
    TempFolder dir;
    QScrollArea* view = nullptr;

    void SetUp() override {
        MainWindowFixture::SetUp();
        IconEntries icon = iconEntriesOf({{32, 8}}, editor.doc.TransparentColor);
        icon.entries.push_back(*makeIconEntry(Image(256, 256, rgb(0, 0, 255)), NoColour, PngEntryDepth).value);
        ASSERT_FALSE(writeFileSafely(dir.file("app.ico"), encodeIconEntries(icon)));
        editor.opener.openFile(dir.file("app.ico"));
        view = window.findChild<QScrollArea*>("canvasView");
        ASSERT_NE(view, nullptr);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A key as the window system delivers it: menu shortcuts first.
    void press(Qt::Key key) { QTest::keyClick(window.windowHandle(), key, Qt::ControlModifier); }
    void ctrlWheel(int notches, QPointF at = QPointF(10, 10)) {
        QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &e);
    }
    bool scrolls() const { return view->horizontalScrollBar()->isVisible() && view->verticalScrollBar()->isVisible(); }
};

}  // namespace

TEST_F(ZoomWindow, KeysTheMenuAndTheWheelZoomAndTheCanvasScrolls) {
    QAction* viewMenu = window.findChild<QMenu*>("mnuView")->menuAction();
    EXPECT_FALSE(viewMenu->isVisible());  // the 32 fills the canvas as ever
    EXPECT_EQ(canvas->size(), QSize(321, 321));

    editor.images.selectImage(1);
    EXPECT_TRUE(viewMenu->isVisible());
    EXPECT_EQ(editor.doc.CellWidth, 1);
    EXPECT_EQ(canvas->size(), QSize(256, 256));
    EXPECT_FALSE(scrolls());
    EXPECT_FALSE(window.action("mnuZoomOut")->isEnabled());

    press(Qt::Key_Plus);
    EXPECT_EQ(editor.doc.CellWidth, 2);
    EXPECT_EQ(canvas->size(), QSize(512, 512));
    EXPECT_TRUE(scrolls());
    window.action("mnuZoomIn")->trigger();
    EXPECT_EQ(editor.doc.CellWidth, 3);
    ctrlWheel(1);
    EXPECT_EQ(editor.doc.CellWidth, 4);
    EXPECT_EQ(canvas->size(), QSize(1025, 1025));  // with the closing grid lines
    ctrlWheel(-1);
    window.action("mnuZoomOut")->trigger();
    press(Qt::Key_Minus);
    EXPECT_EQ(editor.doc.CellWidth, 1);
    EXPECT_FALSE(scrolls());

    // The actual-size preview stands at the right, clear of the canvas.
    const QWidget* preview = window.findChild<QWidget*>("picReal");
    EXPECT_EQ(preview->size(), QSize(256, 256));
    EXPECT_GT(preview->x(), view->geometry().right());
    EXPECT_LE(preview->geometry().right(), window.centralWidget()->width());

    editor.images.selectImage(0);
    EXPECT_FALSE(viewMenu->isVisible());
    EXPECT_EQ(canvas->size(), QSize(321, 321));
    EXPECT_EQ(preview->size(), QSize(32, 32));
}

TEST_F(ZoomWindow, TheWheelKeepsTheCellUnderThePointerWhereItWas) {
    editor.images.selectImage(1);
    window.action("mnuZoomIn")->trigger();
    window.action("mnuZoomIn")->trigger();  // 3 screen pixels a cell: the view scrolls
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 3);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);

    // Zooming in, then out, over a point off the view's middle.
    for (const int notches : {1, -1}) {
        SCOPED_TRACE(notches);
        const QPoint pointer(view->viewport()->width() / 5, view->viewport()->height() * 3 / 4);
        const QPointF at = canvas->mapFrom(view->viewport(), QPointF(pointer));
        const int cellSide = editor.doc.CellWidth;
        const QPoint cell(static_cast<int>(at.x()) / cellSide, static_cast<int>(at.y()) / cellSide);
        ctrlWheel(notches, at);
        ASSERT_EQ(editor.doc.CellWidth, cellSide + notches);
        const QPoint shown = canvas->mapTo(view->viewport(), QPoint(cell.x() * editor.doc.CellWidth, cell.y() * editor.doc.CellWidth));
        EXPECT_LE(std::abs(shown.x() - pointer.x()), editor.doc.CellWidth + 1) << shown.x() << " " << pointer.x();
        EXPECT_LE(std::abs(shown.y() - pointer.y()), editor.doc.CellWidth + 1) << shown.y() << " " << pointer.y();
    }
}

}  // namespace tl::test
