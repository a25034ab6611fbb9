/*
 * Builds the fixed colour tables and finds the entry nearest to a colour. One distance loop serves
 * both the plain scan, which walks every index, and the block search, which walks a short list
 * prepared in its constructor. The tables and the searches over them are function-local statics,
 * made on first use and handed out by reference. A search keeps a reference to its table, so that
 * table must outlive it and stay unchanged.
 */
#include "formats/ColourTables.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "core/StandardPalette.h"

namespace tl {

namespace {

// The parts add up to 16 + 216 + 24 = 256 entries, and the grays run from 8 to 238 in steps of 10.
// Red varies fastest in the cube. The order is part of the result: indices refer to it, and the
// lower index wins where two entries hold the same colour.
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
    // Any other depth gets this empty table, for which nearestColourIndex returns 0; a caller must
    // not index the table with that.
    static const std::vector<Colour> none;
    switch (depth) {
    case 1: return table2;
    case 4: return table16;
    case 8: return table256;
    default: return none;
    }
}

namespace {

// The indices 0 to count - 1, for a range-for.
struct AllIndices {
    // A range-for needs just these three operators, so a full scan counts integers without
    // building an index list, and nearestOf can take it or a candidate vector alike.
    struct Position {
        int i;
        int operator*() const { return i; }
        Position& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const Position& other) const { return i != other.i; }
    };
    int count;
    Position begin() const { return {0}; }
    Position end() const { return {count}; }
};

// The nearest of the table entries named by `indices`, the first of them on ties.
template <class Indices>
int nearestOf(const std::vector<Colour>& table, Colour c, const Indices& indices) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    const int r = redOf(c), g = greenOf(c), b = blueOf(c);
    for (const int i : indices) {
        const Colour t = table[static_cast<std::size_t>(i)];
        const int dr = r - redOf(t), dg = g - greenOf(t), db = b - blueOf(t);
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the earlier entry on a tie, so the indices must come in
        // ascending order for the lowest one to win.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return best;
}

}  // namespace

int nearestColourIndex(const std::vector<Colour>& table, Colour c) {
    return nearestOf(table, c, AllIndices{static_cast<int>(table.size())});
}

namespace {

// The smallest and the largest distance from a channel value to the values of a block.
int nearestDistance(int value, int low, int high) { return value < low ? low - value : value > high ? value - high : 0; }
// For the block range 32 to 63, a value of 10 is 22 away at the nearest and 53 at the farthest; a
// value of 40 lies inside, giving 0 and 23.
int farthestDistance(int value, int low, int high) { return std::max(std::abs(value - low), std::abs(value - high)); }

}  // namespace

NearestColourSearch::NearestColourSearch(const std::vector<Colour>& table) : table_(table) {
    const int n = static_cast<int>(table.size());
    // Each block compares two squared distances per entry: to the block's closest point and to its
    // farthest corner. The smallest farthest distance is the bound. With the black and white
    // table, block 0 (channels 0 to 31) has black at most 3 * 31 * 31 = 2883 away, while white is
    // at least 3 * 224 * 224 = 150528 away, so only black is kept.
    for (std::size_t block = 0; block < candidates_.size(); ++block) {
        const int low[3] = {static_cast<int>(block % BlocksPerChannel) * BlockSide,
                            static_cast<int>(block / BlocksPerChannel % BlocksPerChannel) * BlockSide,
                            static_cast<int>(block / (BlocksPerChannel * BlocksPerChannel)) * BlockSide};
        std::vector<int> nearest(static_cast<std::size_t>(n)), farthest(static_cast<std::size_t>(n));
        int bound = std::numeric_limits<int>::max();
        for (int i = 0; i < n; ++i) {
            const Colour t = table[static_cast<std::size_t>(i)];
            const int channel[3] = {redOf(t), greenOf(t), blueOf(t)};
            int near = 0, far = 0;
            for (int k = 0; k < 3; ++k) {
                const int a = nearestDistance(channel[k], low[k], low[k] + BlockSide - 1);
                const int b = farthestDistance(channel[k], low[k], low[k] + BlockSide - 1);
                near += a * a;
                far += b * b;
            }
            nearest[static_cast<std::size_t>(i)] = near;
            bound = std::min(bound, far);
        }
        // Every colour of the block has an entry within `bound`, so an entry
        // farther than that from the whole block is never the nearest, nor tied.
        for (int i = 0; i < n; ++i)
            if (nearest[static_cast<std::size_t>(i)] <= bound) candidates_[block].push_back(i);
    }
}

int NearestColourSearch::indexOf(Colour c) const {
    // A value outside 24 bits could give a block number past the array, so it takes the full scan
    // instead.
    if (c < 0 || c > 0xFFFFFF || table_.empty()) return nearestColourIndex(table_, c);
    // Must number the blocks as the constructor does: rgb(200, 100, 30) falls in 6, 3 and 0, which
    // is block 6 + 8 * 3 + 64 * 0 = 30.
    const std::size_t block = static_cast<std::size_t>(redOf(c) / BlockSide + BlocksPerChannel * (greenOf(c) / BlockSide) +
                                                       BlocksPerChannel * BlocksPerChannel * (blueOf(c) / BlockSide));
    return nearestOf(table_, c, candidates_[block]);
}

const NearestColourSearch& nearestColourSearchFor(int depth) {
    // All three searches are built on the first call, whichever depth is asked for. Depths other
    // than 1 and 4 get the 8-bit search.
    static const NearestColourSearch search1(colourTableFor(1));
    static const NearestColourSearch search4(colourTableFor(4));
    static const NearestColourSearch search8(colourTableFor(8));
    return depth == 1 ? search1 : depth == 4 ? search4 : search8;
}

}  // namespace tl
