// Pixels that invert the screen through the editor: a cursor's inverting
// bar opens as InverseColour, survives an edit elsewhere and Save, and its
// X cursor shows it (black with a white edge); the Inverse choice paints
// them, Save As writes them at every depth and Export Image as a PNG
// shows them.
#include <gtest/gtest.h>

#include <functional>

#include "editor/CommandSurface.h"
#include "editor/Editor.h"
#include "fakes/ScriptedDialogs.h"
#include "files/SaveOptions.h"
#include "fakes/ScriptedPlatform.h"
#include "files/FileSave.h"
#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "files/NewDocument.h"
#include "files/PencilClick.h"
#include "formats/AniReader.h"
#include "formats/ByteOrder.h"
#include "formats/CursorSizes.h"
#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/SafeFile.h"
#include "formats/XcursorFile.h"
#include "formats/XcursorReader.h"
#include "imaging/ColourPanel.h"
#include "shell/DocumentTitle.h"
#include "support/TestFiles.h"
#include "shell/DocumentPicture.h"

using namespace tl;

namespace {

constexpr int Side = 32;
constexpr int BarX = 10, BarTop = 4, BarBottom = 27;  // rows BarTop..BarBottom
constexpr Colour Black = rgb(0, 0, 0), White = rgb(255, 255, 255);

// A monochrome 32 x 32 cursor as Windows text cursors are drawn: a bar
// (column 10, rows 4 to 27) of mask 1 over white, which inverts the
// screen; four black pixels and one white at the top; the rest clear.
std::vector<uint8_t> invertingBarCursor() {
    const auto xorBit = [](int x, int y) { return (x == BarX && y >= BarTop && y <= BarBottom) || (x == 5 && y == 0); };
    const auto andBit = [](int x, int y) { return !(y == 0 && (x < 4 || x == 5)); };
    constexpr uint32_t rowBytes = Side / 8, imageBytes = 40 + 8 + 2 * rowBytes * Side;
    std::vector<uint8_t> out;
    for (uint32_t v : {0u, 2u, 1u}) putU16(out, v);  // a cursor of one image
    out.insert(out.end(), {Side, Side, 2, 0});
    putU16(out, BarX);  // hot spot
    putU16(out, BarTop);
    putU32(out, imageBytes);
    putU32(out, 22);
    for (uint32_t v : {40u, uint32_t(Side), uint32_t(2 * Side)}) putU32(out, v);
    putU16(out, 1);
    putU16(out, 1);
    for (uint32_t v : {0u, 0u, 0u, 0u, 2u, 0u}) putU32(out, v);
    out.insert(out.end(), {0, 0, 0, 0, 255, 255, 255, 0});  // black, white
    for (const auto& bitAt : {std::function<bool(int, int)>(xorBit), std::function<bool(int, int)>(andBit)})
        for (int y = Side - 1; y >= 0; --y)
            for (int byte = 0; byte < int(rowBytes); ++byte) {
                uint8_t bits = 0;
                for (int b = 0; b < 8; ++b)
                    if (bitAt(byte * 8 + b, y)) bits |= uint8_t(0x80 >> b);
                out.push_back(bits);
            }
    return out;
}

struct InvertingEdit : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    test::TempFolder dir;

    void SetUp() override {
        ASSERT_TRUE(editor.Load(""));
        std::vector<std::string> texts(61);
        texts[10] = "Untitled";
        texts[18] = "True colour cursor?";
        texts[19] = "Cursor Colors";
        texts[49] = "bit";
        editor.messages.assign(texts);
        editor.title.lblPath = "Untitled";
    }
    void open(const std::string& path) {
        editor.opener.openFile(path);
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    }
    // A pencil click painting with the Inverse choice, as the left button takes it.
    void inverseClick(int x, int y) {
        editor.colours.pickInverse(1);
        ASSERT_EQ(editor.toolState.PicMseColor, InverseColour);
        test::pencilClick(editor, x, y);
    }
    static bool invertsAt(const IconImage& image, int x, int y) {
        return !image.inverting.empty() && image.inverting[image.image.index(x, y)] != 0;
    }
};

// The bar black and opaque, its clear neighbours white: visible on any background.
void expectBarVisible(const Image& image) {
    for (int y = BarTop; y <= BarBottom; ++y) {
        ASSERT_EQ(image.at(BarX, y), Black) << y;
        ASSERT_EQ(image.alphaAt(BarX, y), 255) << y;
    }
    for (const int x : {BarX - 1, BarX + 1}) {
        EXPECT_EQ(image.at(x, 12), White) << x;
        EXPECT_EQ(image.alphaAt(x, 12), 255) << x;
    }
    EXPECT_EQ(image.alphaAt(20, 12), 0);
}

const Image& firstFrameOf(const AnimatedCursor& size) { return size.frames[size.steps.front().frame].image; }

}  // namespace

