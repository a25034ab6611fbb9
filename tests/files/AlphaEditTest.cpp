// Icons with alpha edited in the editor: the grid holds each pixel's alpha,
// shows it over a checkerboard, paints with the paint colour's opacity, and
// Save writes the drawn pixels with their alpha and every other as it was.
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "fakes/ScriptedPlatform.h"
#include "files/FileSave.h"
#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "files/PencilClick.h"
#include "formats/AlphaBitmapFixture.h"
#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "formats/SafeFile.h"
#include "imaging/History.h"
#include "imaging/RegionSelection.h"
#include "imaging/Transforms.h"
#include "shell/CellLook.h"
#include "shell/EditorServices.h"
#include "support/TestFiles.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;

namespace {

constexpr int Side = 32;
constexpr int EditX = 3, EditY = 4;
constexpr Colour Ink = rgb(10, 200, 30);

// Builds the directory fields by hand around a 32-bit bitmap. The size comes from the picture, so
// the entry and its data agree.
IconEntry bitmapEntry(const Image& picture) {
    IconEntry entry;
    entry.width = picture.width;
    entry.height = picture.height;
    entry.planes = 1;
    entry.bitCount = entry.imageBitCount = 32;
    entry.data = test::alphaBitmap32(picture, true);
    return entry;
}

// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns one. On failure the test is marked failed and goes on with an empty entry.
IconEntry pngEntry(const Image& picture) {
    IconEntryResult made = makeIconEntry(picture, NoColour, PngEntryDepth);
    EXPECT_TRUE(made) << made.error;
    return made ? *made.value : IconEntry{};
}

Image decoded(const IconEntry& entry) {
    const IconImageResult read = readIconImage(entry.data.data(), entry.data.size());
    EXPECT_TRUE(read) << read.error;
    return read ? read.value->image : Image();
}

// The pixels where two pictures differ in colour or alpha (a clear pixel's
// colour does not count).
std::vector<std::pair<int, int>> differences(const Image& a, const Image& b) {
    // Alpha is compared first, and colour counts only where the shared alpha is not 0. Alpha 128
    // against 127 is a difference; red against blue, both at alpha 0, is not. The loops take their
    // size from a, so b must be at least as large.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t alpha = a.alphaAt(x, y);
            if (alpha != b.alphaAt(x, y) || (alpha != 0 && a.at(x, y) != b.at(x, y))) out.emplace_back(x, y);
        }
    return out;
}

// Gives each test its own editor, platform and folder. The platform is declared before the editor
// because the editor is built on it, and members are destroyed in reverse order, so it also
// outlives the editor.
struct AlphaEdit : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    test::TempFolder dir;
    const Image soft = test::softPicture(Side, 3);

    void SetUp() override {
        ASSERT_TRUE(editor.Load(""));
        std::vector<std::string> texts(60);
        texts[10] = "Untitled";
        editor.messages.assign(texts);
    }
    // Writes an icon of the given entries and opens it.
    void open(const std::string& name, std::vector<IconEntry> entries) {
        IconEntries icon;
        icon.entries = std::move(entries);
        // A true result stands for an error here, hence ASSERT_FALSE.
        ASSERT_FALSE(writeFileSafely(dir.file(name), encodeIconEntries(icon)));
        editor.opener.openFile(dir.file(name));
        // A message box during opening counts as a failure. ASSERT leaves this helper alone, so
        // the calling test still runs on after it.
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    }
    IconEntries saved(const std::string& name) const {
        IconEntriesResult read = readIconEntriesFile(dir.file(name));
        EXPECT_TRUE(read) << read.error;
        return read ? std::move(*read.value) : IconEntries{};
    }
    // A pixel of the soft picture that is neither clear nor opaque.
    static bool isSoft(const Image& picture, int x, int y) {
        return picture.alphaAt(x, y) > 0 && picture.alphaAt(x, y) < 255;
    }
};

}  // namespace

