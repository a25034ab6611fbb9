// A cursor pack comes from outside: whatever its .inf says, making and
// installing its theme touches nothing but OUT and ~/.icons/FOLDER, and an
// install killed at any moment leaves a whole theme.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "cli/CliRun.h"
#include "formats/CursorTheme.h"
#include "formats/CursorWriter.h"
#include "formats/SafeFile.h"
#include "support/FolderSnapshot.h"
#include "support/Shell.h"

// POSIX leaves this declaration to the program. The kill test copies these entries to build the
// environment of the processes it starts.
extern char** environ;

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Two plain opaque squares, 32 and 48 pixels, in a single colour, so that any pixel read back
// later tells which pack a cursor came from.
std::vector<uint8_t> cursorOf(Colour colour) {
    std::vector<CursorFrame> frames;
    for (int size : {32, 48}) {
        CursorFrame f;
        f.image = Image(size, size, colour);
        // One alpha entry per pixel, 255 being opaque.
        f.image.alpha.assign(f.image.pixels.size(), 255);
        f.hotSpotX = 2;
        f.hotSpotY = 3;
        frames.push_back(std::move(f));
    }
    return encodeCursorFile(frames);
}

// A pack whose scheme is named by `schemeName` (any bytes), with a pointer and a help cursor.
std::string infNaming(const std::string& schemeName) {
    // The name goes in byte for byte, with no escaping: a NUL, a carriage return or an escape
    // reaches the .inf reader as it stands. The two paths are told apart by position, the pointer
    // first and help second, and must match the files makePack writes.
    return "[Scheme.Reg]\r\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",,"
           "\"%10%\\Cursors\\arrow.cur,%10%\\Cursors\\help.cur\"\r\n[Strings]\r\nSCHEME_NAME = \"" +
           schemeName + "\"\r\n";
}

// writeFileSafely gives something that tests false on success. A failed ASSERT_ leaves only this
// function, so the calling test is marked failed but goes on.
void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    ASSERT_FALSE(writeFileSafely(file.string(), std::vector<uint8_t>(text.begin(), text.end())));
}

// Both roles get the same picture. The name matters only inside scheme.inf; the pack's folder is
// named by the caller, and that is the name the themes fall back to.
void makePack(const fs::path& pack, const std::string& schemeName, Colour colour) {
    fs::create_directories(pack);
    const std::vector<uint8_t> cursor = cursorOf(colour);
    put(pack / "arrow.cur", std::string(cursor.begin(), cursor.end()));
    put(pack / "help.cur", std::string(cursor.begin(), cursor.end()));
    put(pack / "scheme.inf", infNaming(schemeName));
}

// What the user has: applications, a keyring, documents, a theme of their
// own (the older place and ~/.icons), their choice of cursor theme.
void makeUsersHome(const fs::path& home) {
    put(home / ".local/share/applications/editor.desktop", "[Desktop Entry]\nName=Editor\n");
    put(home / ".local/share/keyrings/login.keyring", "secret");
    put(home / ".local/share/icons/MyTheme/index.theme", "[Icon Theme]\nName=MyTheme\n");
    put(home / ".local/share/icons/MyTheme/cursors/left_ptr", "mine");
    put(home / ".icons/MyTheme/index.theme", "[Icon Theme]\nName=MyTheme\n");
    put(home / ".icons/MyTheme/cursors/left_ptr", "mine too");
    // This file holds the choice of theme. A plain --install has no business here, and a change to
    // it would show up as one outside the allowed folders.
    put(home / ".icons/default/index.theme", "[Icon Theme]\nInherits=MyTheme\n");
    put(home / "Documents/letter.txt", "Dear ...");
}

// The converter run in this process with HOME set to `home`.
struct WithHome {
    // A copy, because the pointer getenv returned may no longer hold the old value once setenv has
    // run.
    std::string old;
    // Tells an unset HOME from an empty one, so that the destructor can unset it again instead of
    // leaving an empty string.
    bool had;
    explicit WithHome(const fs::path& home) : had(std::getenv("HOME") != nullptr) {
        if (had) old = std::getenv("HOME");
        ::setenv("HOME", home.c_str(), 1);
    }
    ~WithHome() { had ? ::setenv("HOME", old.c_str(), 1) : ::unsetenv("HOME"); }
};

