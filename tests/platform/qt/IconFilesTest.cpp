/*
 * Checks icon files from both directions: files written by WriteIconImage are read back by Qt and
 * by the icotool command, and files made elsewhere are read by readIconFile and compared with
 * reference pictures. The writing tests build a synthetic picture, save it at 1, 4, 8 and 24 bits
 * in a temporary folder, and pass what the other program read to one shared pixel comparison. That
 * comparison works out the expected colour from the depth, so the same picture serves all four.
 * The icotool test needs the command on the machine and is skipped without it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "formats/ColourTables.h"
#include "formats/IconReader.h"
#include "formats/WriteIconMod.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtPlatform.h"
#include "support/TestFiles.h"

using namespace tl;

namespace {

constexpr Colour Transparent = rgb(197, 197, 197);

// Leaves a pixel transparent where x and y differ by a multiple of 4, since x * 5 + y * 3 has the
// same remainder by 4 as x - y: (4, 0) gives 20 and stays clear, (1, 0) gives 5 and becomes
// rgb(41, 0, 0). No painted pixel can equal Transparent by accident at the heights used here,
// because the green value (y * 29) % 256 first reaches 197 at y = 201.
Image patterned(int w, int h) {
    Image img(w, h, Transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * 5 + y * 3) % 4) img.set(x, y, rgb((x * 41 + y) % 256, (y * 29) % 256, (x * y * 13) % 256));
    return img;
}

// Compares another program's reading of a file we wrote with the document:
// transparent where the document has the transparent colour, the mapped
// colour elsewhere. A reader that ignores the mask sees black under
// transparent pixels instead.
void expectReadsAsWritten(const QImage& read, const Image& doc, int depth, bool readsMask = true) {
    // A failed ASSERT returns from this helper only, so the calling loop still goes on to its next
    // size or depth.
    ASSERT_FALSE(read.isNull());
    ASSERT_EQ(read.width(), doc.width);
    ASSERT_EQ(read.height(), doc.height);
    const QImage argb = read.convertToFormat(QImage::Format_ARGB32);
    const auto& table = colourTableFor(depth);
    for (int y = 0; y < doc.height; ++y)
        for (int x = 0; x < doc.width; ++x) {
            const QRgb px = argb.pixel(x, y);
            const Colour c = doc.at(x, y);
            if (c == Transparent && readsMask) {
                ASSERT_EQ(qAlpha(px), 0) << x << "," << y;
                continue;
            }
            if (c == Transparent) {
                ASSERT_EQ(px, qRgba(0, 0, 0, 255)) << x << "," << y;
                continue;
            }
            ASSERT_EQ(qAlpha(px), 255) << x << "," << y;
            // Below 24 bits the file stores palette indexes, so the colour that comes back is the
            // table entry nearest to the document's, not the document's own; at 24 bits it must be
            // exact.
            const Colour expected = depth == 24 ? c : table[static_cast<size_t>(nearestColourIndex(table, c))];
            ASSERT_EQ(fromQRgb(px), expected) << x << "," << y;
        }
}

}  // namespace

TEST(IconFilesElsewhere, QtsIconReaderSeesOurPixels) {
    QTemporaryDir dir;
    for (int d : {1, 4, 8, 24})
        for (auto [w, h] : {std::pair{32, 32}, std::pair{20, 13}, std::pair{64, 48}}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " at " << d << " bits");
            const Image doc = patterned(w, h);
            const std::string path = dir.filePath("t.ico").toStdString();
            // The result is false on success. Each pass overwrites the same t.ico.
            ASSERT_FALSE(WriteIconImage(path, doc, d, Transparent));
            QImageReader reader(QString::fromStdString(path), "ico");
            // Qt's reader ignores the AND mask of 24-bit icons (other programs' files alike).
            expectReadsAsWritten(reader.read(), doc, d, d != 24);
        }
}

TEST(IconFilesElsewhere, IcotoolListsAndExtractsOurFiles) {
    if (std::system("icotool --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "icotool (icoutils) is not installed";
    QTemporaryDir dir;
    for (int d : {1, 4, 8, 24}) {
        SCOPED_TRACE(d);
        const Image doc = patterned(24, 16);
        const QString ico = dir.filePath(QString("d%1.ico").arg(d));
        const QString png = dir.filePath(QString("d%1.png").arg(d));
        ASSERT_FALSE(WriteIconImage(ico.toStdString(), doc, d, Transparent));
        // icotool complains on stderr about any field it finds wrong; our files draw no complaint.
        const QString log = dir.filePath("log.txt");
        // The order of the redirections matters: 2>&1 comes after the log file is set, so
        // complaints land in the same log as the listing. The single quotes keep a path with
        // spaces in one piece.
        const std::string list = "icotool -l '" + ico.toStdString() + "' >'" + log.toStdString() + "' 2>&1";
        ASSERT_EQ(std::system(list.c_str()), 0);
        QFile listed(log);
        ASSERT_TRUE(listed.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(listed.readAll()).trimmed();
        EXPECT_TRUE(text.startsWith("--icon --index=1 --width=24 --height=16 --bit-depth=" + QString::number(d)))
            << text.toStdString();
        // One image gives one line, and trimmed() has removed its final newline, so any newline
        // left means a second image or a complaint.
        EXPECT_FALSE(text.contains("\n")) << text.toStdString();
        const std::string extract = "icotool -x -o '" + png.toStdString() + "' '" + ico.toStdString() + "' 2>/dev/null";
        ASSERT_EQ(std::system(extract.c_str()), 0);
        // Unlike Qt's reader, icotool is expected to apply the mask at 24 bits too, so readsMask
        // keeps its default.
        expectReadsAsWritten(QImage(png), doc, d);
    }
}

TEST(IconFilesElsewhere, OurReaderMatchesOtherReadersReferencePictures) {
    struct Case {
        std::string file, reference;
    } cases[] = {
        {"sdl-image/sample.ico", "sdl-image/sample.bmp"},
        {"sdl-image/sample.cur", "sdl-image/sample.bmp"},
        {"image-rs/images/ico/images/bmp-24bpp-mask.ico", "image-rs/reference/ico/images/bmp-24bpp-mask.ico.png"},
        {"image-rs/images/ico/images/bmp-32bpp-alpha.ico", "image-rs/reference/ico/images/bmp-32bpp-alpha.ico.png"},
        {"image-rs/images/ico/images/png-32bpp-alpha.ico", "image-rs/reference/ico/images/png-32bpp-alpha.ico.png"},
        {"image-rs/images/ico/images/png_rgb8.ico", "image-rs/reference/ico/images/png_rgb8.ico.png"},
        {"image-rs/images/ico/images/png_l8.ico", "image-rs/reference/ico/images/png_l8.ico.png"},
        {"image-rs/images/ico/images/lenient-bpp.ico", "image-rs/reference/ico/images/lenient-bpp.ico.png"},
        {"pillow-ico-cur/hopper_mask.ico", "pillow-ico-cur/hopper_mask.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const IconFileResult r = readIconFile(test::testFile(c.file));
        ASSERT_TRUE(r) << r.error;
        const QImage ref = QImage(QString::fromStdString(test::testFile(c.reference))).convertToFormat(QImage::Format_ARGB32);
        // Converting a null image gives a null image, so a reference that failed to load is still
        // caught here, after the conversion.
        ASSERT_FALSE(ref.isNull());
        const Image& img = r.value->chosen.image;
        ASSERT_EQ(img.width, ref.width());
        ASSERT_EQ(img.height, ref.height());
        // Mismatches are counted so that a bad file gives one failure with a total instead of one
        // for each pixel.
        int differences = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const QRgb px = ref.pixel(x, y);
                const bool refClear = qAlpha(px) == 0, ourClear = img.alphaAt(x, y) == 0;
                // Two fully clear pixels match whatever colour lies beneath them. Otherwise both
                // alpha and colour must be equal, so a half-transparent pixel that is off by one
                // step counts as a difference.
                if (refClear != ourClear || (!refClear && (qAlpha(px) != img.alphaAt(x, y) || fromQRgb(px) != img.at(x, y))))
                    ++differences;
            }
        EXPECT_EQ(differences, 0);
    }
}