TEST_F(AlphaEdit, APixelPaintedAtHalfOpacityIsSavedWithItAndNothingElseChanges) {
    // Three files go through the same steps, as a bitmap and as a PNG, beside another image and
    // alone, because Save has to give back the form it found.
    const struct {
        const char* form;
        bool png;
        bool single;
    } forms[] = {{"32-bit bitmap beside a 16", false, false}, {"PNG beside a 16", true, false}, {"lone 32-bit bitmap", false, true}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        std::vector<IconEntry> entries{f.png ? pngEntry(soft) : bitmapEntry(soft)};
        // The 16 goes in front, so the 32 is the last entry in every form and entries.back() finds
        // it below.
        if (!f.single) entries.insert(entries.begin(), bitmapEntry(test::softPicture(16)));
        open("soft.ico", entries);
        ASSERT_EQ(editor.picture.IconWidth, Side);
        ASSERT_TRUE(editor.picture.pictureHasAlpha());
        // Opening must lose nothing; otherwise the comparison after the save could not tell a
        // loading fault from a saving one.
        EXPECT_EQ(differences(editor.picture.picReal.working(), soft), (std::vector<std::pair<int, int>>{}));

        editor.toolState.PicMseOpacity = 128;
        test::pencilClickIn(editor, EditX, EditY, Ink);
        // The alpha is the paint's own 128 and is not mixed with the alpha that was there before.
        EXPECT_EQ(editor.picture.picReal.alphaAt(EditX, EditY), 128);
        ASSERT_TRUE(editor.fileSave.save());
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

        const IconEntries file = saved("soft.ico");
        ASSERT_EQ(file.entries.size(), entries.size());
        const IconEntry& the32 = file.entries.back();
        EXPECT_EQ(the32.png, f.png);
        EXPECT_EQ(the32.imageBitCount, 32);
        // The 16 was not drawn on, so its bytes must come back unchanged, not merely its picture.
        if (!f.single) {
            EXPECT_EQ(file.entries.front().data, entries.front().data);
        }
        const Image after = decoded(the32);
        // Exactly one pixel may differ. An empty list would mean that the stroke was lost, a
        // longer one that Save had touched its neighbours.
        EXPECT_EQ(differences(after, soft), (std::vector<std::pair<int, int>>{{EditX, EditY}}));
        EXPECT_EQ(after.at(EditX, EditY), Ink);
        EXPECT_EQ(after.alphaAt(EditX, EditY), 128);
        // After the save the grid still holds the alpha.
        EXPECT_TRUE(editor.picture.pictureHasAlpha());
        EXPECT_EQ(editor.picture.picReal.alphaAt(EditX, EditY), 128);
        // The editor is shared by all three forms, so the opacity goes back to 255 before the next
        // file is opened.
        editor.toolState.PicMseOpacity = 255;
    }
}

