#pragma once
#include <QWidget>

#include "core/Geometry.h"

namespace tl {

// Places a widget by a layout given in twips (a widget already there is left alone).
inline void placeTwips(QWidget* w, int left, int top, int width, int height) {
    const QRect place(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
    if (w->geometry() != place) w->setGeometry(place);
}
inline void placeTwips(QWidget* w, const TwipRect& r) { placeTwips(w, r.left, r.top, r.width, r.height); }

// Gives a widget a flat background colour (0x00BBGGRR); a widget that has it
// already is left alone.
void setBackColour(QWidget* w, int colour);

}  // namespace tl
