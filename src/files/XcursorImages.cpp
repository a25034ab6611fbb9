#include "files/XcursorImages.h"

#include <algorithm>

#include "files/FileSave.h"
#include "files/KeptImageCodec.h"
#include "formats/IconEntryEncoding.h"
#include "formats/InvertingPixels.h"

namespace tl {

namespace {

CursorFrame& firstFrame(AnimatedCursor& size) { return size.frames[size.steps.front().frame]; }
const CursorFrame& firstFrame(const AnimatedCursor& size) { return size.frames[size.steps.front().frame]; }

// The size image `index` is written as, in the images' order.
AnimatedCursor sizeOfImage(const KeptIconImages& kept, std::size_t index, const Image& onGrid, Colour transparent) {
    const KeptImage& image = kept.images[index];
    const KeptImage& shown = kept.images[kept.edited];
    const Image* picture = index == kept.edited ? &onGrid : image.picture ? &*image.picture : nullptr;
    AnimatedCursor size;
    if (image.xcursorSize) {
        size = *image.xcursorSize;
    } else {
        size.frames.resize(1);
        size.steps.push_back(CursorStep{0, 0});
    }
    CursorFrame& first = firstFrame(size);
    const bool changed = !image.xcursorSize || (picture && (!image.stored || *picture != *image.stored));
    // An X cursor cannot invert: inverting pixels are black with a white edge.
    if (changed && picture)
        first.image = image.editable() ? invertingDrawnVisible(withTransparency(*picture, transparent), transparent) : *picture;
    if (image.hasHotSpot) {
        first.hotSpotX = image.hotSpotX;
        first.hotSpotY = image.hotSpotY;
    } else {
        // An image added in the editor takes the shown image's hot spot, scaled.
        first.hotSpotX = scaledHotSpot(shown.hotSpotX, first.image.width, onGrid.width);
        first.hotSpotY = scaledHotSpot(shown.hotSpotY, first.image.height, onGrid.height);
    }
    return size;
}

}  // namespace

KeptIconImages keptXcursorImages(const CursorSizes& sizes, std::size_t shown, Colour transparent) {
    KeptIconImages kept;
    kept.type = 2;
    kept.xcursor = true;
    kept.edited = kept.selected = shown;
    for (const AnimatedCursor& size : sizes) {
        const CursorFrame& frame = firstFrame(size);
        KeptImage image;
        image.entry.width = frame.image.width;
        image.entry.height = frame.image.height;
        image.entry.planes = 1;
        // Written at 24 bits with a mask when saved as a Windows cursor;
        // images larger than the grid's own size keep their alpha as PNG.
        image.depth = image.fitsGrid() ? 24 : PngEntryDepth;
        image.hasHotSpot = true;
        image.hotSpotX = frame.hotSpotX;
        image.hotSpotY = frame.hotSpotY;
        // On the grid a size keeps its alpha (soft shadows and edges), its
        // clear pixels holding the transparent colour.
        image.picture = image.stored = image.editable() ? withClearPixels(frame.image, transparent) : frame.image;
        image.xcursorSize = size;
        kept.images.push_back(std::move(image));
    }
    return kept;
}

std::vector<AnimatedCursor> xcursorSizesOfImages(const KeptIconImages& kept, const Image& onGrid, Colour transparent) {
    std::vector<AnimatedCursor> sizes;
    for (std::size_t i = 0; i < kept.images.size(); ++i) sizes.push_back(sizeOfImage(kept, i, onGrid, transparent));
    return sizes;
}

ReadResult<CursorSizes> xcursorOfSizes(std::vector<AnimatedCursor> sizes) {
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const AnimatedCursor& a, const AnimatedCursor& b) { return nominalSize(a) < nominalSize(b); });
    for (std::size_t i = 1; i < sizes.size(); ++i)
        if (nominalSize(sizes[i]) == nominalSize(sizes[i - 1]))
            return ReadResult<CursorSizes>::failure("two images of " + std::to_string(nominalSize(sizes[i])) +
                                                    " pixels: an X cursor holds one image of each size");
    return ReadResult<CursorSizes>::success(std::move(sizes));
}

void keepWrittenXcursor(KeptIconImages& kept, const Image& onGrid, const std::vector<AnimatedCursor>& written) {
    for (std::size_t i = 0; i < kept.images.size() && i < written.size(); ++i) {
        KeptImage& image = kept.images[i];
        if (i == kept.edited) image.picture = onGrid;
        image.stored = image.picture;
        image.xcursorSize = written[i];
        const CursorFrame& first = firstFrame(written[i]);
        image.hasHotSpot = true;
        image.hotSpotX = first.hotSpotX;
        image.hotSpotY = first.hotSpotY;
    }
}

}  // namespace tl
