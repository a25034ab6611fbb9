// A document of several images: the strip's list, editing any image with its
// own history, New Image, Remove Image, Export Image, and Save keeping every
// image not edited byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/CommandSurface.h"
#include "editor/Editor.h"
#include "fakes/ScriptedDialogs.h"
#include "fakes/ScriptedPlatform.h"
#include "files/FileSave.h"
#include "files/HotSpotChoice.h"
#include "files/IconImages.h"
#include "files/KeptImageCodec.h"
#include "files/NewDocument.h"
#include "core/AreaScale.h"
#include "files/OpenFile.h"
#include "formats/IconEntries.h"
#include "formats/IconEntriesFixture.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/PngFixture.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "imaging/History.h"
#include "imaging/IconResize.h"
#include "shell/DocumentTitle.h"
#include "shell/EditorServices.h"
#include "support/TestFiles.h"
#include "shell/DocumentPicture.h"

using namespace tl;

namespace {

// Fixtures are built with the document's own default transparent colour, so a fixture picture
// drawn over it can be compared directly with the editor's working picture.
constexpr Colour Transparent = DocumentPicture::DefaultTransparent;
// Marks a drawn pixel. The checks that a pixel is not Ink after an undo hold only while the
// fixture pictures do not have this colour at the places drawn on.
constexpr Colour Ink = rgb(250, 5, 5);

// The hot-spot dialog answers with a click at (hotX, hotY).
struct HotSpotView : test::ScriptedDialogs {
    // Read when the dialog is asked, not when the view is built: the lambda holds this, so a test
    // can set a new hot spot before each save.
    int hotX = 2, hotY = 3;
    HotSpotView() {
        hotSpot = [this](HotSpotChoice& d) { return clickAndConfirm(d, hotX, hotY); };
    }
};

// Each test gets a fresh editor with an empty document loaded, and app.ico lying in its own
// folder, not yet opened. Questions and error boxes end up in platform.shown; answers are queued
// on the platform before the command that asks.
struct ImagesFixture : ::testing::Test {
    test::ScriptedPlatform platform;
    // Declared after platform, because members are built in order and the editor is constructed
    // with it.
    Editor editor{platform};
    HotSpotView view;
    test::TempFolder dir;
    // 16 at 4 bits, 32 at 8, 48 at 24: the 48 is shown after Open.
    const IconEntries made = test::iconEntriesOf({{16, 4, 1, 2}, {32, 8, 3, 4}, {48, 24, 5, 6}}, Transparent);

    // Only the texts these tests compare are filled in, and the rest stay empty. 49 ends the
    // captions, as in "16 × 16 · 4 bit"; in 53 and 55 the %1 is replaced by such a caption.
    void SetUp() override {
        editor.setDialogs(&view.dialogs());
        ASSERT_TRUE(editor.Load(""));
        std::vector<std::string> texts(56);
        texts[10] = "Untitled";
        texts[49] = "bit";
        texts[53] = "Remove the image %1?";
        texts[55] = "The file already holds the image %1.";
        editor.messages.assign(texts);
        // A false result is success here: writeFileSafely gives something that tests true when the
        // file could not be written.
        ASSERT_FALSE(writeFileSafely(dir.file("app.ico"), encodeIconEntries(made)));
    }
    // Success is judged by no box having been shown, so platform.shown must be empty before the
    // call; a test that has provoked a box clears it first. A failed ASSERT leaves only this
    // helper, and the test itself goes on.
    void open(const std::string& name) {
        editor.opener.openFile(dir.file(name));
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    }
    // One pixel drawn and recorded, as a tool does.
    void draw(int x, int y, Colour c) {
        editor.picture.picReal.setPixel(x, y, c);
        editor.services.PushUndo();
        editor.picture.DocumentModified = true;
    }
    // New Image… answered with a size and a depth.
    void newImage(int side, int depth) {
        // The list is assigned, not appended to, so no unused answer from an earlier step can be
        // taken. The command returns true even when the new image is refused as one already held,
        // so callers check the count themselves.
        platform.newImageAnswers = {NewImageChoice{side, depth}};
        ASSERT_TRUE(editor.commands.run("NewImage"));
    }
    // Reads the file back from disk, so the checks see what Save wrote and not what the editor
    // holds in memory. On a read error the result is empty, which is why callers assert the number
    // of entries before they index them.
    IconEntries saved(const std::string& name) {
        IconEntriesResult read = readIconEntriesFile(dir.file(name));
        EXPECT_TRUE(read) << read.error;
        return read ? std::move(*read.value) : IconEntries{};
    }
    // Decodes an entry's bytes without going through the editor's document, which gives an
    // expected picture independent of the strip and the grid. Bytes that cannot be read give an
    // empty Image and a failed check.
    static Image pictureOf(const IconEntry& e) {
        IconImageResult read = readIconImage(e.data.data(), e.data.size());
        EXPECT_TRUE(read) << read.error;
        return read ? read.value->image : Image();
    }
};

}  // namespace

