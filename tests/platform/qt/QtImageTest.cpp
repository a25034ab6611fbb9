#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <filesystem>
#include <vector>

#include "core/Colour.h"
#include "formats/PictureReaders.h"
#include "platform/qt/QtImage.h"
#include "support/TestFiles.h"

using namespace tl;

// Copying into a Qt image gives every pixel the colour `toQRgb` gives it:
// opaque colours, the negative values the canvas keeps outside the picture,
// and pictures with an alpha channel, over the whole image and over a part.
TEST(QtImage, CopyGivesEachPixelItsQtColour) {
    Image picture(7, 3);
    const Colour colours[] = {rgb(1, 2, 3), rgb(255, 0, 128), 0, rgb(255, 255, 255), -1, -65536, rgb(9, 8, 7)};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.set(x, y, y == 1 ? colours[x] : colours[(x + y) % 4]);
    Image translucent = picture;
    translucent.alpha.assign(translucent.pixels.size(), 0);
    for (std::size_t i = 0; i < translucent.alpha.size(); ++i) translucent.alpha[i] = static_cast<uint8_t>(i * 12);

    for (const Image* image : {&picture, &translucent})
        for (const Rect area : {Rect{0, 0, 7, 3}, Rect{2, 1, 4, 2}}) {
            QImage out(7, 3, QImage::Format_ARGB32);
            out.fill(0x12345678u);
            copyIntoQImage(*image, area, out);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 7; ++x) {
                    const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
                    const QRgb expected = inside ? toQRgb(image->at(x, y), image->alphaAt(x, y)) : 0x12345678u;
                    EXPECT_EQ(out.pixel(x, y), expected) << x << "," << y << " alpha " << image->hasAlpha();
                }
        }
}

// Every XPM picture the program ships reads, through the program's own
// reader, exactly as Qt's XPM reader reads it.
TEST(QtImage, ShippedXpmPicturesMatchQtsReader) {
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TESSELINK_DATA)) {
        if (entry.path().extension() != ".xpm") continue;
        const std::vector<std::uint8_t> bytes = test::readBytes(entry.path());
        const PictureResult ours = readXpm(bytes.data(), bytes.size(), LargestPicture);
        ASSERT_TRUE(ours) << entry.path() << ": " << ours.error;
        QImageReader reader(QString::fromStdString(entry.path().string()), "xpm");
        reader.setAutoDetectImageFormat(false);
        const QImage qts = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(qts.isNull()) << entry.path();
        EXPECT_EQ(toQImage(*ours.value).convertToFormat(QImage::Format_ARGB32), qts) << entry.path();
        // And the data picture the windows use is that picture.
        EXPECT_EQ(dataPicture(QString::fromStdString(entry.path().string())).toImage().convertToFormat(
                      QImage::Format_ARGB32),
                  qts)
            << entry.path();
        ++compared;
    }
    EXPECT_GE(compared, 35);  // the skin's thirty and the five canvas pointers
}
