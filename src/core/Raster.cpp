/*
 * Keeps a working picture that drawing changes and an optional committed copy that clear brings
 * back. With the alpha plane on, the writers here keep one rule: a pixel of alpha 0 holds the
 * clear colour. fitAlpha brings whole pictures into that form, while writeWithAlpha and
 * setPixelAndAlpha do so for single pixels. Changes are noted as one bounding box, which changes
 * reports and forgetChanges resets.
 */
#include "core/Raster.h"

#include <algorithm>
#include <utility>

namespace tl {

Raster::Raster(int width, int height, Colour background)
    : working_(width, height, background), background_(background) {
    noteWholeChange();
}

// The order of the cases matters: the clear colour erases and an inverting pixel is opaque,
// whatever write alpha is set. Under KeepAlpha a pixel of alpha 100 stays at 100, but one of alpha
// 0 becomes 255, as the new colour would otherwise be lost.
void Raster::writeWithAlpha(std::size_t at, Colour c) {
    uint8_t& alpha = working_.alpha[at];
    if (c == clearColour_)
        alpha = 0;
    else if (c == InverseColour)
        alpha = 255;  // a pixel inverts the screen or not: it has no partial alpha
    else if (writeAlpha_ != KeepAlpha)
        alpha = static_cast<uint8_t>(writeAlpha_);
    else if (alpha == 0)
        alpha = 255;
    working_.pixels[at] = alpha == 0 ? clearColour_ : c;
}

// Takes the given alpha as it is and ignores the write alpha; without an alpha plane the alpha is
// dropped.
void Raster::setPixelAndAlpha(int x, int y, Colour c, uint8_t alpha) {
    if (!working_.contains(x, y)) return;
    const std::size_t at = working_.index(x, y);
    if (alphaPlane_) {
        working_.alpha[at] = c == InverseColour ? 255 : alpha;
        working_.pixels[at] = working_.alpha[at] == 0 ? clearColour_ : c;
    } else {
        working_.pixels[at] = c;
    }
    noteChange(x, y, x + 1, y + 1);
}

void Raster::fitAlpha(Image& picture) const {
    if (!alphaPlane_) {
        picture.alpha.clear();
        return;
    }
    picture = picture.hasAlpha() ? withClearPixels(std::move(picture), clearColour_)
                                 : withTransparency(std::move(picture), clearColour_);
}

void Raster::setAlphaPlane(bool on, Colour clearColour) {
    alphaPlane_ = on;
    clearColour_ = on ? clearColour : NoColour;
    writeAlpha_ = KeepAlpha;
    // fitAlpha reads the two fields set above, so it must come after them. If the plane was
    // already on, existing alpha is kept and pixels of alpha 0 take the new clear colour.
    fitAlpha(working_);
    if (committed_) fitAlpha(*committed_);
    noteWholeChange();
}

void Raster::fillSpan(int y, int x1, int x2, Colour c) {
    if (y < 0 || y >= working_.height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, working_.width);
    if (x1 >= x2) return;
    // With an alpha plane each pixel's new alpha can depend on its old one, so a plain fill will
    // not do.
    if (alphaPlane_) {
        for (int x = x1; x < x2; ++x) writeWithAlpha(working_.index(x, y), c);
        noteChange(x1, y, x2, y + 1);
        return;
    }
    const auto row = working_.pixels.begin() + static_cast<std::ptrdiff_t>(working_.index(0, y));
    std::fill(row + x1, row + x2, c);
    noteChange(x1, y, x2, y + 1);
}

void Raster::copyRow(int from, int to) {
    if (from < 0 || to < 0 || from >= working_.height || to >= working_.height || from == to) return;
    const auto source = working_.pixels.begin() + static_cast<std::ptrdiff_t>(working_.index(0, from));
    std::copy(source, source + working_.width,
              working_.pixels.begin() + static_cast<std::ptrdiff_t>(working_.index(0, to)));
    if (alphaPlane_) {
        const auto alpha = working_.alpha.begin() + static_cast<std::ptrdiff_t>(working_.index(0, from));
        std::copy(alpha, alpha + working_.width, working_.alpha.begin() + static_cast<std::ptrdiff_t>(working_.index(0, to)));
    }
    noteChange(0, to, working_.width, to + 1);
}

void Raster::setBackground(Colour c) {
    background_ = c;
    clear();
}

void Raster::clear() {
    std::fill(working_.pixels.begin(), working_.pixels.end(), background_);
    // Old alpha must go first: fitAlpha keeps alpha it finds, and only derives it from the colours
    // when there is none.
    working_.alpha.clear();
    fitAlpha(working_);
    noteWholeChange();
    if (!committed_) return;
    // The committed picture may differ in size; the part both share is copied from the top left,
    // and the rest stays background.
    const int w = std::min(working_.width, committed_->width);
    const int h = std::min(working_.height, committed_->height);
    const bool withAlpha = alphaPlane_ && committed_->hasAlpha();
    for (int y = 0; y < h; ++y) {
        const auto from = static_cast<std::ptrdiff_t>(committed_->index(0, y));
        const auto to = static_cast<std::ptrdiff_t>(working_.index(0, y));
        std::copy(committed_->pixels.begin() + from, committed_->pixels.begin() + from + w, working_.pixels.begin() + to);
        if (withAlpha)
            std::copy(committed_->alpha.begin() + from, committed_->alpha.begin() + from + w, working_.alpha.begin() + to);
    }
}

void Raster::commit() { committed_ = working_; }

void Raster::replace(const Image& picture) {
    working_ = picture;
    // Fitting before the copy gives the working and committed pictures the same alpha form.
    fitAlpha(working_);
    committed_ = working_;
    noteWholeChange();
}

void Raster::empty() {
    // The committed picture must be dropped first, or clear would copy it back.
    committed_.reset();
    clear();
}

// Uncommitted drawing is lost, but the committed picture keeps its own size: shrinking from 10
// columns to 4 and growing back to 10 shows all of it again.
void Raster::resize(int width, int height) {
    working_ = Image(width, height, background_);
    clear();
}

void Raster::restart(int width, int height) {
    committed_.reset();
    // At an unchanged size the old pixels stay, so the caller gets no blank raster; only their
    // alpha is derived anew.
    if (width != working_.width || height != working_.height) working_ = Image(width, height, background_);
    working_.alpha.clear();
    fitAlpha(working_);
    noteWholeChange();
}

Rect Raster::changes() const {
    // Changes noted before a shrink are cut to the present size.
    const int left = std::max(changedLeft_, 0), top = std::max(changedTop_, 0);
    // A change noted over columns 2 to 8 is reported as x = 2, width 2 once the raster is 4 wide.
    const int right = std::min(changedRight_, working_.width), bottom = std::min(changedBottom_, working_.height);
    if (left >= right || top >= bottom) return Rect{};
    return Rect{left, top, right - left, bottom - top};
}

void Raster::forgetChanges() {
    // Inverted limits stand for "no change": left exceeds right, so changes returns an empty Rect.
    changedLeft_ = changedTop_ = INT_MAX;
    changedRight_ = changedBottom_ = INT_MIN;
}

}  // namespace tl