TEST_F(ImagesFixture, TheStripListsEveryImageAndEditingAnotherKeepsTheRestByteForByte) {
    open("app.ico");
    IconImages& images = editor.images;
    ASSERT_TRUE(images.stripShown());
    ASSERT_EQ(images.count(), 3u);
    EXPECT_EQ(images.caption(0), "16 × 16 · 4 bit");
    EXPECT_EQ(images.caption(1), "32 × 32 · 8 bit");
    EXPECT_EQ(images.caption(2), "48 × 48 · 24 bit");
    // The forms other programs write: a 32-bit bitmap is no PNG.
    KeptImage& bitmap32 = editor.files.keptImages.images[0];
    // Only the fields are changed, not the image bytes: the caption is made from the entry anew at
    // each call. With both set, the PNG mark wins over the bit count.
    bitmap32.entry.imageBitCount = 32;
    EXPECT_EQ(images.caption(0), "16 × 16 · 32 bit");
    bitmap32.entry.png = true;
    EXPECT_EQ(images.caption(0), "16 × 16 · PNG");
    // Puts the file's own entry back, since the comparison after Save expects image 0 to have its
    // original bytes.
    bitmap32.entry = made.entries[0];
    EXPECT_EQ(images.selected(), 2u);  // today's rule: the largest that fits
    EXPECT_EQ(images.thumbnail(0), onBackground(drawIconOver(pictureOf(made.entries[0]), Transparent), 16, 16, Transparent));

    images.selectImage(1);
    EXPECT_EQ(editor.picture.IconWidth, 32);
    // The chosen image's thumbnail and the picture on the grid must be the same before the edit,
    // so choosing an image alone changes nothing in it.
    EXPECT_EQ(editor.picture.picReal.working(), images.thumbnail(1));
    draw(3, 4, Ink);
    ASSERT_TRUE(editor.fileSave.save());

    // The three comparisons belong together: the images on either side of the edited one keep
    // their bytes, while the edited one must differ, or the Save would have proved nothing.
    const IconEntries file = saved("app.ico");
    ASSERT_EQ(file.entries.size(), 3u);
    EXPECT_EQ(file.entries[0].data, made.entries[0].data);
    EXPECT_EQ(file.entries[2].data, made.entries[2].data);
    EXPECT_NE(file.entries[1].data, made.entries[1].data);
    EXPECT_EQ(file.entries[1].imageBitCount, 8);  // written at its own depth
    // The edit, exactly: its colour took a table entry no pixel used.
    EXPECT_EQ(pictureOf(file.entries[1]).at(3, 4), Ink);
    EXPECT_EQ(editor.picture.picReal.pixel(3, 4), Ink);  // shown as stored
    EXPECT_FALSE(editor.picture.DocumentModified);

    // A second Save with nothing changed writes the same bytes.
    const std::vector<uint8_t> once = test::readBytes(dir / "app.ico");
    // Save returns true with nothing to write as well, so the bytes on disk are what is compared.
    ASSERT_TRUE(editor.fileSave.save());
    EXPECT_EQ(test::readBytes(dir / "app.ico"), once);
}

TEST_F(ImagesFixture, EachImageKeepsItsEditsAndItsOwnUndoHistory) {
    open("app.ico");
    History& history = editor.history;
    draw(0, 0, Ink);  // on the 48
    // Choosing another image puts the 48 aside together with its picture and its undo steps, which
    // come back when it is chosen again further down.
    editor.images.selectImage(0);
    EXPECT_FALSE(history.undoAvailable());  // the 16 has no history yet
    draw(1, 1, Ink);
    draw(2, 2, Ink);
    // Two pixels were drawn on the 16 and one step is undone, so the first stays and the second
    // goes. This leaves the 16 with a step to redo, which the rest of the test depends on.
    history.UndoStep();
    EXPECT_EQ(editor.picture.picReal.pixel(1, 1), Ink);
    EXPECT_NE(editor.picture.picReal.pixel(2, 2), Ink);

    editor.images.selectImage(2);
    EXPECT_EQ(editor.picture.IconWidth, 48);
    EXPECT_EQ(editor.picture.picReal.pixel(0, 0), Ink);  // its edit is still there
    ASSERT_TRUE(history.undoAvailable());
    // The step undone on the 16 must not show up here: the 48 has had nothing undone.
    EXPECT_FALSE(history.redoAvailable());
    history.UndoStep();
    EXPECT_NE(editor.picture.picReal.pixel(0, 0), Ink);
    // Undo on the 48 must stay on the 48; a history shared between the images would have led back
    // to the 16.
    EXPECT_EQ(editor.picture.IconWidth, 48);

    editor.images.selectImage(0);
    EXPECT_EQ(editor.picture.IconWidth, 16);
    EXPECT_EQ(editor.picture.picReal.pixel(1, 1), Ink);
    EXPECT_TRUE(history.redoAvailable());  // the step undone on the 16 can be redone
    history.RedoStep();
    EXPECT_EQ(editor.picture.picReal.pixel(2, 2), Ink);
}

