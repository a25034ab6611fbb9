/*
 * Checks how a Document turns its picture into the zoomed canvas and its read-outs. Pixels are set
 * in picReal, changed or pixelsWritten brings them to picContainer, and the tests read single
 * canvas points or compare the whole raster with a plain drawing made here. Canvas positions are
 * units, not pixels: at the starting size of 32 a cell is 10 units wide, with its grid line on the
 * first. Further tests cover stretching, mouse positions and the looks of inverting cells.
 */
#include <gtest/gtest.h>

#include "core/Draw.h"
#include "shell/CellLook.h"
#include "shell/Document.h"
#include "resources/MessageTable.h"

using namespace tl;

namespace {

struct DocFixture : ::testing::Test {
    // Has to stand before doc, which is constructed from it; members are built in the order of
    // their declaration.
    MessageTable messages;
    Document doc{messages};

    void SetUp() override {
        // Room for the numbers 0 to 60. Only the messages used by the read-outs get a text, and
        // the others stay empty.
        std::vector<std::string> texts(61);
        texts[2] = "Width";
        texts[58] = "Inverts the screen";
        texts[3] = "Height";
        texts[28] = "Mouse position";
        texts[38] = "Color value = ";
        messages.assign(texts);
    }
    // Takes the steps of a real size change: setSize sets the new measures and cell sizes, and the
    // pending flag makes the Picture change stretch the old pixels to them and clear the flag.
    void resizeTo(int w, int h) {
        doc.setSize(w, h);
        doc.sizeChangePending = true;
        doc.changed(DocumentChange::Picture);
    }
};

}  // namespace

TEST(CellSize, IsRoundedWithHalvesToEven) {
    // The cell is 320 divided by the side, rounded: 320 / 48 = 6.67 gives 7, and 320 / 128 = 2.5
    // gives 2, not 3, as a half goes to the even number.
    const std::pair<int, int> cases[] = {{16, 20}, {24, 13}, {32, 10}, {48, 7}, {64, 5}, {128, 2}, {1, 320}};
    for (auto [side, cell] : cases) EXPECT_EQ(Document::cellSizeFor(side), cell) << side;
}

TEST_F(DocFixture, NonSquareDocumentHasNonSquareCells) {
    doc.setSize(16, 48);
    EXPECT_EQ(doc.CellWidth, 20);
    EXPECT_EQ(doc.CellHeight, 7);
    EXPECT_EQ(doc.canvasWidth(), 320);
    // Rounding lets the canvas exceed 320: 48 cells of 7 units are 336.
    EXPECT_EQ(doc.canvasHeight(), 336);
}

TEST_F(DocFixture, MyPaintFillsCellsAndDrawsTheOliveGrid) {
    doc.picReal.setPixel(0, 0, rgb(255, 0, 0));
    doc.picReal.setPixel(31, 31, rgb(0, 0, 255));
    doc.changed(DocumentChange::Picture);
    const Colour olive = rgb(64, 64, 0);
    const Colour transparent = rgb(197, 197, 197);
    // Cell (0,0) inside its grid lines.
    EXPECT_EQ(doc.picContainer.pixel(1, 1), rgb(255, 0, 0));
    EXPECT_EQ(doc.picContainer.pixel(9, 9), rgb(255, 0, 0));
    // Grid lines on every cell border, including the closing ones.
    EXPECT_EQ(doc.picContainer.pixel(0, 0), olive);
    EXPECT_EQ(doc.picContainer.pixel(10, 5), olive);
    EXPECT_EQ(doc.picContainer.pixel(5, 10), olive);
    EXPECT_EQ(doc.picContainer.pixel(320, 320), olive);
    // The closing line lies at 32 * 10 = 320, the last column of a raster 321 units wide, so a
    // point at 321 is already outside.
    EXPECT_EQ(doc.picContainer.pixel(320, 5), olive);
    // Last cell and an untouched cell.
    EXPECT_EQ(doc.picContainer.pixel(315, 315), rgb(0, 0, 255));
    EXPECT_EQ(doc.picContainer.pixel(15, 15), transparent);
    EXPECT_EQ(doc.picContainer.pixel(321, 0), NoColour);
}

