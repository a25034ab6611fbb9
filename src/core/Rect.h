#pragma once

namespace tl {

// A rectangle of pixels: its top left corner and its size. Where a size may
// be negative (a mirrored copy) the function taking it says so.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace tl
