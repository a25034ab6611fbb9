/*
 * Drives the picture import through the Paste command and through opening a file, with a scripted
 * view in place of the import window. A clipboard image or a PNG on disk supplies the picture; the
 * editor then calls the view's pictureImport hook, which runs the test's script on the import in
 * the middle of that call. The script therefore has to be set before the command runs, and the
 * scripts here end by importing or cancelling. What they leave behind is checked once the command
 * has returned, in the previews, the tool state and the canvas.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "formats/PngFixture.h"
#include "shell/ToolFixture.h"
#include "files/OpenFile.h"
#include "imaging/History.h"
#include "import/PictureImport.h"
#include "shell/DocumentTitle.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"

using namespace tl;
using namespace tl::test;
namespace fs = std::filesystem;

namespace {

// Plays the import window: `script` acts on it while the caller waits.
struct ImportView : ToolView {
    // May stay empty: the hook then counts the call and returns true without touching the import.
    std::function<void(PictureImport&)> script;
    int shows = 0;
    ImportView() {
        pictureImport = [this](PictureImport& import) {
            ++shows;
            if (script) script(import);
            return true;
        };
    }
};

struct ImportFixture : ToolFixture {
    ImportView importView;
    // Refers to the editor's own importer, so its previews and flags can still be checked after
    // the command has returned.
    PictureImport& import = editor.importer;

    void SetUp() override {
        ToolFixture::SetUp();
        attach(importView);
    }
    // One whole mouse gesture in picture pixels. The second point may lie above or to the left of
    // the first.
    static void dragArea(PictureImport& i, double x1, double y1, double x2, double y2) {
        i.pressOnPicture(x1, y1);
        i.dragOverPicture(x2, y2);
        i.releaseOnPicture();
    }
    // Pixels of colour c in a picture.
    static int count(const Image& picture, Colour c) {
        int n = 0;
        for (Colour p : picture.pixels) n += p == c;
        return n;
    }
};

TEST_F(ImportFixture, DoubleClickTakesTheWholePictureIntoBothPreviews) {
    platform.clipboard = Image(200, 100, Blue);
    importView.script = [](PictureImport& i) {
        EXPECT_TRUE(i.ImportForPaste);
        i.doubleClickPicture();
        // With the fill option off, the aspect-kept picRatio is what the paste floats, not
        // picFill.
        i.OptFill = false;
        EXPECT_TRUE(i.importChosenArea());
    };
    editor.runEditCommand(Editor::EditCommand::Paste);
    ASSERT_EQ(importView.shows, 1);
    // Aspect Ratio: 32 wide, 16 high at the top; the rest transparent.
    EXPECT_EQ(import.picFill, Image(32, 32, Blue));
    // 200 x 100 scaled by 32/200 is 32 x 16, so 512 pixels are blue: (31, 15) is the last of them
    // and (0, 16) lies just below.
    EXPECT_EQ(import.picRatio.width, 32);
    EXPECT_EQ(count(import.picRatio, Blue), 32 * 16);
    EXPECT_EQ(import.picRatio.at(31, 15), Blue);
    EXPECT_EQ(import.picRatio.at(0, 16), transparent());
    EXPECT_FALSE(import.ImportForPaste);
    EXPECT_FALSE(import.ImportDone);
    // The paste floats the aspect-kept result; a click stamps it.
    EXPECT_TRUE(editor.toolState.okToMove);
    click(Left, 0, 0);
    EXPECT_TRUE(blockIs(0, 0, 31, 15, Blue));
    EXPECT_EQ(countOf(Blue), 32 * 16);
}

TEST_F(ImportFixture, AreasSmallerThanTheIconKeepTheirSize) {
    // Red for x below 100 and yellow from there on, so a preview's colour tells which half its
    // area came from.
    Image clip(200, 100, Red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) clip.set(x, y, Yellow);
    platform.clipboard = clip;
    importView.script = [](PictureImport& i) {
        dragArea(i, 30, 50, 10, 10);  // 20 x 40, drawn from the far corner
        EXPECT_EQ(i.rectLeft, 10);
        EXPECT_EQ(i.rectTop, 10);
        // The fill preview limits each side on its own: 20 stays and 40 becomes 32. The
        // aspect-kept one scales both by 32/40, giving 16 x 32, so column 16 is the first
        // transparent one.
        ASSERT_EQ(i.picFill.width, 20);
        ASSERT_EQ(i.picFill.height, 32);
        EXPECT_EQ(count(i.picRatio, Red), 16 * 32);
        EXPECT_EQ(i.picRatio.at(16, 0), DocumentPicture::DefaultTransparent);

        dragArea(i, 105, 20, 115, 30);  // 10 x 10, yellow
        EXPECT_EQ(i.picFill, Image(10, 10, Yellow));
        dragArea(i, 150, 20, 151, 60);  // under 2 pixels wide: ignored
        EXPECT_EQ(i.picFill, Image(10, 10, Yellow));
        // Moves are clamped to the picture.
        i.pressOnPicture(190, 90);
        i.dragOverPicture(500, -40);
        // The end of an area is an edge and not a pixel: x may reach the full width of 200, and
        // -40 is raised to 0.
        EXPECT_EQ(i.areaEndX, 200);
        EXPECT_EQ(i.areaEndY, 0);
        i.cancelImport();
    };
    editor.runEditCommand(Editor::EditCommand::Paste);
    EXPECT_FALSE(editor.toolState.okToMove);
    EXPECT_FALSE(picture.DocumentModified);
}

TEST_F(ImportFixture, ImportWithoutAnAreaShowsMessage44AndStaysOpen) {
    platform.clipboard = Image(100, 100, Blue);
    // Counts the script's runs across both pastes: the first chooses an area after the message,
    // the second cancels.
    int round = 0;
    importView.script = [&](PictureImport& i) {
        EXPECT_FALSE(i.importChosenArea());
        EXPECT_FALSE(i.ImportDone);
        // A failed ASSERT leaves the script alone, not the test, so the checks after the command
        // still run.
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].text, editor.messages.message(44));
        // Emptied so that the second round again finds exactly one message.
        platform.shown.clear();
        if (round++ == 0) {
            i.doubleClickPicture();
            EXPECT_TRUE(i.importChosenArea());
        } else {
            i.cancelImport();
        }
    };
    editor.runEditCommand(Editor::EditCommand::Paste);
    EXPECT_TRUE(editor.toolState.okToMove);
    // The next import starts with no area, although the last one chose one.
    editor.runEditCommand(Editor::EditCommand::Paste);
    EXPECT_EQ(round, 2);
    EXPECT_FALSE(editor.toolState.okToMove);
}

TEST_F(ImportFixture, OpenOfALargePictureGoesThroughTheImport) {
    const fs::path file = fs::path(platform.runtime) / "wide.png";
    const Image wide(100, 80, Red);
    ASSERT_TRUE(writePngFile(file.string(), wide));
    picture.picReal.replace(Image(32, 32, Blue));
    editor.history.PushUndo();

    importView.script = [](PictureImport& i) {
        EXPECT_FALSE(i.ImportForPaste);
        i.cancelImport();
    };
    editor.opener.openFile(file.string());
    EXPECT_EQ(picture.IconWidth, 32);
    EXPECT_EQ(picture.picReal.working(), Image(32, 32, Blue));
    EXPECT_NE(editor.title.lblPath, (fs::path(platform.runtime) / "wide.ico").string());

    importView.script = [](PictureImport& i) {
        dragArea(i, 0, 0, 10, 10);
        EXPECT_TRUE(i.importChosenArea());
    };
    editor.opener.openFile(file.string());
    // 100 x 80 gives a 64 x 64 icon; the 10 x 10 area lands at 1:1 at the
    // top left, the rest keeps the document's picture.
    EXPECT_EQ(picture.IconWidth, 64);
    EXPECT_EQ(canvas.CellWidth, 5);
    EXPECT_TRUE(blockIs(0, 0, 9, 9, Red));
    EXPECT_EQ(countOf(Red), 100);
    // The 32 x 32 blue picture has to cover the whole 64 x 64 icon for this: 4096 pixels less the
    // 100 of the area.
    EXPECT_EQ(countOf(Blue), 64 * 64 - 100);
    EXPECT_EQ(editor.title.lblPath, (fs::path(platform.runtime) / "wide.ico").string());
    EXPECT_FALSE(picture.DocumentModified);
}

// Picture size first, then view size. Both sides must be strictly smaller: a width of 400 in a
// view of 400 already fails, whatever the height.
TEST(ImportPlacement, PicturesSmallerThanTheViewAreCentred) {
    EXPECT_TRUE(PictureImport::centredIn(100, 50, 400, 300));
    EXPECT_FALSE(PictureImport::centredIn(400, 50, 400, 300));
    EXPECT_FALSE(PictureImport::centredIn(100, 300, 400, 300));
    EXPECT_FALSE(PictureImport::centredIn(4000, 3000, 400, 300));
}

}  // namespace
