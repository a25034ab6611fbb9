/*
 * Opens real and generated picture files through the editor and checks what becomes of the
 * document: its size, pixels, title path and recent entries. Most tests share a fixture that joins
 * an editor to a platform recording the messages shown and to a scripted answer for the import
 * dialog. Files go in through openFile, dropOnCanvas or, in the last test, drag and drop events
 * sent to a real main window. Failure is recognised by a recorded message starting with "Error:".
 * That record builds up over a test, so tests that expect errors clear it before each file.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "windows/RealPicturesPlatform.h"
#include "editor/Editor.h"
#include "fakes/ScriptedDialogs.h"
#include "import/PictureImport.h"
#include "windows/main/MainWindow.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "shell/DocumentTitle.h"
#include "support/TestFiles.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

using test::testFile;

// Takes the whole of a large picture, stretched over the icon.
struct ImportAllView : test::ScriptedDialogs {
    ImportAllView() {
        // Stands in for the user: the double click settles the area that importChosenArea then
        // takes, so the two calls must keep this order.
        pictureImport = [](PictureImport& import) {
            import.doubleClickPicture();
            import.importChosenArea();
            return true;
        };
    }
};

struct OpenFixture : ::testing::Test {
    // The platform is declared before the editor because members are initialised in order of
    // declaration and the editor is built on it.
    test::RealPicturesPlatform platform;
    Editor editor{platform};
    ImportAllView view;
    fs::path dir;

    void SetUp() override {
        editor.setDialogs(&view.dialogs());
        // Fills 45 entries, so indexes 0 to 44 all find a text; only index 10 differs from the
        // filler.
        std::vector<std::string> texts(45, "text");
        texts[10] = "Untitled";
        editor.messages.assign(texts);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // loaded document.
        ASSERT_TRUE(editor.Load(""));
        dir = fs::path(platform.runtime) / "pictures";
        fs::create_directories(dir);
    }
    // A picture written by Qt, in the given format.
    std::string writePicture(const std::string& name, int w, int h, QRgb colour, const char* format) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        const std::string path = (dir / name).string();
        // The format is passed explicitly instead of being taken from the name's extension. EXPECT
        // is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(img.save(QString::fromStdString(path), format));
        return path;
    }
    // Looks through all messages since platform.shown was last cleared, not just the latest. rfind
    // with position 0 can match only at the start, so "Error:" further inside a text does not
    // count.
    bool errorShown() const {
        for (const auto& m : platform.shown)
            if (m.text.rfind("Error:", 0) == 0) return true;
        return false;
    }
};

}  // namespace

TEST_F(OpenFixture, IconsOpenAtTheirSizeWithTheirCells) {
    struct Case {
        std::string file;
        // The expected cell sizes agree with 320 divided by the icon's side and rounded, for each
        // direction separately: 320 / 23 = 13.9 gives 14 and 320 / 42 = 7.6 gives 8.
        int width, height, cellW, cellH;
    } cases[] = {
        {"pillow-ico-cur/hopper.ico", 16, 16, 20, 20},
        {"sdl-image/sample.ico", 23, 42, 14, 8},
        {"sdl-image/sample.cur", 23, 42, 14, 8},
        {"pillow-ico-cur/deerstalker.cur", 32, 32, 10, 10},
        {"pillow-ico-cur/hopper_256x256.ico", 32, 32, 10, 10},  // width byte 0: 32 x 32, picture scaled to fit
        // Several images: the largest that fits in 64 x 64, whatever comes first.
        {"winres-pe/icon.ico", 48, 48, 7, 7},
        {"pillow-ico-cur/pillow.ico", 48, 48, 7, 7},
        {"winres-pe/fr.ico", 32, 32, 10, 10},
    };
    for (const auto& c : cases) {
        const std::string path = testFile(c.file);
        // One editor opens all the files in turn, so each replaces the document left by the one
        // before. The messages are not cleared in between, so an error for one file also fails the
        // checks of those after it.
        editor.opener.openFile(path);
        EXPECT_FALSE(errorShown()) << c.file << ": " << (platform.shown.empty() ? "" : platform.shown.back().text);
        EXPECT_EQ(editor.picture.IconWidth, c.width) << c.file;
        EXPECT_EQ(editor.picture.IconHeight, c.height) << c.file;
        EXPECT_EQ(editor.canvas.CellWidth, c.cellW) << c.file;
        EXPECT_EQ(editor.canvas.CellHeight, c.cellH) << c.file;
        EXPECT_EQ(editor.picture.picReal.width(), c.width) << c.file;
        EXPECT_FALSE(editor.picture.DocumentModified);
    }
}

TEST_F(OpenFixture, IconPixelsMatchTheReferencePicture) {
    editor.opener.openFile(testFile("sdl-image/sample.ico"));
    const QImage reference(QString::fromStdString(testFile("sdl-image/sample.bmp")));
    ASSERT_FALSE(reference.isNull());
    ASSERT_EQ(editor.picture.IconWidth, reference.width());
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb q = reference.pixel(x, y);
            // The colour is rebuilt from its channels because a QRgb also carries alpha in its top
            // byte, which must stay out of the comparison.
            ASSERT_EQ(editor.picture.picReal.pixel(x, y), rgb(qRed(q), qGreen(q), qBlue(q))) << x << "," << y;
        }
    // Transparent cursor pixels take the transparent colour; opaque ones their own.
    editor.opener.openFile(testFile("pillow-ico-cur/deerstalker.cur"));
    EXPECT_EQ(editor.picture.picReal.pixel(10, 1), editor.picture.TransparentColor);
    EXPECT_EQ(editor.picture.picReal.pixel(16, 16), rgb(84, 87, 86));
    // A cursor keeps its own name, so Save writes a cursor back.
    EXPECT_EQ(editor.title.lblPath, testFile("pillow-ico-cur/deerstalker.cur"));
    EXPECT_EQ(editor.title.caption, "deerstalker.cur - Quor Glimmerpane");
    EXPECT_EQ(editor.title.txtTitle, "deerstalker.cur");
}

TEST_F(OpenFixture, BitmapsTakeTheirHeaderSizeLimitedTo64) {
    editor.opener.openFile(writePicture("small.bmp", 20, 30, qRgb(0, 0, 255), "BMP"));
    EXPECT_EQ(editor.picture.IconWidth, 20);
    EXPECT_EQ(editor.picture.IconHeight, 30);
    EXPECT_EQ(editor.picture.picReal.pixel(19, 29), rgb(0, 0, 255));

    editor.opener.openFile(writePicture("large.bmp", 100, 80, qRgb(0, 255, 0), "BMP"));
    // Each side is limited on its own, so 100 x 80 becomes 64 x 64 and the proportions are not
    // kept.
    EXPECT_EQ(editor.picture.IconWidth, 64);
    EXPECT_EQ(editor.picture.IconHeight, 64);
    // The whole picture imported, filling the icon: nothing of the background.
    EXPECT_EQ(editor.picture.picReal.pixel(63, 63), rgb(0, 255, 0));
    EXPECT_FALSE(errorShown());
}

TEST_F(OpenFixture, TopDownAndBottomUpBitmapsBothGiveTheirSize) {
    for (const bool topDown : {false, true}) {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(qRgb(255, 0, 0));
        // The single black pixel shows the row order: if the rows were read upside down it would
        // turn up at (0, 15).
        img.setPixel(0, 0, qRgb(0, 0, 0));
        const std::string path = (dir / (topDown ? "td.bmp" : "bu.bmp")).string();
        ASSERT_TRUE(img.save(QString::fromStdString(path), "BMP"));
        if (topDown) {
            // Flip the stored rows and negate the height: the same picture stored top row first.
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            // The iterators read the stream's buffer directly, so reaching the end does not put
            // the stream into a failed state and it can still be written below. The extra
            // parentheses stop the line from being parsed as a function declaration.
            std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            const int32_t height = -16;
            // In a BMP file the pixel data offset is at byte 10, the height at 22 and the bits per
            // pixel at 28. memcpy avoids unaligned access, and the host's byte order must be
            // little-endian like the file's.
            std::memcpy(&bytes[22], &height, 4);
            uint32_t offset = 0;
            uint16_t bits = 0;
            std::memcpy(&offset, &bytes[10], 4);
            std::memcpy(&bits, &bytes[28], 2);
            // Rows are padded to a multiple of four bytes: 16 pixels at 24 bits give (384 + 31) /
            // 32 * 4 = 48 bytes, and at 32 bits 64.
            const size_t stride = (16 * bits + 31) / 32 * 4;
            // Stops at half the height: r = 0 swaps rows 0 and 15, r = 7 swaps rows 7 and 8. Going
            // on to 16 would swap them all back.
            for (int r = 0; r < 8; ++r)
                std::swap_ranges(bytes.begin() + offset + r * stride, bytes.begin() + offset + (r + 1) * stride,
                                 bytes.begin() + offset + (15 - r) * stride);
            f.seekp(0);
            // The size has not changed, so writing over the old bytes leaves nothing behind. The
            // stream closes at the end of this block, which flushes it before openFile reads the
            // file.
            f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        editor.opener.openFile(path);
        EXPECT_EQ(editor.picture.IconWidth, 16) << topDown;
        EXPECT_EQ(editor.picture.IconHeight, 16) << topDown;
        EXPECT_EQ(editor.picture.picReal.pixel(0, 0), rgb(0, 0, 0)) << topDown;
        EXPECT_EQ(editor.picture.picReal.pixel(15, 15), rgb(255, 0, 0)) << topDown;
    }
}

TEST_F(OpenFixture, PicturesWithoutHeadersNameTheDocumentAndTheRecentEntry) {
    const std::string jpeg = writePicture("photo.jpeg", 24, 12, qRgb(255, 255, 255), "JPEG");
    // Only the first dropped path is opened; the absence of an error below shows that the second
    // was not tried.
    editor.opener.dropOnCanvas({jpeg, "/ignored/second.ico"});
    EXPECT_FALSE(errorShown());
    EXPECT_EQ(editor.picture.IconWidth, 24);
    EXPECT_EQ(editor.picture.IconHeight, 12);
    // The expected path is photo.jpeg with its last four characters cut, leaving "photo.", and
    // ".ico" added. The recent entry checked next keeps the picture's real path.
    EXPECT_EQ(editor.title.lblPath, (dir / "photo..ico").string());
    EXPECT_EQ(editor.recentFiles.entries()[0].caption, jpeg);

    const std::string png = writePicture("big.png", 200, 20, qRgb(9, 9, 9), "PNG");
    editor.opener.openFile(png);
    EXPECT_EQ(editor.picture.IconWidth, 64);
    EXPECT_EQ(editor.picture.IconHeight, 20);
}

TEST_F(OpenFixture, BadFilesShowTheErrorAndLeaveTheDocument) {
    // Makes the document differ from a freshly loaded one, so a refused file that reset it would
    // be noticed.
    editor.picture.picReal.setPixel(3, 3, rgb(1, 2, 3));
    editor.picture.CommitDocument();
    const Image before = editor.picture.picReal.working();
    const std::string pathBefore = editor.title.lblPath;
    const auto expectRefused = [&](const std::string& file) {
        platform.shown.clear();
        editor.opener.openFile(file);
        // Must be an ASSERT: back() on the next line needs at least one message. It leaves only
        // this lambda, so the remaining files are still tried.
        ASSERT_TRUE(errorShown()) << file;
        EXPECT_EQ(platform.shown.back().title, "Tesselink");
        EXPECT_EQ(editor.picture.picReal.working(), before) << file;
        EXPECT_EQ(editor.picture.IconWidth, 32) << file;
        EXPECT_EQ(editor.title.lblPath, pathBefore) << file;
    };
    expectRefused((dir / "missing.ico").string());
    // Damaged files made by other programs.
    std::vector<std::string> files = {testFile("pillow-ico-cur/no_cursors.cur"), testFile("pillow-ico-cur/l2rgb_read.bmp"),
                                      testFile("bmpsuite-2.8/b/badwidth.bmp")};
    // Every bad icon of image-rs but the one whose directory gives its image too
    // few bytes: that one is read as its own header says, as Pillow reads it.
    for (const auto& entry : fs::directory_iterator(testFile("image-rs/bad/ico")))
        if (entry.path().filename() != "Bad_smile-incorrect-image-length.ico") files.push_back(entry.path());
    // All files run against the same document, so damage done by one would also show in the checks
    // of those after it.
    for (const auto& file : files) expectRefused(file);
}

TEST_F(OpenFixture, EveryBitmapOfTheSuiteOpensOrFailsWhole) {
    for (const char* set : {"g", "q", "b"}) {
        for (const auto& entry : fs::directory_iterator(testFile(std::string("bmpsuite-2.8/") + set))) {
            platform.shown.clear();
            // Taken again for each file, because every bitmap that opens may change the width a
            // later failure has to preserve.
            const int widthBefore = editor.picture.IconWidth;
            editor.opener.openFile(entry.path());
            if (errorShown()) {
                EXPECT_EQ(editor.picture.IconWidth, widthBefore) << entry.path();
            } else {
                EXPECT_GE(editor.picture.IconWidth, 1) << entry.path();
                EXPECT_LE(editor.picture.IconWidth, 64) << entry.path();
                EXPECT_EQ(editor.picture.picReal.width(), editor.picture.IconWidth) << entry.path();
            }
            if (std::string(set) == "g") {
                // Only the files of set g are required to open; those of q and b may open or fail,
                // as long as the checks above hold.
                EXPECT_FALSE(errorShown()) << entry.path();
            }
        }
    }
}

TEST(OpenWindow, AFileDroppedOnTheWindowOpensAndRecentEntriesAppearInTheMenu) {
    test::RealPicturesPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    const std::string icon = testFile("pillow-ico-cur/hopper.ico");
    // The events keep a pointer to this object and do not own it, so it has to outlive both.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(icon))});
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers directly and returns after handling, so the results can be checked
    // without running an event loop. It also skips Qt's own rule that a drop follows only an
    // accepted enter, hence the explicit check.
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(editor.picture.IconWidth, 16);
    EXPECT_EQ(window.windowTitle().toStdString(), "hopper.ico - Quor Glimmerpane");
    QAction* first = window.action("mnuRecentFiles_0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text().toStdString(), icon);
    EXPECT_TRUE(first->isEnabled());
    // Entries 1 to 5 exist and stay hidden while empty.
    ASSERT_NE(window.action("mnuRecentFiles_5"), nullptr);
    // Just one file has been opened, so entry 0 is filled and entry 1 is still empty.
    EXPECT_FALSE(window.action("mnuRecentFiles_1")->isVisible());
}
