#pragma once
#include <string>
#include <vector>

#include "core/Raster.h"

namespace tl::test {

// The picture's pixels of colour `c`, as "column,row" texts in row order.
inline std::vector<std::string> pixelsOf(const Raster& picture, Colour c) {
    std::vector<std::string> out;
    for (int r = 0; r < picture.height(); ++r)
        for (int col = 0; col < picture.width(); ++col)
            if (picture.pixel(col, r) == c) out.push_back(std::to_string(col) + "," + std::to_string(r));
    return out;
}

// Every pixel of the rectangle (both corners included) has colour c.
inline bool blockIs(const Raster& picture, int c1, int r1, int c2, int r2, Colour c) {
    for (int r = r1; r <= r2; ++r)
        for (int col = c1; col <= c2; ++col)
            if (picture.pixel(col, r) != c) return false;
    return true;
}

}  // namespace tl::test
