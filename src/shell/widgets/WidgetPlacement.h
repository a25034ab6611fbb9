#pragma once
#include <QWidget>

#include "shell/Geometry.h"

namespace tl {

// Places a widget by a layout given in twips.
inline void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}
inline void placeTwips(QWidget* w, const TwipRect& r) { placeTwips(w, r.left, r.top, r.width, r.height); }

// Gives a widget a flat background colour (0x00BBGGRR).
void setBackColour(QWidget* w, int colour);

}  // namespace tl