using ThemeSafety = test::CliRun;

// What libXcursor, from its own default search path, finds for `name` at `size`.
std::string probe(const fs::path& home, const std::string& theme, const std::string& name, int size,
                  const std::string& xcursorPath = "") {
    // Without a path, the variable is removed even if the developer's shell sets it, so the
    // library falls back on its built-in search path.
    const std::string path = xcursorPath.empty() ? "env -u XCURSOR_PATH" : "env XCURSOR_PATH=" + test::shellWord(xcursorPath);
    // `name` goes into the command unquoted and must be a plain shell word, such as left_ptr; the
    // home and the theme are quoted.
    return test::runCommand(path + " HOME=" + test::shellWord(home.string()) + " " TESSELINK_XCURSOR_PROBE " " + name +
                            " " + test::shellWord(theme) + " " + std::to_string(size))
        .out;
}

}  // namespace

TEST_F(ThemeSafety, HostileSchemeNamesTouchNothingButOutAndTheirOwnFolder) {
    using namespace std::string_literals;
    const struct {
        // The s suffix in the table keeps embedded NULs: "\0ab"s has three bytes, where a plain
        // literal would end at once. A name is cut at a NUL, a line break or an escape, so "a\0b"
        // gives "a". When nothing usable is left before that, or the name is "default", the pack's
        // own folder name, "pack", is expected.
        std::string scheme;
        std::string folder;  // empty: the name is the user's own theme, refused
    } cases[] = {
        {"\0ab"s, "pack"},        {"a\0b"s, "a"},       {"ab\0"s, "ab"},
        {"..\0x"s, "pack"},       {"\0"s, "pack"},      {"\0evil"s, "pack"},
        {"..", "pack"},           {".", "pack"},        {"/", "pack"},
        {"a/b", "a-b"},           {"../../.local/share", "local-share"},
        {"line\rbreak", "line"},  {"esc\x1b[2Jape", "esc"},
        {"default", "pack"},      {"MyTheme", ""},
        {"Windows Default (large) (custom scheme)", "Windows-Default-large-custom-scheme"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(number));
        // Numbered folders, since the scheme names could not serve as paths. Each case gets a
        // fresh home, so no earlier install can influence it.
        const fs::path root = dir / ("case" + std::to_string(number++));
        const fs::path home = root / "home";
        makeUsersHome(home);
        makePack(root / "pack", c.scheme, rgb(200, 0, 0));
        // Taken once home and pack are in place, so that only what the run does counts as a
        // change. It covers the whole root, the pack included.
        const test::FolderSnapshot before = test::snapshotOf(root);

        int status = 0;
        {
            // The inner scope puts HOME back as soon as the run ends, before the checks.
            const WithHome withHome(home);
            status = run({"theme", (root / "pack").string(), (root / "out").string(), "--install"});
        }
        const test::FolderSnapshot after = test::snapshotOf(root);
        EXPECT_EQ(test::changesOutside(before, after, {"out", "home/.icons/" + c.folder}), "");
        if (c.folder.empty()) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err.str(), "tesselink-cli: " + (home / ".icons/MyTheme").string() +
                                     ": exists and was not made by this program; it is left as it is (choose "
                                     "another name with --name)\n");
            continue;
        }
        // The checks below read the installed folder, so there is no point in going on without it.
        ASSERT_EQ(status, 0) << err.str();
        const std::string index = test::readText(home / ".icons" / c.folder / "index.theme");
        // The user's own MyTheme index has no such line.
        EXPECT_NE(index.find("\nX-Tesselink-Made=true\n"), std::string::npos) << index;
        // The cast matters where char is signed: a byte of 0x80 or more would be negative and fail
        // as if it were a control character. Only bytes below 0x20 other than the newline should
        // fail.
        for (char ch : index) EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << index;
        EXPECT_TRUE(fs::is_regular_file(home / ".icons" / c.folder / "cursors/left_ptr"));
        EXPECT_NE(out.str().find(" in " + (home / ".icons" / c.folder).string() + ";"), std::string::npos) << out.str();
    }
}

