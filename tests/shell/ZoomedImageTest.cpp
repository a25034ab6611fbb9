// Images of 65 to 256 pixels edited on the grid: the zoom's cells and grid
// lines, every kind of edit on a 256 x 256 image with its Undo, a history
// entry that costs what changed, and Save writing the image back.
#include <gtest/gtest.h>

#include <functional>

#include "core/Draw.h"
#include "editor/CommandSurface.h"
#include "files/FileSave.h"
#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "formats/IconEntries.h"
#include "formats/IconEntriesFixture.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "formats/SafeFile.h"
#include "imaging/History.h"
#include "imaging/SelectionFrame.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"
#include "shell/ToolFixture.h"
#include "shell/ToolState.h"
#include "support/TestFiles.h"

namespace tl::test {

namespace {

constexpr Colour Sky = rgb(0, 0, 255);
constexpr Colour Ink = rgb(250, 5, 5);

// An icon of a 32 at 8 bits and a 256 PNG: blue with an ink square at
// 10..19, the pixel at (255, 255) clear.
struct ZoomedImage : ToolFixture {
    TempFolder dir;
    IconEntries icon;
    Image large = Image(256, 256, Sky);

    void SetUp() override {
        ToolFixture::SetUp();
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x) large.set(x, y, Ink);
        large.alpha.assign(large.pixels.size(), 255);
        large.alpha.back() = 0;
        icon = iconEntriesOf({{32, 8}}, transparent());
        icon.entries.push_back(*makeIconEntry(large, NoColour, PngEntryDepth).value);
        ASSERT_FALSE(writeFileSafely(dir.file("app.ico"), encodeIconEntries(icon)));
        editor.opener.openFile(dir.file("app.ico"));
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
        editor.images.selectImage(1);
        ASSERT_EQ(picture.IconWidth, 256);
    }
    IconEntries saved() {
        IconEntriesResult read = readIconEntriesFile(dir.file("app.ico"));
        EXPECT_TRUE(read) << read.error;
        return read ? std::move(*read.value) : IconEntries{};
    }
    void zoomTo(int cell) {
        while (canvas.CellWidth < cell) ASSERT_TRUE(editor.commands.run("ZoomIn"));
        while (canvas.CellWidth > cell) ASSERT_TRUE(editor.commands.run("ZoomOut"));
    }
};

}  // namespace

TEST_F(ZoomedImage, CellsFollowTheZoomAndShowGridLinesFromFourPixels) {
    EXPECT_EQ(canvas.CellWidth, 1);  // the largest cell that fits the canvas
    EXPECT_TRUE(picture.pictureHasAlpha());
    EXPECT_EQ(readouts.lblD, " Width =256 ; Height = 256");
    const Colour grid = CanvasRaster::gridColourFor(canvas.picContainer.background());
    for (int cell : {1, 2, 3, 4, 8}) {
        zoomTo(cell);
        EXPECT_EQ(canvas.CellHeight, cell);
        const bool lines = cell >= 4;
        // The raster is the cells, and the closing grid lines when there are lines.
        EXPECT_EQ(canvas.picContainer.width(), 256 * cell + (lines ? 1 : 0)) << cell;
        EXPECT_EQ(canvas.picContainer.pixel(12 * cell, 0) == grid, lines) << cell;
        // The ink square's inside, and the read-outs in image pixels.
        EXPECT_EQ(canvas.picContainer.pixel(15 * cell + cell - 1, 15 * cell + cell - 1), Ink) << cell;
        readouts.updateMouseReadouts(200.5 * cell, 100.5 * cell);
        EXPECT_NE(readouts.lblMsePos.find("201,101"), std::string::npos) << readouts.lblMsePos;
    }
    // The zoom ends at 8 and at 1.
    EXPECT_FALSE(editor.commands.run("ZoomIn"));
    zoomTo(1);
    EXPECT_FALSE(editor.commands.run("ZoomOut"));

    // The 32 fills the canvas as ever, and cannot zoom; the chosen zoom stays
    // for the next large image.
    zoomTo(3);
    editor.images.selectImage(0);
    EXPECT_EQ(canvas.CellWidth, 10);
    EXPECT_EQ(canvas.picContainer.width(), 321);
    EXPECT_FALSE(editor.commands.run("ZoomIn"));
    editor.images.selectImage(1);
    EXPECT_EQ(canvas.CellWidth, 3);
}

