// The main window's selection and clipboard side: the popup menu over the
// selection and the crawling outline. The Edit menu's items run through the
// command table.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include "editor/Editor.h"
#include "imaging/RegionSelection.h"
#include "imaging/SelectionFrame.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "windows/common/SkinnedToolBar.h"

namespace tl {

void MainWindow::wireEditMenu() {
    popup_ = new QMenu("Selection", this);
    popup_->setObjectName("mnuPopUp");
    addItem(popup_, "mnuPopCut", "Cu&t");
    addItem(popup_, "mnuPopCopy", "&Copy");
    addItem(popup_, "mnuPopPaste", "&Paste");
    addSeparator(popup_, "sep6");
    addItem(popup_, "mnuPopDelete", "&Delete");
    addItem(popup_, "mnuPopCancel", "C&ancel Select");

    auto* timer1 = new QTimer(this);
    timer1->setObjectName("Timer1");
    timer1->setInterval(500);
    connect(timer1, &QTimer::timeout, this, [this] {
        if (!editor_.region.timerEnabled) return;
        editor_.region.crawlOutline();
        if (editor_.selection.shRect.visible) canvas_->update();
    });
    timer1->start();
}

void MainWindow::paintSelection(QPainter& painter) const {
    const CanvasShape& frame = editor_.selection.shRect;
    if (!frame.visible || frame.width <= 0 || frame.height <= 0) return;
    painter.save();
    // Drawn inverting: every canvas pixel under the outline shows its opposite.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 1, editor_.region.outlineDotted ? Qt::DotLine : Qt::DashDotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(frame.left, frame.top, frame.width - 1, frame.height - 1));
    painter.restore();
}

void MainWindow::showEditPopup() { popup_->popup(QCursor::pos()); }

}  // namespace tl
