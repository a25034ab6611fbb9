#pragma once
#include <QImage>
#include <QPixmap>
#include <QString>

#include "core/Image.h"
#include "core/Rect.h"

namespace tl {

// Conversions at the Qt boundary: our colours are 0x00BBGGRR, Qt's are 0xAARRGGBB.
inline QRgb toQRgb(Colour c, int alpha = 255) {
    return qRgba(redOf(c) & 0xFF, greenOf(c) & 0xFF, blueOf(c) & 0xFF, alpha);
}
inline Colour fromQRgb(QRgb v) { return rgb(qRed(v), qGreen(v), qBlue(v)); }

QImage toQImage(const Image& image);
// Copies the area of `image` into `out`, a 32-bit Qt image of the same size.
void copyIntoQImage(const Image& image, const Rect& area, QImage& out);
// Keeps the alpha channel when the picture has one.
Image fromQImage(const QImage& image);

// A picture of the program's own data (skin buttons, pointers, flags) read by
// the reader its extension names; Qt would otherwise load every image-format
// plugin to ask each whether it knows the file. A null pixmap when unreadable.
QPixmap dataPicture(const QString& path);

}  // namespace tl