TEST_F(ThemeSafety, NameOptionIsReducedToAFolderNameOrRefused) {
    makePack(dir / "pack", "Glow", rgb(0, 0, 200));
    // --name wins over the scheme name "Glow". The displayed name keeps its spaces and brackets;
    // only folder names are reduced.
    ASSERT_EQ(run({"theme", path("pack"), path("out"), "--name", "My Cursors (big)"}), 0) << err.str();
    EXPECT_NE(test::readText(dir / "out/index.theme").find("\nName=My Cursors (big)\n"), std::string::npos);
    // Four of these hold no letter or digit at all; "default" does, but is refused with the same
    // message.
    for (const char* name : {"..", "/", "", "default", "\x1b"}) {
        // Status 2 stands for wrong use, as against 1 for a pack or theme that is refused.
        EXPECT_EQ(run({"theme", path("pack"), path("x"), "--name", name}), 2) << name;
        // One line saying why, then the usage, as for every wrong use.
        EXPECT_EQ(err.str().rfind("tesselink-cli: --name must hold letters or digits", 0), 0u) << err.str();
        EXPECT_NE(err.str().find("\nusage: "), std::string::npos) << err.str();
    }
    EXPECT_FALSE(fs::exists(path("x")));
}

TEST_F(ThemeSafety, LinksLeadingOutOfThePackAreNotRead) {
    makePack(dir / "pack", "Linked", rgb(0, 200, 0));
    // The file outside is a valid cursor. Were the link followed, the conversion would succeed and
    // left_ptr would appear, so a failure here can't be blamed on bad contents.
    const std::vector<uint8_t> secret = cursorOf(rgb(1, 2, 3));
    put(dir / "outside/secret.cur", std::string(secret.begin(), secret.end()));
    fs::remove(dir / "pack/arrow.cur");
    // The target is relative to the link's own folder, pack. The old arrow.cur has to be gone
    // first, as creating a link over an existing name fails.
    fs::create_symlink("../outside/secret.cur", dir / "pack/arrow.cur");
    fs::create_directories(dir / "pack/sub");
    fs::rename(dir / "pack/help.cur", dir / "pack/sub/real.cur");
    fs::create_symlink("sub/real.cur", dir / "pack/help.cur");  // inside the pack: followed

    // One refused role makes the status 1, yet the other role is still converted, as the checks on
    // the two output files show.
    EXPECT_EQ(run({"theme", path("pack"), path("out")}), 1);
    EXPECT_EQ(err.str(), "tesselink-cli: pointer: arrow.cur: a link that leads out of the pack; it is not read\n");
    EXPECT_FALSE(fs::exists(path("out/cursors/left_ptr")));
    EXPECT_TRUE(fs::is_regular_file(path("out/cursors/question_arrow")));
}

TEST_F(ThemeSafety, InstalledThemesAreFoundOnLibXcursorsDefaultPath) {
    // Nothing creates this folder beforehand, so the install has to make it along with .icons.
    const fs::path home = dir / "home";
    makePack(dir / "pack", "Found Here", rgb(0, 200, 0));
    {
        const WithHome withHome(home);
        ASSERT_EQ(run({"theme", path("pack"), path("out"), "--install"}), 0) << err.str();
    }
    // The last field is the colour with alpha first: rgb(0, 200, 0) is 00c800, as 200 is c8, and
    // ff is opaque. The space in the scheme name has become a hyphen in the folder's.
    EXPECT_EQ(probe(home, "Found-Here", "left_ptr", 32), "1 32 32 32 ff00c800\n");
    EXPECT_EQ(probe(home, "Found-Here", "default", 48), "1 48 48 48 ff00c800\n");
}

