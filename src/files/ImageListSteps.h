#pragma once
#include <cstddef>
#include <optional>

#include "files/IconImages.h"
#include "imaging/DocumentStep.h"

namespace tl {

// The image commands as steps of the history. Each holds the image it moves
// out of the list (its bytes, picture and own history) while that image is
// out, and acts only while it holds it, so a step that could not be taken
// is never taken back.

// New Image: Undo takes the new image out and, when it was on the grid,
// puts the image that was there before back; Redo adds it again.
class IconImages::AddedImage : public DocumentStep {
public:
    AddedImage(IconImages& images, std::size_t at, std::size_t gridBefore, bool madeList)
        : images_(images), at_(at), gridBefore_(gridBefore), madeList_(madeList) {}
    void undo() override;
    void redo() override;

private:
    IconImages& images_;
    std::size_t at_;
    std::size_t gridBefore_;  // an index of the list without the new image
    bool madeList_;           // the document was of one image before
    std::optional<KeptImage> image_;  // while undone
};

// Remove Image: Undo puts the image back at its place (on the grid when it
// was there); Redo takes it out again.
class IconImages::RemovedImage : public DocumentStep {
public:
    RemovedImage(IconImages& images, std::size_t at, std::size_t gridBefore, KeptImage image)
        : images_(images), at_(at), gridBefore_(gridBefore), image_(std::move(image)) {}
    void undo() override;
    void redo() override;

private:
    IconImages& images_;
    std::size_t at_;
    std::size_t gridBefore_;  // an index of the list with the image
    std::optional<KeptImage> image_;  // while removed
};

// Replace Image of an image off the grid: Undo and Redo exchange the image
// with the one it was (or became), bytes and all; the history stays.
class IconImages::ReplacedPicture : public DocumentStep {
public:
    ReplacedPicture(IconImages& images, std::size_t at, KeptImage other)
        : images_(images), at_(at), other_(std::move(other)) {}
    void undo() override { exchange(); }
    void redo() override { exchange(); }

private:
    void exchange();

    IconImages& images_;
    std::size_t at_;
    KeptImage other_;
};

}  // namespace tl
