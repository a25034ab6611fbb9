#include "platform/qt/QtImage.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "formats/PictureFile.h"
#include "formats/PictureReaders.h"
#include "formats/SafeFile.h"

namespace tl {

QImage toQImage(const Image& image) {
    QImage out(image.width, image.height, image.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    copyIntoQImage(image, Rect{0, 0, image.width, image.height}, out);
    return out;
}

void copyIntoQImage(const Image& image, const Rect& area, QImage& out) {
    const bool alpha = image.hasAlpha();
    for (int y = area.y; y < area.y + area.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const std::size_t row = image.index(0, y);
        const Colour* source = image.pixels.data() + row;
        if (!alpha) {
            // The usual case, opaque colours with their bytes swapped, in a
            // loop the compiler can widen; a row holding a negative value
            // is redone below.
            Colour lowest = 0;
            for (int x = area.x; x < area.x + area.width; ++x) {
                const Colour c = source[x];
                lowest = std::min(lowest, c);
                line[x] = 0xFF000000u | (static_cast<QRgb>(c & 0xFF) << 16) | static_cast<QRgb>(c & 0xFF00) |
                          static_cast<QRgb>((c >> 16) & 0xFF);
            }
            if (lowest >= 0) continue;
        }
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Colour c = source[x];
            if (alpha || c < 0) line[x] = toQRgb(c, alpha ? image.alpha[row + static_cast<std::size_t>(x)] : 255);
        }
    }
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

QPixmap dataPicture(const QString& path) {
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format == "xpm") {
        // The program's own XPM reader is many times quicker than Qt's, and
        // every start reads some thirty of them.
        std::vector<std::uint8_t> bytes;
        const FileStatus failed = readWholeFile(path.toStdString(), bytes, MaxPictureFileBytes);
        if (!failed)
            if (PictureResult picture = readXpm(bytes.data(), bytes.size(), LargestPicture))
                return QPixmap::fromImage(toQImage(*picture.value));
    }
    QImageReader reader(path, format);
    // Without this Qt loads every plugin to ask whether it claims the format.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace tl
