#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/Colour.h"
#include "core/Geometry.h"

namespace tl {

class MessageTable;
class DocumentPicture;
class CanvasRaster;

// What the main window shows about the document beside the canvas: the
// size, position and colour read-outs in the active pack's words, and the
// place of the real-size preview with its red frame.
class Readouts {
public:
    Readouts(const MessageTable& messages, const DocumentPicture& picture, const CanvasRaster& canvas);
    Readouts(const Readouts&) = delete;
    Readouts& operator=(const Readouts&) = delete;

    std::string lblD;
    std::string lblMsePos;
    std::string lblRGB;

    // The real-size preview and its red frame, in twips.
    TwipRect picRealRect{4065, 1335, 480, 480};
    TwipRect Shape3Rect;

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

    // Fits Shape3 two pixels around the preview.
    void fitPreviewFrame();
    // The preview takes the picture's size, its frame around it, and the size
    // read-out the size.
    void fitToPictureSize();

private:
    void writePositionReadout(int column, int row);

    const MessageTable& messages_;
    const DocumentPicture& picture_;
    const CanvasRaster& canvas_;
    // What the position and colour read-outs show, to write them again.
    std::optional<std::pair<int, int>> shownCell_;
    std::optional<Colour> shownColour_;
    std::optional<uint8_t> shownAlpha_;
};

}  // namespace tl
