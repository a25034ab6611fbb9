#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

namespace tl {

class CanvasRaster;
class DocumentPicture;
class Raster;

// A widget's copy of a raster as a Qt image, kept up to date by copying only
// what the raster says changed.
class RasterImage {
public:
    // What changed in `raster` since its changes were last taken, in raster
    // pixels: all of it when the image has another size, else an empty
    // rectangle when nothing changed.
    static QRect changesIn(const Raster& raster, const QImage& image);
    QRect changesIn(const Raster& raster) const { return changesIn(raster, image_); }
    // Copies those changes into the image and takes them; returns their area.
    // A raster with an alpha plane is shown over a checkerboard; an
    // inverting pixel (InverseColour) shows what it stands on inverted.
    QRect takeChanges(Raster& raster);
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// The zoomed canvas picContainer: shows the canvas raster stretched over
// 321 x 321 pixels (a zoomed picture's raster at one screen pixel a unit,
// in a scrolling view) and reports mouse events in canvas units. It keeps the
// canvas as an image, repaints only the part that changed, and copies the
// changes into its image when it paints (a hidden canvas copies nothing).
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    CanvasWidget(CanvasRaster& canvas, QWidget* parent);

    // Asks for a repaint of the screen rectangle of what changed on the canvas.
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
    // Ctrl and the wheel: `steps` zoom steps in (positive) or out.
    // Ctrl and the wheel over `at` (in the canvas's own pixels).
    void zoomAsked(int steps, QPointF at);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    // The widget rectangle that shows an area of canvas units.
    QRect onScreen(const QRect& units) const;

    CanvasRaster& canvas_;
    RasterImage shown_;
};

// The real-size preview picReal: one screen pixel per document pixel.
class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    PreviewWidget(DocumentPicture& picture, QWidget* parent);

    // Asks for a repaint of what changed in the document.
    void showChanges();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DocumentPicture& picture_;
    RasterImage shown_;
};

}  // namespace tl
