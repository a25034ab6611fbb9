#pragma once
#include <QWidget>
#include <functional>

class QPainter;

namespace tl {

class Document;

// The zoomed canvas picContainer: shows the canvas raster stretched over
// 321 x 321 pixels and reports mouse events in canvas units.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    CanvasWidget(const Document& doc, QWidget* parent);

    // Canvas units for a widget position.
    QPointF toCanvasUnits(QPointF widgetPos) const;
    // Button code: 1 left, 2 right, 4 middle (or the set held during a move);
    // shift state: 1 Shift, 2 Ctrl, 4 Alt.
    static int buttonCode(Qt::MouseButtons buttons);
    static int shiftState(Qt::KeyboardModifiers modifiers);

    // Drawn over the canvas after the raster (the shape previews), with the
    // painter already scaled to canvas units.
    std::function<void(QPainter&)> paintOverlay;

signals:
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    const Document& doc_;
};

// The real-size preview picReal: one screen pixel per document pixel.
class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    PreviewWidget(const Document& doc, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Document& doc_;
};

}  // namespace tl
