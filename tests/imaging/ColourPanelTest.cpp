/*
 * Drives the colour panel as the mouse and keyboard would and checks the left and right paint
 * colours, the RGB readout and the transparent colour. The fixture supplies an editor that starts
 * with red on the left and yellow on the right, and a platform whose colour chooser takes its
 * answers from a queue. An empty queue stands for a cancelled chooser, so the number of answers
 * left shows how often it opened.
 */
#include "shell/ToolFixture.h"
#include "imaging/ColourPanel.h"
#include "imaging/History.h"
#include "shell/ToolState.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;
using tl::test::ToolFixture;

namespace {
struct Colours : ToolFixture {
    ColourPanel& panel = editor.colours;
    // Builds the expected readout: one line for each channel, then the caption and the packed
    // colour as a decimal number.
    static std::string readout(int r, int g, int b, const std::string& valueWords) {
        return "R=" + std::to_string(r) + "\r\nG=" + std::to_string(g) + "\r\nB=" + std::to_string(b) + "\r\n" +
               valueWords + std::to_string(rgb(r, g, b));
    }
};
}  // namespace

TEST_F(Colours, PaletteBoxesSetTheLeftColourForTheLeftButtonOnly) {
    // The rows run in order on one editor, so each lists both colours as they stand after its
    // pick. Only a plain Left sets the left colour; Right, Middle and even Left and Right together
    // set the right one.
    struct Case {
        int box, button;
        Colour left, right;
    } cases[] = {
        {9, Left, rgb(0, 0, 255), Yellow},          {4, Right, rgb(0, 0, 255), rgb(128, 0, 0)},
        {2, Middle, rgb(0, 0, 255), rgb(0, 128, 0)}, {15, Left | Right, rgb(0, 0, 255), rgb(255, 255, 255)},
        {0, Left, rgb(0, 0, 0), rgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        panel.pickFromPalette(c.box, c.button);
        EXPECT_EQ(editor.toolState.PicMseColor, c.left) << c.box;
        EXPECT_EQ(editor.toolState.PicMseColorR, c.right) << c.box;
    }
    panel.pickFromBasicColours(Left);
    EXPECT_EQ(editor.toolState.PicMseColor, rgb(192, 192, 192));
}

TEST_F(Colours, EveryColourControlShowsItsColourInTheReadout) {
    const std::string words = editor.messages.message(38);
    ASSERT_EQ(words, "Value=");
    panel.pointerOverPalette(12);
    EXPECT_EQ(readouts.lblRGB, readout(255, 0, 0, words));
    panel.pointerOverPalette(1);
    EXPECT_EQ(readouts.lblRGB, readout(0, 0, 128, words));
    panel.pointerOverBasicColours();
    EXPECT_EQ(readouts.lblRGB, readout(192, 192, 192, words));
    panel.pointerOverLeftSwatch();
    EXPECT_EQ(readouts.lblRGB, readout(255, 0, 0, words));
    panel.pointerOverRightSwatch();
    EXPECT_EQ(readouts.lblRGB, readout(255, 255, 0, words));
    panel.pointerOverTransparent();
    EXPECT_EQ(readouts.lblRGB, readout(197, 197, 197, words));
}

TEST_F(Colours, MoreColorsOpensOncePerPressAndAloneFromTheKeyboard) {
    tools.select(ToolId::Eraser);
    platform.colourAnswers = {rgb(10, 20, 30), rgb(40, 50, 60)};
    panel.pressMoreColours(Left);
    // A press already opened the chooser, so the click that follows it must not open it again: one
    // of the two answers stays queued.
    panel.moreColours();  // the click of the same press
    EXPECT_EQ(editor.toolState.PicMseColor, rgb(10, 20, 30));
    EXPECT_EQ(platform.colourAnswers.size(), 1u);
    // Choosing a left colour also ends erasing; a cancelled choice, tested below, does not.
    EXPECT_FALSE(editor.toolState.eraseIt);

    panel.moreColours();  // a keyboard click: the right colour
    EXPECT_EQ(editor.toolState.PicMseColorR, rgb(40, 50, 60));
    EXPECT_TRUE(platform.colourAnswers.empty());

    platform.colourAnswers = {rgb(1, 2, 3)};
    panel.pressMoreColours(Right);
    EXPECT_EQ(editor.toolState.PicMseColorR, rgb(1, 2, 3));
    EXPECT_EQ(editor.toolState.PicMseColor, rgb(10, 20, 30));
}

TEST_F(Colours, CancellingLeavesColoursAndTheEraserAlone) {
    tools.select(ToolId::Eraser);
    panel.pressMoreColours(Left);  // no answer queued: cancelled
    panel.changeTransparentColour();
    EXPECT_EQ(editor.toolState.PicMseColor, Red);
    EXPECT_TRUE(editor.toolState.eraseIt);
    EXPECT_EQ(picture.TransparentColor, rgb(197, 197, 197));
    // The starting caption has two spaces before "RGB"; the text written after a change has one.
    EXPECT_EQ(panel.transparentColourCaption, "Transparent Color -  RGB (197, 197, 197)");
}

TEST_F(Colours, TheTransparentColourIsNeverHandedOutAsAPaintColour) {
    platform.colourAnswers = {rgb(197, 197, 197)};
    panel.pressMoreColours(Left);
    // Completes the press, so that the later moreColours calls count as keyboard clicks.
    panel.moreColours();
    EXPECT_EQ(editor.toolState.PicMseColor, rgb(196, 196, 196));

    // White first becomes the transparent colour, then is chosen as a paint colour and must be
    // replaced. The substitute is the same grey, 196 in each channel, and not a shade next to
    // white.
    platform.colourAnswers = {rgb(255, 255, 255), rgb(255, 255, 255), rgb(197, 197, 197)};
    panel.changeTransparentColour();
    panel.moreColours();
    EXPECT_EQ(editor.toolState.PicMseColorR, rgb(196, 196, 196));
    panel.moreColours();  // the old grey is an ordinary colour now
    EXPECT_EQ(editor.toolState.PicMseColorR, rgb(197, 197, 197));
}

TEST_F(Colours, ChangingTheTransparentColourLeavesTheDocumentAlone) {
    click(Left, 3, 3);
    const Colour oldGrey = rgb(197, 197, 197);
    platform.colourAnswers = {rgb(255, 255, 255)};
    const size_t entries = editor.history.UndoStack.size();
    panel.changeTransparentColour();
    EXPECT_EQ(picture.TransparentColor, rgb(255, 255, 255));
    EXPECT_EQ(panel.transparentColourCaption, editor.messages.message(0) + " - RGB (255, 255, 255)");
    // An unpainted pixel keeps the old grey as plain colour data; the change does not recolour the
    // picture to follow the new transparent colour.
    EXPECT_EQ(picture.picReal.pixel(0, 0), oldGrey);
    EXPECT_EQ(picture.picReal.pixel(3, 3), Red);
    EXPECT_EQ(editor.history.UndoStack.size(), entries);
}

TEST_F(Colours, TheTransparentSwatchPaintsTransparentPixels) {
    panel.pickTransparent(Left);
    EXPECT_EQ(editor.toolState.PicMseColor, picture.TransparentColor);
    // Paints the pixel with the right colour first. A blank pixel is transparent already, so the
    // left click would otherwise prove nothing.
    click(Right, 2, 2);
    click(Left, 2, 2);
    EXPECT_EQ(picture.picReal.pixel(2, 2), picture.TransparentColor);
    panel.pickTransparent(Right);
    EXPECT_EQ(editor.toolState.PicMseColorR, picture.TransparentColor);
}
