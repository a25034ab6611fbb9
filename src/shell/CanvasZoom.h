#pragma once
#include <algorithm>
#include <optional>

namespace tl {

// How large a document pixel's cell is on the canvas. A picture of up to
// FilledSide pixels a side fills the canvas's 320 units (Document::cellSizeFor);
// a larger one (up to 256) is shown at a zoom of MinCell to MaxCell screen
// pixels a cell, square, and the canvas scrolls when it is larger than its
// place. Until a zoom is chosen, a large picture takes the largest cell that
// fits the canvas; a chosen zoom stays for every large picture after it.
// Grid lines show from GridFromCell pixels a cell up; smaller cells are all
// colour.
class CanvasZoom {
public:
    static constexpr int FilledSide = 64;
    static constexpr int CanvasSide = 320;
    static constexpr int MinCell = 1;
    static constexpr int MaxCell = 8;
    static constexpr int GridFromCell = 4;

    // Whether a picture of that size is zoomed, not fitted to the canvas.
    static constexpr bool zooms(int width, int height) { return width > FilledSide || height > FilledSide; }
    static constexpr int fittedCell(int width, int height) {
        return std::clamp(CanvasSide / std::max({width, height, 1}), MinCell, MaxCell);
    }
    static constexpr bool gridShown(int cell) { return cell >= GridFromCell; }

    // The cell of a zoomed picture of that size.
    int cellFor(int width, int height) const { return chosen_.value_or(fittedCell(width, height)); }
    // The cell `steps` zoom steps away from `current`, within MinCell to
    // MaxCell; it is chosen from now on.
    int step(int current, int steps) {
        chosen_ = std::clamp(current + steps, MinCell, MaxCell);
        return *chosen_;
    }

private:
    std::optional<int> chosen_;
};

}  // namespace tl
