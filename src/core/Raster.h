#pragma once
#include <climits>
#include <optional>

#include "core/Image.h"
#include "core/Rect.h"

namespace tl {

// A persistent raster with two layers: the committed picture and the working
// raster drawn over it. Reads outside give -1, writes outside are ignored.
//
// The committed picture may be absent ("no picture"); then a cleared raster
// shows the background colour. A committed picture smaller than the raster
// is shown at the top left with the background around it.
//
// A raster may carry an alpha plane (setAlphaPlane): one alpha value per
// pixel beside its colour, for pictures with alpha. There a pixel of alpha
// 0 always holds the raster's clear colour, and a colour write sets the
// pixel's alpha too: 0 for the clear colour, else the write alpha (the
// opacity a tool paints with) or, while that is KeepAlpha, the alpha the
// pixel had (255 for one that was clear), so filters that change colours
// leave transparency as it is. InverseColour is always written opaque.
// Without the plane nothing of this happens.
//
// The raster remembers which part of its working raster was written since
// its changes were last taken, so a view can redraw that part alone.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Colour background);

    int width() const { return working_.width; }
    int height() const { return working_.height; }

    Colour pixel(int x, int y) const { return working_.at(x, y); }
    void setPixel(int x, int y, Colour c) {
        if (!working_.contains(x, y)) return;
        const std::size_t at = working_.index(x, y);
        if (alphaPlane_)
            writeWithAlpha(at, c);
        else
            working_.pixels[at] = c;
        noteChange(x, y, x + 1, y + 1);
    }
    // Sets the pixel's colour and alpha as given (the alpha ignored without
    // the plane; alpha 0 stores the clear colour).
    void setPixelAndAlpha(int x, int y, Colour c, uint8_t alpha);

    static constexpr int KeepAlpha = -1;
    // Gives the raster an alpha plane (every pixel 255 but those of
    // `clearColour`, 0) or takes it away.
    void setAlphaPlane(bool on, Colour clearColour);
    bool hasAlphaPlane() const { return alphaPlane_; }
    Colour clearColour() const { return clearColour_; }
    // The alpha colour writes give from now on: 0..255, or KeepAlpha.
    void setWriteAlpha(int alpha) { writeAlpha_ = alpha; }
    int writeAlpha() const { return writeAlpha_; }
    uint8_t alphaAt(int x, int y) const { return working_.alphaAt(x, y); }
    // Pixels x1 to x2 - 1 of row y; the part outside is ignored.
    void fillSpan(int y, int x1, int x2, Colour c);
    // Row `from` copied onto row `to`; nothing happens when either is outside.
    void copyRow(int from, int to);

    // The working raster as a picture (what every read sees).
    const Image& working() const { return working_; }
    const std::optional<Image>& committed() const { return committed_; }

    Colour background() const { return background_; }
    // Setting the background also clears back to the committed picture.
    void setBackground(Colour c);

    // Working raster := committed picture (background where there is none).
    void clear();
    // Committed picture := working raster.
    void commit();
    // Both layers := the given picture; the raster takes its size. With an
    // alpha plane the picture's alpha is taken (255 but for the clear colour
    // when it has none); without, its alpha is dropped.
    void replace(const Image& picture);
    // Drops the committed picture and clears: the whole raster shows the background.
    void empty();
    // New size; the committed picture is kept as it is and the raster cleared.
    void resize(int width, int height);
    // Drops the committed picture and takes the size, for a caller that writes
    // every pixel next: the working pixels are not cleared, and their memory
    // is kept when the size is unchanged.
    void restart(int width, int height);

    // The part of the working raster written since forgetChanges() (all of it
    // for a new raster); a rectangle of no size when nothing was written.
    Rect changes() const;
    void forgetChanges();

private:
    void noteChange(int left, int top, int right, int bottom) {
        if (left < changedLeft_) changedLeft_ = left;
        if (top < changedTop_) changedTop_ = top;
        if (right > changedRight_) changedRight_ = right;
        if (bottom > changedBottom_) changedBottom_ = bottom;
    }
    void noteWholeChange() { noteChange(0, 0, working_.width, working_.height); }
    void writeWithAlpha(std::size_t at, Colour c);
    // Gives `picture` this raster's kind of alpha: the plane's rule with one,
    // none without.
    void fitAlpha(Image& picture) const;

    Image working_;
    std::optional<Image> committed_;
    Colour background_ = 0xFFFFFF;
    bool alphaPlane_ = false;
    Colour clearColour_ = NoColour;
    int writeAlpha_ = KeepAlpha;
    // The changed part, right and bottom excluded; left > right when unchanged.
    int changedLeft_ = INT_MAX, changedTop_ = INT_MAX, changedRight_ = INT_MIN, changedBottom_ = INT_MIN;
};

}  // namespace tl
