#pragma once
#include <cstdint>
#include <optional>

#include "core/Raster.h"
#include "core/Rect.h"
#include "shell/CanvasZoom.h"

namespace tl {

class DocumentPicture;
struct CellLook;

// A document pixel found from a canvas position.
struct CellPos {
    int column = 0;
    int row = 0;
};

// The zoomed canvas: picContainer is a real raster in canvas units, one
// unit wider and higher than the cells of CellWidth x CellHeight units
// cover, so the closing grid lines on the right and bottom edges can be
// shown and read back like everything else on the canvas (a zoomed
// picture's cells of under four units show no grid lines, and its raster
// is the cells alone). It is kept drawn
// from the picture: the document redraws it before a Picture or Size change
// goes out, pixelsWritten only the cells written.
class CanvasRaster {
public:
    static constexpr Colour GridColour = rgb(64, 64, 0);
    static constexpr Colour PinkGridColour = rgb(255, 192, 255);

    explicit CanvasRaster(DocumentPicture& picture);
    CanvasRaster(const CanvasRaster&) = delete;
    CanvasRaster& operator=(const CanvasRaster&) = delete;

    Raster picContainer;
    int16_t CellWidth = 10;
    int16_t CellHeight = 10;

    // The cell side for a picture side: round(320 / side), halves to even.
    static int cellSizeFor(int side);

    // The cells of a picture larger than 64 (CanvasZoom.h).
    CanvasZoom zoom;
    bool zoomed() const;
    bool gridShown() const { return CanvasZoom::gridShown(CellWidth); }

    // Canvas space in units (the cells cover canvasWidth() x canvasHeight()).
    int canvasWidth() const;
    int canvasHeight() const;

    // The tools' rule: column = round(x) div CellWidth, row = round(y) div CellHeight.
    CellPos canvasToPixel(double x, double y) const;
    // The document pixel whose cell inside holds canvas position (x, y), if any.
    std::optional<CellPos> cellInsideAt(double x, double y) const;

    // The canvas colour at a position in canvas units; -1 off the canvas.
    // Inside a cell of a picture with alpha, or of an inverting pixel, the
    // pixel's own colour (not the checkerboard or pattern it is shown as).
    Colour canvasColourAt(double x, double y) const;
    // The alpha of the pixel at a canvas position: 255 but inside a cell of
    // a picture with alpha.
    uint8_t canvasAlphaAt(double x, double y) const;

    // Pixels of picReal in `area` were written directly: their cells on the
    // canvas raster are brought up to date and Cells is announced.
    void pixelsWritten(const Rect& area);

    // The grid colour the canvas would get with the given background.
    static Colour gridColourFor(Colour background) {
        return background == PinkGridColour ? PinkGridColour : GridColour;
    }

protected:
    // The canvas raster drawn again from picReal, row by row, without
    // clearing it first.
    void drawCanvasRaster();
    // Grid lines on every cell border of the canvas raster, the closing ones included.
    void writeCanvasRasterGrid(Colour colour);

private:
    // Where a cell's inside starts on the canvas raster (after its grid
    // line), the width of its left half and the first row of its lower half.
    int gridLine() const { return gridShown() ? 1 : 0; }
    int leftHalfOf(int column, int row) const;
    int lowerHalfStart(int cellTop) const;
    // The inside of the cell of document pixel (column, row) on the canvas
    // raster, as the pixel looks; nothing for a pixel outside the document.
    void updateCanvasRasterCell(int column, int row);
    CellLook lookOf(int column, int row) const;

    DocumentPicture& picture_;
};

}  // namespace tl
