/*
 * Checks the animated-cursor builder from its folder and file lists to the written file and the
 * test pointer. Each fixture test works on real files in a home folder under the scripted
 * platform's runtime folder, while dialogs, messages and the pointer are played by that platform.
 * Tests queue save and message answers before calling createAndTest, then read back what the
 * platform recorded and compare the file's bytes with encodeAniFile. The place list is also tested
 * alone, on a mount table given as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "anicursor/AniBuilder.h"
#include "fakes/ScriptedPlatform.h"
#include "support/TestFiles.h"
#include "shell/SaveDialog.h"
#include "formats/AniFixture.h"
#include "formats/AniWriter.h"
#include "formats/SafeFile.h"
#include "formats/IconReader.h"
#include "fakes/PartServices.h"
#include "resources/MessageTable.h"
#include "shell/EditorServices.h"
#include "shell/DocumentPicture.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// The prefix of the builder's remembered settings; the tests append the name of each value to it.
const std::string Settings = "Glimmerpane/ComDiaSettings/";

struct BuilderFixture : ::testing::Test {
    test::ScriptedPlatform platform;
    test::PartServices parts{platform};
    fs::path home = fs::path(platform.runtime) / "home";
    fs::path cursors = home / "cursors";
    // The two cursors differ in colour, size and hot spot (2, 3 against 1, 1), so a test can tell
    // from a pixel, a width or a hot spot which file was used.
    std::vector<uint8_t> red = test::cursorFile(Image(32, 32, rgb(255, 0, 0)), 2, 3, 24);
    std::vector<uint8_t> blue = test::cursorFile(Image(16, 8, rgb(0, 0, 255)), 1, 1, 24);

    void SetUp() override {
        fs::create_directories(cursors / "sub");
        fs::create_directories(home / "other");
        // The names mix letter cases and add a hidden file, a text file and a cursor of three
        // bytes, so the filter, the sorting and the handling of unreadable files each have
        // something to work on.
        put(cursors / "b.CUR", blue);
        put(cursors / "a.cur", red);
        put(cursors / "C.Cur", red);
        put(cursors / ".hidden.cur", red);
        put(cursors / "notes.txt", red);
        put(cursors / "broken.cur", {1, 2, 3});
        // The doubled backslash writes \040 into the file, the mount table's octal form of a
        // blank, so the place has to come out as "USB STICK". The proc line must not become a
        // place.
        std::ofstream(home / "mounts") << "/dev/sdb1 /media/me/USB\\040STICK vfat rw 0 0\n"
                                          "proc /proc proc rw 0 0\n";
    }
    void put(const fs::path& path, const std::vector<uint8_t>& bytes) { ASSERT_FALSE(writeFileSafely(path, bytes)); }

    // A builder whose home is the test's, loaded and showing `folder`.
    std::unique_ptr<AniBuilder> load(const fs::path& folder) {
        auto b = std::make_unique<AniBuilder>(parts.services, parts.packs);
        // Both paths are set before load(), so the lists come from the test's folders and not from
        // the machine's own home and mounts.
        b->homeFolder = home.string();
        b->mountTablePath = (home / "mounts").string();
        b->load();
        EXPECT_TRUE(b->openFolder(folder.string()));
        return b;
    }
    // Clicks a file by its exact name, letter case included, and returns its position in the list.
    int selectFile(AniBuilder& b, const std::string& name) {
        const auto it = std::find(b.fleFileList.begin(), b.fleFileList.end(), name);
        EXPECT_NE(it, b.fleFileList.end()) << name;
        const int index = static_cast<int>(it - b.fleFileList.begin());
        b.chooseFile(index);
        return index;
    }
};

}  // namespace

// With three places expected, the proc mount is left out and the home folder is the one selected
// at the start.
TEST_F(BuilderFixture, ListsThePlacesFoldersAndCursorFiles) {
    auto b = load(cursors);
    EXPECT_EQ(b->drvDriveList, (std::vector<std::string>{"/", home.string(), "/media/me/USB STICK"}));
    EXPECT_EQ(b->drvDrive, home.string());
    // Cursor files in any letter case, sorted without regard to case; no hidden or other files.
    EXPECT_EQ(b->fleFileList, (std::vector<std::string>{"a.cur", "b.CUR", "broken.cur", "C.Cur"}));
    // The folder list: the folders down to the shown one, then its subfolders.
    ASSERT_GE(b->drDirList.size(), 2u);
    // The list starts at the root with depth 0. The shown folder has a single subfolder, so it is
    // the last entry but one and "sub" is the last, one level deeper.
    EXPECT_EQ(b->drDirList.front(), (FolderEntry{"/", "/", 0}));
    const FolderEntry& shown = b->drDirList[b->drDirList.size() - 2];
    const FolderEntry& sub = b->drDirList.back();
    EXPECT_EQ(shown.path, cursors.string());
    EXPECT_EQ(sub, (FolderEntry{"sub", (cursors / "sub").string(), shown.depth + 1}));
    // A folder that cannot be listed changes nothing.
    EXPECT_FALSE(b->openFolder((cursors / "a.cur").string()));
    EXPECT_EQ(b->drDirPath, cursors.string());
}

TEST_F(BuilderFixture, PlacesAndFoldersAreRememberedAndRestoredWhenTheyStillExist) {
    {
        auto b = load(cursors);
        // Choosing a place moves the folder to it, but opening a folder afterwards leaves the
        // place alone. That is why "/" and the cursors folder are kept as two separate settings.
        b->choosePlace("/");
        EXPECT_EQ(b->drDirPath, "/");
        ASSERT_TRUE(b->openFolder(cursors.string()));
        b->keepFolder();
    }
    EXPECT_EQ(platform.settings[Settings + "drvDriveSetting"], "/");
    EXPECT_EQ(platform.settings[Settings + "drDirSetting"], cursors.string());
    {
        // A second builder on the same platform finds the settings the first one kept, as a new
        // showing of the window would.
        AniBuilder b(parts.services, parts.packs);
        b.homeFolder = home.string();
        b.load();
        EXPECT_EQ(b.drvDrive, "/");
        EXPECT_EQ(b.drDirPath, cursors.string());
        EXPECT_EQ(b.fleFileList.size(), 4u);
    }
    // A removed folder and a drive no longer mounted are ignored: the home folder shows.
    platform.settings[Settings + "drDirSetting"] = (home / "gone").string();
    // Both remembered values now name something that does not exist, so each has to fall back by
    // itself.
    platform.settings[Settings + "drvDriveSetting"] = "/media/me/gone";
    AniBuilder b(parts.services, parts.packs);
    b.homeFolder = home.string();
    b.load();
    EXPECT_EQ(b.drvDrive, home.string());
    EXPECT_EQ(b.drDirPath, home.string());
    // A place that cannot be shown sends the drive list back to the home folder.
    b.choosePlace("/media/me/USB STICK");
    EXPECT_EQ(b.drvDrive, home.string());
    EXPECT_EQ(b.drDirPath, home.string());
}

TEST_F(BuilderFixture, TransferButtonsFollowTheirSelectionRules) {
    auto b = load(cursors);
    // Adding without a selected file gives a warning and leaves the frame list empty.
    b->addFrame();
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "You must select a file to add !");
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(platform.shown[0].title, " Glimmerpane ");
    EXPECT_TRUE(b->lstFiles.empty());

    selectFile(*b, "C.Cur");
    b->addFrame();
    b->addChosenFile();
    b->addAll();
    // One entry from addFrame, one from addChosenFile and four from addAll make six; the same file
    // may appear several times. Files are added without being read, so broken.cur is among them.
    EXPECT_EQ(b->lstFiles, (std::vector<std::string>{"C.Cur", "C.Cur", "a.cur", "b.CUR", "broken.cur", "C.Cur"}));

    // The rows build on each other: each deletion starts from the list the row before left. In the
    // last rows the selection would be position 1, but with one entry left it becomes 0, and with
    // none it becomes -1.
    const struct {
        int selected;
        std::vector<std::string> left;
        int selectedAfter;
    } deletes[] = {
        {-1, {"C.Cur", "C.Cur", "a.cur", "b.CUR", "broken.cur", "C.Cur"}, -1},  // nothing selected: nothing happens
        {4, {"C.Cur", "C.Cur", "a.cur", "b.CUR", "C.Cur"}, 3},                  // p - 1
        {0, {"C.Cur", "a.cur", "b.CUR", "C.Cur"}, 1},                           // the first: position 1
        {3, {"C.Cur", "a.cur", "b.CUR"}, 2},
        {0, {"a.cur", "b.CUR"}, 1},  // the first of three: position 1 of the two left
        {0, {"b.CUR"}, 0},
        {0, {}, -1},
    };
    for (const auto& d : deletes) {
        SCOPED_TRACE(d.selected);
        b->lstFilesIndex = d.selected;
        b->removeFrame();
        EXPECT_EQ(b->lstFiles, d.left);
        EXPECT_EQ(b->lstFilesIndex, d.selectedAfter);
    }
    // The table above ends with an empty list, so it is filled again to give removeAll something
    // to remove.
    b->addAll();
    b->removeAll();
    EXPECT_TRUE(b->lstFiles.empty());
    EXPECT_EQ(b->lstFilesIndex, -1);
}

TEST_F(BuilderFixture, ThePreviewShowsTheClickedCursorOverWhite) {
    // The preview takes its size from the picture's icon size, so this is set before the builder
    // is loaded.
    parts.picture.IconWidth = 20;
    parts.picture.IconHeight = 12;
    auto b = load(cursors);
    ASSERT_EQ(b->picPrev.width, 20);
    ASSERT_EQ(b->picPrev.height, 12);
    EXPECT_EQ(b->picPrev.at(0, 0), rgb(255, 255, 255));
    selectFile(*b, "b.CUR");  // 16 x 8, blue
    // A cursor of 16 x 8 is drawn unscaled from the top left: 15, 7 is its last pixel, and one
    // step right or down is already the white ground.
    EXPECT_EQ(b->picPrev.at(15, 7), rgb(0, 0, 255));
    EXPECT_EQ(b->picPrev.at(16, 7), rgb(255, 255, 255));
    EXPECT_EQ(b->picPrev.at(15, 8), rgb(255, 255, 255));
    // A file that cannot be read leaves the preview as it was; a frame click previews the frame.
    selectFile(*b, "broken.cur");
    // The blue of b.CUR is still there, although the selection has moved on to broken.cur at
    // position 2.
    EXPECT_EQ(b->picPrev.at(0, 0), rgb(0, 0, 255));
    EXPECT_EQ(b->fleFileIndex, 2);
    selectFile(*b, "a.cur");
    b->addFrame();
    selectFile(*b, "b.CUR");
    b->chooseFrame(0);
    // The frame is a.cur, whose 32 x 32 pixels cover the whole 20 x 12 preview, so even the corner
    // is red; with b.CUR still shown it would be white.
    EXPECT_EQ(b->picPrev.at(19, 11), rgb(255, 0, 0));
    // An unreadable file in the preview is passed over without a message.
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(BuilderFixture, CreateChecksTheIntervalAndTheFrameList) {
    auto b = load(cursors);
    EXPECT_EQ(b->txtInterval, "10");  // from the language pack
    selectFile(*b, "a.cur");
    b->addFrame();
    // Zero, empty, text without a number, a fraction below 1 and a negative value are all refused
    // with the same message.
    for (const char* text : {"0", "", "abc", "0.9", "-5"}) {
        SCOPED_TRACE(text);
        // Emptied in each round, so the count of one below belongs to this text alone.
        platform.shown.clear();
        b->txtInterval = text;
        b->createAndTest();
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].text, parts.messages.message(30));
        EXPECT_EQ(platform.shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(platform.shown[0].title, " Glimmerpane ");
    }
    // The interval is made valid again so that the check of the frame list is the one that fails.
    b->txtInterval = "10";
    b->removeAll();
    platform.shown.clear();
    b->createAndTest();
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, parts.messages.message(31));
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Warning);
    // Neither refusal got as far as the save dialog.
    EXPECT_TRUE(platform.saveRequests.empty());
}

TEST_F(BuilderFixture, CreateWritesTheFramesAndShowsThemAsThePointerUntilAClick) {
    auto b = load(cursors);
    selectFile(*b, "a.cur");
    // Three times the same file and then another gives four frames, so repeated frames and their
    // order both show in the result.
    for (int i = 0; i < 3; ++i) b->addFrame();
    selectFile(*b, "b.CUR");
    b->addFrame();
    // The blank in front and the unit behind are ignored. 25 ms is 1.5 sixtieths of a second,
    // which is stored as 2.
    b->txtInterval = " 25 ms";
    const fs::path target = home / "out" / "spin.ani";
    fs::create_directories(target.parent_path());

    platform.saveAnswers.push_back(std::nullopt);  // cancelled: nothing happens
    b->createAndTest();
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    const FileDialogRequest& first = platform.saveRequests[0];
    EXPECT_EQ(first.fileName, "My Ani");
    EXPECT_EQ(first.filter, "Animated Cursors (*.ani)|*.ani");
    EXPECT_EQ(first.initialDir, cursors.string() + "/") << "the first dialog starts where the frames are";
    EXPECT_TRUE(platform.pointerShows.empty());

    platform.saveAnswers.push_back(FileChoice{target.string(), 1});
    b->createAndTest();
    EXPECT_TRUE(platform.shown.empty());
    // The folder is remembered with a slash at its end, the same form the save dialog gets as its
    // initial folder.
    EXPECT_EQ(platform.settings[Settings + "cdAniDirSetting"], target.parent_path().string() + "/");
    // Compared byte by byte with the source cursors in list order at a rate of 2.
    EXPECT_EQ(test::readBytes(target), encodeAniFile({red, red, red, blue}, 2));
    // The written cursor becomes the pointer: four steps of its frames, at its rate.
    ASSERT_EQ(platform.pointerShows.size(), 1u);
    const AnimatedCursor& shown = platform.pointerShows[0];
    ASSERT_EQ(shown.steps.size(), 4u);
    EXPECT_EQ(shown.steps[3].jiffies, 2u);
    // The fourth frame is b.CUR, 16 pixels wide, which shows that the order survived the writing
    // and reading back.
    EXPECT_EQ(shown.frames[3].image.width, 16);
    EXPECT_EQ(shown.frames[0].hotSpotX, 2);
    EXPECT_EQ(shown.frames[0].hotSpotY, 3);
    EXPECT_EQ(platform.pointerShowHints[0], "Click in the window, or press Esc, to end the test.");
    EXPECT_TRUE(b->testShowing);
    // The next click anywhere ends the test.
    platform.clickDuringPointerShow();
    EXPECT_FALSE(platform.pointerShowing);
    EXPECT_FALSE(b->testShowing);

    // The next Create starts in the folder of the last one; closing the window ends a test that runs.
    platform.saveAnswers.push_back(FileChoice{target.string(), 1});
    b->createAndTest();
    EXPECT_EQ(platform.saveRequests.back().initialDir, target.parent_path().string() + "/");
    EXPECT_TRUE(platform.pointerShowing);
    // Destroying the builder during a test has to take the pointer down as well.
    b.reset();
    EXPECT_FALSE(platform.pointerShowing);
}

// The box promises milliseconds; the file counts sixtieths of a second.
TEST_F(BuilderFixture, TheIntervalIsStoredInWholeSixtiethsAndShownAsItWillPlay) {
    auto b = load(cursors);
    selectFile(*b, "a.cur");
    b->addFrame();
    b->addFrame();
    // The typed value times 60 / 1000 is rounded, with 1 as the result for 10 ms (0.6). The shown
    // text is worked back from the stored rate, so 10 reads as 17 ms and 25 as 33 ms.
    const struct {
        const char* typed;
        uint32_t rate;
        const char* shown;
    } cases[] = {{"10", 1, "1/60 s = 17 ms"},    {"25", 2, "2/60 s = 33 ms"},     {"100", 6, "6/60 s = 100 ms"},
                 {"150 ms", 9, "9/60 s = 150 ms"}, {"1000", 60, "60/60 s = 1000 ms"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        b->txtInterval = c.typed;
        EXPECT_EQ(b->ratePlayed(), c.shown);
        // Three characters keep the unit of "150 ms" out of the name. "100" and "1000" both give
        // r100.ani, so the last case replaces the file of the third.
        const fs::path target = home / ("r" + std::string(c.typed).substr(0, 3) + ".ani");
        platform.saveAnswers.push_back(FileChoice{target.string(), 1});
        b->createAndTest();
        EXPECT_EQ(test::readBytes(target), encodeAniFile({red, red}, c.rate));
    }
    // With no usable number there is no rate to show, and the text is empty.
    b->txtInterval = "abc";
    EXPECT_EQ(b->ratePlayed(), "");
}

// "busy" typed under the builder's only filter is saved as busy.ani; a file
// of that name is replaced only after a Yes.
TEST_F(BuilderFixture, TheSavedNameGetsItsExtensionAndReplacingAsksFirst) {
    auto b = load(cursors);
    selectFile(*b, "a.cur");
    b->addFrame();
    platform.saveAnswers.push_back(FileChoice{(home / "busy").string(), 1});
    b->createAndTest();
    // Nothing may be written under the name as typed, only under the one with the extension.
    EXPECT_FALSE(fs::exists(home / "busy"));
    EXPECT_EQ(test::readBytes(home / "busy.ani"), encodeAniFile({red}, 1));
    EXPECT_TRUE(platform.shown.empty());

    // The second frame makes the new contents differ from the file on disk, so the comparisons
    // below show whether it was replaced.
    b->addFrame();
    // The typed name has no extension, yet the question is about busy.ani: the extension is added
    // before the check for an existing file.
    platform.saveAnswers.push_back(FileChoice{(home / "busy").string(), 1});
    platform.messageAnswers = {MsgAnswer::No};
    b->createAndTest();  // No, then the dialog again, cancelled
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "busy.ani " + parts.messages.message(ReplaceFileMessage));
    // The dialog that returns after a No offers the completed name, not the typed one.
    EXPECT_EQ(platform.saveRequests.back().fileName, "busy.ani");
    EXPECT_EQ(test::readBytes(home / "busy.ani"), encodeAniFile({red}, 1));

    // The full name is given this time and must not get a second extension.
    platform.saveAnswers.push_back(FileChoice{(home / "busy.ani").string(), 1});
    platform.messageAnswers = {MsgAnswer::Yes};
    b->createAndTest();
    EXPECT_EQ(test::readBytes(home / "busy.ani"), encodeAniFile({red, red}, 1));
}

// The list holds file names only, and they are looked up in the folder shown when Create is
// pressed, so changing folders can leave a frame without its file.
TEST_F(BuilderFixture, AFrameMissingFromTheShownFolderWritesNothing) {
    auto b = load(cursors);
    selectFile(*b, "a.cur");
    b->addFrame();
    selectFile(*b, "b.CUR");
    b->addFrame();
    const fs::path target = home / "kept.ani";
    // Known old contents, so that the check at the end can tell an untouched file from one that
    // was cut short or rewritten.
    put(target, {'o', 'l', 'd'});
    put(home / "other" / "a.cur", red);  // only one of the two frames is in the next folder
    ASSERT_TRUE(b->openFolder((home / "other").string()));

    platform.saveAnswers.push_back(FileChoice{target.string(), 1});
    b->createAndTest();
    ASSERT_EQ(platform.shown.size(), 2u);  // replace the file? Yes
    EXPECT_EQ(platform.shown[1].text, "File not found (" + (home / "other" / "b.CUR").string() + ")");
    EXPECT_EQ(platform.shown[1].icon, MsgIcon::Error);
    EXPECT_EQ(platform.shown[1].title, " Glimmerpane ");
    EXPECT_EQ(test::readBytes(target), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_TRUE(platform.pointerShows.empty());
    // The four entries are cursors, other, mounts and kept.ani.
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 4);  // no temporary left
}

TEST_F(BuilderFixture, AWrittenCursorThatCannotBePlayedSaysWhy) {
    auto b = load(cursors);
    // The three bytes can be put into a list and copied into a file, but not decoded, so the
    // failure comes only when the written file is read back for the pointer.
    selectFile(*b, "broken.cur");
    b->addFrame();
    const fs::path target = home / "broken.ani";
    platform.saveAnswers.push_back(FileChoice{target.string(), 1});
    b->createAndTest();
    EXPECT_TRUE(fs::exists(target));  // frames are copied whole, as they are
    ASSERT_EQ(platform.shown.size(), 1u);
    // The message names the written file and the frame at fault, counted from 0.
    EXPECT_EQ(platform.shown[0].text, "Invalid picture (" + target.string() +
                                          ": frame 0: the file is too short for an icon or cursor directory)");
    EXPECT_TRUE(platform.pointerShows.empty());
    // No test is running after the failure, so there is nothing for a later click to end.
    EXPECT_FALSE(b->testShowing);
}

TEST(PlaceLists, MountedFileSystemsUnderTheUsualFoldersArePlaces) {
    const std::string table =
        "sysfs /sys sysfs rw 0 0\n"
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sdb1 /media/ann/My\\040Disk vfat rw 0 0\n"
        "/dev/sdc1 /run/media/ann/CAM exfat rw 0 0\n"
        "server:/x /mnt/nas nfs rw 0 0\n"
        "/dev/sdd1 /mnt ext4 rw 0 0\n"
        "/dev/sdb1 /media/ann/My\\040Disk vfat rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "broken\n";
    // Root and home come first, then the mounts in table order. The drive listed twice appears
    // once, /mnt itself is left out while /mnt/nas counts, /run/user is not a place, and the line
    // with too few fields is skipped.
    EXPECT_EQ(placesOf(table, "/home/ann"),
              (std::vector<std::string>{"/", "/home/ann", "/media/ann/My Disk", "/run/media/ann/CAM", "/mnt/nas"}));
    // A home folder of "/" is the same place as the root and is listed once.
    EXPECT_EQ(placesOf("", "/"), (std::vector<std::string>{"/"}));
}

TEST_F(BuilderFixture, AnAnimatedCursorsFramesFillTheListAndGoWithTheBuilder) {
    AnimatedCursor cursor;
    for (const Colour c : {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)}) {
        Image frame(8, 8, c);
        // Full alpha in every pixel makes the frames opaque, so the colours can be compared after
        // the round trip through a file.
        frame.alpha.assign(frame.pixels.size(), 255);
        cursor.frames.push_back(CursorFrame{frame, 2, 3});
    }
    // Each step is a frame number and its time in sixtieths of a second. Steps of 6 give the 100
    // ms expected below, though one step lasts 12: the builder has a single interval for all
    // frames.
    cursor.steps = {{0, 6}, {1, 6}, {2, 12}, {1, 6}};  // the second frame plays twice
    auto b = load(cursors);
    ASSERT_TRUE(b->takeFramesOf(cursor));
    EXPECT_EQ(b->txtInterval, "100");
    const std::vector<std::string> paths = b->framePaths();
    // One path for each step, not for each frame; steps 1 and 3 play the same frame and so share a
    // file.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[1], paths[3]);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const IconFileResult read = readIconFile(paths[i]);
        ASSERT_TRUE(read) << read.error;
        // The step's frame number leads back to the source image, so the comparison also covers
        // the order of the paths.
        EXPECT_EQ(read.value->chosen.image.at(4, 4), cursor.frames[cursor.steps[i].frame].image.at(4, 4));
        EXPECT_EQ(std::make_pair(read.value->hotSpotX, read.value->hotSpotY), std::make_pair(2, 3));
    }
    // The folder is the runtime folder's and holds the frames alone.
    const fs::path folder = fs::path(paths[0]).parent_path();
    EXPECT_EQ(folder.parent_path(), fs::path(platform.runtime));
    // Four list entries but three files, as the repeated frame is written once.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);

    // The builder removes what it wrote; a file put there since stays.
    b.reset();
    EXPECT_FALSE(fs::exists(folder));
    auto again = load(cursors);
    ASSERT_TRUE(again->takeFramesOf(cursor));
    const fs::path second = fs::path(again->framePaths()[0]).parent_path();
    // A file the builder did not write: it has to survive, and its folder with it.
    put(second / "mine.txt", {1});
    again.reset();
    EXPECT_TRUE(fs::exists(second / "mine.txt"));
    // The builder's own file is gone even though the folder had to stay.
    EXPECT_FALSE(fs::exists(second / "frame-1.cur"));
}
