#include "core/Ellipse.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tl {

namespace {

constexpr double Widening = 0.25;

// Half-widths of the ellipse's rows: entry k is the largest |dx| inside the
// shape on the rows dy = +k and dy = -k, or -1 when the row is empty.
std::vector<int> rowHalfWidths(EllipseRadii radii) {
    const double a = std::abs(radii.horizontal) + Widening;
    const double b = std::abs(radii.vertical) + Widening;
    const int rows = static_cast<int>(std::floor(b));
    std::vector<int> half(static_cast<size_t>(rows) + 2, -1);
    for (int k = 0; k <= rows; ++k) {
        const double t = static_cast<double>(k) / b;
        half[static_cast<size_t>(k)] = static_cast<int>(std::floor(a * std::sqrt(std::max(0.0, 1.0 - t * t))));
    }
    return half;
}

void fillRow(Raster& r, int from, int to, int y, Colour c) {
    for (int x = from; x <= to; ++x) r.setPixel(x, y, c);
}

}  // namespace

EllipseRadii ellipseRadii(double radius, double aspect) {
    const double size = std::abs(aspect);
    if (aspect < 1) return EllipseRadii{radius, radius * size};
    return EllipseRadii{radius / size, radius};
}

void drawEllipse(Raster& r, int cx, int cy, EllipseRadii radii, Colour c) {
    const std::vector<int> half = rowHalfWidths(radii);
    const int rows = static_cast<int>(half.size()) - 1;  // the last entry is the empty row past the end
    for (int k = 0; k < rows; ++k) {
        const int w = half[static_cast<size_t>(k)];
        // The row's border: from just past the next row's reach out to its own end
        // (a row's inner neighbour row is never narrower, so only the outer one counts).
        const int inner = std::min(w, half[static_cast<size_t>(k) + 1] + 1);
        for (const int y : {cy - k, cy + k}) {
            fillRow(r, cx + inner, cx + w, y, c);
            fillRow(r, cx - w, cx - inner, y, c);
        }
    }
}

void fillEllipse(Raster& r, int cx, int cy, EllipseRadii radii, Colour c) {
    const std::vector<int> half = rowHalfWidths(radii);
    for (int k = 0; k + 1 < static_cast<int>(half.size()); ++k) {
        const int w = half[static_cast<size_t>(k)];
        fillRow(r, cx - w, cx + w, cy - k, c);
        fillRow(r, cx - w, cx + w, cy + k, c);
    }
}

}  // namespace tl