// The list is kept in order of size, so a new image shifts those after it: with the 24 added, the
// 32 moves from index 1 to 2 and the 48 from 2 to 3. The later indexes into the strip and the
// saved file count on this.
TEST_F(ImagesFixture, NewImageIsMadeFromTheLargestImageAndGoesWhereItsSizeSorts) {
    open("app.ico");
    editor.images.selectImage(0);  // the 16 is smaller than the new 24: the 48 is the source
    platform.newImageAnswers = {NewImageChoice{24, 8}};
    ASSERT_TRUE(editor.commands.run("NewImage"));
    const NewImageRequest& asked = platform.newImageRequests.back();
    // The last depth offered is PNG, beside the bit depths.
    EXPECT_EQ(asked.depthCaptions.back(), "PNG");
    IconImages& images = editor.images;
    ASSERT_EQ(images.count(), 4u);
    EXPECT_EQ(images.selected(), 1u);
    EXPECT_EQ(images.caption(1), "24 × 24 · 8 bit");
    EXPECT_EQ(editor.picture.IconWidth, 24);
    EXPECT_TRUE(editor.picture.DocumentModified);
    // Made by area averaging from the 48: one 24 pixel for each 2 x 2 of it.
    const Image from48 = withTransparency(editor.images.thumbnail(3), Transparent);
    // The transparency is restored before the averaging and drawn over the colour again after it.
    // Averaging the thumbnail as it stands would mix the transparent colour into the pixels along
    // the edges.
    EXPECT_EQ(editor.picture.picReal.working(), drawIconOver(areaScaled(from48, 24, 24), Transparent));

    // A 256 goes last, as PNG, and goes on the grid, zoomed.
    platform.newImageAnswers = {NewImageChoice{256, 8}};
    ASSERT_TRUE(editor.commands.run("NewImage"));
    ASSERT_EQ(images.count(), 5u);
    EXPECT_EQ(images.selected(), 4u);
    EXPECT_FALSE(images.largeImageSelected());
    // Depth 8 was asked for, yet a 256 becomes a PNG: the size decides here, not the chosen depth.
    EXPECT_EQ(images.caption(4), "256 × 256 · PNG");
    EXPECT_EQ(editor.picture.IconWidth, 256);
    // A picture command has to run on a 256 as on any image that is on the grid.
    EXPECT_TRUE(editor.commands.run("Blur"));

    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries file = saved("app.ico");
    // The order is now 16, 24, 32, 48, 256, so the original images 1 and 2 are found at 2 and 3.
    // Adding images must not cause the old ones to be encoded again.
    ASSERT_EQ(file.entries.size(), 5u);
    EXPECT_EQ(file.entries[0].data, made.entries[0].data);
    EXPECT_EQ(file.entries[2].data, made.entries[1].data);
    EXPECT_EQ(file.entries[3].data, made.entries[2].data);
    EXPECT_EQ(file.entries[1].width, 24);
    EXPECT_EQ(file.entries[1].imageBitCount, 8);
    EXPECT_TRUE(file.entries[4].png);
    EXPECT_EQ(pictureOf(file.entries[4]).width, 256);

    // A one-image document becomes one of two.
    platform.messageAnswers = {MsgAnswer::No};
    editor.newDocument.create();
    // A new document is a single image, not a list of one, so there is no strip until New Image
    // adds a second.
    EXPECT_FALSE(images.stripShown());
    platform.newImageAnswers = {NewImageChoice{16, 4}};
    ASSERT_TRUE(editor.commands.run("NewImage"));
    EXPECT_EQ(images.count(), 2u);
    // The added 16 sorts before the image that was already there, so it is at index 0.
    EXPECT_EQ(images.caption(0), "16 × 16 · 4 bit");

    // Cancelled, nothing changes.
    ASSERT_TRUE(editor.commands.run("NewImage"));
    // No answer was left in the queue, which counts as cancelling. The command still returns true:
    // it tells that the command ran, not that it changed something.
    EXPECT_EQ(images.count(), 2u);
}

// No answer is queued for the question Remove Image asks, and the images go all the same; the
// question and its No are tested in RemoveImageAsksAndUndoPutsItBackWithItsBytesAndHistory.
TEST_F(ImagesFixture, RemoveImageTakesTheChosenOneButNeverTheLast) {
    open("app.ico");
    draw(0, 0, Ink);
    ASSERT_TRUE(editor.commands.run("RemoveImage"));  // the 48, on the grid
    IconImages& images = editor.images;
    ASSERT_EQ(images.count(), 2u);
    EXPECT_EQ(editor.picture.IconWidth, 32);  // the nearest one goes on the grid
    // The 48 was at index 2 and last, so the selection moves down to the 32 at index 1.
    EXPECT_EQ(images.selected(), 1u);
    ASSERT_TRUE(editor.commands.run("RemoveImage"));
    EXPECT_EQ(images.count(), 1u);
    EXPECT_FALSE(images.stripShown());
    // With one image left the command is not available, and run returns false instead of asking.
    EXPECT_FALSE(editor.commands.run("RemoveImage"));
    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries file = saved("app.ico");
    ASSERT_EQ(file.entries.size(), 1u);
    // The 16 came onto the grid because the others were removed, but it was not edited, so it is
    // written with the bytes it was opened with.
    EXPECT_EQ(file.entries[0].data, made.entries[0].data);
}