TEST_F(ZoomedImage, EveryKindOfEditWorksOnItAndUndoTakesItBack) {
    zoomTo(4);
    struct Case {
        const char* what;
        std::function<void()> edit;
        int x, y;         // a pixel the edit changes
        Colour expected;  // its colour after the edit
        std::size_t steps = 1;  // history entries (Copy records one of its own)
    } cases[] = {
        {"pencil", [&] { click(Left, 200, 150); }, 200, 150, Red},
        {"line", [&] {
             tools.select(ToolId::Line);
             drag(Left, 30, 250, 240, 250);
         }, 120, 250, Red},
        {"fill", [&] {
             tools.select(ToolId::Flood);
             click(Left, 128, 128);
         }, 255, 0, Red},
        {"selection moved through the clipboard", [&] {
             tools.select(ToolId::Region);
             drag(Left, 10, 10, 19, 19);
             editor.runEditCommand(Editor::EditCommand::Copy);
             editor.runEditCommand(Editor::EditCommand::Paste);
             ASSERT_TRUE(editor.toolState.okToMove);
             down(Left, cx(0), cy(0));
             move(Left, cx(100), cy(200));
             up(Left, cx(100), cy(200));
         }, 109, 209, Ink, 2},
        {"inverse filter", [&] { ASSERT_TRUE(editor.commands.run("Inverse")); }, 0, 0, rgb(255, 255, 0)},
        {"turn", [&] { ASSERT_TRUE(editor.commands.run("RotateLeft")); }, 10, 245, Ink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tools.select(ToolId::Pencil);
        const Image before = picture.picReal.working();
        const std::size_t entries = editor.history.UndoStack.size();
        ASSERT_NE(before.at(c.x, c.y), c.expected);
        c.edit();
        EXPECT_EQ(picture.picReal.pixel(c.x, c.y), c.expected);
        EXPECT_EQ(canvas.picContainer.pixel(cx(c.x), cy(c.y)), c.expected);  // the cell shows it
        EXPECT_EQ(picture.IconWidth, 256);
        ASSERT_EQ(editor.history.UndoStack.size(), entries + c.steps);
        for (std::size_t i = 0; i < c.steps; ++i) ASSERT_TRUE(editor.commands.run("Undo"));
        EXPECT_EQ(picture.picReal.working(), before);
        EXPECT_EQ(canvas.picContainer.pixel(cx(c.x), cy(c.y)), before.at(c.x, c.y));
    }
}

TEST_F(ZoomedImage, APencilEditIsRecordedInUnderAKilobyte) {
    const std::size_t before = editor.history.UndoStack.packedBytes();
    click(Left, 200, 150);
    const std::size_t recorded = editor.history.UndoStack.packedBytes() - before;
    EXPECT_GT(recorded, 0u);
    EXPECT_LT(recorded, 1024u);
}

TEST_F(ZoomedImage, SaveKeepsItUntilChangedThenWritesItAsPng) {
    // Shown and left unchanged: every image byte for byte.
    editor.images.selectImage(0);
    ASSERT_TRUE(editor.fileSave.save());
    IconEntries file = saved();
    ASSERT_EQ(file.entries.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(file.entries[i].data, icon.entries[i].data) << i;

    editor.images.selectImage(1);
    click(Left, 200, 150);
    ASSERT_TRUE(editor.fileSave.save());
    file = saved();
    EXPECT_EQ(file.entries[0].data, icon.entries[0].data);
    ASSERT_TRUE(file.entries[1].png);
    const IconImageResult read = readIconImage(file.entries[1].data.data(), file.entries[1].data.size());
    ASSERT_TRUE(read);
    Image expected = large;
    expected.set(200, 150, Red);
    expected.set(255, 255, read.value->image.at(255, 255));  // a clear pixel's colour is its own
    EXPECT_EQ(read.value->image, expected);
}

}  // namespace tl::test
