#pragma once
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

namespace tl {

class MessageTable;

// The one icon document as a whole: its picture and announcements
// (DocumentPicture), its zoomed canvas raster (CanvasRaster) and the
// read-outs about it (Readouts), and the steps that change them together.
// Code that works on one part includes and takes that part; this header is
// for the code that owns the document or changes its size.
//
// The document keeps the canvas raster drawn from picReal: a Picture or
// Size change redraws it (stretching the picture first while a size change
// is pending) before the announcement goes out.
class Document : public DocumentPicture, public CanvasRaster, public Readouts {
public:
    explicit Document(const MessageTable& messages);
    ~Document();

    // Sets the size and recomputes the cell sizes (cellSizeFor; a picture
    // larger than 64 takes the zoom's cell). Announces nothing: the picture takes the size with stretchPictureToSize, or with
    // the canvas raster's next redraw while a size change is pending, and
    // that announces Size.
    void setSize(int width, int height);
    // Stretches picReal to the size set and writes the size read-out; announces Size.
    void stretchPictureToSize();
    // A zoomed picture's cells `steps` zoom steps larger (smaller when
    // negative); announces Size. False, and nothing changes, when the
    // picture is not zoomed or the zoom is at its end.
    bool zoomBy(int steps);

    // The empty picture of a new document on an empty canvas with the dark
    // olive grid, whatever the background; both then take the transparent
    // colour as their background. Announces Picture.
    void startEmptyPicture();

private:
    // The canvas raster drawn again from picReal, stretched first when a
    // size change is pending.
    void updateCanvasRaster();
    void fitPictureToSize();
};

}  // namespace tl
