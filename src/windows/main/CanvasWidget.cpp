#include "windows/main/CanvasWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "platform/qt/QtImage.h"
#include "shell/CanvasRaster.h"
#include "shell/CellLook.h"
#include "shell/DocumentPicture.h"

namespace tl {

QRect RasterImage::changesIn(const Raster& raster, const QImage& image) {
    if (image.width() != raster.width() || image.height() != raster.height())
        return QRect(0, 0, raster.width(), raster.height());
    const Rect changed = raster.changes();
    return QRect(changed.x, changed.y, changed.width, changed.height);
}

namespace {

// The checkerboard's squares under the actual-size preview, in pixels.
constexpr int PreviewCheckerSide = 4;

}  // namespace

QRect RasterImage::takeChanges(Raster& raster) {
    const QRect changed = changesIn(raster);
    raster.forgetChanges();
    if (image_.width() != raster.width() || image_.height() != raster.height())
        image_ = QImage(raster.width(), raster.height(), QImage::Format_RGB32);
    if (changed.isEmpty()) return changed;
    const Image& picture = raster.working();
    if (!raster.hasAlphaPlane()) {
        copyIntoQImage(picture, Rect{changed.x(), changed.y(), changed.width(), changed.height()}, image_);
        // An inverting pixel shows the background it stands on inverted.
        const QRgb inverted = toQRgb(shownOver(InverseColour, 255, raster.background()));
        for (int y = changed.top(); y <= changed.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = changed.left(); x <= changed.right(); ++x)
                if (picture.at(x, y) == InverseColour) line[x] = inverted;
        }
        return changed;
    }
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = changed.left(); x <= changed.right(); ++x) {
            const Colour shown = shownOver(picture.at(x, y), picture.alphaAt(x, y), checkerAt(x, y, PreviewCheckerSide));
            line[x] = qRgb(redOf(shown), greenOf(shown), blueOf(shown));
        }
    }
    return changed;
}

CanvasWidget::CanvasWidget(CanvasRaster& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setObjectName("picContainer");
    setMouseTracking(true);
    setFixedSize(321, 321);
    setFocusPolicy(Qt::ClickFocus);
    // The canvas covers all of itself: nothing under it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::showChanges() {
    const QRect changed = shown_.changesIn(canvas_.picContainer);
    if (!changed.isEmpty()) update(onScreen(changed));
}

QRect CanvasWidget::onScreen(const QRect& units) const {
    const QSize image(canvas_.picContainer.width(), canvas_.picContainer.height());
    if (image == size()) return units;
    // A stretched pixel u covers the screen pixels whose centres fall in it;
    // one pixel more on every side leaves the rounding no say.
    const double sx = static_cast<double>(width()) / image.width();
    const double sy = static_cast<double>(height()) / image.height();
    const int left = static_cast<int>(std::floor(units.left() * sx)) - 1;
    const int top = static_cast<int>(std::floor(units.top() * sy)) - 1;
    const int right = static_cast<int>(std::ceil((units.right() + 1) * sx)) + 1;
    const int bottom = static_cast<int>(std::ceil((units.bottom() + 1) * sy)) + 1;
    return QRect(QPoint(left, top), QPoint(right, bottom)) & rect();
}

QPointF CanvasWidget::toCanvasUnits(QPointF p) const {
    // The canvas raster is one unit larger than the cells so the closing grid
    // lines show; it is stretched over the whole widget.
    const double unitsX = canvas_.picContainer.width(), unitsY = canvas_.picContainer.height();
    return QPointF(p.x() * unitsX / width(), p.y() * unitsY / height());
}

int CanvasWidget::buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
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

void CanvasWidget::paintEvent(QPaintEvent* event) {
    // The changes are copied now; one that no refresh asked to repaint, and
    // which lies outside this paint, gets a paint of its own.
    const QRect taken = onScreen(shown_.takeChanges(canvas_.picContainer));
    if (!taken.isEmpty() && !event->rect().contains(taken)) update(taken);

    QPainter painter(this);
    const QImage& image = shown_.image();
    if (image.size() == size())
        painter.drawImage(event->rect(), image, event->rect());  // one canvas unit per screen pixel
    else
        painter.drawImage(rect(), image);  // stretched; the paint's clip keeps the work to what changed
    if (paintOverlay) {
        painter.scale(static_cast<double>(width()) / image.width(), static_cast<double>(height()) / image.height());
        paintOverlay(painter);
    }
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
    const QPointF u = toCanvasUnits(e->position());
    emit mouseDown(buttonCode(e->button()), shiftState(e->modifiers()), u.x(), u.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPointF u = toCanvasUnits(e->position());
    emit mouseMove(buttonCode(e->buttons()), shiftState(e->modifiers()), u.x(), u.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF u = toCanvasUnits(e->position());
    emit mouseUp(buttonCode(e->button()), shiftState(e->modifiers()), u.x(), u.y());
}

void CanvasWidget::wheelEvent(QWheelEvent* e) {
    // Without Ctrl the wheel scrolls the view the canvas sits in.
    const int notches = e->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (!(e->modifiers() & Qt::ControlModifier) || notches == 0) {
        e->ignore();
        return;
    }
    e->accept();
    emit zoomAsked(notches, e->position());
}

PreviewWidget::PreviewWidget(DocumentPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setObjectName("picReal");
}

void PreviewWidget::showChanges() {
    const QRect changed = shown_.changesIn(picture_.picReal);
    if (!changed.isEmpty()) update(changed);
}

void PreviewWidget::paintEvent(QPaintEvent* event) {
    const QRect taken = shown_.takeChanges(picture_.picReal);
    if (!taken.isEmpty() && !event->rect().contains(taken)) update(taken);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown_.image());
}

}  // namespace tl
