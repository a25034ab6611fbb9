// The images strip of the main window: shown for documents of several
// images only, a click puts another image on the grid.
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "editor/CommandSurface.h"
#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "formats/IconEntries.h"
#include "formats/IconEntriesFixture.h"
#include "formats/IconEntryEncoding.h"
#include "formats/PngFixture.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"
#include "support/TestFiles.h"
#include "windows/main/MainWindowFixture.h"
#include "shell/DocumentPicture.h"

namespace tl::test {

namespace {

// The strip is looked up afresh on each call and is null if the window has none, so the first test
// asserts on it before use.
struct ImageStripWindow : MainWindowFixture {
    TempFolder dir;
    QListWidget* strip() const { return window.findChild<QListWidget*>("lstImages"); }
};

}  // namespace

TEST_F(ImageStripWindow, ShowsEveryImageOfAnIconOfSeveralAndAClickEditsAnother) {
    // Taken before a file is opened, as the baseline for both width checks below.
    const int plainWidth = window.centralWidget()->width();
    const Colour transparent = editor.picture.TransparentColor;
    // writeFileSafely gives a value that tests false on success, hence ASSERT_FALSE around the
    // writes.
    ASSERT_FALSE(writeFileSafely(dir.file("one.ico"), encodeIconImage(patternedSquare(32, transparent), transparent, 8)));
    editor.opener.openFile(dir.file("one.ico"));
    ASSERT_NE(strip(), nullptr);
    // isHidden tells whether the strip itself was hidden, whereas isVisible would also be false if
    // just its window were not shown.
    EXPECT_TRUE(strip()->isHidden());
    EXPECT_EQ(window.centralWidget()->width(), plainWidth);  // a single image looks as ever

    // Each pair is a side and a bit depth, in strip order: item 1 comes from {32, 8} and reads "32
    // × 32 · 8 bit".
    const IconEntries icon = iconEntriesOf({{16, 4}, {32, 8}, {48, 24}, {64, 24}}, transparent);
    ASSERT_FALSE(writeFileSafely(dir.file("app.ico"), encodeIconEntries(icon)));
    editor.opener.openFile(dir.file("app.ico"));
    ASSERT_FALSE(strip()->isHidden());
    EXPECT_GT(window.centralWidget()->width(), plainWidth);
    ASSERT_EQ(strip()->count(), 4);
    EXPECT_EQ(strip()->item(1)->text(), QString::fromUtf8("32 × 32 · 8 bit"));
    // The file opens on its last image, the 64 pixel one, so the click on row 0 below is a real
    // change.
    EXPECT_EQ(strip()->currentRow(), 3);

    const QRect first = strip()->visualItemRect(strip()->item(0));
    // visualItemRect is in viewport coordinates, so the click has to go to the viewport and not to
    // the list.
    QTest::mouseClick(strip()->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    EXPECT_EQ(editor.picture.IconWidth, 16);
    EXPECT_EQ(strip()->currentRow(), 0);
}

TEST_F(ImageStripWindow, ReplacingAnImageOffTheGridRedrawsItsThumbnail) {
    const Colour transparent = editor.picture.TransparentColor;
    IconEntries icon = iconEntriesOf({{32, 8}}, transparent);
    icon.entries.push_back(*makeIconEntry(Image(256, 256, rgb(0, 0, 255)), NoColour, PngEntryDepth).value);
    ASSERT_FALSE(writeFileSafely(dir.file("app.ico"), encodeIconEntries(icon)));
    editor.opener.openFile(dir.file("app.ico"));
    ASSERT_EQ(strip()->count(), 2);
    // Fetches the item again on each call, so it stays valid if the list rebuilds its items
    // between the two looks.
    const auto thumbnail = [&] { return strip()->item(1)->icon().pixmap(strip()->iconSize()).toImage(); };
    const QImage blue = thumbnail();
    ASSERT_FALSE(blue.isNull());
    editor.images.selectImage(1);
    ASSERT_TRUE(writePngFile(dir.file("green.png"), Image(10, 10, rgb(0, 200, 0))));
    // The file choice must be queued before the command runs, since the command asks the scripted
    // platform for it.
    platform.openAnswers.push_back(FileChoice{dir.file("green.png"), 3});
    ASSERT_TRUE(editor.commands.run("ReplaceImage"));
    const QImage green = thumbnail();
    EXPECT_NE(green, blue);
    // The centre pixel is compared because it lies away from the edges, where a margin or scaling
    // could blend the colour.
    EXPECT_EQ(QColor(green.pixel(green.width() / 2, green.height() / 2)), QColor(0, 200, 0));
}

}  // namespace tl::test
