#include "formats/ColourTables.h"

#include <cstddef>
#include <limits>

#include "core/StandardPalette.h"

namespace tl {

namespace {

std::vector<Colour> makeTable256() {
    std::vector<Colour> table(Standard16Colours.begin(), Standard16Colours.end());
    for (int b = 0; b < 6; ++b)
        for (int g = 0; g < 6; ++g)
            for (int r = 0; r < 6; ++r) table.push_back(rgb(r * 51, g * 51, b * 51));
    // 24 grays between the cube's levels fill the table.
    for (int i = 0; table.size() < 256; ++i) table.push_back(rgb(8 + i * 10, 8 + i * 10, 8 + i * 10));
    return table;
}

}  // namespace

const std::vector<Colour>& colourTableFor(int depth) {
    static const std::vector<Colour> table2{rgb(0, 0, 0), rgb(255, 255, 255)};
    static const std::vector<Colour> table16(Standard16Colours.begin(), Standard16Colours.end());
    static const std::vector<Colour> table256 = makeTable256();
    static const std::vector<Colour> none;
    switch (depth) {
    case 1: return table2;
    case 4: return table16;
    case 8: return table256;
    default: return none;
    }
}

int nearestColourIndex(const std::vector<Colour>& table, Colour c) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    const int r = redOf(c), g = greenOf(c), b = blueOf(c);
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const Colour t = table[static_cast<size_t>(i)];
        const int dr = r - redOf(t), dg = g - greenOf(t), db = b - blueOf(t);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return best;
}

}  // namespace tl