TEST_F(ImagesFixture, ExportImageWritesTheChosenImageAsPng) {
    open("app.ico");
    editor.images.selectImage(0);
    platform.saveAnswers.push_back(FileChoice{dir.file("small.png"), 1});
    ASSERT_TRUE(editor.commands.run("ExportImage"));
    PictureResult png = readPictureFile(dir.file("small.png"), LargestPicture);
    ASSERT_TRUE(png) << png.error;
    const Image expected = pictureOf(made.entries[0]);
    ASSERT_EQ(png.value->width, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Transparency is compared as fully transparent or not, and the colour only where
            // something shows, since the colour beneath a fully transparent pixel does not matter.
            // ASSERT stops at the first wrong pixel instead of reporting up to 256 of them.
            ASSERT_EQ(png.value->alphaAt(x, y) == 0, expected.alphaAt(x, y) == 0) << x << "," << y;
            if (expected.alphaAt(x, y)) {
                ASSERT_EQ(png.value->at(x, y), expected.at(x, y)) << x << "," << y;
            }
        }
    // Cancelled: nothing written.
    ASSERT_TRUE(editor.commands.run("ExportImage"));
    // The folder holds app.ico and small.png. The second export found no answer in the queue, so a
    // third file would mean that a cancelled dialog had written one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// In a cursor file the planes and bitCount fields of an entry hold the hot spot's x and y, which
// is why those fields are compared as a pair.
TEST_F(ImagesFixture, CursorImagesKeepTheirHotSpotsOrTakeTheNewOneScaled) {
    const IconEntries cursor = test::iconEntriesOf({{16, 4, 1, 2}, {32, 8, 3, 4}, {48, 24, 5, 6}}, Transparent, true);
    ASSERT_FALSE(writeFileSafely(dir.file("pointer.cur"), encodeIconEntries(cursor)));
    // The second answer decides what becomes of the other images' hot spots. With No they keep the
    // file's. With Yes the new (16, 8) of the 32 is scaled by size: for the 16 it is halved to (8,
    // 4), for the 48 it is taken one and a half times, giving (24, 12).
    struct Case {
        MsgAnswer scale;
        std::pair<int, int> hot16, hot32;
    } cases[] = {{MsgAnswer::No, {1, 2}, {3, 4}}, {MsgAnswer::Yes, {8, 4}, {16, 8}}};
    for (const Case& c : cases) {
        // The file is opened anew for each case, so the second does not start from the hot spots
        // the first one set.
        open("pointer.cur");
        editor.images.selectImage(1);  // the 32 gets the hot spot (16, 8)
        view.hotX = 16;
        view.hotY = 8;
        const std::string out = c.scale == MsgAnswer::Yes ? "scaled.cur" : "own.cur";
        platform.saveAnswers.push_back(FileChoice{dir.file(out), FileSave::CursorFilter});
        // Answers are taken in the order of the questions, so the one about scaling must come
        // second.
        platform.messageAnswers = {MsgAnswer::Yes, c.scale};
        ASSERT_TRUE(editor.fileSave.saveAs());
        ASSERT_EQ(platform.shown.size(), 2u) << platform.shown.back().text;
        EXPECT_EQ(platform.shown[1].buttons, MsgButtons::YesNo);
        const IconEntries file = saved(out);
        ASSERT_EQ(file.entries.size(), 3u);
        EXPECT_EQ(std::make_pair(file.entries[1].planes, file.entries[1].bitCount), std::make_pair(16, 8));
        EXPECT_EQ(std::make_pair(file.entries[0].planes, file.entries[0].bitCount), c.hot16);
        const std::pair<int, int> hot48 = c.scale == MsgAnswer::Yes ? std::make_pair(24, 12) : std::make_pair(5, 6);
        EXPECT_EQ(std::make_pair(file.entries[2].planes, file.entries[2].bitCount), hot48);
        // The hot spot is stored in the file's directory and not in the image, so the image bytes
        // stay the same even where the hot spot was scaled.
        EXPECT_EQ(file.entries[0].data, cursor.entries[0].data);
        EXPECT_EQ(file.entries[2].data, cursor.entries[2].data);
        // open() at the start of the next round fails if any box is still recorded.
        platform.shown.clear();
    }
}

TEST_F(ImagesFixture, BrokenImagesGiveOneErrorAndNothingIsLost) {
    // A PNG image cut short after its header: the file opens, the image is
    // kept as it is, and choosing it gives one error box.
    IconEntries cut = made;
    cut.entries[0].png = true;
    cut.entries[0].data = encodePng(test::patternedSquare(16, Transparent));
    cut.entries[0].data.resize(cut.entries[0].data.size() / 2);
    ASSERT_FALSE(writeFileSafely(dir.file("cut.ico"), encodeIconEntries(cut)));
    open("cut.ico");
    // Listing a broken image gives an empty thumbnail and no box; the error comes only when the
    // image is chosen.
    EXPECT_TRUE(editor.images.thumbnail(0).empty());
    editor.images.selectImage(0);
    ASSERT_EQ(platform.shown.size(), 1u);
    // rfind with position 0 looks at the start of the text only, so this tests that it begins with
    // "Error:".
    EXPECT_EQ(platform.shown[0].text.rfind("Error:", 0), 0u) << platform.shown[0].text;
    // The failed choice leaves the 48 selected and on the grid, so the drawing that follows goes
    // onto the 48.
    EXPECT_EQ(editor.images.selected(), 2u);
    EXPECT_EQ(editor.picture.IconWidth, 48);
    draw(0, 0, Ink);
    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries file = saved("cut.ico");
    ASSERT_EQ(file.entries.size(), 3u);
    // An image that cannot be decoded is written back with the bytes it was read with, so saving
    // an edit to another image does not lose it.
    EXPECT_EQ(file.entries[0].data, cut.entries[0].data);
    EXPECT_EQ(file.entries[1].data, made.entries[1].data);

    // A PNG image whose header claims an impossible size: the file is
    // refused at Open with one error box, and the document stays as it was.
    IconEntries claims = made;
    claims.entries[0].png = true;
    claims.entries[0].data.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2, 3});
    ASSERT_FALSE(writeFileSafely(dir.file("claims.ico"), encodeIconEntries(claims)));
    platform.shown.clear();
    const Image before = editor.picture.picReal.working();
    // Called directly and not through open(), which would fail on the box expected here.
    editor.opener.openFile(dir.file("claims.ico"));
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text.rfind("Error:", 0), 0u) << platform.shown[0].text;
    EXPECT_EQ(editor.picture.picReal.working(), before);
    EXPECT_EQ(editor.images.count(), 3u);
    // Both files hold three images, so the count alone would not show which document is open; the
    // path does.
    EXPECT_EQ(editor.title.lblPath, dir.file("cut.ico"));
}

