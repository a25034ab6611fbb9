#include "core/Raster.h"

#include <algorithm>

namespace tl {

Raster::Raster(int width, int height, Colour background)
    : working_(width, height, background), background_(background) {
    noteWholeChange();
}

void Raster::fillSpan(int y, int x1, int x2, Colour c) {
    if (y < 0 || y >= working_.height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, working_.width);
    if (x1 >= x2) return;
    const auto row = working_.pixels.begin() + static_cast<std::ptrdiff_t>(working_.index(0, y));
    std::fill(row + x1, row + x2, c);
    noteChange(x1, y, x2, y + 1);
}

void Raster::copyRow(int from, int to) {
    if (from < 0 || to < 0 || from >= working_.height || to >= working_.height || from == to) return;
    const auto source = working_.pixels.begin() + static_cast<std::ptrdiff_t>(working_.index(0, from));
    std::copy(source, source + working_.width,
              working_.pixels.begin() + static_cast<std::ptrdiff_t>(working_.index(0, to)));
    noteChange(0, to, working_.width, to + 1);
}

void Raster::setBackground(Colour c) {
    background_ = c;
    clear();
}

void Raster::clear() {
    std::fill(working_.pixels.begin(), working_.pixels.end(), background_);
    working_.alpha.clear();
    noteWholeChange();
    if (!committed_) return;
    const int w = std::min(working_.width, committed_->width);
    const int h = std::min(working_.height, committed_->height);
    for (int y = 0; y < h; ++y) {
        const auto source = committed_->pixels.begin() + static_cast<std::ptrdiff_t>(committed_->index(0, y));
        std::copy(source, source + w, working_.pixels.begin() + static_cast<std::ptrdiff_t>(working_.index(0, y)));
    }
}

void Raster::commit() { committed_ = working_; }

void Raster::replace(const Image& picture) {
    working_ = picture;
    working_.alpha.clear();
    committed_ = working_;
    noteWholeChange();
}

void Raster::empty() {
    committed_.reset();
    clear();
}

void Raster::resize(int width, int height) {
    working_ = Image(width, height, background_);
    clear();
}

void Raster::restart(int width, int height) {
    committed_.reset();
    if (width != working_.width || height != working_.height) working_ = Image(width, height, background_);
    working_.alpha.clear();
    noteWholeChange();
}

Rect Raster::changes() const {
    // Changes noted before a shrink are cut to the present size.
    const int left = std::max(changedLeft_, 0), top = std::max(changedTop_, 0);
    const int right = std::min(changedRight_, working_.width), bottom = std::min(changedBottom_, working_.height);
    if (left >= right || top >= bottom) return Rect{};
    return Rect{left, top, right - left, bottom - top};
}

void Raster::forgetChanges() {
    changedLeft_ = changedTop_ = INT_MAX;
    changedRight_ = changedBottom_ = INT_MIN;
}

}  // namespace tl
