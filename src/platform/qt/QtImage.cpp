#include "platform/qt/QtImage.h"

namespace tl {

QImage toQImage(const Image& image) {
    QImage out(image.width, image.height, image.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) line[x] = toQRgb(image.at(x, y), image.alphaAt(x, y));
    }
    return out;
}

Image fromQImage(const QImage& source) {
    const bool alpha = source.hasAlphaChannel();
    const QImage img = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    Image out(img.width(), img.height());
    if (alpha) out.alpha.assign(out.pixels.size(), 255);
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            out.set(x, y, fromQRgb(line[x]));
            if (alpha) out.alpha[out.index(x, y)] = static_cast<uint8_t>(qAlpha(line[x]));
        }
    }
    return out;
}

}  // namespace tl