TEST_F(ImagesFixture, ReplaceImageFitsAPictureCentredOnTransparencyIntoALargeImage) {
    // The three images and a 256 PNG.
    IconEntries withLarge = made;
    withLarge.entries.push_back(*makeIconEntry(test::patternedSquare(256, Transparent), NoColour, PngEntryDepth).value);
    ASSERT_FALSE(writeFileSafely(dir.file("large.ico"), encodeIconEntries(withLarge)));
    open("large.ico");
    editor.images.selectImage(3);
    ASSERT_EQ(editor.picture.IconWidth, 256);  // on the grid, zoomed
    // A 100 x 50 picture, red left and blue right: 256 x 128 in the middle of the 256.
    Image wide(100, 50, rgb(255, 0, 0));
    // The picture is scaled by 256 / 100 = 2.56, so its 50 rows become 128 and leave (256 - 128) /
    // 2 = 64 empty rows above and below. The colours meet at 50 × 2.56 = 128, exactly between two
    // columns, so no column mixes them.
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x) wide.set(x, y, rgb(0, 0, 255));
    ASSERT_TRUE(test::writePngFile(dir.file("wide.png"), wide));
    platform.openAnswers.push_back(FileChoice{dir.file("wide.png"), 1});
    ASSERT_TRUE(editor.commands.run("ReplaceImage"));
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    EXPECT_EQ(platform.openRequests.back().filter, OpenFile::OpenFilter);
    EXPECT_EQ(platform.openRequests.back().filterIndex, 3);  // all pictures
    EXPECT_TRUE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.images.thumbnail(3).alphaAt(128, 64), 255);

    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries file = saved("large.ico");
    ASSERT_EQ(file.entries.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(file.entries[i].data, made.entries[i].data) << i;
    ASSERT_TRUE(file.entries[3].png);
    const Image large = pictureOf(file.entries[3]);
    ASSERT_EQ(large.width, 256);
    // The points lie on both sides of each edge: rows 63 and 192 are just outside the picture, 64
    // and 191 are its first and last, and columns 127 and 128 are the last red and the first blue.
    // Where alpha is 0 the colour is a filler and is not compared.
    struct Pixel {
        int x, y;
        uint8_t alpha;
        Colour colour;
    } pixels[] = {{128, 0, 0, 0},      {128, 63, 0, 0},         {128, 192, 0, 0}, {255, 255, 0, 0},
                  {0, 64, 255, rgb(255, 0, 0)}, {127, 191, 255, rgb(255, 0, 0)}, {128, 64, 255, rgb(0, 0, 255)}, {255, 191, 255, rgb(0, 0, 255)}};
    for (const Pixel& p : pixels) {
        EXPECT_EQ(large.alphaAt(p.x, p.y), p.alpha) << p.x << "," << p.y;
        if (p.alpha) {
            EXPECT_EQ(large.at(p.x, p.y), p.colour) << p.x << "," << p.y;
        }
    }
}

