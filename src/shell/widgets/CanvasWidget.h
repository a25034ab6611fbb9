#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

namespace tl {

class Document;
class Raster;

// A widget's copy of a raster as a Qt image, kept up to date by copying only
// what the raster says changed.
class RasterImage {
public:
    // Copies what changed in `raster` since its changes were last taken, and
    // takes them. Returns that area in raster pixels (all of it when the size
    // changed), or an empty rectangle when nothing changed.
    QRect takeChanges(Raster& raster);
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// The zoomed canvas picContainer: shows the canvas raster stretched over
// 321 x 321 pixels and reports mouse events in canvas units. It keeps the
// canvas as an image and repaints only the part that changed.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    CanvasWidget(Document& doc, QWidget* parent);

    // Brings the shown image up to date with the canvas raster and repaints
    // the screen rectangle of what changed.
    void showChanges();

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
    // The widget rectangle that shows an area of canvas units.
    QRect onScreen(const QRect& units) const;

    Document& doc_;
    RasterImage shown_;
};

// The real-size preview picReal: one screen pixel per document pixel.
class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    PreviewWidget(Document& doc, QWidget* parent);

    // Brings the shown image up to date with the document and repaints what changed.
    void showChanges();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Document& doc_;
    RasterImage shown_;
};

}  // namespace tl
