#pragma once
#include "core/Image.h"

namespace tl {

// The sizes the program's icon is drawn at for the desktop.
inline constexpr int AppIconSizes[] = {16, 32, 48, 64};

// The program's own icon at `size` x `size` pixels (16 to 64 look right),
// drawn with the editor's primitives: a mosaic of four tiles on the canvas
// grid's colour with a mouse pointer over it, the pointer enlarged pixel for
// pixel on the larger icons. Transparent around the shapes.
Image drawAppIcon(int size);

}  // namespace tl
