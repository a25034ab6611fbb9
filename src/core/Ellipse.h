#pragma once
#include "core/Raster.h"

namespace tl {

// The horizontal and vertical radius of an ellipse given, as the circle
// primitive takes it, by a radius and an aspect (vertical / horizontal): with
// an aspect below 1 the radius is the horizontal one, else the vertical one.
// A negative aspect is taken by its size.
struct EllipseRadii {
    double horizontal = 0;
    double vertical = 0;
};
EllipseRadii ellipseRadii(double radius, double aspect);

// Ellipse centred on pixel (cx, cy). The shape is the set of pixels whose
// centre lies inside the ellipse widened by a quarter pixel, so it is
// symmetric about both axes through the centre; the outline is that set's
// border (pixels with an edge neighbour outside it) and has no gaps.
void drawEllipse(Raster& r, int cx, int cy, EllipseRadii radii, Colour c);
void fillEllipse(Raster& r, int cx, int cy, EllipseRadii radii, Colour c);

}  // namespace tl
