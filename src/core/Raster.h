#pragma once
#include <optional>

#include "core/Image.h"

namespace tl {

// A persistent raster with two layers: the committed picture and the working
// raster drawn over it. Reads outside give -1, writes outside are ignored.
//
// The committed picture may be absent ("no picture"); then a cleared raster
// shows the background colour. A committed picture smaller than the raster
// is shown at the top left with the background around it.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Colour background);

    int width() const { return working_.width; }
    int height() const { return working_.height; }

    Colour pixel(int x, int y) const { return working_.at(x, y); }
    void setPixel(int x, int y, Colour c) { working_.set(x, y, c); }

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
    // Both layers := the given picture; the raster takes its size.
    void replace(const Image& picture);
    // Drops the committed picture and clears: the whole raster shows the background.
    void empty();
    // New size; the committed picture is kept as it is and the raster cleared.
    void resize(int width, int height);

private:
    Image working_;
    std::optional<Image> committed_;
    Colour background_ = 0xFFFFFF;
};

}  // namespace tl
