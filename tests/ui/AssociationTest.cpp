/*
 * Checks what associating icon files with the program leaves in a user's home: the desktop entry,
 * the default in mimeapps.list, the installed icons and the run of the database tool. The fixture
 * joins an Association to a scripted platform, which supplies the answers, the program's folder
 * and the list of tools, and records the messages shown and the tools run. Tests set up the
 * platform or the home folder first, then start the association, then read the files back. The
 * last test hands those files to the desktop's own tools and launches the entry for real.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "fakes/ScriptedPlatform.h"
#include "fakes/PartServices.h"
#include "resources/MessageTable.h"
#include "formats/PictureFile.h"
#include "support/Shell.h"
#include "resources/AppIcon.h"
#include "resources/DesktopEntry.h"
#include "ui/Association.h"
#include "support/TestFiles.h"

using namespace tl;
using namespace tl::test;
namespace fs = std::filesystem;

namespace {

// The order of the members matters, since they are initialised from top to bottom: parts needs the
// platform, association needs parts.services, and the paths come from platform.home.
struct Associate : ::testing::Test {
    test::ScriptedPlatform platform;
    test::PartServices parts{platform};  // messages 6 and 7 of the English pack
    Association association{parts.services};
    fs::path home{platform.home};
    fs::path entry{home / ".local/share/applications/org.tesselink.Tesselink.desktop"};
    fs::path mimeapps{home / ".config/mimeapps.list"};

    void SetUp() override {
        // This is the executable's folder without its name; the Exec line is expected to add
        // "/tesselink".
        platform.program = "/opt/tesselink/bin";
    }
    void associate() {
        // Assigning the list, not adding to it, gives each call exactly one Yes, so a test can
        // associate twice.
        platform.messageAnswers = {MsgAnswer::Yes};
        association.associateFileTypes();
    }
};

}  // namespace

TEST_F(Associate, YesWritesTheEntryAndTheDefaultAndUpdatesTheDatabase) {
    platform.tools = {"update-desktop-database"};
    associate();
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, parts.messages.message(6));
    EXPECT_EQ(platform.shown[0].title, parts.messages.message(7));
    EXPECT_EQ(platform.shown[0].buttons, MsgButtons::YesNo);

    const std::string text = readText(entry);
    EXPECT_EQ(lineStarting(text, "Exec="), "Exec=\"/opt/tesselink/bin/tesselink\" /open %f");
    EXPECT_NE(text.find("\nMimeType=image/vnd.microsoft.icon;"), std::string::npos) << text;
    EXPECT_EQ(readText(mimeapps), "[Default Applications]\nimage/vnd.microsoft.icon=org.tesselink.Tesselink.desktop\n");
    // One run is expected, with the folder that holds the entry as its argument, not the entry
    // itself.
    const std::vector<std::vector<std::string>> runs{
        {"update-desktop-database", (home / ".local/share/applications").string()}};
    EXPECT_EQ(platform.toolRuns, runs);
    EXPECT_EQ(platform.shown.size(), 1u) << "nothing is reported afterwards";
}

// The entry's "Icon=" names an icon that the user's own hicolor theme holds
// at every size the build draws, so menus show the program's icon even when
// it runs from a build tree.
TEST_F(Associate, TheEntrysIconIsInstalledInTheUsersTheme) {
    associate();
    // Drops the five characters of "Icon=" and keeps the bare name, which the icon's file name
    // below is built from.
    const std::string name = lineStarting(readText(entry), "Icon=").substr(5);
    ASSERT_EQ(name, "tesselink");
    for (const int size : AppIconSizes) {
        SCOPED_TRACE(size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = home / ".local/share/icons/hicolor" / folder / "apps" / (name + ".png");
        EXPECT_EQ(association.iconPath(size), icon.string());
        const PictureResult read = readPictureFile(icon.string(), LargestPicture);
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(read.value->width, size);
        EXPECT_EQ(read.value->height, size);
        EXPECT_TRUE(read.value->hasAlpha()) << "transparent around the shapes";
        // Comparing with a fresh drawing of the same size shows that each size was drawn for
        // itself and that its colours survive being written and read back.
        EXPECT_EQ(read.value->pixels, drawAppIcon(size).pixels);
    }
}

TEST_F(Associate, NoWritesNothing) {
    platform.tools = {"update-desktop-database"};
    platform.messageAnswers = {MsgAnswer::No};
    association.associateFileTypes();
    // The home folder itself must be absent, so even an empty folder left behind fails the test.
    // For this the fixture must not create the home folder beforehand.
    EXPECT_FALSE(fs::exists(home));
    EXPECT_TRUE(platform.toolRuns.empty());
}

// Two layers of escaping meet in the Exec line. Quoting an argument puts a backslash before a
// quote, backtick, dollar sign or backslash, and the entry's string format then doubles every
// backslash. So one backslash in the folder becomes two and then four in the file, and "$" ends up
// with two backslashes before it. "%" is doubled because a single one starts a field code such as
// %f. The cases "/opt/tesselink/" and "/" show that a slash at the end is not repeated before the
// program's name.
TEST_F(Associate, TheExecLineQuotesTheWholeExecutablePath) {
    struct Case {
        const char* folder;
        const char* exec;
    } cases[] = {
        {"/opt/my icon tools/bin", "Exec=\"/opt/my icon tools/bin/tesselink\" /open %f"},
        {"/opt/tesselink/", "Exec=\"/opt/tesselink/tesselink\" /open %f"},
        {"/", "Exec=\"/tesselink\" /open %f"},
        {"/opt/100% icons", "Exec=\"/opt/100%% icons/tesselink\" /open %f"},
        {"/opt/$HOME/`id`/\"q\"", "Exec=\"/opt/\\\\$HOME/\\\\`id\\\\`/\\\\\"q\\\\\"/tesselink\" /open %f"},
        {"/opt/back\\slash", "Exec=\"/opt/back\\\\\\\\slash/tesselink\" /open %f"},
        {"/opt/Übersicht", "Exec=\"/opt/Übersicht/tesselink\" /open %f"},
    };
    for (const Case& c : cases) {
        platform.program = c.folder;
        association.AssociateIcoFiles();
        // Each round writes over the entry of the round before, in the same home, so the line read
        // here belongs to the current case.
        EXPECT_EQ(lineStarting(readText(entry), "Exec="), c.exec) << c.folder;
    }
}

TEST_F(Associate, AnExecutableThatCannotBeNamedInAnEntryGetsNoEntry) {
    // A line break would end the Exec line; desktop entries are UTF-8 only.
    for (const char* bad : {"line\nbreak", "tab\there", "del\x7f", "\xff\xfe", "over\xc0\xaflong", "\xed\xa0\x80"})
        EXPECT_EQ(execArgument(std::string("/opt/") + bad), std::nullopt) << bad;
    // Nor is there an entry when the executable's folder is unknown or relative.
    for (const char* folder : {"/opt/line\nbreak", "/opt/\xff", "relative/bin", ""}) {
        // These rounds share one home as well, so none of them may use a folder that is accepted:
        // its entry would stay and fail the rounds after it.
        platform.program = folder;
        association.AssociateIcoFiles();
        EXPECT_FALSE(fs::exists(entry)) << folder;
        EXPECT_TRUE(fs::exists(mimeapps)) << "the other steps still run";
    }
}

TEST_F(Associate, OtherEntriesOfTheListAreKeptAndTheListIsReplacedWhole) {
    fs::create_directories(mimeapps.parent_path());
    const std::string before =
        "[Default Applications]\ntext/plain=org.gnome.TextEditor.desktop\nimage/vnd.microsoft.icon=gimp.desktop\n"
        "\n[Added Associations]\nimage/png=gimp.desktop;org.gnome.eog.desktop;\n";
    std::ofstream(mimeapps) << before;
    ::chmod(mimeapps.c_str(), 0600);
    // Remembers the inode and the mode of the old list for the comparison after the association.
    struct stat old {};
    ASSERT_EQ(::stat(mimeapps.c_str(), &old), 0);

    associate();
    EXPECT_EQ(readText(mimeapps),
              "[Default Applications]\ntext/plain=org.gnome.TextEditor.desktop\n"
              "image/vnd.microsoft.icon=org.tesselink.Tesselink.desktop\n"
              "\n[Added Associations]\nimage/png=gimp.desktop;org.gnome.eog.desktop;\n");
    // Written beside and renamed over: a new file in the old one's place,
    // with its permissions, and nothing left over in the folder.
    struct stat now {};
    ASSERT_EQ(::stat(mimeapps.c_str(), &now), 0);
    // The old file still occupies its inode while the new one is written beside it, so a rename
    // must change the number. Writing into the old file would keep it.
    EXPECT_NE(now.st_ino, old.st_ino);
    // The mask drops the file type and keeps the permission bits. 0600 is stricter than what a new
    // file gets under a common umask, so a mode that was not carried over would show.
    EXPECT_EQ(now.st_mode & 07777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(mimeapps.parent_path()), fs::directory_iterator()), 1);
}

// A rename onto the link's own path would replace the link with a plain file and leave the file in
// dotfiles out of date. The list here has no line for the icon type yet, so this also covers
// adding one.
TEST_F(Associate, ALinkedListIsRewrittenWhereItLives) {
    const fs::path kept = home / "dotfiles/mimeapps.list";
    fs::create_directories(kept.parent_path());
    fs::create_directories(mimeapps.parent_path());
    std::ofstream(kept) << "[Default Applications]\ntext/plain=vim.desktop\n";
    fs::create_symlink(kept, mimeapps);
    associate();
    EXPECT_TRUE(fs::is_symlink(mimeapps));
    EXPECT_EQ(readText(kept), "[Default Applications]\ntext/plain=vim.desktop\nimage/vnd.microsoft.icon=org.tesselink.Tesselink.desktop\n");
}

TEST_F(Associate, EachStepThatFailsIsSkippedSilently) {
    platform.tools = {"update-desktop-database"};
    // The applications folder is a file, and the list is a folder.
    fs::create_directories(home / ".local/share");
    std::ofstream(home / ".local/share/applications") << "not a folder";
    fs::create_directories(mimeapps);
    associate();
    EXPECT_TRUE(fs::is_regular_file(home / ".local/share/applications"));
    EXPECT_TRUE(fs::is_directory(mimeapps));
    EXPECT_TRUE(platform.toolRuns.empty());
    // The one message is the question itself; no error message follows it.
    EXPECT_EQ(platform.shown.size(), 1u);

    // Without the database tool the files are still written.
    fs::remove(home / ".local/share/applications");
    // fs::remove deletes a folder only when it is empty and throws otherwise, so this also shows
    // that the failed step left nothing inside.
    fs::remove(mimeapps);
    platform.tools.clear();
    associate();
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(mimeapps));
    EXPECT_TRUE(platform.toolRuns.empty());
}

// The desktop's own tools read what the association wrote: the validator
// accepts the entry, GIO finds the default, and launching the entry with a
// file runs exactly the executable with "/open" and the file.
TEST_F(Associate, TheDesktopRunsTheExecutableWithOpenAndTheFile) {
    if (!onPath("gio")) GTEST_SKIP() << "gio is not installed";
    // No "%" here: GIO looks for the program before it turns "%%" back into "%".
    const fs::path folder = home / "odd $HOME `id` \"quoted\" back\\slash 'single' Übersicht";
    fs::create_directories(folder);
    const fs::path program = folder / "tesselink";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$ARGS_OUT\"\n";
    // The script needs the execute permission, or the launch could not start it.
    fs::permissions(program, fs::perms::owner_all);
    platform.program = folder.string();
    associate();
    ASSERT_TRUE(fs::exists(entry));

    if (onPath("desktop-file-validate")) {
        const CommandResult valid = runCommand("desktop-file-validate " + shellWord(entry.string()) + " 2>&1");
        // The output must be empty too, so a remark from the validator fails the test even when
        // its exit status is 0.
        EXPECT_TRUE(valid.status == 0 && valid.out.empty()) << valid.out;
    }

    // These variables point the tools at the test's home instead of the real user's, so the result
    // does not depend on that user's own entries and defaults.
    const std::string env = "env XDG_DATA_HOME=" + shellWord((home / ".local/share").string()) +
                            " XDG_CONFIG_HOME=" + shellWord((home / ".config").string()) + " XDG_DATA_DIRS=/usr/share";
    const CommandResult defaults = runCommand(env + " gio mime image/vnd.microsoft.icon 2>&1");
    EXPECT_EQ(defaults.status, 0) << defaults.out;
    // Matching starts at the colon, so the wording before it may vary.
    EXPECT_NE(defaults.out.find(": org.tesselink.Tesselink.desktop"), std::string::npos) << defaults.out;

    // Blanks in both the folder and the file name show that %f arrives as a single argument.
    const fs::path icon = home / "my icons/a b.ico";
    fs::create_directories(icon.parent_path());
    std::ofstream(icon) << "icon";
    const fs::path argsOut = home / "args.txt";
    const CommandResult launched = runCommand(env + " ARGS_OUT=" + shellWord(argsOut.string()) + " gio launch " +
                                              shellWord(entry.string()) + " " + shellWord(icon.string()) + " 2>&1");
    ASSERT_EQ(launched.status, 0) << launched.out;
    // The launch does not wait for the program; give it a moment to write.
    for (int i = 0; i < 100 && readText(argsOut).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The wait ends as soon as there is text, and after 100 rounds of 50 ms, about five seconds,
    // at the latest. If the program never wrote, the text is empty and the comparison fails.
    EXPECT_EQ(readText(argsOut), "/open\n" + icon.string() + "\n");
}
