/*
 * Installs the build tree into a temporary prefix and checks it as a desktop would read it:
 * programs, help, icons, manual pages, AppStream metadata, desktop entry and MIME package. The
 * install runs in SetUp, so each InstalledTree test has a prefix of its own and may write into it.
 * Outside tools such as man or gio are looked up first, and the checks that need them are left out
 * where they are absent. The other tests start the built programs themselves, for --version and
 * --help and for a second start that meets an editor already holding the lock or the socket.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/Version.h"
#include "formats/PictureFile.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"
#include "support/Shell.h"
#include "support/TestFiles.h"

using namespace tl;
using namespace tl::test;
namespace fs = std::filesystem;

namespace {

// `cmake --install` of the build tree into a fresh prefix.
struct InstalledTree : ::testing::Test {
    // Has to stay declared before share, whose initialiser reads it: members are initialised in
    // order of declaration.
    TempFolder prefix;
    fs::path share = prefix / "share";

    void SetUp() override {
        const CommandResult install = runCommand(shellWord(TESSELINK_CMAKE) + " --install " + shellWord(TESSELINK_BUILD_DIR) +
                                " --prefix " + shellWord(prefix.string()) + " 2>&1");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to inspect
        // a half-installed tree.
        ASSERT_EQ(install.status, 0) << install.out;
    }
};

}  // namespace

TEST_F(InstalledTree, HoldsTheProgramsTheirDataHelpAndIcons) {
    for (const char* program : {"bin/tesselink", "bin/tesselink-cli"}) {
        const fs::perms perms = fs::status(prefix / program).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << program;
    }
    for (const char* file : {"tesselink/help.html", "tesselink/help.Deutsch.html", "tesselink/help.Français.html",
                             "tesselink/help.Español.html", "tesselink/help.css", "tesselink/skin/help.xpm", "tesselink/skin.ini",
                             "tesselink/Languages/English.ini"})
        EXPECT_TRUE(fs::is_regular_file(share / file)) << file;

    // The program's icon, drawn by the program: each size as its own PNG,
    // transparent around the shapes.
    for (const int size : {16, 32, 48, 64}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const PictureResult icon = readPictureFile((share / "icons/hicolor" / name / "apps/tesselink.png").string(),
                                                   LargestPicture);
        // Has to be fatal, as the lines below read icon.value.
        ASSERT_TRUE(icon) << name << ": " << icon.error;
        EXPECT_EQ(icon.value->width, size);
        EXPECT_EQ(icon.value->height, size);
        ASSERT_TRUE(icon.value->hasAlpha()) << name;
        // The top right corner must be clear and the point a quarter of the way in solid: (15, 0)
        // and (4, 4) at size 16, (63, 0) and (16, 16) at size 64.
        EXPECT_EQ(icon.value->alphaAt(size - 1, 0), 0) << name;
        EXPECT_EQ(icon.value->alphaAt(size / 4, size / 4), 255) << name;
    }

}

// Both programs' manual pages: each is a page of section 1 that man shows
// without a warning, and names the commands, options and files it documents.
TEST_F(InstalledTree, HoldsAManualPageForEachProgram) {
    // The header is looked for in the page's source, the words in the text that man renders from
    // it.
    const struct {
        const char* page;
        const char* header;
        std::vector<std::string> words;
    } manuals[] = {
        {"tesselink-cli.1", ".TH TESSELINK-CLI 1", {"convert", "batch", "info", "extract", "ani", "xcursor", "--interval", "--rate", "--version", "EXIT STATUS"}},
        {"tesselink.1",
         ".TH TESSELINK 1",
         {"tesselink /open FILE", "--help", "--version", "~/.config/Glimmerpane/Glimmerpane.ini", "/usr/share/tesselink/",
          "applications/org.tesselink.Tesselink.desktop", "tesselink-cli(1)"}},
    };
    for (const auto& m : manuals) {
        SCOPED_TRACE(m.page);
        const fs::path manual = share / "man/man1" / m.page;
        ASSERT_TRUE(fs::is_regular_file(manual));
        // rfind with position 0 can match at the very start alone, which makes it a "starts with"
        // test.
        EXPECT_EQ(readText(manual).rfind(m.header, 0), 0u);
        // Goes on instead of skipping, so that the file and header of the second page are checked
        // too; the skip is reported once after the loop.
        if (!onPath("man")) continue;
        // The order of the redirections matters: stderr first joins the captured output, then
        // stdout is thrown away, so shown.out holds nothing but warnings. The other way round both
        // would be lost.
        const CommandResult shown = runCommand("MANWIDTH=80 man --warnings -l " + shellWord(manual.string()) + " 2>&1 >/dev/null");
        EXPECT_EQ(shown.status, 0);
        EXPECT_EQ(shown.out, "") << "warnings of man";
        // The opposite of the run above: the text is kept and the warnings dropped. The fixed
        // width keeps line breaks from depending on the terminal, as a phrase such as "EXIT
        // STATUS" is found only where it stands on one line.
        const CommandResult text = runCommand("MANWIDTH=80 man -l " + shellWord(manual.string()) + " 2>/dev/null");
        for (const std::string& word : m.words) EXPECT_NE(text.out.find(word), std::string::npos) << word;
    }
    if (!onPath("man")) GTEST_SKIP() << "man (man-db) is not installed: the pages were not rendered";
}

// What software centres list the program by: the AppStream file launches the
// installed desktop entry, offers the entry's types and the installed
// programs at their own version, and passes the validator.
TEST_F(InstalledTree, TheAppStreamMetadataDescribesTheInstalledEntryAndPrograms) {
    const fs::path metainfo = share / "metainfo/org.tesselink.Tesselink.metainfo.xml";
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    const std::string text = readText(metainfo);
    EXPECT_NE(text.find("<id>org.tesselink.Tesselink</id>"), std::string::npos);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">org.tesselink.Tesselink.desktop</launchable>"), std::string::npos);
    const fs::path entry = share / "applications/org.tesselink.Tesselink.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));

    // "MimeType=" has 9 characters, so substr(9) leaves the list of types.
    std::istringstream types(lineStarting(readText(entry), "MimeType=").substr(9));
    int typeCount = 0;
    // The semicolon after the last type adds no empty entry: "a;b;c;" gives three rounds, as
    // getline fails once nothing is left to read.
    for (std::string type; std::getline(types, type, ';'); ++typeCount)
        EXPECT_NE(text.find("<mediatype>" + type + "</mediatype>"), std::string::npos) << type;
    // Also catches an empty list, for which the loop above would pass without checking anything.
    EXPECT_EQ(typeCount, 3);
    for (const std::string program : {"tesselink", "tesselink-cli"}) {
        EXPECT_NE(text.find("<binary>" + program + "</binary>"), std::string::npos) << program;
        EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / program)) << program;
    }
    // The closing quote belongs to the search, so a longer version that merely begins with
    // VersionText does not match.
    EXPECT_NE(text.find(std::string("<release version=\"") + VersionText + "\""), std::string::npos) << VersionText;

    // The skip returns from the test here; failures recorded above still count.
    if (!onPath("appstreamcli")) GTEST_SKIP() << "appstreamcli (package appstream) is not installed: not validated";
    // Errors and warnings fail; infos and pedantic remarks do not.
    const CommandResult valid = runCommand("appstreamcli validate --no-net --no-color " + shellWord(metainfo.string()) + " 2>&1");
    EXPECT_EQ(valid.status, 0) << valid.out;
    std::istringstream lines(valid.out);
    // Position 0 limits the match to the line's start, so an "E:" or "W:" further inside a message
    // does no harm.
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("E:", 0) != 0 && line.rfind("W:", 0) != 0) << line;
}

// The desktop offers the program for the three types: the entry is valid,
// runs the installed program with "/open", and the MIME package teaches the
// types by extension and by content.
TEST_F(InstalledTree, TheDesktopEntryAndMimePackageOfferTheProgramForIconsCursorsAndAnimatedCursors) {
    const fs::path entry = share / "applications/org.tesselink.Tesselink.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    const std::string text = readText(entry);
    // %f stands for a single file, so a desktop opening several files starts the program once for
    // each.
    EXPECT_EQ(lineStarting(text, "Exec="), "Exec=tesselink /open %f");
    EXPECT_EQ(lineStarting(text, "Icon="), "Icon=tesselink");
    const std::string types = lineStarting(text, "MimeType=");
    for (const char* type : {"image/vnd.microsoft.icon;", "image/x-win-bitmap;", "application/x-navi-animation;"})
        EXPECT_NE(types.find(type), std::string::npos) << type;
    // Only this block depends on the validator. A skip here would leave out the MIME checks below
    // as well.
    if (onPath("desktop-file-validate")) {
        const CommandResult valid = runCommand("desktop-file-validate " + shellWord(entry.string()) + " 2>&1");
        EXPECT_EQ(valid.status, 0) << valid.out;
        // A remark that leaves the status at 0 still fails the test.
        EXPECT_EQ(valid.out, "");
    }

    const fs::path package = share / "mime/packages/tesselink.xml";
    ASSERT_TRUE(fs::is_regular_file(package));
    if (!onPath("update-mime-database") || !onPath("gio")) GTEST_SKIP() << "no shared-mime-info or gio to read the package";
    // Builds the database inside the temporary prefix, so the MIME database of the user or the
    // system is not changed.
    const CommandResult built = runCommand("update-mime-database " + shellWord((share / "mime").string()) + " 2>&1");
    ASSERT_EQ(built.status, 0) << built.out;
    // Files named after their type, and files whose name says nothing: only
    // this package's database is asked, so the types come from it alone.
    const fs::path files = prefix / "files";
    fs::create_directories(files);
    // The length is given because the bytes begin with a zero: built from the bare literal, the
    // string would be empty. The two differ in the third byte alone.
    const std::string icon("\0\0\1\0\1\0", 6), cursor("\0\0\2\0\1\0", 6);
    // 4 + 4 + 4 bytes, three of them zero, hence the explicit length of 12; the rest can be
    // appended as ordinary text.
    const std::string ani = std::string("RIFF\x10\0\0\0ACON", 12) + "anih";
    const struct {
        const char* name;
        std::string bytes;
        const char* type;
    } cases[] = {{"a.ico", "x", "image/vnd.microsoft.icon"},     {"a.cur", "x", "image/x-win-bitmap"},
                 {"a.ani", "x", "application/x-navi-animation"}, {"icon", icon, "image/vnd.microsoft.icon"},
                 {"cursor", cursor, "image/x-win-bitmap"},       {"animation", ani, "application/x-navi-animation"}};
    // The first three files hold just "x", so their extension has to decide; the last three have
    // no extension, so their bytes have to.
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before gio reads it.
        std::ofstream(files / c.name, std::ios::binary) << c.bytes;
        // The test does not create the folder "nothing"; naming it as XDG_DATA_HOME shuts out the
        // types in the user's own data folder.
        const CommandResult info = runCommand("env XDG_DATA_DIRS=" + shellWord(share.string()) + " XDG_DATA_HOME=" +
                             shellWord((prefix / "nothing").string()) + " gio info -a standard::content-type " +
                             shellWord((files / c.name).string()) + " 2>&1");
        EXPECT_NE(info.out.find(std::string("standard::content-type: ") + c.type), std::string::npos)
            << c.name << ": " << info.out;
    }
}

TEST(BothPrograms, AnswerVersionAndHelpWithoutADisplay) {
    // Held as std::string so that the comparison with TESSELINK_EDITOR below compares text and not
    // pointers.
    for (const std::string program : {TESSELINK_EDITOR, TESSELINK_CLI}) {
        const std::string name = fs::path(program).filename().string();
        SCOPED_TRACE(name);
        // With both display variables removed, the answer has to come before the program tries to
        // reach a display.
        const CommandResult version = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= " + shellWord(program) + " --version");
        EXPECT_EQ(version.status, 0);
        // The whole output has to match, for instance "tesselink 3.0" and a line end. The number
        // is written out here and not taken from VersionText, so it must be changed along with the
        // version.
        EXPECT_EQ(version.out, name + " 3.0\n");
        const CommandResult help = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= " + shellWord(program) + " --help");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("usage: " + name + " ", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
        if (program == TESSELINK_EDITOR) {
            EXPECT_NE(help.out.find("a second start hands"), std::string::npos) << help.out;
        }
    }
}

// An editor that holds the lock but does not answer on the socket: the
// second start says so in one line and fails, not a quiet success.
TEST(SecondStart, FailsInOneLineWhenTheRunningEditorDoesNotAnswer) {
    test::TempFolder dir;
    const std::string runtime = dir.file("run");
    fs::create_directories(runtime + "/tesselink");
    // Sets the exact mode whatever the umask left: the hand-over refuses a folder that others may
    // enter.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(runtime + "/tesselink", fs::perms::owner_all, fs::perm_options::replace);
    const std::string lock = runtime + "/tesselink/tesselink.lock";
    // Close-on-exec keeps the started command from inheriting the descriptor, and with it the
    // lock.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // The lock belongs to this open file, so another process that opens the same path cannot take
    // it until fd is closed. LOCK_NB makes a failure show at once instead of waiting.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // The file some.ico is not created: its name just has to turn up in the message. The lock is
    // still held while this runs.
    const CommandResult second = runCommand("env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + shellWord(runtime) +
                                            " HOME=" + shellWord(dir.file("")) + " " + shellWord(TESSELINK_EDITOR) +
                                            " some.ico 2>&1");
    ::close(fd);
    EXPECT_EQ(second.status, 1);
    // Both streams are captured, so one line end means one line over stdout and stderr together.
    EXPECT_EQ(std::count(second.out.begin(), second.out.end(), '\n'), 1) << second.out;
    EXPECT_NE(second.out.find("some.ico"), std::string::npos) << second.out;
}

// Two real editors: the first, started with one file, takes the file of a
// second start, which ends at once with 0; the first's document is then
// the second file (its Recent Files list, in its settings, names it first).
TEST(SecondStart, HandsItsFileToTheRunningEditorWhichOpensIt) {
    test::TempFolder dir;
    // A socket's path is short (108 bytes): the runtime folder, as the
    // desktop's /run/user/UID, lies near the root.
    std::string runtimePattern = "/tmp/tl-run-XXXXXX";
    // mkdtemp writes the name it chose over the X's in the string's own buffer, so the pattern
    // cannot be const and is copied into runtime only afterwards.
    ASSERT_TRUE(::mkdtemp(runtimePattern.data()));
    const std::string runtime = runtimePattern, home = dir.file("home");
    // This folder lies outside dir, so it needs its own removal, which also happens when an ASSERT
    // returns early. Declared before Stop and so destroyed after it: the editor is killed before
    // its folder goes.
    struct RemoveRuntime {
        std::string path;
        ~RemoveRuntime() { fs::remove_all(path); }
    } removeRuntime{runtime};
    fs::create_directories(home);
    const std::string first = dir.file("first.ico"), second = dir.file("second.ico");
    // Both have to be real icons, since the editor is expected to open them. A result that
    // converts to true means that writing failed.
    for (const std::string& path : {first, second})
        ASSERT_FALSE(writeFileSafely(path, encodeIconImage(Image(16, 16, rgb(255, 0, 0)), rgb(197, 197, 197), 24)));
    // Shared by both starts: the same runtime folder is what lets them meet at one socket, and the
    // separate home and config folders keep the user's settings out of it.
    const std::string environment = "env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + shellWord(runtime) +
                                    " XDG_CONFIG_HOME=" + shellWord(home + "/config") + " HOME=" + shellWord(home) + " ";
    const std::string pidFile = dir.file("pid"), log = dir.file("first.log");
    // The & puts the editor in the background, so system returns at once. env replaces itself with
    // the editor, which makes $! the editor's own process number. The status of 0 comes from echo
    // and does not tell whether the editor started.
    ASSERT_EQ(std::system((environment + shellWord(TESSELINK_EDITOR) + " " + shellWord(first) + " >" + shellWord(log) +
                           " 2>&1 & echo $! > " + shellWord(pidFile))
                              .c_str()),
              0);
    // Stays 0 if the file holds no number. The check below must come before Stop is created, as
    // kill with 0 would signal the test's own process group.
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    // Ends the first editor however the test ends.
    struct Stop {
        int pid;
        ~Stop() { ::kill(pid, SIGKILL); }
    } stop{pid};

    // Polls up to 200 times, 50 ms apart, so for about 10 seconds. The condition is asked once
    // more at the end, and that answer is returned.
    const auto waitFor = [](const std::function<bool()>& ready) {
        for (int i = 0; i < 200 && !ready(); ++i) ::usleep(50 * 1000);
        return ready();
    };
    const fs::path socket = fs::path(runtime) / "tesselink" / "tesselink.socket";
    ASSERT_TRUE(waitFor([&] { return fs::exists(socket); }))
        << "the first editor never listened: " << std::ifstream(log).rdbuf();

    const CommandResult handed = runCommand(environment + shellWord(TESSELINK_EDITOR) + " " + shellWord(second) + " 2>&1");
    EXPECT_EQ(handed.status, 0) << handed.out;
    // Reads the settings files afresh on every poll, as the editor writes them in its own time.
    // Entry 0 is the head of the list, so the second file counts only once it has moved ahead of
    // the first.
    const auto recentFirst = [&] {
        for (const auto& entry : fs::recursive_directory_iterator(home + "/config")) {
            if (entry.path().extension() != ".ini") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find("0=" + second) != std::string::npos) return true;
        }
        return false;
    };
    // The folder has to be tested first: the directory iterator throws if it does not exist.
    EXPECT_TRUE(waitFor([&] { return fs::exists(home + "/config") && recentFirst(); }))
        << "the first editor did not open the handed file";
}
