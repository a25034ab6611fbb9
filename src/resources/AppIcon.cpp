#include "resources/AppIcon.h"

#include "core/Draw.h"
#include "core/Raster.h"

namespace tl {

namespace {

// The colour that stands for transparent pixels while drawing, as in the editor.
constexpr Colour Transparent = rgb(197, 197, 197);
constexpr Colour Grid = rgb(64, 64, 0);
constexpr Colour Tiles[4] = {rgb(48, 112, 200), rgb(250, 196, 40), rgb(214, 64, 48), rgb(84, 164, 64)};
constexpr Colour Black = rgb(0, 0, 0);
constexpr Colour White = rgb(255, 255, 255);

// The mouse pointer as the editor would draw it at 16 x 16: B black, W white,
// "." transparent. Larger icons take it enlarged pixel for pixel.
constexpr const char* PointerRows[] = {
    "B.......", "BB......", "BWB.....", "BWWB....", "BWWWB...", "BWWWWB..",
    "BWWWWWB.", "BWWWWBBB", "BWBBWB..", "BB.BWB..", "....BWB.", ".....BB.",
};
constexpr int PointerWidth = 8, PointerHeight = 12;

// Two tiles by two on the canvas grid's colour, each tile lit along its top
// and left edge once it is large enough to show it.
void drawMosaic(Raster& r, int side) {
    const int tile = (side - 3) / 2;
    fillBox(r, 0, 0, 2 * tile + 2, 2 * tile + 2, Grid);
    for (int i = 0; i < 4; ++i) {
        const int x = 1 + (i % 2) * (tile + 1), y = 1 + (i / 2) * (tile + 1);
        fillBox(r, x, y, x + tile - 1, y + tile - 1, Tiles[i]);
        if (tile >= 8) {
            // Lines stop short of their end point: these end at the tile's last pixel.
            drawLine(r, x, y, x + tile, y, White);
            drawLine(r, x, y, x, y + tile, White);
        }
    }
}

// The pointer with its tip at (tipX, tipY), each of its pixels `scale` x
// `scale`, laid over what is drawn already.
void drawPointer(Raster& r, int tipX, int tipY, int scale) {
    Image pointer(PointerWidth, PointerHeight, Transparent);
    for (int y = 0; y < PointerHeight; ++y)
        for (int x = 0; x < PointerWidth; ++x) {
            const char c = PointerRows[y][x];
            if (c != '.') pointer.set(x, y, c == 'B' ? Black : White);
        }
    Raster enlarged(r.width(), r.height(), Transparent);
    enlarged.clear();
    stretchCopy(pointer, enlarged, Rect{tipX, tipY, PointerWidth * scale, PointerHeight * scale});
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (enlarged.pixel(x, y) != Transparent) r.setPixel(x, y, enlarged.pixel(x, y));
}

}  // namespace

Image drawAppIcon(int size) {
    const int unit = size >= 16 ? size / 16 : 1;
    Raster r(size, size, Transparent);
    r.clear();
    drawMosaic(r, size * 13 / 16);
    drawPointer(r, 8 * unit, 4 * unit, unit);
    Image icon = r.working();
    icon.alpha.assign(icon.pixels.size(), 255);
    for (size_t i = 0; i < icon.pixels.size(); ++i)
        if (icon.pixels[i] == Transparent) icon.alpha[i] = 0;
    return icon;
}

}  // namespace tl