TEST_F(AlphaEdit, TheCanvasShowsAlphaOverACheckerboardAndThePickerTakesIt) {
    open("soft.ico", {bitmapEntry(soft)});
    CanvasRaster& canvas = editor.canvas;
    Readouts& readouts = editor.readouts;
    // The search walks along row 0, so that row of the soft picture must hold a pixel that is
    // neither clear nor opaque.
    int softX = 0, softY = 0;
    while (!isSoft(soft, softX, softY)) ++softX;
    // Turns the cell into canvas coordinates, 2 pixels in from its corner so that the point lies
    // inside the cell and not on its edge.
    const float x = static_cast<float>(softX * canvas.CellWidth + 2), y = static_cast<float>(softY * canvas.CellHeight + 2);
    // The cell's two checker squares differ; the read-out names the pixel's own colour and alpha.
    const Colour light = canvas.picContainer.pixel(softX * canvas.CellWidth + 1, softY * canvas.CellHeight + 1);
    // Taken near the right edge on the same row as the light sample, which lies near the left
    // edge, so the two fall on different checker squares of one cell.
    const Colour dark = canvas.picContainer.pixel(softX * canvas.CellWidth + canvas.CellWidth - 1, softY * canvas.CellHeight + 1);
    EXPECT_EQ(light, blendOver(soft.at(softX, softY), soft.alphaAt(softX, softY), CheckerLight));
    EXPECT_EQ(dark, blendOver(soft.at(softX, softY), soft.alphaAt(softX, softY), CheckerDark));
    readouts.updateMouseReadouts(x, y);
    EXPECT_NE(readouts.lblRGB.find("A=" + std::to_string(soft.alphaAt(softX, softY))), std::string::npos) << readouts.lblRGB;

    editor.tools.select(ToolId::Picker);
    // Button 2 picks into the members ending in R. The colour must be the pixel's own, not the
    // blend with the checkerboard seen on the canvas.
    editor.tools.canvasPress(2, 0, x, y);
    EXPECT_EQ(editor.toolState.PicMseColorR, soft.at(softX, softY));
    EXPECT_EQ(editor.toolState.PicMseOpacityR, soft.alphaAt(softX, softY));
}

TEST_F(AlphaEdit, UndoFlipsAndTheClipboardKeepAlpha) {
    open("soft.ico", {bitmapEntry(soft)});
    DocumentPicture& picture = editor.picture;
    CanvasRaster& canvas = editor.canvas;
    // An opacity other than 255 makes the stroke change alpha as well as colour, so the undo has
    // to bring back both.
    editor.toolState.PicMseOpacity = 77;
    test::pencilClickIn(editor, EditX, EditY, Ink);
    editor.history.UndoStep();
    EXPECT_EQ(differences(picture.picReal.working(), soft), (std::vector<std::pair<int, int>>{}));

    editor.transforms.flipHorizontal();
    // After the flip column x holds what was in column 31 - x: column 3, for example, now has the
    // alpha of column 28.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) ASSERT_EQ(picture.picReal.alphaAt(x, y), soft.alphaAt(Side - 1 - x, y)) << x << "," << y;
    // The second flip restores the picture, so the clipboard can be compared with the unflipped
    // original.
    editor.transforms.flipHorizontal();

    editor.region.selectAll();
    editor.region.copy();
    ASSERT_TRUE(platform.clipboard);
    EXPECT_EQ(differences(*platform.clipboard, soft), (std::vector<std::pair<int, int>>{}));
    // Pasted and dropped: the piece lands where the drag leaves it, each of
    // its pixels with its own alpha.
    editor.region.PasteFromClipboard();
    const float step = static_cast<float>(canvas.CellWidth);
    editor.tools.canvasPress(1, 0, 10, 10);
    editor.tools.canvasMove(1, 0, 10 + step, 10 + step);
    editor.tools.canvasRelease(1, 0, 10 + step, 10 + step);
    // Tells whether the picture shows the whole piece moved by dx, dy. Pixels pushed over the
    // right or bottom edge are left out: with dx = 1, x runs from 0 to 30. Clear pixels of the
    // piece are skipped, as what lies below them may show.
    const auto pieceLandsAt = [&](int dx, int dy) {
        for (int y = 0; y + dy < Side; ++y)
            for (int x = 0; x + dx < Side; ++x)
                if (soft.alphaAt(x, y) > 0 && (picture.picReal.alphaAt(x + dx, y + dy) != soft.alphaAt(x, y) ||
                                               picture.picReal.pixel(x + dx, y + dy) != soft.at(x, y)))
                    return false;
        return true;
    };
    bool landed = false;
    // Accepts a landing one to three cells along the diagonal. An offset of 0 is not tried,
    // because the original picture, still lying there, would match without any paste.
    for (int d = 1; d <= 3 && !landed; ++d) landed = pieceLandsAt(d, d);
    EXPECT_TRUE(landed);
}