TEST_F(InvertingEdit, ACursorsInvertingBarSurvivesAnEditAndSaveAndItsXCursorShowsIt) {
    const std::string cur = dir.file("beam.cur");
    ASSERT_FALSE(writeFileSafely(cur, invertingBarCursor()));
    open(cur);
    const DocumentPicture& picture = editor.picture;
    ASSERT_EQ(picture.IconWidth, Side);
    EXPECT_EQ(picture.picReal.pixel(BarX, BarTop), InverseColour);
    EXPECT_EQ(picture.picReal.pixel(BarX, BarBottom), InverseColour);
    EXPECT_EQ(picture.picReal.pixel(0, 0), Black);
    EXPECT_EQ(picture.picReal.pixel(5, 0), White);
    EXPECT_EQ(picture.picReal.pixel(20, 20), picture.TransparentColor);

    test::pencilClickIn(editor, 20, 20, Black);  // a colour the 1-bit table holds
    ASSERT_TRUE(editor.commands.run("Save"));    // Ctrl+S
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

    const IconFileResult saved = readIconFile(cur);
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_TRUE(saved.value->isCursor());
    EXPECT_EQ(saved.value->hotSpotX, BarX);
    const IconImage& image = saved.value->chosen;
    EXPECT_EQ(image.bitCount, 1);
    for (int y = BarTop; y <= BarBottom; ++y) EXPECT_TRUE(invertsAt(image, BarX, y)) << y;
    EXPECT_FALSE(invertsAt(image, BarX, BarTop - 1));
    EXPECT_EQ(image.image.at(20, 20), Black);
    EXPECT_EQ(image.image.alphaAt(20, 20), 255);
    // Opened again, the bar is there to edit.
    open(cur);
    EXPECT_EQ(editor.picture.picReal.pixel(BarX, 15), InverseColour);

    // As `tesselink-cli xcursor` makes it: the bar shows, black with a white edge.
    const ReadResult<CursorSizes> sizes = readCursorSizesFile(cur);
    ASSERT_TRUE(sizes) << sizes.error;
    const ReadResult<std::vector<uint8_t>> xcursor = encodeXcursorFile(*sizes.value);
    ASSERT_TRUE(xcursor) << xcursor.error;
    const ReadResult<CursorSizes> read = readXcursorBytes(*xcursor.value, AnimationLimits);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    expectBarVisible(firstFrameOf(read.value->front()));
}

TEST_F(InvertingEdit, SavingAnXCursorDrawsPaintedInvertingPixelsBlackWithAWhiteEdge) {
    // A one-size X cursor, all clear but one red pixel, opened and painted on.
    AnimatedCursor size;
    CursorFrame frame;
    frame.image = Image(Side, Side, 0);
    frame.image.alpha.assign(frame.image.pixels.size(), 0);
    frame.image.set(0, 0, rgb(255, 0, 0));
    frame.image.alpha[0] = 255;
    size.frames.push_back(frame);
    size.steps.push_back(CursorStep{0, 0});
    const ReadResult<std::vector<uint8_t>> bytes = encodeXcursorFile(CursorSizes{size});
    ASSERT_TRUE(bytes) << bytes.error;
    const std::string file = dir.file("xterm");
    ASSERT_FALSE(writeFileSafely(file, *bytes.value));
    open(file);
    for (int y = BarTop; y <= BarBottom; ++y) inverseClick(BarX, y);
    EXPECT_EQ(editor.picture.picReal.pixel(BarX, 12), InverseColour);
    ASSERT_TRUE(editor.commands.run("Save"));
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

    const ReadResult<CursorSizes> read = readXcursorFile(file, AnimationLimits);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    const Image& saved = firstFrameOf(read.value->front());
    expectBarVisible(saved);
    EXPECT_EQ(saved.at(0, 0), rgb(255, 0, 0));
}

TEST_F(InvertingEdit, PaintedInvertingPixelsAreWrittenAtEveryDepth) {
    struct DepthView : test::ScriptedDialogs {
        int depth = 24;
        DepthView() {
            saveDepth = [this](SaveOptions& o) {
                o.check(depth);
                return std::optional(o.confirm());
            };
        }
    } view;
    editor.setDialogs(&view.dialogs());
    const struct {
        int depth;
        int bitCount;  // of the written image
    } cases[] = {{1, 1}, {4, 4}, {8, 8}, {24, 24}, {AlphaBitmapDepth, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        editor.newDocument.create();
        inverseClick(3, 4);
        test::pencilClickIn(editor, 5, 4, Black);
        view.depth = c.depth;
        const std::string name = dir.file("inverse" + std::to_string(c.depth) + ".ico");
        platform.saveAnswers.push_back(FileChoice{name, 1});
        ASSERT_TRUE(editor.fileSave.saveAs());
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

        const IconFileResult saved = readIconFile(name);
        ASSERT_TRUE(saved) << saved.error;
        const IconImage& image = saved.value->chosen;
        EXPECT_EQ(image.bitCount, c.bitCount);
        EXPECT_TRUE(invertsAt(image, 3, 4));
        EXPECT_FALSE(invertsAt(image, 4, 4));
        EXPECT_FALSE(invertsAt(image, 5, 4));
        EXPECT_EQ(image.image.at(5, 4), Black);
        EXPECT_EQ(image.image.alphaAt(5, 4), 255);
        // Reloaded after the save, the grid holds it again.
        EXPECT_EQ(editor.picture.picReal.pixel(3, 4), InverseColour);
    }
}

TEST_F(InvertingEdit, ExportImageWritesThemSoThePngShowsThem) {
    editor.newDocument.create();
    for (int y = BarTop; y <= BarBottom; ++y) inverseClick(BarX, y);
    const std::string png = dir.file("export.png");
    platform.saveAnswers.push_back(FileChoice{png, 1});
    editor.images.exportImage();
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    const PictureResult read = readPictureFile(png, LargestPicture);
    ASSERT_TRUE(read) << read.error;
    expectBarVisible(*read.value);
}
