/*
 * Takes a cursor pack through the theme maker to a finished Xcursor theme, with dialogs, home
 * folder and desktop tools played by a scripted platform. SetUp writes a pack that holds a good
 * cursor, an animation and a broken file, and whose scheme also names a file that is not there.
 * The tests open it, change its rows, name or sizes, then make, install or use the theme and read
 * back the files, links and messages. Answers are queued before the call that asks for them, and
 * the boxes in platform.shown pile up until a test clears them. The last test needs no window and
 * checks the timing of the preview alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "anicursor/ThemeMaker.h"
#include "core/VbText.h"
#include "fakes/PartServices.h"
#include "fakes/ScriptedPlatform.h"
#include "formats/AniWriter.h"
#include "formats/CursorWriter.h"
#include "formats/SafeFile.h"
#include "formats/XcursorReader.h"
#include "support/FolderSnapshot.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Makes an opaque square of one colour, so that a single pixel tells which cursor a picture came
// from. The hot spot's height follows from the size: 8 for 32 pixels, 12 for 48.
CursorFrame frame(int size, Colour colour, int hotX) {
    CursorFrame f;
    f.image = Image(size, size, colour);
    f.image.alpha.assign(f.image.pixels.size(), 255);
    f.hotSpotX = hotX;
    f.hotSpotY = size / 4;
    return f;
}

// One still cursor in two sizes, 32 and 48, with the hot spot at x = 4 and x = 6. Asking for 24 or
// 64 therefore needs a size that the file does not have.
std::vector<uint8_t> cursor(Colour colour) { return encodeCursorFile({frame(32, colour, 4), frame(48, colour, 6)}); }

// As packs write them: a scheme line of variables in another case than
// [Strings], directory ids and folders before the names, names in another
// case than the files.
constexpr const char* Inf =
    "[Version]\r\nsignature=\"$CHICAGO$\"\r\n\r\n"
    "[Scheme.Reg]\r\n"
    "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%Scheme_Name%\",,\"%10%\\%CUR_DIR%\\%POINTER%,,"
    "%10%\\%CUR_DIR%\\%work%,%10%\\%CUR_DIR%\\%busy%,,%10%\\%CUR_DIR%\\%text%\"\r\n\r\n"
    "[Strings]\r\nCUR_DIR = \"Cursors\\Glow Pack\"\r\nSCHEME_NAME = \"Glow\"\r\n"
    "pointer = \"NORMAL.cur\"\r\nWork = \"working.ani\"\r\nbusy = \"missing.ani\"\r\ntext = \"text.cur\"\r\n";

// The order of the members matters: parts uses platform, pack lies in dir, and maker, declared
// last, is destroyed before the services it was given.
struct ThemeWindow : ::testing::Test {
    test::ScriptedPlatform platform;
    test::PartServices parts{platform};
    test::TempFolder dir;
    // The space in the name is wanted: a theme named after this folder has to become Glow-Pack.
    fs::path pack = dir / "Glow Pack";
    std::unique_ptr<ThemeMaker> maker;

    // The files differ in case from the names in the scheme (Normal.cur for NORMAL.cur,
    // Working.ANI for working.ani), so they are found only if case is ignored. Text.cur holds
    // three letters and no cursor, and missing.ani is not written at all, which gives one role
    // with a broken file and one without a file.
    void SetUp() override {
        maker = std::make_unique<ThemeMaker>(parts.services, parts.packs);
        fs::create_directories(pack);
        put("Normal.cur", cursor(rgb(200, 0, 0)));
        put("Working.ANI", encodeAniFile({cursor(rgb(0, 200, 0)), cursor(rgb(0, 0, 200))}, 6));
        put("Text.cur", {'n', 'o', 't'});
        put("Scheme.inf", std::vector<uint8_t>(Inf, Inf + std::strlen(Inf)));
    }
    // A failed ASSERT leaves only this helper; the test that called it goes on, with the failure
    // recorded.
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_FALSE(writeFileSafely((pack / name).string(), bytes));
    }
    // Expected messages are looked up by key in the maker's own texts, so the tests need not
    // repeat their wording.
    std::string packText(const std::string& key) { return maker->text(key); }
};

}  // namespace

TEST_F(ThemeWindow, ThePackFillsTheTableWithEachRolesCursor) {
    platform.folderAnswers.push_back(pack.string());
    maker->choosePack();
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(maker->packFolder, pack.string());
    EXPECT_EQ(maker->txtName, "Glow");
    // The scheme's four roles first, then every other role, unnamed.
    ASSERT_EQ(maker->rows.size(), themeRoles().size());
    // The scheme line has six places: pointer, an empty one, work, busy, another empty one and
    // text. The four filled ones become rows 0 to 3 in that order, and the roles of the empty
    // places join the unnamed rows from 4 on.
    for (std::size_t i = 4; i < maker->rows.size(); ++i) {
        EXPECT_TRUE(maker->rows[i].unnamed) << maker->rows[i].role;
        EXPECT_TRUE(maker->rows[i].path.empty()) << maker->rows[i].role;
    }
    EXPECT_EQ(maker->rows[4].role, "help");  // the first the scheme leaves out
    const char* roles[] = {"pointer", "work", "busy", "text"};
    const char* files[] = {"NORMAL.cur", "working.ani", "missing.ani", "text.cur"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(maker->rows[i].role, roles[i]);
        // The row shows the name as the scheme writes it, not as the disk has it; that NORMAL.cur
        // still gets a preview shows that Normal.cur was found.
        EXPECT_EQ(maker->rows[i].file, files[i]);
    }
    ASSERT_TRUE(maker->rows[0].preview);
    // The file's two sizes are not two frames: the preview takes one size, and a still cursor has
    // one frame in it.
    EXPECT_EQ(maker->rows[0].preview->frames.size(), 1u);
    ASSERT_TRUE(maker->rows[1].preview);
    EXPECT_EQ(maker->rows[1].preview->frames.size(), 2u);  // the animation plays in the table
    // A role whose file cannot be read keeps its row and file name, and carries the reason in
    // problem in place of a preview.
    EXPECT_FALSE(maker->rows[2].preview);
    EXPECT_FALSE(maker->rows[2].problem.empty());
    EXPECT_FALSE(maker->rows[3].preview);

    // The next choice starts in the folder chosen last; a dropped file stands for its folder.
    maker->choosePack();
    EXPECT_EQ(platform.folderRequests.back().initialDir, pack.string());
    // Emptied first, so that the rows counted below can only come from the drop.
    maker->rows.clear();
    maker->dropFiles({(pack / "Scheme.inf").string()});
    EXPECT_EQ(maker->rows.size(), themeRoles().size());
    EXPECT_EQ(maker->rows[3].role, "text");
}

TEST_F(ThemeWindow, MakeWritesTheThemeAndListsTheRolesItCouldNotMakeInOneMessage) {
    ASSERT_TRUE(maker->openPack(pack.string()));
    maker->txtName = "Glowing";
    maker->chkSize = {true, true, false, true, false};  // 24 and 64 made, the file's own 32 kept, its 48 left out
    // The answer is the folder to make the theme in; the theme gets a folder of its own there,
    // named after txtName.
    platform.folderAnswers.push_back(dir.string());
    maker->make();

    const fs::path theme = dir / "Glowing";
    EXPECT_NE(test::readText(theme / "index.theme").find("Name=Glowing"), std::string::npos);
    // symlink_status does not follow links, so this holds only if left_ptr is a file itself. The
    // other names for a role are links to such a file, with targets relative to the cursors
    // folder, which keeps them valid when the theme is moved.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(theme / "cursors/left_ptr")));
    EXPECT_EQ(fs::read_symlink(theme / "cursors/default"), "left_ptr");
    EXPECT_EQ(fs::read_symlink(theme / "cursors/progress"), "left_ptr_watch");
    EXPECT_FALSE(fs::exists(theme / "cursors/watch"));  // its file is missing
    EXPECT_FALSE(fs::exists(theme / "cursors/xterm"));  // its file is broken
    EXPECT_FALSE(fs::exists(theme / "cursors/crosshair"));  // the pack has none, and the user gave none

    const ReadResult<CursorSizes> pointer = readXcursorFile((theme / "cursors/left_ptr").string(), LargestPicture);
    ASSERT_TRUE(pointer) << pointer.error;
    // Each entry of the file read back is one size with all its frames, so the width of its first
    // frame tells which size it is.
    std::vector<int> sizes;
    for (const AnimatedCursor& size : *pointer.value) sizes.push_back(size.frames[0].image.width);
    EXPECT_EQ(sizes, (std::vector<int>{24, 32, 64}));
    // Entry 1 is the 32 pixel size, which the pack's file has itself, so its hot spot is still the
    // 4 that cursor() gave it.
    EXPECT_EQ(pointer.value->at(1).frames[0].hotSpotX, 4);
    const ReadResult<CursorSizes> work = readXcursorFile((theme / "cursors/left_ptr_watch").string(), LargestPicture);
    ASSERT_TRUE(work);
    // Both frames of the animation must be there in the smallest size too, which had to be made
    // from a larger one.
    EXPECT_EQ(work.value->front().frames.size(), 2u);

    ASSERT_EQ(platform.shown.size(), 1u);
    const std::string& text = platform.shown[0].text;
    // rfind with position 0 looks only at the start, so a result of 0 means that the text begins
    // with this sentence.
    EXPECT_EQ(text.rfind("The cursor theme Glowing was made in " + theme.string() + ".", 0), 0u) << text;
    EXPECT_NE(text.find(packText("msgFailed")), std::string::npos);
    // Each failed role has a line of its own: the role's name as people read it, the file as the
    // scheme names it, then the reason.
    EXPECT_NE(text.find("\nBusy: missing.ani: "), std::string::npos);
    EXPECT_NE(text.find("\nText select: text.cur: "), std::string::npos);
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Warning);
}

TEST_F(ThemeWindow, ARoleTheSchemeLeavesOutIsMadeOnceTheUserGivesItAFile) {
    ASSERT_TRUE(maker->openPack(pack.string()));
    // The row is looked up by its role, since its place depends on which roles the scheme names.
    // The iterator is used again after the drop, so dropFiles has to change the row in place and
    // not rebuild the table.
    const auto cross = std::find_if(maker->rows.begin(), maker->rows.end(), [](const auto& row) { return row.role == "cross"; });
    ASSERT_NE(cross, maker->rows.end());
    ASSERT_TRUE(cross->unnamed);
    // The second argument is the row the file was dropped on. With it the cursor goes to that
    // role; without it a dropped file opens the pack in its folder.
    maker->dropFiles({(pack / "Normal.cur").string()}, static_cast<std::size_t>(cross - maker->rows.begin()));
    EXPECT_EQ(cross->file, "Normal.cur");
    ASSERT_TRUE(cross->preview);

    maker->txtName = "Crossed";
    platform.folderAnswers.push_back(dir.string());
    maker->make();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "Crossed/cursors/crosshair")));
    // The role cross is written as crosshair, and cross is only a link to it.
    EXPECT_EQ(fs::read_symlink(dir / "Crossed/cursors/cross"), "crosshair");
    // Roles left without a file are no failure: the desktop's own stand in.
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text.find(packText("roleSizeAll")), std::string::npos) << platform.shown[0].text;
}

TEST_F(ThemeWindow, InstallPutsTheThemeInTheUsersIconsAndSaysHowToChooseIt) {
    ASSERT_TRUE(maker->openPack(pack.string()));
    // Mends the pack so that each role the scheme names has a good cursor, which is what lets the
    // message end as plain information. The rename has to come before the new Working.ANI is
    // written, or the animation would be overwritten instead of becoming missing.ani.
    fs::remove(pack / "Text.cur");
    put("Text.cur", cursor(rgb(9, 9, 9)));
    fs::rename(pack / "Working.ANI", pack / "missing.ani");
    put("Working.ANI", cursor(rgb(1, 2, 3)));
    // Opened again because the rows still hold what was read before the files changed.
    maker->openPack(pack.string());
    // Taken after the pack is mended, so that the comparison sees only what install does. The
    // paths are relative to the runtime folder, in which the home folder lies.
    const test::FolderSnapshot before = test::snapshotOf(platform.runtime);
    maker->install();

    const fs::path installed = fs::path(platform.home) / ".icons/Glow";
    EXPECT_TRUE(fs::is_regular_file(installed / "index.theme"));
    EXPECT_EQ(fs::read_symlink(installed / "cursors/wait"), "watch");
    EXPECT_EQ(fs::read_symlink(installed / "cursors/ibeam"), "xterm");
    // Made in memory and put in place whole: nothing else was written.
    EXPECT_EQ(test::changesOutside(before, test::snapshotOf(platform.runtime), {"home/.icons/Glow"}), "");
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "The cursor theme Glow was installed in " + installed.string() +
                                          ". Choose it as the cursor theme in the desktop's settings: GNOME Tweaks, "
                                          "Appearance, Cursor; KDE System Settings, Cursors; Xfce Settings, Mouse and "
                                          "Touchpad, Theme.");
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Information);
}

// Whatever the pack names its scheme, Install writes only ~/.icons/FOLDER;
// a folder of the user's by that name is left alone, and the window offers a free name.
TEST_F(ThemeWindow, InstallTouchesNothingButItsOwnFolderWhateverTheName) {
    using namespace std::string_literals;
    // The local put below hides the fixture's: it takes a whole path, makes the folders on the way
    // and can write anywhere in the home folder.
    const fs::path home = platform.home;
    const auto put = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        ASSERT_FALSE(writeFileSafely(file.string(), std::vector<uint8_t>(text.begin(), text.end())));
    };
    // Files of the user's that have to come through each install unchanged. Mine is a whole theme,
    // so that a pack of the same name meets a folder that is taken.
    put(home / ".local/share/keyrings/login.keyring", "secret");
    put(home / ".icons/Mine/index.theme", "[Icon Theme]\nName=Mine\n");
    put(home / ".icons/Mine/cursors/left_ptr", "mine");
    put(home / "Documents/letter.txt", "Dear ...");
    // The s suffix keeps the zero characters; a plain literal would end at the first one when made
    // into a string. A name counts up to its first control character, so "a\0b" gives a, and ".."
    // or "../.." leaves nothing usable. Two cases end in Glow-Pack: the second replaces the theme
    // installed by the first and is not sent to a numbered name. An empty folder stands for an
    // offer that was declined.
    const struct {
        std::string name;  // as the .inf or the user gives it
        std::string folder;
        MsgAnswer offer;   // the answer when the name is taken
    } cases[] = {
        {"..\0x"s, "Glow-Pack", MsgAnswer::Yes},  // the pack folder's name stands in
        {"a\0b"s, "a", MsgAnswer::Yes},
        {"../..", "Glow-Pack", MsgAnswer::Yes},
        {"new\nline", "new", MsgAnswer::Yes},
        {"Mine", "", MsgAnswer::No},
        {"Mine", "Mine-2", MsgAnswer::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string inf = "[Scheme.Reg]\r\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"%S%\",,\"%10%\\Normal.cur\"\r\n"
                                "[Strings]\r\nS = \"" + c.name + "\"\r\n";
        fs::remove(pack / "Scheme.inf");
        ASSERT_FALSE(writeFileSafely((pack / "Scheme.inf").string(), std::vector<uint8_t>(inf.begin(), inf.end())));
        // Opening the pack again takes the name from the new scheme, so nothing is carried over
        // from the case before.
        ASSERT_TRUE(maker->openPack(pack.string()));
        const test::FolderSnapshot before = test::snapshotOf(platform.runtime);
        platform.shown.clear();
        platform.messageAnswers.push_back(c.offer);
        maker->install();
        const test::FolderSnapshot after = test::snapshotOf(platform.runtime);
        EXPECT_EQ(test::changesOutside(before, after, {"home/.icons/" + c.folder}), "");
        // After a No there is no installed theme to look for.
        if (c.folder.empty()) continue;
        EXPECT_TRUE(fs::is_regular_file(home / ".icons" / c.folder / "cursors/left_ptr"));
        EXPECT_NE(platform.shown.back().text.find(" was installed in " + (home / ".icons" / c.folder).string()),
                  std::string::npos);
    }
    // The offer named the user's folder and the free one.
    EXPECT_EQ(platform.shown.front().text, filledIn(packText("msgTaken"), {(home / ".icons/Mine").string(),
                                                                          (home / ".icons/Mine-2").string()}));
    EXPECT_EQ(platform.shown.front().buttons, MsgButtons::YesNo);
}

TEST_F(ThemeWindow, EachRefusalIsOneClearBox) {
    struct Case {
        std::function<void()> act;
        std::string key;
    };
    const fs::path noInf = dir / "no inf";
    fs::create_directories(noInf);
    // The order counts: make without a pack can be tried only before one has been opened. The last
    // two cases open the pack again, which sets the name from the scheme, so the bad name typed in
    // one does not spoil the next. A name without a usable character is refused when the user
    // types it, while the same fault in a scheme falls back to the pack folder's name.
    const Case cases[] = {
        {[&] { maker->make(); }, "msgChoosePack"},
        {[&] { maker->openPack(noInf.string()); }, "msgNoInf"},
        {[&] { maker->openPack((dir / "absent").string()); }, "msgNoPack"},
        {[&] {
             maker->openPack(pack.string());
             maker->txtName = "/ .. /";
             maker->install();
         },
         "msgBadName"},
        {[&] {
             maker->openPack(pack.string());
             maker->chkSize.fill(false);
             maker->install();
         },
         "msgNoSizes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared so that the count below is of this refusal's boxes only.
        platform.shown.clear();
        c.act();
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].text.rfind(packText(c.key), 0), 0u) << platform.shown[0].text;
        // An empty text is the start of every text, so without this a key that has no wording
        // would pass the check above.
        EXPECT_FALSE(packText(c.key).empty());
    }
    EXPECT_TRUE(platform.folderRequests.empty());  // nothing was asked for a theme that cannot be made
}

TEST_F(ThemeWindow, RolesReadAsPeopleSayThemAndEachRoleTakesAnotherFile) {
    ASSERT_TRUE(maker->openPack(pack.string()));
    const struct {
        std::string role, english;
    } names[] = {{"pointer", "Normal select"}, {"work", "Working in background"}, {"dgn1", "Diagonal resize 1"},
                 {"alternate", "Alternate select"}, {"hand", "Handwriting"}, {"person", "Person select"}};
    for (const auto& n : names) EXPECT_EQ(maker->roleName(n.role), n.english);
    // A set drops duplicates, so it is as large as the list of roles only if no two roles read the
    // same.
    std::set<std::string> distinct;
    for (std::string_view role : CursorRoles) distinct.insert(maker->roleName(std::string(role)));
    EXPECT_EQ(distinct.size(), CursorRoles.size());

    const fs::path other = dir / "elsewhere/Other.CUR";
    fs::create_directories(other.parent_path());
    ASSERT_FALSE(writeFileSafely(other.string(), cursor(rgb(1, 2, 250))));
    // Text's broken file is replaced through the file dialog, which starts in the pack.
    platform.openAnswers.push_back(FileChoice{other.string(), 1});
    // Row 3 is text, the last of the four roles that the scheme names.
    maker->chooseRoleFile(3);
    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(platform.openRequests[0].initialDir, pack.string());
    EXPECT_EQ(platform.openRequests[0].title, "Cursor for Text select");
    EXPECT_EQ(platform.openRequests[0].filter, packText("fltCursor"));
    EXPECT_EQ(maker->rows[3].file, "Other.CUR");
    ASSERT_TRUE(maker->rows[3].preview);
    EXPECT_TRUE(maker->rows[3].problem.empty());
    // A cursor dropped on a row becomes its file; other files dropped there do not.
    put("other.png", {'p'});
    // The picture comes first in the list, so the row must pass over it and take the cursor after
    // it. Row 1 held the animation; its preview going from two frames to one shows that it was
    // read anew.
    maker->dropFiles({(pack / "other.png").string(), (pack / "Normal.cur").string()}, 1);
    EXPECT_EQ(maker->rows[1].path, pack / "Normal.cur");
    EXPECT_EQ(maker->rows[1].preview->frames.size(), 1u);
    platform.openAnswers.push_back(std::nullopt);  // cancelled: the row stays as it is
    maker->chooseRoleFile(1);
    EXPECT_EQ(maker->rows[1].path, pack / "Normal.cur");

    // Only 32 is ticked, a size both files have themselves. The picture is then taken over without
    // scaling, and the first pixel can be compared exactly.
    maker->chkSize = {false, true, false, false, false};
    platform.folderAnswers.push_back(dir.string());
    maker->make();
    ASSERT_EQ(platform.shown.size(), 1u);
    // Busy still has no file, so a box with failures does appear; it just must not name the role
    // that was given a good file.
    EXPECT_EQ(platform.shown[0].text.find("Text select"), std::string::npos) << platform.shown[0].text;
    const ReadResult<CursorSizes> text = readXcursorFile((dir / "Glow/cursors/xterm").string(), LargestPicture);
    ASSERT_TRUE(text) << text.error;
    EXPECT_EQ(text.value->front().frames[0].image.pixels[0], rgb(1, 2, 250));
    const ReadResult<CursorSizes> work = readXcursorFile((dir / "Glow/cursors/left_ptr_watch").string(), LargestPicture);
    ASSERT_TRUE(work);
    EXPECT_EQ(work.value->front().frames.size(), 1u);  // Normal.cur, dropped on it
}

// Each folder dialog of the window starts where its own last choice ended,
// the first time in the home folder: never in the folder another dialog (Open's) left.
TEST_F(ThemeWindow, EachFolderDialogStartsWhereItsOwnLastChoiceEnded) {
    // A remembered folder for the Open dialog, set as a lure: none of the folder dialogs below may
    // start there.
    platform.settings["Glimmerpane/ComDiaSettings/cdOpenDirSetting"] = dir.string() + "/";
    platform.settings["Glimmerpane/ComDiaSettings/cdOpenIndexSetting"] = "1";
    const fs::path out = dir / "out";
    fs::create_directories(out);
    // The answers are used in the order of the calls: the pack, the folder to make the theme in,
    // then two cancelled dialogs. The third request starts in out, where the first make ended, and
    // the fourth in the pack, so neither dialog moves the other's start.
    platform.folderAnswers = {pack.string(), out.string(), std::nullopt, std::nullopt};
    maker->choosePack();
    maker->make();
    maker->make();
    maker->choosePack();
    ASSERT_EQ(platform.folderRequests.size(), 4u);
    const std::string starts[] = {platform.home, platform.home, out.string(), pack.string()};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(platform.folderRequests[i].initialDir, starts[i]) << i;
    EXPECT_EQ(platform.folderRequests[1].title, packText("cmdMake"));
}

// Use as My Cursor Theme installs the theme and names it in every place the
// desktops read, changing nothing else there; the theme in use before can be used again.
TEST_F(ThemeWindow, UseMakesTheThemeTheUsersWhereverTheDesktopReadsItAndGoesBack) {
    const fs::path home = platform.home;
    const auto put = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        ASSERT_FALSE(writeFileSafely(file.string(), std::vector<uint8_t>(text.begin(), text.end())));
    };
    // Both files hold the key twice, in a section that counts and in one that does not. Only
    // Inherits under [Icon Theme] and cursorTheme under [Mouse] may change; the lines with keep,
    // the blank lines and cursorSize have to stay as they are.
    const std::string index = "[Icon Theme]\nName=Default\nInherits=Adwaita\n\n[X-Other]\nInherits=keep\n";
    const std::string kde = "[General]\ncursorTheme=keep\n\n[Mouse]\ncursorSize=24\ncursorTheme=breeze_cursors\n";
    put(home / ".icons/default/index.theme", index);
    put(home / ".config/kcminputrc", kde);
    platform.tools = {"gsettings"};
    // gsettings prints the value in quotes with a line end, and both have to be gone from
    // themeBefore. The three places name three different themes here, which shows whose name is
    // taken and, later, that each gets its own back.
    platform.toolOutputs["gsettings get org.gnome.desktop.interface cursor-theme"] = "'Bibata'\n";
    maker->readThemeInUse();
    EXPECT_EQ(maker->themeBefore, "Bibata");  // GNOME's

    ASSERT_TRUE(maker->openPack(pack.string()));
    maker->use();
    EXPECT_TRUE(fs::is_regular_file(home / ".icons/Glow/cursors/left_ptr"));
    // Replaces the first match only, so from has to include enough of the line to miss the keep
    // entries. It must occur in the text, as replace throws when find has found nothing.
    const auto withTheme = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    EXPECT_EQ(test::readText(home / ".icons/default/index.theme"), withTheme(index, "Inherits=Adwaita", "Inherits=Glow"));
    EXPECT_EQ(test::readText(home / ".config/kcminputrc"), withTheme(kde, "=breeze_cursors", "=Glow"));
    ASSERT_EQ(platform.toolRuns.size(), 3u);  // read before, asked whether GNOME's settings are there, set
    // The arguments go to the tool one by one, and the quotes are part of the last one, since
    // gsettings reads it as a quoted string value.
    EXPECT_EQ(platform.toolRuns[2],
              (std::vector<std::string>{"gsettings", "set", "org.gnome.desktop.interface", "cursor-theme", "'Glow'"}));
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text.rfind(filledIn(packText("msgUsed"),
                                                    {"Glow", "~/.icons/default/index.theme, GNOME (org.gnome.desktop.interface "
                                                             "cursor-theme), KDE (kcminputrc)"}) +
                                               "\n\n" + packText("msgFailed"),
                                           0),
              0u)
        << platform.shown[0].text;  // the pack's broken roles follow

    // Each place goes back to the theme it named itself, the files to their own text.
    maker->useBefore();
    // The last argument of the last command, which is the value that was set.
    EXPECT_EQ(platform.toolRuns.back().back(), "'Bibata'");
    EXPECT_EQ(test::readText(home / ".icons/default/index.theme"), index);
    EXPECT_EQ(test::readText(home / ".config/kcminputrc"), kde);
    EXPECT_EQ(platform.shown.back().icon, MsgIcon::Information);
}

TEST_F(ThemeWindow, UseSetsOnlyThePlacesThereAreAndSaysWhichCouldNotBeSet) {
    const fs::path home = platform.home;
    ASSERT_TRUE(maker->openPack(pack.string()));
    maker->readThemeInUse();
    // No place names a theme yet, so there is none to go back to.
    EXPECT_EQ(maker->themeBefore, "");
    // No gsettings, no kcminputrc: the default theme's index.theme is made, nothing else.
    maker->use();
    EXPECT_EQ(test::readText(home / ".icons/default/index.theme"), "[Icon Theme]\nInherits=Glow\n");
    // A settings file that is not there is not made, nor is the folder it would lie in.
    EXPECT_FALSE(fs::exists(home / ".config"));
    EXPECT_EQ(platform.shown.back().text.rfind(filledIn(packText("msgUsed"), {"Glow", "~/.icons/default/index.theme"}), 0), 0u);
    maker->readThemeInUse();
    // With neither GNOME nor KDE to ask, the name comes from the index.theme just written.
    EXPECT_EQ(maker->themeBefore, "Glow");

    // ~/.icons/default leading to another theme is that theme's: left as it is, and said so.
    fs::remove_all(home / ".icons/default");
    fs::create_directories(home / ".icons/Other");
    ASSERT_FALSE(writeFileSafely((home / ".icons/Other/index.theme").string(), {'x'}));
    // The target is relative to the link's own folder, so it leads to .icons/Other.
    fs::create_directory_symlink("Other", home / ".icons/default");
    maker->use();
    // Writing through the link would have put the new text into Other's file in place of the x.
    EXPECT_EQ(test::readText(home / ".icons/Other/index.theme"), "x");
    const std::string& told = platform.shown.back().text;
    EXPECT_EQ(told.rfind(packText("msgUseFailed") + "\n~/.icons/default/index.theme: " + (home / ".icons/default").string(), 0), 0u)
        << told;
    EXPECT_EQ(platform.shown.back().icon, MsgIcon::Warning);
}

// A step is a frame and its length in jiffies of 1/60 second: {1, 3} shows frame 1 for 50 ms and
// {0, 6} frame 0 for 100 ms, so a round takes 150 ms. At 350 ms two rounds are over and 50 ms are
// left, which is where frame 0 begins. A time below zero counts as the start: -5 gives frame 1,
// while wrapping it round to 145 would give frame 0.
TEST(ThemeMakerPreview, AnAnimationLoopsThroughItsStepsAtTheirRates) {
    AnimatedCursor cursor;
    cursor.frames.resize(2);
    cursor.steps = {{1, 3}, {0, 6}};  // 50 ms, then 100 ms
    const struct {
        long long ms;
        std::size_t frame;
    } cases[] = {{0, 1}, {49, 1}, {50, 0}, {149, 0}, {150, 1}, {350, 0}, {-5, 1}};
    for (const auto& c : cases) EXPECT_EQ(frameShownAt(cursor, c.ms), c.frame) << c.ms;
    // A round of no length must still give an answer: there is nothing to divide the time by, so
    // the step's own frame stays.
    cursor.steps = {{0, 0}};
    EXPECT_EQ(frameShownAt(cursor, 1234), 0u);
}
