#pragma once
#include <optional>
#include <utility>
#include <cstdint>
#include <string>

#include "core/Raster.h"
#include "core/Geometry.h"
#include "core/Rect.h"
#include "shell/DocumentChange.h"

namespace tl {

class MessageTable;
struct CellLook;

// A document pixel found from a canvas position.
struct CellPos {
    int column = 0;
    int row = 0;
};

// The one icon document, its zoomed canvas and their read-outs.
//
// picReal is IconWidth x IconHeight document pixels. picContainer is a real
// raster in canvas units: one unit wider and higher than the cells cover, so
// the closing grid lines on the right and bottom edges can be shown and read
// back like everything else on the canvas. The document keeps it drawn from
// picReal: a Picture or Size change redraws it before the announcement goes
// out, a Cells change redraws only the cells written.
//
// The document announces its changes (DocumentChange) to its listeners, the
// windows, which bring themselves up to date from them. Its own setters
// announce themselves; code that writes picReal or other shown state
// directly says what it changed with changed().
class Document {
public:
    explicit Document(const MessageTable& messages);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Announces `changes`: a Picture or Size change redraws the canvas raster
    // first. While a hold lives, the changes gather into one announcement.
    void changed(DocumentChanges changes) { announcer_.announce(changes); }
    [[nodiscard]] ChangeAnnouncer::Subscription subscribe(ChangeAnnouncer::Listener listener) {
        return announcer_.subscribe(std::move(listener));
    }
    // One user action's changes as one announcement, when the hold ends.
    [[nodiscard]] ChangeAnnouncer::Hold holdAnnouncements() { return ChangeAnnouncer::Hold(announcer_); }
    // Pixels of picReal in `area` were written directly: their cells on the
    // canvas raster are brought up to date and Cells is announced.
    void pixelsWritten(const Rect& area);

    static constexpr Colour GridColour = rgb(64, 64, 0);
    static constexpr Colour PinkGridColour = rgb(255, 192, 255);
    static constexpr Colour DefaultTransparent = rgb(197, 197, 197);

    Raster picReal;
    Raster picContainer;
    Raster picTemp;

    int16_t IconWidth = 32;
    int16_t IconHeight = 32;
    int16_t CellWidth = 10;
    int16_t CellHeight = 10;
    Colour TransparentColor = DefaultTransparent;
    bool DocumentModified = false;
    bool sizeChangePending = false;

    // Read-outs shown on the main window.
    std::string lblD;
    std::string lblMsePos;
    std::string lblRGB;

    // The real-size preview and its red frame, in twips.
    TwipRect picRealRect{4065, 1335, 480, 480};
    TwipRect Shape3Rect;

    // Sets the size and recomputes the cell sizes (round(320 / side), halves
    // to even). Announces nothing: the picture takes the size with
    // stretchPictureToSize, or with the canvas raster's next redraw while a
    // size change is pending, and that announces Size.
    void setSize(int width, int height);
    static int cellSizeFor(int side);

    // Canvas space in units (the cells cover canvasWidth() x canvasHeight()).
    int canvasWidth() const { return IconWidth * CellWidth; }
    int canvasHeight() const { return IconHeight * CellHeight; }

    // The picture on the grid has alpha (a 32-bit or PNG image): picReal and
    // picTemp carry an alpha plane whose clear colour is TransparentColor,
    // and the canvas shows transparency over a checkerboard.
    // Announces nothing: the picture it prepares is announced once it is in.
    void setPictureHasAlpha(bool on);
    bool pictureHasAlpha() const { return picReal.hasAlphaPlane(); }
    // A new transparent colour: pixels of alpha 0 take it; announces Colours
    // (the canvas raster shows it from its next redraw).
    void setTransparentColour(Colour c);

    // The empty picture of a new document on an empty canvas with the dark
    // olive grid, whatever the background; both then take the transparent
    // colour as their background. Announces Picture.
    void startEmptyPicture();
    // Stretches picReal to the size set and writes the size read-out; announces Size.
    void stretchPictureToSize();
    void CommitDocument() { picReal.commit(); }

    // The tools' rule: column = round(x) div CellWidth, row = round(y) div CellHeight.
    CellPos canvasToPixel(double x, double y) const;

    // The canvas colour at a position in canvas units; -1 off the canvas.
    // Inside a cell of a picture with alpha, or of an inverting pixel, the
    // pixel's own colour (not the checkerboard or pattern it is shown as).
    Colour canvasColourAt(double x, double y) const;
    // The alpha of the pixel at a canvas position: 255 but inside a cell of
    // a picture with alpha.
    uint8_t canvasAlphaAt(double x, double y) const;

    void writeSizeReadout();
    // The position and colour read-outs for a mouse position in canvas units.
    void updateMouseReadouts(double x, double y);
    void clearMouseReadouts();
    // The colour read-out for a colour value: its channels and the value,
    // and the alpha when one is given; InverseColour is named.
    void writeColourReadout(Colour c, std::optional<uint8_t> alpha = std::nullopt);
    // `text` in lines of a few words each, for the colour read-out.
    static std::string wrappedReadout(const std::string& text);
    // Writes the read-outs again in the active pack's words: the size, and
    // the position and colour last shown (a pack change keeps what they show).
    void rewriteReadouts();

    // Fits Shape3 two pixels around the preview, and the preview to the size.
    void fitPreviewFrame();

    // The grid colour the canvas would get with the given background.
    static Colour gridColourFor(Colour background) {
        return background == PinkGridColour ? PinkGridColour : GridColour;
    }

private:
    // The canvas raster drawn again from picReal (stretched first when a size
    // change is pending), row by row, without clearing it first.
    void updateCanvasRaster();
    void fitPictureToSize();
    // The inside of the cell of document pixel (column, row) on the canvas
    // raster, as the pixel looks; nothing for a pixel outside the document.
    void updateCanvasRasterCell(int column, int row);
    // Grid lines on every cell border of the canvas raster, the closing ones included.
    void writeCanvasRasterGrid(Colour colour);
    void writePositionReadout(int column, int row);
    CellLook lookOf(int column, int row) const;

    const MessageTable& messages_;
    ChangeAnnouncer announcer_;
    // What the position and colour read-outs show, to write them again.
    std::optional<std::pair<int, int>> shownCell_;
    std::optional<Colour> shownColour_;
    std::optional<uint8_t> shownAlpha_;
    // The document pixel whose cell inside holds canvas position (x, y), if any.
    std::optional<CellPos> cellInsideAt(double x, double y) const;
};

}  // namespace tl
