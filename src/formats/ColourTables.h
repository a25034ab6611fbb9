#pragma once
#include <array>
#include <vector>

#include "core/Colour.h"

namespace tl {

// The fixed colour tables of icons written at 1, 4 and 8 bits: black and
// white, the palette's 16 colours, and a 256-colour table (the 16 colours,
// a 6 x 6 x 6 colour cube and a gray ramp). Each holds black at index 0.
const std::vector<Colour>& colourTableFor(int depth);

// The index of the table entry nearest to `c` (smallest squared distance in
// RGB; the lowest index on ties).
int nearestColourIndex(const std::vector<Colour>& table, Colour c);

// nearestColourIndex over one table, with the search cut short: for each
// 32 x 32 x 32 block of the colour cube the table entries that can be nearest
// to some colour of the block are found once, and a colour is compared with
// those alone. Gives exactly what nearestColourIndex gives.
class NearestColourSearch {
public:
    explicit NearestColourSearch(const std::vector<Colour>& table);
    int indexOf(Colour c) const;

private:
    static constexpr int BlockSide = 32;
    static constexpr int BlocksPerChannel = 256 / BlockSide;
    const std::vector<Colour>& table_;
    // Entry indices, lowest first, per block (red fastest, then green, then blue).
    std::array<std::vector<int>, BlocksPerChannel * BlocksPerChannel * BlocksPerChannel> candidates_;
};

// The search over colourTableFor(depth), made once per depth (1, 4 or 8).
const NearestColourSearch& nearestColourSearchFor(int depth);

}  // namespace tl