// Re-installs killed at random moments: each leaves the old theme or the new
// one whole where libXcursor looks, and the next run leaves no hidden folder.
TEST_F(ThemeSafety, AnInstallKilledAtAnyMomentLeavesAWholeTheme) {
    const fs::path home = dir / "home";
    const fs::path icons = home / ".icons";
    // Both packs carry the same scheme name and so install into the same folder; the colour alone
    // tells which one is there.
    makePack(dir / "red", "Swap", rgb(200, 0, 0));
    makePack(dir / "green", "Swap", rgb(0, 200, 0));
    // Runs the real program as a process of its own, since SIGKILL would end the test too if the
    // install ran in-process. Returns without waiting; each call must be paired with finish.
    const auto start = [&](const fs::path& pack) {
        const std::string homeVariable = "HOME=" + home.string();
        std::vector<char*> env;
        // The inherited HOME is left out, so that the child sees only the sandbox's one.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("HOME=", 0) != 0) env.push_back(*e);
        // The array holds bare pointers, so homeVariable has to live until posix_spawn has
        // returned. The same goes for packArg and outArg below.
        env.push_back(const_cast<char*>(homeVariable.c_str()));
        // posix_spawn finds the end of the environment by this null pointer.
        env.push_back(nullptr);
        const std::string packArg = pack.string(), outArg = (dir / "out").string();
        const char* argv[] = {TESSELINK_CLI, "theme", packArg.c_str(), outArg.c_str(), "--sizes", "24,32,48,64,96",
                              "--install", nullptr};
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only standard output is silenced; errors still reach the test's log.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn(&pid, TESSELINK_CLI, &actions, nullptr, const_cast<char**>(argv), env.data());
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    };
    const auto finish = [](pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The raw wait status: 0 only when the program exited by itself with 0, and not 0 when a
        // signal ended it.
        return status;
    };
    // Needs the icons folder to exist, as the iterator throws otherwise; call it only after an
    // install has completed.
    const auto leftovers = [&] {
        std::string found;
        for (const auto& entry : fs::directory_iterator(icons))
            if (entry.path().filename().string().rfind(".tesselink-", 0) == 0) found += entry.path().string() + "\n";
        return found;
    };
    const std::string red = "1 48 48 48 ffc80000\n", green = "1 48 48 48 ff00c800\n";

    const auto began = std::chrono::steady_clock::now();
    // This complete run does two jobs: it puts a whole theme in place for the first kill to
    // threaten, and it gives the time from which the kill moments are drawn.
    ASSERT_EQ(finish(start(dir / "red")), 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    ASSERT_EQ(probe(home, "Swap", "left_ptr", 48, icons.string()), red);

    // The fixed seed repeats the same series of draws, though the moments still scale with the
    // measured time.
    std::mt19937 random(20261217);
    // Reaches a fifth beyond the measured time: if the first run took 100 ms, kills fall between 0
    // and 120 ms, so some may come after the install has finished.
    std::uniform_int_distribution<long long> moment(0, took.count() * 6 / 5);
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Even rounds install green and odd ones red. The theme in place is then always the other
        // colour: red before round 0, and after that what the previous round's full run left.
        const pid_t pid = start(kill % 2 ? dir / "red" : dir / "green");
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        // Waits until the killed process is gone, so that nothing changes the folder during the
        // probe. The status is ignored, as the run may have finished before the signal.
        finish(pid);
        const std::string found = probe(home, "Swap", "left_ptr", 48, icons.string());
        EXPECT_TRUE(found == red || found == green) << found;

        // The same pack again, this time to the end: it has to succeed over whatever the killed
        // run left behind, and clear that away.
        ASSERT_EQ(finish(start(kill % 2 ? dir / "red" : dir / "green")), 0);
        EXPECT_EQ(leftovers(), "");
        EXPECT_EQ(probe(home, "Swap", "left_ptr", 48, icons.string()), kill % 2 ? red : green);
    }
}