TEST_F(ImagesFixture, ReplaceImageOnTheGridIsAStepOfItsHistory) {
    open("app.ico");  // the 48 on the grid
    const Image before = editor.picture.picReal.working();
    // Red and blue columns, twice the size: each grid pixel their mean.
    Image stripes(96, 96, rgb(255, 0, 0));
    // Each 2 x 2 block holds one red and one blue column, so red and blue both average 127.5. The
    // tolerance of 1 below accepts rounding either way.
    for (int y = 0; y < 96; ++y)
        for (int x = 1; x < 96; x += 2) stripes.set(x, y, rgb(0, 0, 255));
    ASSERT_TRUE(test::writePngFile(dir.file("stripes.png"), stripes));
    platform.openAnswers.push_back(FileChoice{dir.file("stripes.png"), 1});
    ASSERT_TRUE(editor.commands.run("ReplaceImage"));
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    const Colour mean = editor.picture.picReal.pixel(10, 20);
    EXPECT_NEAR(redOf(mean), 128, 1);
    EXPECT_NEAR(blueOf(mean), 128, 1);
    EXPECT_EQ(greenOf(mean), 0);
    // The far corner has the same colour, so the picture fills the grid up to its last pixel.
    EXPECT_EQ(editor.picture.picReal.pixel(47, 47), mean);
    EXPECT_TRUE(editor.picture.DocumentModified);

    editor.history.UndoStep();
    // One Undo is enough to get the old picture back, so the replacement is a single step.
    EXPECT_EQ(editor.picture.picReal.working(), before);
    editor.history.RedoStep();
    EXPECT_EQ(editor.picture.picReal.pixel(10, 20), mean);
    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries file = saved("app.ico");
    ASSERT_EQ(file.entries.size(), 3u);
    EXPECT_EQ(file.entries[0].data, made.entries[0].data);
    EXPECT_EQ(file.entries[1].data, made.entries[1].data);
    // The image is saved at its own 24 bits, which can hold the mean exactly; a colour table might
    // have shifted it.
    EXPECT_EQ(file.entries[2].imageBitCount, 24);
    EXPECT_EQ(pictureOf(file.entries[2]).at(30, 5), mean);
}

TEST_F(ImagesFixture, ReplaceImageOfAnUnreadablePictureGivesOneErrorAndChangesNothing) {
    open("app.ico");
    const Image before = editor.picture.picReal.working();
    // Counted before the commands, to show that neither a failed nor a cancelled replacement
    // leaves an empty step that Undo would stop at.
    const std::size_t steps = editor.history.UndoStack.size();
    ASSERT_FALSE(writeFileSafely(dir.file("not.png"), std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
    platform.openAnswers = {FileChoice{dir.file("not.png"), 1}, std::nullopt};
    // Both runs return true, as the command was available each time. One box for two runs means
    // that cancelling shows none.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(editor.commands.run("ReplaceImage"));  // unreadable, then cancelled
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text.rfind("Error:", 0), 0u) << platform.shown[0].text;
    EXPECT_NE(platform.shown[0].text.find("not.png"), std::string::npos) << platform.shown[0].text;
    EXPECT_EQ(editor.picture.picReal.working(), before);
    EXPECT_FALSE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.history.UndoStack.size(), steps);

    // A document of one image has no strip and nothing to replace.
    platform.messageAnswers = {MsgAnswer::No};
    editor.newDocument.create();
    EXPECT_FALSE(editor.commands.run("ReplaceImage"));
}

// The changes are made in the order pixel on the 48, new 24, pixel on the 24. Undo walks back
// through them across the images and Redo walks forward again, so adding an image has to take its
// place in time among the steps of the single images.
TEST_F(ImagesFixture, NewImageIsOneStepBesideTheHistoriesOfTheImages) {
    open("app.ico");  // the 48 on the grid
    draw(0, 0, Ink);
    const Image drawn48 = editor.picture.picReal.working();
    IconImages& images = editor.images;
    newImage(24, 8);
    ASSERT_EQ(images.count(), 4u);
    const Image made24 = editor.picture.picReal.working();
    draw(1, 1, Ink);  // on the new 24

    // Ctrl+Z takes back the newest change first: the 24's pixel, then the 24.
    ASSERT_TRUE(editor.commands.run("Undo"));
    EXPECT_EQ(editor.picture.picReal.working(), made24);
    ASSERT_TRUE(editor.commands.run("Undo"));
    EXPECT_EQ(images.count(), 3u);
    // Without the 24 the 48 is at index 2 again, and it returns as it was drawn, not as it was
    // opened.
    EXPECT_EQ(images.selected(), 2u);
    EXPECT_EQ(editor.picture.IconWidth, 48);
    EXPECT_EQ(editor.picture.picReal.working(), drawn48);
    EXPECT_TRUE(editor.picture.DocumentModified);  // as after any Undo
    ASSERT_TRUE(editor.commands.run("Undo"));  // the 48 is back with its own history
    EXPECT_NE(editor.picture.picReal.pixel(0, 0), Ink);

    // Redo makes again what was undone last first.
    ASSERT_TRUE(editor.commands.run("Redo"));
    EXPECT_EQ(editor.picture.picReal.working(), drawn48);
    ASSERT_TRUE(editor.commands.run("Redo"));
    ASSERT_EQ(images.count(), 4u);
    EXPECT_EQ(images.selected(), 1u);
    EXPECT_EQ(images.caption(1), "24 × 24 · 8 bit");
    EXPECT_EQ(editor.picture.picReal.working(), made24);
    ASSERT_TRUE(editor.commands.run("Redo"));  // the 24's pixel came back with it
    EXPECT_EQ(editor.picture.picReal.pixel(1, 1), Ink);
    EXPECT_FALSE(editor.history.redoAvailable());

    // A 256 goes on the grid; Ctrl+Z takes it back.
    newImage(256, PngEntryDepth);
    ASSERT_EQ(editor.picture.IconWidth, 256);
    ASSERT_TRUE(editor.commands.run("Undo"));
    EXPECT_EQ(images.count(), 4u);
    EXPECT_EQ(editor.picture.IconWidth, 24);
    EXPECT_EQ(editor.picture.picReal.pixel(1, 1), Ink);

    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries file = saved("app.ico");
    // The 256 was undone before Save, so it must not be in the file. The order is 16, 24, 32, 48:
    // the original 32 is at index 2 and the redrawn 48 at 3.
    ASSERT_EQ(file.entries.size(), 4u);
    EXPECT_EQ(file.entries[0].data, made.entries[0].data);
    EXPECT_EQ(file.entries[2].data, made.entries[1].data);
    EXPECT_EQ(file.entries[1].width, 24);
    EXPECT_EQ(pictureOf(file.entries[3]).at(0, 0), Ink);

    // Undo of the image that made a document of one a list leaves one image,
    // which Save writes as a document of one.
    platform.messageAnswers = {MsgAnswer::No};
    editor.newDocument.create();
    // Drawn so that the check after Undo can tell this picture from that of a fresh document.
    draw(2, 2, Ink);
    const Image one = editor.picture.picReal.working();
    newImage(16, 4);
    ASSERT_TRUE(images.stripShown());
    ASSERT_TRUE(editor.commands.run("Undo"));
    // Undo has to empty the list, not leave one entry in it, because an empty list is how a
    // document of one image is held.
    EXPECT_TRUE(editor.files.keptImages.empty());
    EXPECT_EQ(editor.picture.picReal.working(), one);
    ASSERT_TRUE(editor.commands.run("Redo"));
    EXPECT_EQ(images.count(), 2u);
    EXPECT_EQ(editor.picture.IconWidth, 16);
}

