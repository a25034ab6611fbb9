#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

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

CursorFrame frame(int size, Colour colour, int hotX) {
    CursorFrame f;
    f.image = Image(size, size, colour);
    f.image.alpha.assign(f.image.pixels.size(), 255);
    f.hotSpotX = hotX;
    f.hotSpotY = size / 4;
    return f;
}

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

struct ThemeWindow : ::testing::Test {
    test::ScriptedPlatform platform;
    test::PartServices parts{platform};
    test::TempFolder dir;
    fs::path pack = dir / "Glow Pack";
    std::unique_ptr<ThemeMaker> maker;

    void SetUp() override {
        maker = std::make_unique<ThemeMaker>(parts.services, parts.packs);
        fs::create_directories(pack);
        put("Normal.cur", cursor(rgb(200, 0, 0)));
        put("Working.ANI", encodeAniFile({cursor(rgb(0, 200, 0)), cursor(rgb(0, 0, 200))}, 6));
        put("Text.cur", {'n', 'o', 't'});
        put("Scheme.inf", std::vector<uint8_t>(Inf, Inf + std::strlen(Inf)));
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_FALSE(writeFileSafely((pack / name).string(), bytes));
    }
    std::string packText(const std::string& key) { return maker->text(key); }
};

}  // namespace

TEST_F(ThemeWindow, ThePackFillsTheTableWithEachRolesCursor) {
    platform.folderAnswers.push_back(pack.string());
    maker->choosePack();
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(maker->packFolder, pack.string());
    EXPECT_EQ(maker->txtName, "Glow");
    ASSERT_EQ(maker->rows.size(), 4u);
    const char* roles[] = {"pointer", "work", "busy", "text"};
    const char* files[] = {"NORMAL.cur", "working.ani", "missing.ani", "text.cur"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(maker->rows[i].role, roles[i]);
        EXPECT_EQ(maker->rows[i].file, files[i]);
    }
    ASSERT_TRUE(maker->rows[0].preview);
    EXPECT_EQ(maker->rows[0].preview->frames.size(), 1u);
    ASSERT_TRUE(maker->rows[1].preview);
    EXPECT_EQ(maker->rows[1].preview->frames.size(), 2u);  // the animation plays in the table
    EXPECT_FALSE(maker->rows[2].preview);
    EXPECT_FALSE(maker->rows[2].problem.empty());
    EXPECT_FALSE(maker->rows[3].preview);

    // The next choice starts in the folder chosen last; a dropped file stands for its folder.
    maker->choosePack();
    EXPECT_EQ(platform.folderRequests.back().initialDir, pack.string());
    maker->rows.clear();
    maker->dropFiles({(pack / "Scheme.inf").string()});
    EXPECT_EQ(maker->rows.size(), 4u);
}

TEST_F(ThemeWindow, MakeWritesTheThemeAndListsTheRolesItCouldNotMakeInOneMessage) {
    ASSERT_TRUE(maker->openPack(pack.string()));
    maker->txtName = "Glowing";
    maker->chkSize = {true, false, false, true, false};  // 24 and 64 added to the files' own 32 and 48
    platform.folderAnswers.push_back(dir.string());
    maker->make();

    const fs::path theme = dir / "Glowing";
    EXPECT_NE(test::readText(theme / "index.theme").find("Name=Glowing"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(theme / "cursors/left_ptr")));
    EXPECT_EQ(fs::read_symlink(theme / "cursors/default"), "left_ptr");
    EXPECT_EQ(fs::read_symlink(theme / "cursors/progress"), "left_ptr_watch");
    EXPECT_FALSE(fs::exists(theme / "cursors/watch"));  // its file is missing
    EXPECT_FALSE(fs::exists(theme / "cursors/xterm"));  // its file is broken
    EXPECT_FALSE(fs::exists(theme / "cursors/crosshair"));  // the pack has none

    const ReadResult<CursorSizes> pointer = readXcursorFile((theme / "cursors/left_ptr").string(), LargestPicture);
    ASSERT_TRUE(pointer) << pointer.error;
    std::vector<int> sizes;
    for (const AnimatedCursor& size : *pointer.value) sizes.push_back(size.frames[0].image.width);
    EXPECT_EQ(sizes, (std::vector<int>{24, 32, 48, 64}));
    EXPECT_EQ(pointer.value->at(1).frames[0].hotSpotX, 4);
    const ReadResult<CursorSizes> work = readXcursorFile((theme / "cursors/left_ptr_watch").string(), LargestPicture);
    ASSERT_TRUE(work);
    EXPECT_EQ(work.value->front().frames.size(), 2u);

    ASSERT_EQ(platform.shown.size(), 1u);
    const std::string& text = platform.shown[0].text;
    EXPECT_EQ(text.rfind("The cursor theme Glowing was made in " + theme.string() + ".", 0), 0u) << text;
    EXPECT_NE(text.find(packText("msgFailed")), std::string::npos);
    EXPECT_NE(text.find("\nbusy: missing.ani: "), std::string::npos);
    EXPECT_NE(text.find("\ntext: text.cur: "), std::string::npos);
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Warning);
}

TEST_F(ThemeWindow, InstallPutsTheThemeInTheUsersIconsAndSaysHowToChooseIt) {
    ASSERT_TRUE(maker->openPack(pack.string()));
    fs::remove(pack / "Text.cur");
    put("Text.cur", cursor(rgb(9, 9, 9)));
    fs::rename(pack / "Working.ANI", pack / "missing.ani");
    put("Working.ANI", cursor(rgb(1, 2, 3)));
    maker->openPack(pack.string());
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
    const fs::path home = platform.home;
    const auto put = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        ASSERT_FALSE(writeFileSafely(file.string(), std::vector<uint8_t>(text.begin(), text.end())));
    };
    put(home / ".local/share/keyrings/login.keyring", "secret");
    put(home / ".icons/Mine/index.theme", "[Icon Theme]\nName=Mine\n");
    put(home / ".icons/Mine/cursors/left_ptr", "mine");
    put(home / "Documents/letter.txt", "Dear ...");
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
        ASSERT_TRUE(maker->openPack(pack.string()));
        const test::FolderSnapshot before = test::snapshotOf(platform.runtime);
        platform.shown.clear();
        platform.messageAnswers.push_back(c.offer);
        maker->install();
        const test::FolderSnapshot after = test::snapshotOf(platform.runtime);
        EXPECT_EQ(test::changesOutside(before, after, {"home/.icons/" + c.folder}), "");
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        platform.shown.clear();
        c.act();
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].text.rfind(packText(c.key), 0), 0u) << platform.shown[0].text;
        EXPECT_FALSE(packText(c.key).empty());
    }
    EXPECT_TRUE(platform.folderRequests.empty());  // nothing was asked for a theme that cannot be made
}

TEST(ThemeMakerPreview, AnAnimationLoopsThroughItsStepsAtTheirRates) {
    AnimatedCursor cursor;
    cursor.frames.resize(2);
    cursor.steps = {{1, 3}, {0, 6}};  // 50 ms, then 100 ms
    const struct {
        long long ms;
        std::size_t frame;
    } cases[] = {{0, 1}, {49, 1}, {50, 0}, {149, 0}, {150, 1}, {350, 0}, {-5, 1}};
    for (const auto& c : cases) EXPECT_EQ(ThemeMaker::previewFrame(cursor, c.ms), c.frame) << c.ms;
    cursor.steps = {{0, 0}};
    EXPECT_EQ(ThemeMaker::previewFrame(cursor, 1234), 0u);
}
