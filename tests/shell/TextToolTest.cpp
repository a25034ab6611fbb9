/*
 * Runs the text tool from press to stamped glyphs, with a callback in place of the user at the
 * dialog. A press on the canvas stores the pixel and the paint colour, then opens the dialog
 * within the same call, so onForm4 must be set before down(). What the callback returns decides
 * whether text is stamped, but a history entry is recorded after each press, even when the dialog
 * was cancelled or closed. The last test builds its own editor to load a small language pack.
 */
#include <filesystem>
#include <fstream>

#include "shell/ToolFixture.h"
#include "imaging/History.h"
#include "shell/TextTool.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"

using namespace tl;
using tl::test::ToolFixture;

namespace {
struct Text_ : ToolFixture {
    TextTool& text = editor.text;
    void SetUp() override {
        ToolFixture::SetUp();
        tools.select(ToolId::Text);
    }
};
}  // namespace

TEST_F(Text_, OkStampsGlyphsAtOneLeftAndTwoAboveThePressedPixel) {
    view.onForm4 = [&] {
        // Showing the dialog fills the box with the language pack's text, so the test's own text
        // has to be set after this call.
        text.dialogShown();
        EXPECT_EQ(text.Text1, "Text");
        EXPECT_EQ(text.Text1Colour, Yellow);
        text.Text1 = "A";
        return text.confirm();
    };
    down(Right, cx(5), cy(6));
    up(Right, cx(5), cy(6));
    // The release after the press does not open the dialog a second time.
    EXPECT_EQ(view.form4Shows, 1);
    EXPECT_EQ(text.TextPosX, 5.0f);
    EXPECT_EQ(text.TextPosY, 6.0f);
    // The fake renders one character as a 3 x 5 block.
    EXPECT_EQ(countOf(Yellow), 15);
    // Pressed at (5, 6), the block starts at (5 - 1, 6 - 2) = (4, 4) and covers 3 columns and 5
    // rows.
    EXPECT_TRUE(blockIs(4, 4, 6, 8, Yellow));
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
    EXPECT_EQ(canvas.canvasColourAt(cx(4), cy(4)), Yellow);
    EXPECT_FALSE(text.visible);
    // OK hides the dialog but keeps it loaded, which is why its font survives to the next press;
    // the close box unloads it.
    EXPECT_TRUE(text.loaded);
    EXPECT_EQ(editor.toolState.tool, ToolId::Text);
}

TEST_F(Text_, TextAtTheCornerIsClippedAtTheTopAndLeft) {
    view.onForm4 = [&] {
        text.Text1 = "A";
        return text.keyTyped(13);  // Enter answers as OK does
    };
    down(Left, cx(0), cy(0));
    // The block lands on columns -1..1 and rows -2..2: only 2 x 3 pixels remain.
    EXPECT_EQ(pixelsOf(Red), (std::vector<std::string>{"0,0", "1,0", "0,1", "1,1", "0,2", "1,2"}));
}

TEST_F(Text_, CancelAndAnEmptyTextStillRecordAnEntry) {
    view.onForm4 = [&] {
        text.cancel();
        return std::optional<TextAnswer>();
    };
    down(Left, cx(3), cy(3));
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
    EXPECT_TRUE(picture.DocumentModified);
    view.onForm4 = [&] {
        text.Text1 = "";
        return text.confirm();
    };
    down(Left, cx(3), cy(3));
    EXPECT_EQ(editor.history.UndoStack.size(), 3u);
    EXPECT_EQ(countOf(Red), 0);
    // Other keys in the text box do nothing.
    text.Text1 = "B";
    // The box holds "B" at this point, so a key wrongly taken as OK would give an answer instead
    // of an empty result.
    EXPECT_FALSE(text.keyTyped('x'));
    EXPECT_EQ(countOf(Red), 0);
}

TEST_F(Text_, FontChoiceKeepsItsColourUntilTheNextPressAndCancelIsSilent) {
    FontSpec bold;
    bold.name = "DejaVu Sans";
    bold.bold = true;
    bold.colour = Blue;
    // The answers are used in order: the first font choice returns the bold font, the second
    // returns nothing, as a cancelled dialog does.
    platform.fontAnswers.push_back(bold);
    platform.fontAnswers.push_back(std::nullopt);
    view.onForm4 = [&] {
        text.chooseFont();
        text.chooseFont();  // cancelled: nothing changes, no message
        return text.confirm();
    };
    down(Left, cx(5), cy(5));
    EXPECT_EQ(text.Text1Font.name, "DejaVu Sans");
    EXPECT_TRUE(text.Text1Font.bold);
    // The font's blue replaces the red that the left press had set.
    EXPECT_EQ(countOf(Blue), 4 * 15);  // "Text": four 3 x 5 blocks
    EXPECT_TRUE(platform.shown.empty());

    // The next press sets the paint colour again; the font stays after OK.
    view.onForm4 = [&] { return text.confirm(); };
    // Row 20 is well below the first text, so the two stamps do not overlap.
    down(Left, cx(5), cy(20));
    EXPECT_EQ(text.Text1Colour, Red);
    EXPECT_EQ(text.Text1Font.name, "DejaVu Sans");
}

TEST_F(Text_, TheCloseBoxForgetsTheFont) {
    // Set before the press, so that the default font found afterwards must come from closing the
    // dialog.
    text.Text1Font.name = "DejaVu Serif";
    view.onForm4 = [&] {
        text.dialogClosed();
        return std::optional<TextAnswer>();
    };
    down(Left, cx(5), cy(5));
    EXPECT_EQ(text.Text1Font, FontSpec{});
    EXPECT_FALSE(text.loaded);
    EXPECT_EQ(editor.history.UndoStack.size(), 2u);
}

TEST_F(Text_, EachShowingTakesThePacksTextNotTheLastOneTyped) {
    view.onForm4 = [&] {
        text.dialogShown();
        text.Text1 = "typed";
        text.cancel();
        return std::optional<TextAnswer>();
    };
    down(Left, cx(5), cy(5));
    // A second showing after the cancel: "typed" must be gone and the pack's text back.
    text.dialogShown();
    EXPECT_EQ(text.Text1, "Text");
    EXPECT_EQ(text.caption, "Text Editing");
}

TEST(TextDialogPack, APackWithoutATextForTheBoxLeavesItEmpty) {
    test::ScriptedPlatform platform;
    const std::filesystem::path folder = std::filesystem::path(platform.runtime) / "data";
    std::filesystem::create_directories(folder / "Languages");
    // The temporary stream closes at the end of this statement, so the pack is complete on disk
    // before the editor loads it. It holds a caption but no entry for the text box.
    std::ofstream(folder / "Languages" / "Mini.ini") << "[Form4]\nForm4=Texte\n";
    // The data folder and the language setting have to be in place before Load, which is why this
    // test does not use the fixture with its ready-started editor.
    platform.data = folder.string();
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "Mini";
    Editor editor(platform);
    ASSERT_TRUE(editor.Load(""));
    editor.text.dialogShown();
    EXPECT_EQ(editor.text.caption, "Texte");
    EXPECT_EQ(editor.text.Text1, "");
}
