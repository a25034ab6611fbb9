/*
 * Undoes and redoes the list commands by moving a whole image between the list and the step. Each
 * method first checks that its indices still fit the list and otherwise changes nothing. For added
 * and removed images, an empty image_ means that the image is in the list.
 */
#include "files/ImageListSteps.h"

#include <utility>

namespace tl {

void IconImages::AddedImage::undo() {
    KeptIconImages& k = images_.kept();
    // gridBefore_ must be valid once the image is out: of three images two remain, so it may be at
    // most 1.
    if (at_ >= k.images.size() || gridBefore_ + 1 >= k.images.size()) return;
    const bool onGrid = k.edited == at_;
    image_ = images_.takeImage(at_, onGrid ? std::optional(gridBefore_) : std::nullopt, std::nullopt);
    if (madeList_) {
        // Back to a document of one image, saved as one.
        k.images.clear();
        k.edited = k.selected = 0;
    }
}

void IconImages::AddedImage::redo() {
    if (!image_) return;
    if (madeList_) images_.becomeList();
    KeptIconImages& k = images_.kept();
    if (at_ > k.images.size()) return;
    // Noted anew, as another image may be on the grid than at the first time.
    gridBefore_ = k.edited;
    const std::optional<std::size_t> grid = image_->editable() ? std::optional(at_) : std::nullopt;
    images_.insertImage(at_, std::move(*image_), grid, at_);
    image_.reset();
}

void IconImages::RemovedImage::undo() {
    KeptIconImages& k = images_.kept();
    if (!image_ || at_ > k.images.size()) return;
    const bool wasOnGrid = gridBefore_ == at_;
    const bool fits = image_->editable();
    images_.insertImage(at_, std::move(*image_), wasOnGrid ? std::optional(at_) : std::nullopt,
                        fits ? std::nullopt : std::optional(at_));
    image_.reset();
}

void IconImages::RemovedImage::redo() {
    KeptIconImages& k = images_.kept();
    if (image_ || at_ >= k.images.size()) return;
    const bool onGrid = k.edited == at_;
    const std::optional<std::size_t> next = onGrid ? images_.successorOf(at_) : std::nullopt;
    if (onGrid && !next) return;
    gridBefore_ = k.edited;
    image_ = images_.takeImage(at_, next, std::nullopt);
}

void IconImages::ReplacedPicture::exchange() {
    KeptIconImages& k = images_.kept();
    if (at_ >= k.images.size() || at_ == k.edited) return;
    KeptImage& image = k.images[at_];
    std::swap(image, other_);
    // Swapping the stacks a second time returns them, so only picture and bytes change places.
    std::swap(image.undo, other_.undo);
    std::swap(image.redo, other_.redo);
    k.selected = at_;
    ++images_.picturesReplaced_;
}

}  // namespace tl