// The canvas as drawCanvas is defined: every cell a filled box with both corners
// included (column by column, later cells over earlier ones), then a grid
// line on every cell border, drawn with the line primitive. A zoomed
// picture's cells of under four units have no grid lines, nor room for the
// closing ones.
Raster definedCanvas(const Document& d) {
    const int w = d.canvasWidth(), h = d.canvasHeight(), line = d.gridShown() ? 1 : 0;
    // One more column and row hold the closing grid lines when there are any.
    Raster out(w + line, h + line, d.picContainer.background());
    const Colour grid = Document::gridColourFor(d.picContainer.background());
    for (int c = 0; c < d.IconWidth; ++c)
        for (int r = 0; r < d.IconHeight; ++r)
            fillBox(out, c * d.CellWidth, r * d.CellHeight, (c + 1) * d.CellWidth, (r + 1) * d.CellHeight,
                    d.picReal.pixel(c, r));
    if (!line) return out;
    // The grid has to come after the boxes, since each box also covers the border it shares with
    // the next cell. Ending at w + 1 takes the line through the closing corner at w.
    for (int y = 0; y <= h; y += d.CellHeight) drawLine(out, 0, y, w + 1, y, grid);
    for (int x = 0; x <= w; x += d.CellWidth) drawLine(out, x, 0, x, h + 1, grid);
    return out;
}

TEST_F(DocFixture, MyPaintDrawsExactlyTheDefinedCanvasAtEverySize) {
    // The list reaches both sides of the limit for grid lines: a side of 80 gives cells of 4
    // units, 96 gives 3, 128 gives 2 and 256 gives 1.
    const std::pair<int, int> sizes[] = {{32, 32}, {64, 64}, {48, 48}, {24, 24}, {16, 48}, {128, 128}, {1, 1}, {5, 3}, {256, 256}, {96, 80}, {80, 80}};
    // One background for each of the two grid colours, olive and pink.
    for (const Colour background : {Document::DefaultTransparent, Document::PinkGridColour}) {
        doc.picContainer.setBackground(background);
        for (const auto& [w, h] : sizes) {
            resizeTo(w, h);
            // Filled after the resize, which stretches the old picture. Neighbouring cells differ
            // in colour, so a cell drawn one place off shows up.
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c) doc.picReal.setPixel(c, r, rgb(c * 2, r * 2, (c + r) % 256));
            doc.changed(DocumentChange::Picture);
            EXPECT_EQ(doc.picContainer.working(), definedCanvas(doc).working()) << w << " x " << h;
            EXPECT_FALSE(doc.picContainer.committed().has_value());
        }
    }
}

TEST_F(DocFixture, MyPaintKeepsTheCanvasMemoryWhileTheSizeStays) {
    doc.changed(DocumentChange::Picture);
    // The address of the pixels, compared again after the next redraw: a raster that had been
    // allocated anew could lie elsewhere.
    const Colour* memory = doc.picContainer.working().pixels.data();
    doc.picReal.setPixel(3, 3, rgb(1, 2, 3));
    doc.changed(DocumentChange::Picture);
    EXPECT_EQ(doc.picContainer.working().pixels.data(), memory);
    EXPECT_EQ(doc.picContainer.pixel(35, 35), rgb(1, 2, 3));
}

TEST_F(DocFixture, PinkBackgroundGivesAPinkGrid) {
    const Colour pink = rgb(255, 192, 255);
    doc.picContainer.setBackground(pink);
    doc.picReal.setBackground(pink);
    doc.changed(DocumentChange::Picture);
    EXPECT_EQ(doc.picContainer.pixel(10, 5), pink);
    EXPECT_EQ(doc.picContainer.pixel(0, 0), pink);
    // Any other background keeps the olive grid.
    doc.picContainer.setBackground(rgb(255, 192, 254));
    doc.changed(DocumentChange::Picture);
    EXPECT_EQ(doc.picContainer.pixel(10, 5), rgb(64, 64, 0));
}