TEST_F(ImagesFixture, RemoveImageAsksAndUndoPutsItBackWithItsBytesAndHistory) {
    open("app.ico");
    draw(0, 0, Ink);  // on the 48
    const std::size_t steps = editor.history.UndoStack.size();
    platform.messageAnswers = {MsgAnswer::No};
    ASSERT_TRUE(editor.commands.run("RemoveImage"));
    ASSERT_EQ(platform.shown.size(), 1u);
    // Text 53 with the caption of the selected image in place of %1.
    EXPECT_EQ(platform.shown[0].text, "Remove the image 48 × 48 · 24 bit?");
    EXPECT_EQ(platform.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(editor.images.count(), 3u);
    EXPECT_EQ(editor.picture.picReal.pixel(0, 0), Ink);
    // After a No the history is as long as before, so the question itself leaves no step.
    EXPECT_EQ(editor.history.UndoStack.size(), steps);

    // draw() had set the flag; it is cleared so that the check below shows the removal setting it.
    editor.picture.DocumentModified = false;
    platform.messageAnswers = {MsgAnswer::Yes};
    ASSERT_TRUE(editor.commands.run("RemoveImage"));
    EXPECT_EQ(editor.images.count(), 2u);
    EXPECT_EQ(editor.picture.IconWidth, 32);
    EXPECT_TRUE(editor.picture.DocumentModified);

    ASSERT_TRUE(editor.commands.run("Undo"));
    ASSERT_EQ(editor.images.count(), 3u);
    // Going back and forth once more shows that the image, its place and its history survive being
    // put back and removed again.
    ASSERT_TRUE(editor.commands.run("Redo"));
    EXPECT_EQ(editor.images.count(), 2u);
    ASSERT_TRUE(editor.commands.run("Undo"));
    ASSERT_EQ(editor.images.count(), 3u);
    EXPECT_EQ(editor.images.selected(), 2u);
    EXPECT_EQ(editor.picture.IconWidth, 48);
    EXPECT_EQ(editor.picture.picReal.pixel(0, 0), Ink);
    ASSERT_TRUE(editor.commands.run("Undo"));  // its own history came back with it
    EXPECT_NE(editor.picture.picReal.pixel(0, 0), Ink);

    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries file = saved("app.ico");
    ASSERT_EQ(file.entries.size(), 3u);
    // The 48 was drawn on, removed, restored and then had its pixel undone, and it is still saved
    // with the bytes it had in the file.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(file.entries[i].data, made.entries[i].data) << i;
}

TEST_F(ImagesFixture, NewImageRefusesASizeAndDepthTheDocumentHolds) {
    open("app.ico");
    struct Case {
        int side, depth;
        const char* held;  // the caption named, or none: added
    } cases[] = {{32, 8, "32 × 32 · 8 bit"}, {48, 24, "48 × 48 · 24 bit"}, {32, 4, nullptr}, {32, 4, "32 × 32 · 4 bit"}};
    for (const Case& c : cases) {
        platform.shown.clear();
        // Taken anew in each round, since the third case makes the list longer.
        const std::size_t count = editor.images.count();
        newImage(c.side, c.depth);
        if (!c.held) {
            EXPECT_TRUE(platform.shown.empty()) << c.side << " " << c.depth;
            EXPECT_EQ(editor.images.count(), count + 1);
            continue;
        }
        ASSERT_EQ(platform.shown.size(), 1u) << c.side << " " << c.depth;
        EXPECT_EQ(platform.shown[0].text, std::string("The file already holds the image ") + c.held + ".");
        EXPECT_EQ(editor.images.count(), count);
    }

    // A document of one image holds the image Save would write.
    platform.messageAnswers = {MsgAnswer::No};
    editor.newDocument.create();
    platform.shown.clear();
    // A document of one image has no entry to compare with, so its depth is the one set for Save.
    // The refusal must leave no list, no modified flag and no step.
    newImage(32, editor.fileSave.SaveBitDepth);
    EXPECT_EQ(platform.shown.size(), 1u);
    EXPECT_TRUE(editor.files.keptImages.empty());
    EXPECT_FALSE(editor.picture.DocumentModified);
    EXPECT_FALSE(editor.history.undoAvailable());
}

TEST_F(ImagesFixture, ReplaceImageOfALargeImageIsUndoneBytesAndAll) {
    IconEntries withLarge = made;
    withLarge.entries.push_back(*makeIconEntry(test::patternedSquare(256, Transparent), NoColour, PngEntryDepth).value);
    ASSERT_FALSE(writeFileSafely(dir.file("large.ico"), encodeIconEntries(withLarge)));
    open("large.ico");
    draw(0, 0, Ink);  // on the 48
    IconImages& images = editor.images;
    images.selectImage(3);  // the 256 goes on the grid, zoomed
    ASSERT_EQ(editor.picture.IconWidth, 256);
    const Image original = images.thumbnail(3);
    ASSERT_TRUE(test::writePngFile(dir.file("green.png"), Image(10, 10, rgb(0, 200, 0))));
    platform.openAnswers.push_back(FileChoice{dir.file("green.png"), 1});
    ASSERT_TRUE(editor.commands.run("ReplaceImage"));
    const Image replaced = images.thumbnail(3);
    // If the two were equal, the comparisons after Undo and Redo would pass without proving
    // anything.
    ASSERT_NE(replaced, original);
    // Saved: the image's entry now holds the new bytes.
    ASSERT_TRUE(editor.fileSave.save());

    // Save has overwritten the entry, so the step must keep the old bytes itself for Undo to bring
    // them back.
    ASSERT_TRUE(editor.commands.run("Undo"));
    EXPECT_EQ(images.selected(), 3u);
    EXPECT_EQ(images.thumbnail(3), original);
    ASSERT_TRUE(editor.fileSave.save());
    IconEntries file = saved("large.ico");
    ASSERT_EQ(file.entries.size(), 4u);
    // Index 2 is left out because the 48 was drawn on and so has new bytes.
    for (std::size_t i : {0u, 1u, 3u}) EXPECT_EQ(file.entries[i].data, withLarge.entries[i].data) << i;

    ASSERT_TRUE(editor.commands.run("Redo"));
    EXPECT_EQ(images.thumbnail(3), replaced);

    // Removing the large image and Undo: it comes back on the grid.
    platform.messageAnswers = {MsgAnswer::Yes};
    ASSERT_TRUE(editor.commands.run("RemoveImage"));
    ASSERT_EQ(images.count(), 3u);
    EXPECT_EQ(editor.picture.picReal.pixel(0, 0), Ink);  // the 48 took its place
    ASSERT_TRUE(editor.commands.run("Undo"));
    ASSERT_EQ(images.count(), 4u);
    EXPECT_EQ(images.selected(), 3u);
    EXPECT_EQ(editor.picture.IconWidth, 256);
    // The step keeps the image as it was when removed, with the green picture redone and not the
    // one first opened.
    EXPECT_EQ(images.thumbnail(3), replaced);
}

TEST_F(ImagesFixture, IconSizeOfAnImageIsAChangeAndOneStep) {
    open("app.ico");  // the 48 on the grid
    // Choice 4 is 64 × 64, as the caption below shows. confirm() gives the chosen size, and it is
    // resizeTo() that changes the image.
    editor.sizeDialog.chooseSize(4);
    const std::optional<IconSize> size = editor.sizeDialog.confirm();
    ASSERT_TRUE(size);
    editor.sizeDialog.resizeTo(*size);
    EXPECT_TRUE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.images.caption(2), "64 × 64 · 24 bit");
    ASSERT_TRUE(editor.commands.run("Undo"));
    EXPECT_EQ(editor.images.caption(2), "48 × 48 · 24 bit");
    // Nothing is left to undo after one step, so the resize was not recorded as several.
    EXPECT_FALSE(editor.history.undoAvailable());
    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries file = saved("app.ico");
    ASSERT_EQ(file.entries.size(), 3u);
    // The 48 went to 64 and back by Undo, which restores the old picture instead of scaling it
    // down again, so its bytes match the file's.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(file.entries[i].data, made.entries[i].data) << i;
}
