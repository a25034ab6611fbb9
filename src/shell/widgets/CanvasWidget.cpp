/*
 * Paints the document's rasters and turns mouse events into signals that carry canvas coordinates.
 * The canvas stretches its raster over the widget when painting and divides the same stretch out
 * again for the mouse, so a drawn cell and a click on it agree. The handlers only emit and leave
 * the document as it is.
 */
#include "shell/widgets/CanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/QtImage.h"
#include "shell/Document.h"

namespace tl {

CanvasWidget::CanvasWidget(const Document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName("picContainer");
    // Without tracking, Qt sends moves only while a button is held, and hovering would go
    // unreported.
    setMouseTracking(true);
    setFixedSize(321, 321);
    setFocusPolicy(Qt::ClickFocus);
}

QPointF CanvasWidget::toCanvasUnits(QPointF p) const {
    // The canvas raster is one unit larger than the cells so the closing grid
    // lines show; it is stretched over the whole widget.
    const double unitsX = doc_.picContainer.width(), unitsY = doc_.picContainer.height();
    // With a raster 33 units wide, x = 160.5 in the 321-pixel widget gives 16.5. The result keeps
    // its fraction and isn't clamped: a drag that leaves the widget can give values below 0 or
    // past the raster.
    return QPointF(p.x() * unitsX / width(), p.y() * unitsY / height());
}

int CanvasWidget::buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    // The bits add up: left and right held together give 3.
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int CanvasWidget::shiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier) state |= 1;
    if (modifiers & Qt::ControlModifier) state |= 2;
    if (modifiers & Qt::AltModifier) state |= 4;
    return state;
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), toQImage(doc_.picContainer.working()));
    // An empty std::function tests false here; calling it would throw.
    if (paintOverlay) {
        // The cast keeps the fraction: 321 / 33 as integers would be 9, and the overlay would
        // drift from the raster.
        painter.scale(static_cast<double>(width()) / doc_.picContainer.width(),
                      static_cast<double>(height()) / doc_.picContainer.height());
        paintOverlay(painter);
    }
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
    const QPointF u = toCanvasUnits(e->position());
    emit mouseDown(buttonCode(e->button()), shiftState(e->modifiers()), u.x(), u.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPointF u = toCanvasUnits(e->position());
    // A move has no button of its own, so the held set is sent: 0 while merely hovering.
    emit mouseMove(buttonCode(e->buttons()), shiftState(e->modifiers()), u.x(), u.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF u = toCanvasUnits(e->position());
    // The released button has already left the held set, so button() is what names it.
    emit mouseUp(buttonCode(e->button()), shiftState(e->modifiers()), u.x(), u.y());
}

PreviewWidget::PreviewWidget(const Document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName("picReal");
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), toQImage(doc_.picReal.working()));
}

}  // namespace tl
