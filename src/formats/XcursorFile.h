#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/AnimatedCursor.h"
#include "formats/CursorSizes.h"
#include "formats/ReadResult.h"

namespace tl {

// X cursors, the pointers of the Linux desktop, made with libXcursor. The
// library (and the X libraries it needs) is opened the first time an X
// cursor is made, so that programs that never make one do not load it.
// Every step of the cursor becomes one image with its frame's pixels
// (alpha premultiplied, as X cursors store them), its hot spot (moved inside
// the image when the file put it outside) and its delay in milliseconds;
// the images of one size share its nominal size, the largest side of any of
// its frames, so that the desktop plays them as one animation and picks the
// size nearest the one it wants.

// True when libXcursor can be opened.
bool xcursorAvailable();

// The bytes of an X cursor file (for an icon theme's cursors/ folder).
ReadResult<std::vector<uint8_t>> encodeXcursorFile(const AnimatedCursor& cursor);
// The same with every size, each under its own nominal size.
ReadResult<std::vector<uint8_t>> encodeXcursorFile(const CursorSizes& sizes);

// The cursor as a pointer of an X display (`display` is the Xlib Display*):
// animated by the X server when it has more than one step. Returns the X
// cursor id, 0 when it cannot be made. The caller frees it.
unsigned long createXcursorPointer(void* display, const AnimatedCursor& cursor);

}  // namespace tl
