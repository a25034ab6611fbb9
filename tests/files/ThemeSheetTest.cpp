/*
 * Checks that a cursor theme's folder opens as a sheet of its cursors, that a cursor picked there
 * opens as the document, and that saving it rewrites one file and leaves the links alone. The
 * fixture writes a small theme into a temporary folder and joins an Editor to a scripted platform
 * and scripted dialogs, which supply the answers and record what was shown. Tests go in through
 * the opener or the theme sheet, then look at the sheet, the title and the messages. Folder
 * snapshots taken before and after a save tell which paths changed on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/CommandSurface.h"
#include "editor/Editor.h"
#include "fakes/ScriptedDialogs.h"
#include "fakes/ScriptedPlatform.h"
#include "files/FileCommands.h"
#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "files/PencilClick.h"
#include "files/ThemeSheet.h"
#include "formats/AniReader.h"
#include "formats/CursorThemeFolder.h"
#include "formats/XcursorReader.h"
#include "shell/DocumentPicture.h"
#include "shell/DocumentTitle.h"
#include "support/CursorThemeFixture.h"
#include "support/FolderSnapshot.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

struct ThemeSheetFixture : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    test::ScriptedDialogs dialogs;
    test::TempFolder dir;
    fs::path theme;

    // The skip returns from SetUp before a theme is written, and GoogleTest then leaves out the
    // test body, so each body can count on theme being set.
    void SetUp() override {
        if (!xcursorAvailable()) GTEST_SKIP() << "libXcursor is not installed: X cursor files cannot be made";
        editor.setDialogs(&dialogs.dialogs());
        ASSERT_TRUE(editor.Load(""));
        theme = test::writeTestTheme(dir.path());
    }
    // Needs a theme already opened, since it dereferences themeSheet.theme. ADD_FAILURE records
    // the miss without stopping the caller, which then gets the number of cursors, one past the
    // last index.
    std::size_t indexOf(const std::string& name) const {
        const std::vector<ThemeFolderCursor>& cursors = editor.themeSheet.theme->cursors;
        for (std::size_t i = 0; i < cursors.size(); ++i)
            if (cursors[i].name == name) return i;
        ADD_FAILURE() << name << " is not on the sheet";
        return cursors.size();
    }
};

}  // namespace

// All three folders hold an index.theme, but only T also has a cursors folder beside it, so only T
// and its own index.theme lead to a theme. The file inside T/cursors shows that the name alone is
// not enough, and the missing folder gives no value rather than an error.
TEST(CursorThemeFolderOf, TakesAThemesFolderOrItsIndexThemeOnly) {
    test::TempFolder dir;
    const fs::path theme = dir / "T";
    fs::create_directories(theme / "cursors");
    std::ofstream(theme / "index.theme") << "[Icon Theme]\n";
    fs::create_directories(dir / "Icons");
    std::ofstream(dir / "Icons" / "index.theme") << "[Icon Theme]\n";  // an icon theme: no cursors/
    std::ofstream(theme / "cursors" / "index.theme") << "";           // named so, but no theme's
    const struct {
        fs::path given;
        std::optional<fs::path> folder;
    } cases[] = {
        {theme, theme},
        {theme / "index.theme", theme},
        {dir / "Icons", std::nullopt},
        {dir / "Icons" / "index.theme", std::nullopt},
        {theme / "cursors", std::nullopt},
        {theme / "cursors" / "index.theme", std::nullopt},
        {dir / "missing", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(cursorThemeFolderOf(c.given), c.folder) << c.given;
}

TEST_F(ThemeSheetFixture, TheSheetListsEachFileOnceWithItsNamesSizesAndFrames) {
    const ReadResult<CursorThemeFolder> read = readCursorThemeFolder(theme, ThemeSheet::PreviewSize);
    ASSERT_TRUE(read) << read.error;
    const CursorThemeFolder& t = *read.value;
    EXPECT_EQ(t.name, "Test Theme");
    EXPECT_EQ(t.comment, "For the sheet");
    EXPECT_EQ(t.inherits, (std::vector<std::string>{"Adwaita", "hicolor"}));
    EXPECT_EQ(t.brokenLinks, std::vector<std::string>{"gone"});

    // The cursors come in order of name, each real file once. The link arrow leads to left_ptr and
    // that to default, so both become aliases of default. The link hand leads out of the theme and
    // stays a cursor of its own, marked as outside. The file notes.txt stays listed with its
    // problem but has no sizes, frames or preview.
    const struct {
        std::string name;
        std::vector<std::string> aliases;
        std::vector<int> sizes;
        std::size_t frames;
        bool outside;
        std::string problem;
    } expected[] = {
        {"default", {"arrow", "left_ptr"}, {24, 32}, 1, false, ""},
        {"hand", {}, {32}, 1, true, ""},
        {"notes.txt", {}, {}, 0, false, "not an X cursor"},
        {"watch", {"wait"}, {32}, 3, false, ""},
    };
    // Stops here on a wrong count, because the loop uses the same index for both lists.
    ASSERT_EQ(t.cursors.size(), std::size(expected));
    for (std::size_t i = 0; i < t.cursors.size(); ++i) {
        const ThemeFolderCursor& c = t.cursors[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(c.name, expected[i].name);
        EXPECT_EQ(c.aliases, expected[i].aliases);
        EXPECT_EQ(c.sizes, expected[i].sizes);
        EXPECT_EQ(c.frames, expected[i].frames);
        EXPECT_EQ(c.outsideTheme, expected[i].outside);
        EXPECT_EQ(c.problem, expected[i].problem);
        EXPECT_EQ(c.preview.has_value(), expected[i].problem.empty());
    }
    // The preview is the size nearest 32, as the file holds it (opaque
    // pixels exact; the file keeps others premultiplied).
    const Image& shown = t.cursors[0].preview->frames[0].image;
    const Image drawn = test::cursorPicture(32, 2);
    // Alpha is compared for every pixel, colours only where alpha is 255: below that the file
    // holds the colour multiplied by alpha and rounded, which need not turn back into the same
    // value.
    ASSERT_EQ(shown.alpha, drawn.alpha);
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
        if (drawn.alpha[i] == 255) {
            ASSERT_EQ(shown.pixels[i], drawn.pixels[i]) << i;
        }
    }
    // Paths are canonical, with links resolved, so the path of hand lies in the other theme's
    // folder.
    EXPECT_EQ(t.cursors[0].path, fs::canonical(theme / "cursors" / "default"));
    EXPECT_EQ(t.cursors[1].path, fs::canonical(dir / "Other" / "cursors" / "hand"));
}

TEST_F(ThemeSheetFixture, AFolderWithTooManyNamesIsRefusedWithAnErrorAndNoSheet) {
    // The loop runs up to and including the limit, so with a limit of 4096 it makes n0 to n4096,
    // 4097 names, too many even without the theme's own. Each temporary stream creates an empty
    // file and closes it at once.
    for (std::size_t i = 0; i <= MaxThemeFolderEntries; ++i) std::ofstream(theme / "cursors" / ("n" + std::to_string(i)));
    editor.opener.openFile(theme.string());
    EXPECT_EQ(dialogs.themeSheetShown, 0);
    EXPECT_FALSE(editor.themeSheet.theme);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Error:" + (theme / "cursors").string() + ": more than 4096 names");
}

TEST_F(ThemeSheetFixture, OpeningAThemeShowsItsSheetAndLeavesTheDocumentAsItIs) {
    // The edit makes the document modified, so a route that replaced it would have unsaved changes
    // to ask about.
    test::pencilClick(editor, 0, 0);
    ASSERT_TRUE(editor.picture.DocumentModified);
    const std::string path = editor.title.lblPath;

    // File > Open of its index.theme, a folder dropped, and a second start
    // handing the folder over: none asks about the unsaved changes.
    platform.openAnswers.push_back(FileChoice{(theme / "index.theme").string(), 0});
    platform.messageAnswers.push_back(MsgAnswer::No);  // Open asks first, as ever
    editor.opener.openWithDialog();
    editor.opener.dropFiles({theme.string()});
    ASSERT_TRUE(editor.openHandedFiles({theme.string()}));

    // One sheet for each of the three routes: the index.theme picked in the dialog, the dropped
    // folder and the folder handed over.
    EXPECT_EQ(dialogs.themeSheetShown, 3);
    ASSERT_EQ(platform.shown.size(), 1u) << "only Open's own question";
    EXPECT_TRUE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.title.lblPath, path);
    ASSERT_TRUE(editor.themeSheet.theme);
    EXPECT_EQ(editor.themeSheet.theme->cursors.size(), 4u);
    EXPECT_EQ(editor.themeSheet.inheritsLine(), "Cursors this theme lacks come from: Adwaita, hicolor");
    // A line appears only where it has something to say: default has one frame and so no frame
    // count, watch has three and gets one, and hand has no other names but tells where its file
    // lies.
    EXPECT_EQ(editor.themeSheet.describe(indexOf("default")), "default\nSizes: 24, 32\nAlso named: arrow, left_ptr");
    EXPECT_EQ(editor.themeSheet.describe(indexOf("watch")), "watch\nSizes: 32\n3 frames\nAlso named: wait");
    EXPECT_EQ(editor.themeSheet.describe(indexOf("hand")),
              "hand\nSizes: 32\nFrom another theme: " + fs::canonical(dir / "Other" / "cursors" / "hand").string());
}

TEST_F(ThemeSheetFixture, ACursorOpensWithEverySizeAndSaveWritesTheThemesFileKeepingItsLinks) {
    editor.opener.openFile(theme.string());
    // Taken before the cursor is opened, so a change on disk made by opening it would show up as
    // well as one made by saving.
    const test::FolderSnapshot before = test::snapshotOf(dir.path());
    const std::size_t cursor = indexOf("default");

    ASSERT_TRUE(editor.themeSheet.openCursor(cursor));
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    const std::string file = fs::canonical(theme / "cursors" / "default").string();
    EXPECT_EQ(editor.title.lblPath, file);
    // The two images are the sizes 24 and 32 of the one file, and the 32 is the one shown for
    // editing.
    EXPECT_EQ(editor.images.count(), 2u);
    EXPECT_EQ(editor.picture.IconWidth, 32);
    EXPECT_FALSE(editor.themeSheet.refreshChanged()) << "nothing saved yet";

    test::pencilClickIn(editor, 0, 0, rgb(255, 0, 0));
    ASSERT_TRUE(editor.commands.run("Save"));
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

    // Only the file changed: every link stays a link to it.
    const test::FolderSnapshot after = test::snapshotOf(dir.path());
    // An empty result means that nothing but the named file differs. The next check is needed
    // beside it, since a save that wrote nothing would pass this one too.
    EXPECT_EQ(test::changesOutside(before, after, {"Test/cursors/default"}), "");
    EXPECT_NE(before.at("Test/cursors/default"), after.at("Test/cursors/default"));
    const ReadResult<CursorSizes> saved = readXcursorFile(file, AnimationLimits);
    ASSERT_TRUE(saved) << saved.error;
    ASSERT_EQ(saved.value->size(), 2u);
    // Both sizes are still in the file, and the second is the 32 that was drawn on.
    EXPECT_EQ((*saved.value)[1].frames[0].image.at(0, 0), rgb(255, 0, 0));

    // Back on the sheet the cursor shows as saved.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));  // a coarse clock still tells
    // The first call finds the file's newer time and reads the cursor again. The second call below
    // must find nothing new, which shows that the sheet has remembered the time it last saw.
    EXPECT_TRUE(editor.themeSheet.refreshChanged());
    EXPECT_EQ(editor.themeSheet.theme->cursors[cursor].preview->frames[0].image.at(0, 0), rgb(255, 0, 0));
    EXPECT_FALSE(editor.themeSheet.refreshChanged());
}

TEST_F(ThemeSheetFixture, SavingACursorOpenedThroughALinkWritesTheFileTheLinkLeadsTo) {
    // Opens the link itself and not the sheet. The way to the file takes two steps, arrow to
    // left_ptr to default, so following a single link would end at another link.
    editor.opener.openFile((theme / "cursors" / "arrow").string());
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    const test::FolderSnapshot before = test::snapshotOf(dir.path());
    test::pencilClickIn(editor, 1, 1, rgb(0, 0, 255));
    ASSERT_TRUE(editor.commands.run("Save"));
    ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    const test::FolderSnapshot after = test::snapshotOf(dir.path());
    EXPECT_EQ(test::changesOutside(before, after, {"Test/cursors/default"}), "");
    // The link must still be there with its old target; a save that replaced it by a regular file
    // would split the cursor from its other names.
    EXPECT_EQ(after.at("Test/cursors/arrow"), "link to left_ptr");
    EXPECT_NE(before.at("Test/cursors/default"), after.at("Test/cursors/default"));
}

TEST_F(ThemeSheetFixture, ACursorThatCannotBeReadSaysWhyAndTheDocumentStays) {
    editor.opener.openFile(theme.string());
    test::pencilClick(editor, 0, 0);
    EXPECT_FALSE(editor.themeSheet.openCursor(indexOf("notes.txt")));
    // The document has unsaved changes, yet the error is the one message shown: the file is found
    // unreadable before any question about saving is asked.
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "Error:Invalid picture: notes.txt: not an X cursor");
    EXPECT_TRUE(editor.picture.DocumentModified);

    // A declined save question opens nothing either.
    platform.messageAnswers.push_back(MsgAnswer::Cancel);
    // This cursor can be read, so the save question does come, and Cancel leaves the edited
    // document and its title in place.
    EXPECT_FALSE(editor.themeSheet.openCursor(indexOf("watch")));
    EXPECT_TRUE(editor.picture.DocumentModified);
    EXPECT_NE(editor.title.lblPath, fs::canonical(theme / "cursors" / "watch").string());
}

TEST_F(ThemeSheetFixture, ManyNamesMakeATooltipOfShortLinesNamingEveryOne) {
    std::vector<std::string> names{"arrow", "left_ptr"};
    for (int i = 0; i < 8; ++i) {
        names.push_back("another_name_" + std::to_string(i));
        fs::create_symlink("default", theme / "cursors" / names.back());
    }
    // The theme is opened only now, because the sheet takes its aliases from the links it finds
    // while reading the folder.
    editor.opener.openFile(theme.string());
    const std::string described = editor.themeSheet.describe(indexOf("default"));
    std::string listed;
    std::size_t lines = 0;
    // Walks the text line by line. The last line has no line break, so find gives npos and min
    // turns that into the end of the text; from then lies past the end and the loop stops.
    for (std::size_t from = 0; from <= described.size(); ++lines) {
        const std::size_t end = std::min(described.find('\n', from), described.size());
        const std::string line = described.substr(from, end - from);
        EXPECT_LE(line.size(), 60u) << line;
        if (lines >= 2) listed += line + " ";  // after the name and the sizes
        from = end + 1;
    }
    // Eight names of 14 characters, the two short ones, the separators and the words before them
    // make about 155 characters. That takes at least three lines of 60, so five with the lines for
    // the name and the sizes.
    EXPECT_GE(lines, 5u);
    // The lines were joined with a space between them, so a name broken across two lines would not
    // be found.
    for (const std::string& name : names) EXPECT_NE(listed.find(name), std::string::npos) << name;
}