TEST_F(DocFixture, GridFollowsTheCellSizeOfOtherSizes) {
    resizeTo(48, 48);
    // 48 cells of 7 units and the closing line: 48 * 7 + 1 = 337, with that line at 336.
    EXPECT_EQ(doc.picContainer.width(), 337);
    EXPECT_EQ(doc.picContainer.pixel(7, 3), rgb(64, 64, 0));
    EXPECT_EQ(doc.picContainer.pixel(336, 3), rgb(64, 64, 0));
    EXPECT_EQ(doc.picContainer.pixel(3, 3), rgb(197, 197, 197));
}

TEST_F(DocFixture, ResizeShrinksThePictureInsteadOfCroppingIt) {
    // Four 16 x 16 quadrants of different colours.
    const Colour q[4] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 0)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) doc.picReal.setPixel(x, y, q[(y / 16) * 2 + x / 16]);
    resizeTo(16, 16);
    EXPECT_FALSE(doc.sizeChangePending);
    EXPECT_EQ(doc.picReal.width(), 16);
    // Halving the picture leaves one quadrant in each corner. Cropping it to 16 x 16 would leave
    // q[0] in all four.
    EXPECT_EQ(doc.picReal.pixel(0, 0), q[0]);
    EXPECT_EQ(doc.picReal.pixel(15, 0), q[1]);
    EXPECT_EQ(doc.picReal.pixel(0, 15), q[2]);
    EXPECT_EQ(doc.picReal.pixel(15, 15), q[3]);
    EXPECT_EQ(doc.lblD, " Width =16 ; Height = 16");
    // The preview and its red frame follow the size.
    EXPECT_EQ(doc.picRealRect.width, 240);
    EXPECT_EQ(doc.Shape3Rect.left, 4065 - 30);
    EXPECT_EQ(doc.Shape3Rect.width, 240 + 60);
    EXPECT_EQ(doc.Shape3Rect.height, 240 + 60);
}

TEST_F(DocFixture, ReadoutTexts) {
    doc.writeSizeReadout();
    EXPECT_EQ(doc.lblD, " Width =32 ; Height = 32");
    doc.picReal.setPixel(0, 0, rgb(1, 2, 3));
    doc.changed(DocumentChange::Picture);
    // Close to the corner, on the grid lines of the first cell. The read-out counts cells from 1,
    // and the colour is the grid's: 64 + 64 * 256 = 16448.
    doc.updateMouseReadouts(0.4f, 0.6f);
    EXPECT_EQ(doc.lblMsePos, "Mouse position (X,Y) is 1,1");
    EXPECT_EQ(doc.lblRGB, "R=64\r\nG=64\r\nB=0\r\nColor value = 16448");  // the grid line
    doc.updateMouseReadouts(5.0, 5.0);
    // Red is the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121.
    EXPECT_EQ(doc.lblRGB, "R=1\r\nG=2\r\nB=3\r\nColor value = 197121");
    doc.updateMouseReadouts(319.5, 319.5);
    EXPECT_EQ(doc.lblMsePos, "Mouse position (X,Y) is 32,32");
    // Just off the upper left the position reads 0, and with no colour there the value is -1.
    doc.updateMouseReadouts(-3.0, -0.5);
    EXPECT_EQ(doc.lblMsePos, "Mouse position (X,Y) is 0,0");
    EXPECT_EQ(doc.lblRGB, "R=-1\r\nG=0\r\nB=0\r\nColor value = -1");
    doc.clearMouseReadouts();
    EXPECT_EQ(doc.lblMsePos, "");
    EXPECT_EQ(doc.lblRGB, "");
}

TEST_F(DocFixture, ReadoutsWithAnEmptyMessageTable) {
    // Replaces the texts of SetUp after doc was built, so the read-out has to look them up when it
    // is written. Only the fixed parts remain.
    messages.assign({});
    doc.writeSizeReadout();
    EXPECT_EQ(doc.lblD, "  =32 ;  = 32");
}

TEST_F(DocFixture, CanvasToPixelRoundsThenTruncates) {
    struct Case {
        double x, y;
        // With cells of 10 units, -5.5 rounds to -6 and -6 / 10 is cut toward zero, so a point
        // slightly off the canvas still gives 0. -10.5 rounds to -10 and gives -1.
        int column, row;
    } cases[] = {
        {0, 0, 0, 0},   {9.4, 9.5, 0, 1},   {9.5, 10.5, 1, 1},  // 9.5 -> 10 (even), 10.5 -> 10
        {-4, -5.5, 0, 0}, {-5.5, 0, 0, 0}, {-10, -10.5, -1, -1},
    };
    for (const auto& c : cases) {
        const CellPos p = doc.canvasToPixel(c.x, c.y);
        EXPECT_EQ(p.column, c.column) << c.x;
        EXPECT_EQ(p.row, c.row) << c.y;
    }
}

