#include "core/Fill.h"

#include <utility>
#include <vector>

namespace tl {

void floodFill(Raster& r, int x, int y, Colour fill) {
    const Colour start = r.pixel(x, y);
    if (start == NoColour || start == fill) return;
    // Scan-line fill: each popped point is widened to its whole run on its
    // row, and the rows above and below are searched for runs to continue.
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        if (r.pixel(px, py) != start) continue;
        int left = px, right = px;
        while (r.pixel(left - 1, py) == start) --left;
        while (r.pixel(right + 1, py) == start) ++right;
        for (int i = left; i <= right; ++i) r.setPixel(i, py, fill);
        for (const int ny : {py - 1, py + 1}) {
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool match = r.pixel(i, ny) == start;
                if (match && !inRun) pending.emplace_back(i, ny);
                inRun = match;
            }
        }
    }
}

void replaceColour(Raster& r, Colour from, Colour to) {
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (r.pixel(x, y) == from) r.setPixel(x, y, to);
}

}  // namespace tl
