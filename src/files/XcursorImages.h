#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/Image.h"
#include "files/FileCommands.h"
#include "formats/CursorSizes.h"
#include "formats/ReadResult.h"

namespace tl {

// An X cursor file as the document's images, and back. Each size is one
// kept image: its first frame (what the pointer first shows) is the picture
// the editor edits, the size's other frames ride along untouched.

// Every size of `sizes` as a kept image with its hot spot, `shown` the one
// on the grid. Sizes that fit the grid show alpha below 128 as the
// transparent colour (as a cursor save writes them); larger ones keep
// their alpha and stay off the grid.
KeptIconImages keptXcursorImages(const CursorSizes& sizes, std::size_t shown, Colour transparent);

// The size each image is written as, in the images' order: the size as
// read with its first frame replaced when its picture changed (the
// transparent colour becoming alpha 0) and its hot spot the image's; an
// image added in the editor is a size of one frame. `onGrid` is the shown
// image's picture.
std::vector<AnimatedCursor> xcursorSizesOfImages(const KeptIconImages& kept, const Image& onGrid, Colour transparent);

// Those sizes as one X cursor, smallest first; fails when two share a
// nominal size (the desktop would play them as one animation).
ReadResult<CursorSizes> xcursorOfSizes(std::vector<AnimatedCursor> sizes);

// After `written` (from xcursorSizesOfImages) is saved: each image's picture
// is its stored one and its size and hot spot the ones written, so the next
// save compares with the file.
void keepWrittenXcursor(KeptIconImages& kept, const Image& onGrid, const std::vector<AnimatedCursor>& written);

}  // namespace tl