TEST_F(DocFixture, AnInvertingPixelShowsItsOwnPatternAndIsReadAsItself) {
    // The pattern must be the same whether or not the picture has alpha.
    for (const bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha);
        doc.setPictureHasAlpha(withAlpha);
        doc.picReal.setPixel(1, 0, InverseColour);
        doc.changed(DocumentChange::Picture);
        // Cell (1, 0) spans canvas units 11..19: black and white quarters,
        // unlike the plain cells and the light checker of transparency.
        EXPECT_EQ(doc.picContainer.pixel(11, 1), rgb(0, 0, 0));
        EXPECT_EQ(doc.picContainer.pixel(19, 1), rgb(255, 255, 255));
        EXPECT_EQ(doc.picContainer.pixel(11, 9), rgb(255, 255, 255));
        EXPECT_EQ(doc.picContainer.pixel(19, 9), rgb(0, 0, 0));
        // The picker and the read-out take the pixel, not the pattern.
        EXPECT_EQ(doc.canvasColourAt(12, 2), InverseColour);
        // Points 12 and 18 lie in a black and a white quarter, yet both give the pixel's own
        // value.
        EXPECT_EQ(doc.canvasColourAt(18, 2), InverseColour);
        EXPECT_EQ(doc.canvasAlphaAt(12, 2), 255);
        doc.updateMouseReadouts(12, 2);
        EXPECT_EQ(doc.lblRGB, "Inverts the\r\nscreen");
        // A pixel drawn over it later shows plainly again.
        doc.picReal.setPixel(1, 0, rgb(0, 0, 255));
        // Redraws this one cell from picReal; both corners checked below had belonged to the
        // pattern.
        doc.pixelsWritten(Rect{1, 0, 1, 1});
        EXPECT_EQ(doc.picContainer.pixel(11, 1), rgb(0, 0, 255));
        EXPECT_EQ(doc.picContainer.pixel(19, 9), rgb(0, 0, 255));
    }
}

TEST(ColourReadout, LongWordsAreWrappedAFewToALine) {
    // A break takes the place of a blank between words. "Invertiert den" with 14 characters stays
    // on one line, while "Inverse l'écran" with 15 is broken.
    const std::pair<const char*, const char*> cases[] = {
        {"Invertiert den Bildschirm", "Invertiert den\r\nBildschirm"},
        {"Inverse l'écran", "Inverse\r\nl'écran"},
        {"Short", "Short"},
        {"", ""},
    };
    for (const auto& [text, wrapped] : cases) EXPECT_EQ(Document::wrappedReadout(text), wrapped) << text;
}

TEST(CellLooks, InverseIsItsOwnPatternAtAnyAlphaAndShowsTheInverseOfWhatIsUnder) {
    // The alpha argument, 255 here and 0 below, has no say for an inverting cell.
    EXPECT_EQ(cellLook(InverseColour, 255).first, InverseLook.first);
    EXPECT_EQ(cellLook(InverseColour, 0).second, InverseLook.second);
    EXPECT_FALSE(InverseLook.plain());
    EXPECT_NE(InverseLook.first, cellLook(rgb(9, 9, 9), 0).first);  // not the transparency checker
    // Each channel is turned over: 255 - 197 = 58. An opaque colour hides what is under it, and
    // one with alpha 0 lets it show unchanged.
    EXPECT_EQ(shownOver(InverseColour, 255, rgb(197, 197, 197)), rgb(58, 58, 58));
    EXPECT_EQ(shownOver(rgb(10, 20, 30), 255, rgb(197, 197, 197)), rgb(10, 20, 30));
    EXPECT_EQ(shownOver(rgb(255, 0, 0), 0, rgb(0, 0, 255)), rgb(0, 0, 255));
}
