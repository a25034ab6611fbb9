/*
 * Turns a pixel's colour and alpha into the colours painted for it; InverseColour is tested before
 * alpha, so its alpha has no effect.
 */
#include "shell/CellLook.h"

namespace tl {

Colour blendOver(Colour colour, uint8_t alpha, Colour under) {
    // Adding 127 before dividing rounds to nearest: 255 at alpha 128 over 204 gives 58675 / 255 =
    // 230.
    const auto mix = [alpha](int top, int bottom) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; };
    return rgb(mix(redOf(colour), redOf(under)), mix(greenOf(colour), greenOf(under)), mix(blueOf(colour), blueOf(under)));
}

CellLook cellLook(Colour colour, uint8_t alpha) {
    if (colour == InverseColour) return InverseLook;
    if (alpha == 255) return CellLook{colour, colour};
    return CellLook{blendOver(colour, alpha, CheckerLight), blendOver(colour, alpha, CheckerDark)};
}

Colour shownOver(Colour colour, uint8_t alpha, Colour under) {
    if (colour == InverseColour) return rgb(255 - redOf(under), 255 - greenOf(under), 255 - blueOf(under));
    return alpha == 255 ? colour : blendOver(colour, alpha, under);
}

}  // namespace tl
