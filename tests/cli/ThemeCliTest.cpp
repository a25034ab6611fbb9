#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "cli/CliRun.h"
#include "cli/LoadedXcursor.h"
#include "cli/ThemeCommand.h"
#include "formats/AniWriter.h"
#include "formats/CursorWriter.h"
#include "formats/SafeFile.h"
#include "support/SchemePack.h"


using namespace tl;
namespace fs = std::filesystem;

namespace {

using test::LoadedXcursor;

// A square frame of one colour, its hot spot at (size / 8 + shift, size / 4).
CursorFrame frame(int size, Colour colour, int shift) {
    CursorFrame f;
    f.image = Image(size, size, colour);
    f.image.alpha.assign(f.image.pixels.size(), 255);
    f.hotSpotX = size / 8 + shift;
    f.hotSpotY = size / 4;
    return f;
}

std::vector<uint8_t> cursor(int shift) {
    return encodeCursorFile({frame(32, rgb(200, 0, 0), shift), frame(48, rgb(0, 200, 0), shift)});
}

// As packs write them: variables in another case than [Strings], a directory
// id and folders before each file, names in another case than the files.
constexpr const char* Inf =
    "[Version]\r\nsignature=\"$CHICAGO$\"\r\n\r\n"
    "[DefaultInstall]\r\nCopyFiles = Scheme.Cur\r\nAddReg = Scheme.Reg\r\n\r\n"
    "[DestinationDirs]\r\nScheme.Cur = 10,\"%CUR_DIR%\"\r\n\r\n"
    "[Scheme.Reg]\r\n"
    "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%Scheme_Name%\",,\"%10%\\%CUR_DIR%\\%POINTER%,%10%\\%CUR_DIR%\\%Help%,"
    "%10%\\%CUR_DIR%\\%work%,%10%\\%CUR_DIR%\\%busy%,,%10%\\%CUR_DIR%\\%text%,,,,,,,,,%10%\\%CUR_DIR%\\%LINK%\"\r\n\r\n"
    "[Scheme.Cur]\r\nnormal.cur\r\n\r\n"
    "[Strings]\r\nCUR_DIR = \"Cursors\\Glow Pack\"\r\nSCHEME_NAME = \"Glow\"\r\n"
    "pointer = \"NORMAL.cur\"\r\nhelp = \"help.CUR\"\r\nWork = \"working.ani\"\r\nbusy = \"busy.ani\"\r\n"
    "text = \"text.cur\"\r\nlink = \"Link.cur\"\r\n";

struct ThemeCli : test::CliRun {
    fs::path pack = dir / "pack";
    void SetUp() override {
        fs::create_directories(pack / "sub");
        put("Normal.cur", cursor(0));
        put("Help.cur", cursor(1));
        put("Link.cur", cursor(2));
        put("sub/other.cur", cursor(3));
        put("Busy.ani", encodeAniFile({cursor(4), cursor(5)}, 3));
        put("Working.ANI", encodeAniFile({cursor(6), cursor(7), cursor(8)}, 6));
        put("Text.cur", {'n', 'o', 't'});
        put(".glow.inf", std::vector<uint8_t>(Inf, Inf + std::strlen(Inf)));
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_FALSE(writeFileSafely((pack / name).string(), bytes));
    }
    // The cursor `name` of the theme folder `theme` in `dir`, as libXcursor
    // finds it. libXcursor reads XCURSOR_PATH once a process, so the path
    // names one folder for the whole run, and each theme is linked into it
    // under a name of its own.
    LoadedXcursor load(const std::string& name, const std::string& theme, int size) const {
        static const test::TempFolder searched;
        static const bool pathSet = ::setenv("XCURSOR_PATH", searched.string().c_str(), 1) == 0;
        static int linked = 0;
        EXPECT_TRUE(pathSet);
        const std::string unique = "theme" + std::to_string(++linked);
        fs::create_directory_symlink(dir / theme, searched / unique);
        return LoadedXcursor(XcursorLibraryLoadImages(name.c_str(), unique.c_str(), size));
    }
};

}  // namespace

TEST_F(ThemeCli, APackBecomesAThemeLibXcursorFindsUnderEveryName) {
    ASSERT_EQ(run({"theme", pack.string(), path("Glow"), "--sizes", "24,32,48"}), 1);
    // The broken role is named on one line; the rest is made.
    EXPECT_EQ(err.str(), "tesselink-cli: text: text.cur: the file is not a cursor, icon or animated cursor\n");
    EXPECT_NE(test::readBytes(path("Glow/index.theme")).size(), 0u);
    EXPECT_FALSE(fs::exists(path("Glow/cursors/xterm")));

    const struct {
        std::string role;
        int shift;
        int frames;
        unsigned delay;
    } made[] = {{"pointer", 0, 1, 0}, {"help", 1, 1, 0}, {"busy", 4, 2, 50}, {"work", 6, 3, 100}, {"link", 2, 1, 0}};
    for (const auto& m : made) {
        const auto role = std::find_if(themeRoles().begin(), themeRoles().end(), [&](const ThemeRole& r) { return r.role == m.role; });
        ASSERT_NE(role, themeRoles().end());
        for (std::string_view name : role->names)
            for (int size : {24, 32, 48}) {
                SCOPED_TRACE(std::string(name) + " at " + std::to_string(size));
                const LoadedXcursor images = load(std::string(name), "Glow", size);
                ASSERT_TRUE(images);
                ASSERT_EQ(images->nimage, m.frames);
                const XcursorImage& first = *images->images[0];
                EXPECT_EQ(first.size, static_cast<XcursorDim>(size));
                EXPECT_EQ(first.width, static_cast<XcursorDim>(size));
                // 24 is scaled from 32: the hot spot's pixel moves with it.
                const int x = size == 24 ? (2 * (4 + m.shift) + 1) * 24 / 64 : size / 8 + m.shift;
                EXPECT_EQ(first.xhot, static_cast<XcursorDim>(x));
                EXPECT_EQ(first.yhot, static_cast<XcursorDim>(size == 24 ? 6 : size / 4));
                EXPECT_EQ(first.delay, m.delay);
            }
    }
    // Aliases are relative links to the role's one file.
    EXPECT_EQ(fs::read_symlink(path("Glow/cursors/default")), "left_ptr");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("Glow/cursors/left_ptr"))));
    // A role the pack lacks is left to the inherited theme.
    EXPECT_FALSE(fs::exists(path("Glow/cursors/crosshair")));
}

