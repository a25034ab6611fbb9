/*
 * Works the icon size dialog through scripted answers and checks the resulting document size,
 * canvas cells, pixels and history. Opening the dialog runs a callback that stands in for the
 * user, pressing OK or Cancel, and an empty answer means that no size was accepted. The helpers
 * wrap this into one call that reports the outcome, and the tests then compare the picture with
 * its state before the dialog.
 */
#include <gtest/gtest.h>

#include "fakes/HistoryParts.h"
#include "fakes/ScriptedPlatform.h"
#include "imaging/History.h"
#include "imaging/IconResize.h"
#include "resources/MessageTable.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "support/PicturePixels.h"

using namespace tl;
using namespace tl::test;

namespace {

struct SizeFixture : ::testing::Test {
    static constexpr Colour Red = rgb(255, 0, 0), Blue = rgb(0, 0, 255);

    ScriptedPlatform platform;
    HistoryParts parts{platform};
    DocumentPicture& picture = parts.parts.picture;
    CanvasRaster& canvas = parts.parts.canvas;
    ScriptedDialogs& view = parts.parts.dialogs;
    History& history = parts.history;
    IconResize dialog{parts.parts.services};

    bool blockIs(int c1, int r1, int c2, int r2, Colour c) const {
        return test::blockIs(picture.picReal, c1, r1, c2, r2, c);
    }

    // The dialog opened from the File menu and its OK pressed: true when it
    // closed with a size.
    bool ok() {
        std::optional<IconSize> answer;
        // The callback keeps what confirm() returned and passes it on to the dialog. It refers to
        // a local variable, so a test that opens the dialog without this helper must set its own
        // callback first.
        view.iconSize = [&](IconResize& d) { return answer = d.confirm(); };
        dialog.open();
        return answer.has_value();
    }

    // "Custom" with the two texts, then OK: the message shown, or -1.
    int custom(const std::string& w, const std::string& h) {
        // Drops messages from earlier attempts, so that whatever is found below belongs to this
        // one.
        platform.shown.clear();
        dialog.chooseSize(IconResize::Custom);
        dialog.lblW = w;
        dialog.lblH = h;
        const bool closed = ok();
        // -2 means the dialog stayed open without a message; 0, further down, means a message
        // other than the expected three. Neither appears in the table, so both fail the
        // comparison.
        if (platform.shown.empty()) return closed ? -1 : -2;
        EXPECT_FALSE(closed);
        for (int n : {35, 36, 37})
            if (platform.shown.back().text == parts.parts.messages.message(n)) return n;
        return 0;
    }
};

TEST_F(SizeFixture, CustomSizesAreCheckedInTheirOrder) {
    // The rows share one document: a refused size must leave the last accepted one, which is why
    // 12 x 20 is repeated after "10". A width of 12.5 is taken as 12, and 13.5 is refused with the
    // same message as 10. Heights such as 5 and 9 pass.
    struct Case {
        const char* w;
        const char* h;
        int message;  // -1: accepted
        int width, height;
    } cases[] = {
        {"12", "20", -1, 12, 20},  {"10", "32", 37, 12, 20}, {"3.6", "32", 35, 12, 20},
        {"12.5", "5", -1, 12, 5},  {"13.5", "32", 37, 12, 5}, {"32", "65", 36, 12, 5},
        {"px", "32", 35, 12, 5},   {"16", "9", -1, 16, 9},
    };
    for (const Case& c : cases) {
        const size_t entries = history.UndoStack.size();
        EXPECT_EQ(custom(c.w, c.h), c.message) << c.w << " x " << c.h;
        EXPECT_EQ(picture.IconWidth, c.width) << c.w;
        EXPECT_EQ(picture.IconHeight, c.height) << c.h;
        EXPECT_EQ(history.UndoStack.size(), entries + (c.message == -1 ? 1 : 0)) << c.w;
    }
    // The table ended on 16 x 9, so the size is set again before the cells are measured. The two
    // axes get their own cell size, and the canvas is 12 * 27 + 1 = 325 units wide.
    custom("12", "20");
    EXPECT_EQ(canvas.CellWidth, 27);
    EXPECT_EQ(canvas.CellHeight, 16);
    EXPECT_EQ(picture.picReal.width(), 12);
    EXPECT_EQ(canvas.picContainer.width(), 12 * 27 + 1);
}

TEST_F(SizeFixture, ASquareSizeStretchesTheDrawingAndUndoBringsItBack) {
    picture.picReal.replace(Image(32, 32, Red));
    for (int c = 16; c < 32; ++c)
        for (int r = 0; r < 32; ++r) picture.picReal.setPixel(c, r, Blue);
    // Records the two-coloured drawing, since undo can only return to a recorded state.
    history.PushUndo();
    const Image drawing = picture.picReal.working();
    picture.DocumentModified = false;

    dialog.chooseSize(0);
    EXPECT_FALSE(dialog.customEnabled);
    ASSERT_TRUE(ok());
    EXPECT_EQ(picture.IconWidth, 16);
    EXPECT_EQ(canvas.CellWidth, 20);
    // Halving 32 columns to 16 moves the colour border from column 16 to column 8.
    EXPECT_TRUE(blockIs(0, 0, 7, 15, Red));
    EXPECT_TRUE(blockIs(8, 0, 15, 15, Blue));
    EXPECT_TRUE(picture.DocumentModified);  // so Open and New ask before they drop it

    history.UndoStep();
    EXPECT_EQ(picture.IconWidth, 32);
    EXPECT_EQ(canvas.CellWidth, 10);
    // Undo brings back the recorded pixels exactly; stretching the small picture up again is not
    // enough.
    EXPECT_EQ(picture.picReal.working(), drawing);

    for (auto [option, cell] : {std::pair{1, 13}, std::pair{3, 7}}) {
        dialog.chooseSize(option);
        ok();
        EXPECT_EQ(canvas.CellWidth, cell) << option;
    }
}

TEST_F(SizeFixture, TheDialogKeepsItsLastChoiceAndCancelChangesNothing) {
    custom("24", "40");
    // custom() has already opened the dialog once, so the counter starts afresh.
    view.iconSizeShown = 0;
    view.iconSize = {};  // closed at once
    dialog.open();
    EXPECT_EQ(view.iconSizeShown, 1);
    EXPECT_EQ(dialog.chosen, IconResize::Custom);
    EXPECT_TRUE(dialog.customEnabled);
    EXPECT_EQ(dialog.lblW, "24");
    EXPECT_EQ(dialog.lblH, "40");

    const std::size_t entries = history.UndoStack.size();
    const Image drawing = picture.picReal.working();
    picture.DocumentModified = false;
    view.iconSize = [](IconResize& d) {
        // The choice is changed before cancelling, to show that choosing alone does not touch the
        // document.
        d.chooseSize(0);  // 16 x 16, then Cancel
        d.cancel();
        return std::optional<IconSize>();
    };
    dialog.open();
    EXPECT_EQ(view.iconSizeShown, 2);
    EXPECT_EQ(picture.IconWidth, 24);
    EXPECT_EQ(picture.picReal.working(), drawing);
    EXPECT_EQ(history.UndoStack.size(), entries);
    EXPECT_FALSE(picture.DocumentModified);
}

}  // namespace
