/*
 * Plays the cursor viewer against a scripted platform and checks what it asked for, stored, showed
 * and reported. Each test queues its dialog answers before calling openCursor, then reads the
 * platform's records, which grow through the whole test and so are checked by position or count.
 * The tests follow a show from opening through pointer moves to a click, then a cancelled dialog
 * and files that cannot be played, and last the window's unload.
 */
#include <gtest/gtest.h>

#include "anicursor/AniViewer.h"
#include "fakes/ScriptedPlatform.h"
#include "formats/SafeFile.h"
#include "fakes/PartServices.h"
#include "shell/EditorServices.h"
#include "support/TestFiles.h"

using namespace tl;

namespace {

using test::testFile;
// The names of the settings are appended directly, so the closing slash has to stay.
const std::string Settings = "Glimmerpane/ComDiaSettings/";

// Members are built in the order they are declared: parts takes platform, and viewer takes the
// services in parts, so this order must be kept.
struct ViewerFixture : ::testing::Test {
    test::ScriptedPlatform platform;
    test::PartServices parts{platform};
    AniViewer viewer{parts.services};
    void open(const std::string& path, int index = 1) {
        platform.openAnswers.push_back(FileChoice{path, index});
        viewer.openCursor();
    }
};

}  // namespace

TEST_F(ViewerFixture, OpenShowsTheFileAsThePointerUntilAClick) {
    open(testFile("kimageformats-ani/test.ani"));
    ASSERT_EQ(platform.openRequests.size(), 1u);
    // First use: the dialog's own folder; animated cursors first, then X cursors (no extension).
    EXPECT_EQ(platform.openRequests[0].initialDir, "");
    EXPECT_EQ(platform.openRequests[0].fileName, "");
    EXPECT_EQ(platform.openRequests[0].filter, "Animated Cursors (*.ani)|*.ani|X cursors (*)|*");
    EXPECT_EQ(platform.settings[Settings + "cdViewAniDirSetting"], testFile("kimageformats-ani") + "/");
    EXPECT_EQ(platform.settings[Settings + "cdViewAniIndexSetting"], "1");
    EXPECT_TRUE(viewer.cursorShowing);
    ASSERT_EQ(platform.pointerShows.size(), 1u);
    EXPECT_EQ(platform.pointerShows[0].steps.size(), 4u);
    // A jiffy is 1/60 second, so 20 of them keep this step up for about 333 ms.
    EXPECT_EQ(platform.pointerShows[0].steps[1].jiffies, 20u);
    // How to end the show, in the active language, for where it plays over the program's windows only.
    EXPECT_EQ(platform.pointerShowHints[0], "Click in the window, or press Esc, to end the test.");

    // Moving over the window while showing takes the capture back, every time.
    viewer.pointerOverWindow();
    viewer.pointerOverWindow();
    EXPECT_EQ(platform.pointerShowRenewals, 2);
    // Opening another file replaces the pointer; the next Open starts where the last ended.
    open(testFile("sdl-image/rgbrgb.ani"));
    EXPECT_EQ(platform.openRequests[1].initialDir, testFile("kimageformats-ani") + "/");
    ASSERT_EQ(platform.pointerShows.size(), 2u);
    EXPECT_EQ(platform.pointerShows[1].frames.size(), 6u);

    platform.clickDuringPointerShow();
    EXPECT_FALSE(viewer.cursorShowing);
    EXPECT_FALSE(platform.pointerShowing);
    viewer.pointerOverWindow();
    // Still the 2 from before the click: with no show running, a move over the window has no
    // capture to take back.
    EXPECT_EQ(platform.pointerShowRenewals, 2);
    // The count is saved so that a click with nothing showing can be seen to end nothing a second
    // time.
    const int ends = platform.pointerShowEnds;
    viewer.windowClicked();
    EXPECT_EQ(platform.pointerShowEnds, ends);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ViewerFixture, CancelOrAFileThatCannotBePlayedChangesNothing) {
    platform.openAnswers.push_back(std::nullopt);
    viewer.openCursor();
    EXPECT_FALSE(viewer.cursorShowing);
    EXPECT_TRUE(platform.shown.empty());
    // A cancelled dialog must not leave a folder behind for the next Open to start in.
    EXPECT_EQ(platform.settings.count(Settings + "cdViewAniDirSetting"), 0u);

    open(platform.runtime + "/missing.ani");
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Error # 53 - File not found (" + platform.runtime + "/missing.ani)");
    EXPECT_EQ(platform.shown[0].title, "Tesselink");
    EXPECT_FALSE(viewer.cursorShowing);

    std::vector<uint8_t> cut = test::testFileBytes("imhex-patterns/ani.hexpat.ani");
    // The size is unsigned, so taking 100 from a shorter file would wrap round to a huge number.
    ASSERT_GT(cut.size(), 100u);
    cut.resize(cut.size() - 100);
    const std::string broken = platform.runtime + "/cut.ani";
    // writeFileSafely gives a result that tests true on failure, hence ASSERT_FALSE around a write
    // that has to succeed.
    ASSERT_FALSE(writeFileSafely(broken, cut));
    open(broken);
    ASSERT_EQ(platform.shown.size(), 2u);
    // The cut takes only the end of the file, so the chunk's header can still be read, but the
    // length it states now reaches beyond the last byte.
    EXPECT_EQ(platform.shown[1].text, "Error # 481 - Invalid picture (" + broken +
                                          ": the 'icon' chunk at offset 41918 runs past the end of the file)");
    EXPECT_FALSE(viewer.cursorShowing);
    EXPECT_TRUE(platform.pointerShows.empty());
}

TEST_F(ViewerFixture, ClosingTheWindowEndsTheShow) {
    open(testFile("sdl-image/sample.cur"));
    ASSERT_TRUE(platform.pointerShowing);
    EXPECT_EQ(platform.pointerShows[0].frames[0].hotSpotY, 24);
    // No click comes first: unloading alone has to give the pointer back.
    viewer.unload();
    EXPECT_FALSE(platform.pointerShowing);
    EXPECT_FALSE(viewer.cursorShowing);
}
