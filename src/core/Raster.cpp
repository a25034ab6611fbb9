#include "core/Raster.h"

#include <algorithm>

namespace tl {

Raster::Raster(int width, int height, Colour background)
    : working_(width, height, background), background_(background) {}

void Raster::setBackground(Colour c) {
    background_ = c;
    clear();
}

void Raster::clear() {
    std::fill(working_.pixels.begin(), working_.pixels.end(), background_);
    working_.alpha.clear();
    if (!committed_) return;
    const int w = std::min(working_.width, committed_->width);
    const int h = std::min(working_.height, committed_->height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) working_.set(x, y, committed_->at(x, y));
}

void Raster::commit() { committed_ = working_; }

void Raster::replace(const Image& picture) {
    working_ = picture;
    working_.alpha.clear();
    committed_ = working_;
}

void Raster::empty() {
    committed_.reset();
    clear();
}

void Raster::resize(int width, int height) {
    working_ = Image(width, height, background_);
    clear();
}

}  // namespace tl
