/*
 * Converts between a separate list of inverting flags and pixels holding InverseColour, and tells
 * whether a picture's alpha is simple enough for a mask.
 */
#include "formats/InvertingPixels.h"

#include <algorithm>

#include "formats/CursorSizes.h"

namespace tl {

bool holdsInverting(const Image& picture) {
    return std::find(picture.pixels.begin(), picture.pixels.end(), InverseColour) != picture.pixels.end();
}

void markInverting(Image& picture, const std::vector<uint8_t>& inverting) {
    // An empty list, meaning no inverting pixels, also ends here unless the picture is empty too.
    if (inverting.size() != picture.pixels.size()) return;
    for (std::size_t i = 0; i < inverting.size(); ++i) {
        if (!inverting[i]) continue;
        picture.pixels[i] = InverseColour;
        // The icon reader leaves these pixels at alpha 0, which would hide the colour just set.
        if (picture.hasAlpha()) picture.alpha[i] = 255;
    }
}

Image invertingDrawnVisible(Image picture, Colour transparent) {
    if (!holdsInverting(picture)) return picture;
    // drawInvertingVisible is not told the transparent colour, so it must be turned into alpha
    // first.
    if (!picture.hasAlpha()) {
        picture.alpha.assign(picture.pixels.size(), 255);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i)
            if (picture.pixels[i] == transparent) picture.alpha[i] = 0;
    }
    std::vector<uint8_t> inverting(picture.pixels.size(), 0);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) inverting[i] = picture.pixels[i] == InverseColour;
    drawInvertingVisible(picture, inverting);
    return picture;
}

bool maskCanDecide(const Image& picture) {
    // A picture without alpha passes at once.
    for (std::size_t i = 0; i < picture.alpha.size() && i < picture.pixels.size(); ++i)
        if (picture.alpha[i] != 0 && picture.alpha[i] != 255 && picture.pixels[i] != InverseColour) return false;
    return true;
}

}  // namespace tl
