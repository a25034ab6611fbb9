#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Image.h"

namespace tl {

// An icon image stored at 1, 4 or 8 bits, written again after an edit at
// its own depth with its own colour table: every pixel the edit did not
// change keeps its stored index and mask bit (so other programs read it
// exactly as before), a changed pixel takes the index of its colour, and a
// colour the table lacks is added while the table has room (a free place
// below 2^depth entries, or an entry no pixel uses). A pixel of
// InverseColour takes the table's white (added like any colour) and mask 1,
// so it inverts the screen.

enum class PaletteFull {
    Fail,     // nothing is written: the caller asks what to do
    Nearest,  // a colour without room takes the nearest entry of the table
};

struct PalettedEdit {
    std::vector<uint8_t> data;  // the image's new bytes (bitmap header onwards)
    int coloursAdded = 0;
};

// True when `data` is an uncompressed bitmap image of 1, 4 or 8 bits whose
// table and rows lie within it: the images this edit keeps.
bool isPalettedIconImage(const std::vector<uint8_t>& data);

// `data` (an icon image as stored) with `now` in place of `before`, the
// picture the bytes gave over `transparent`; pixels of `transparent` in
// `now` are masked. None when `data` is not such an image, the pictures'
// size differs from the image's, or (with PaletteFull::Fail) a colour has
// no room in the table.
std::optional<PalettedEdit> editPalettedImage(const std::vector<uint8_t>& data, const Image& before, const Image& now,
                                              Colour transparent, PaletteFull whenFull);

}  // namespace tl
