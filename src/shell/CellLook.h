#pragma once
#include <cstdint>

#include "core/Colour.h"

namespace tl {

// How one document pixel looks in its cell of the canvas (and in the
// preview): a cell is drawn in two colours as a 2 x 2 checker, `first` in
// its top left and bottom right quarters, `second` in the other two. An
// opaque pixel is one colour; a pixel with alpha shows its colour over the
// light and dark squares of a checkerboard, so transparency reads at a
// glance.
struct CellLook {
    Colour first = 0;
    Colour second = 0;
    bool plain() const { return first == second; }
};

// The checkerboard's squares under transparent pixels.
inline constexpr Colour CheckerLight = rgb(255, 255, 255);
inline constexpr Colour CheckerDark = rgb(204, 204, 204);

// The checkerboard square under pixel (x, y) of a picture shown at its
// own size, in squares of `side` pixels.
inline Colour checkerAt(int x, int y, int side) { return (x / side + y / side) % 2 == 0 ? CheckerLight : CheckerDark; }

// `colour` at `alpha` over `under`, rounded to nearest.
Colour blendOver(Colour colour, uint8_t alpha, Colour under);

// A pixel that inverts the screen (InverseColour): a black and white
// checker, unlike the light one under transparency.
inline constexpr CellLook InverseLook{rgb(0, 0, 0), rgb(255, 255, 255)};

// The look of a pixel of `colour` and `alpha` (255 for pictures without alpha).
CellLook cellLook(Colour colour, uint8_t alpha);

// A pixel of `colour` and `alpha` as seen over `under` at its own size:
// blended over it, or, for InverseColour, its inverse.
Colour shownOver(Colour colour, uint8_t alpha, Colour under);

}  // namespace tl
