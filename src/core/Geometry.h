#pragma once

namespace tl {

// Window places are kept in twips, 15 to a screen pixel, as the layout gives them.
inline constexpr int TwipsPerPixel = 15;

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

}  // namespace tl