TEST_F(ThemeCli, MapLinesNameInstallsAndUsage) {
    // --map replaces the .inf's choice and mends the broken role; --install puts the theme in HOME.
    const char* oldHome = std::getenv("HOME");
    const std::string home = path("home");
    ::setenv("HOME", home.c_str(), 1);
    const int status = run({"theme", pack.string(), path("out"), "--name", "Mapped", "--map",
                            "TEXT=" + (pack / "sub/other.cur").string(), "--install"});
    oldHome ? ::setenv("HOME", oldHome, 1) : ::unsetenv("HOME");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("installed Mapped in " + home + "/.icons/Mapped;"), std::string::npos);
    EXPECT_NE(test::readBytes(home + "/.icons/Mapped/index.theme").size(), 0u);
    EXPECT_EQ(fs::read_symlink(home + "/.icons/Mapped/cursors/text"), "xterm");
    const LoadedXcursor text = load("ibeam", "out", 32);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->images[0]->xhot, 7u);  // other.cur's shift of 3

    EXPECT_EQ(run({"theme", pack.string()}), 2);
    EXPECT_EQ(run({"theme", pack.string(), path("x"), "--map", "nose=a.cur"}), 2);
    EXPECT_EQ(run({"theme", pack.string(), path("x"), "--name", ".."}), 2);
    fs::remove(pack / ".glow.inf");
    EXPECT_EQ(run({"theme", pack.string(), path("x")}), 1);
    EXPECT_EQ(err.str(), "tesselink-cli: " + pack.string() + ": the pack has no .inf file (--map ROLE=FILE names its files)\n");
}

TEST_F(ThemeCli, APackOfSeveralSchemesIsMadeOnlyFromTheOneInfNames) {
    const fs::path comet = dir / "comet";
    ASSERT_TRUE(test::SchemePack::write(comet));
    // No silent pick: without --inf nothing is made, and one line lists the schemes.
    EXPECT_EQ(run({"theme", comet.string(), path("made")}), 2);
    EXPECT_EQ(err.str(), "tesselink-cli: " + comet.string() +
                             ": the pack has 3 schemes; choose one with --inf FILE: Comet.inf (\"Comet\"), No tail/Install.inf "
                             "(\"Comet (no tail)\"), Tail detached/Install.inf (\"Comet (tail detached)\")\n");
    EXPECT_FALSE(fs::exists(path("made")));
    // A file the pack lacks, or a name two schemes share, chooses none.
    for (const char* unclear : {"Other.inf", "Install.inf"}) {
        EXPECT_EQ(run({"theme", comet.string(), path("made"), "--inf", unclear}), 2) << unclear;
        EXPECT_NE(err.str().find(std::string("the pack has no scheme in \"") + unclear + "\"; choose one with --inf FILE: Comet.inf"),
                  std::string::npos) << err.str();
    }
    EXPECT_FALSE(fs::exists(path("made")));

    const struct {
        std::string inf;
        std::size_t scheme;
    } cases[] = {{"tail DETACHED/install.inf", 2}, {"comet.inf", 0}, {"No tail/Install.inf", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inf);
        const std::string out = path("made-" + std::to_string(c.scheme));
        ASSERT_EQ(run({"theme", comet.string(), out, "--inf", c.inf, "--sizes", "32,48"}), 0) << err.str();
        EXPECT_NE(test::readText(out + "/index.theme").find(std::string("\nName=") + test::SchemePack::Names[c.scheme] + "\n"),
                  std::string::npos);
        // Exactly the sizes asked for: 32 as the file has it, 48 from its 96, and not 96 itself.
        const LoadedXcursor pointer(XcursorFilenameLoadAllImages((out + "/cursors/left_ptr").c_str()));
        ASSERT_TRUE(pointer);
        std::vector<unsigned> sizes;
        for (int i = 0; i < pointer->nimage; ++i) sizes.push_back(pointer->images[i]->size);
        EXPECT_EQ(sizes, (std::vector<unsigned>{32, 48}));
        const Colour colour = test::SchemePack::Colours[c.scheme];
        EXPECT_EQ(pointer->images[0]->pixels[0],
                  0xFF000000u | static_cast<unsigned>(redOf(colour)) << 16 | static_cast<unsigned>(greenOf(colour)) << 8 |
                      static_cast<unsigned>(blueOf(colour)));
    }
    // Without --sizes each cursor keeps the sizes its file has.
    ASSERT_EQ(run({"theme", comet.string(), path("own"), "--inf", "Comet.inf"}), 0);
    const LoadedXcursor own(XcursorFilenameLoadAllImages(path("own/cursors/question_arrow").c_str()));
    ASSERT_TRUE(own);
    ASSERT_EQ(own->nimage, 2);
    EXPECT_EQ(own->images[1]->size, 96u);
}
