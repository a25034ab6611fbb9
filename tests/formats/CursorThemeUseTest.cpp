/*
 * Applies cursor themes to home and config folders made under a temporary folder, with gsettings
 * replaced by a function that records its runs. useCursorTheme reports the places it set and the
 * failures apart, so a test can expect some of each from one call. Files are compared before and
 * after to show what was left untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/CursorThemeUse.h"
#include "formats/SafeFile.h"
#include "support/FolderSnapshot.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// gsettings as a recorded stand-in: present, naming `gnome`.
struct Gsettings {
    std::string gnome = "'Adwaita'\n";
    std::vector<std::vector<std::string>> runs;
    // The function holds `this`, so the Gsettings must outlive it. Anything but "get" answers with
    // empty output and leaves `gnome` as it was; a missing tool would be nullopt instead.
    ToolOutput tool() {
        return [this](const std::string& program, const std::vector<std::string>& arguments) -> std::optional<std::string> {
            std::vector<std::string> run{program};
            run.insert(run.end(), arguments.begin(), arguments.end());
            runs.push_back(run);
            return arguments.front() == "get" ? gnome : "";
        };
    }
};

}  // namespace

TEST(CursorThemeUse, ANameThatIsNoThemeFolderReachesNoPlace) {
    test::TempFolder dir;
    const ThemeUsePlaces places{dir / "home", dir / "home/.config"};
    fs::create_directories(places.configFolder);
    // A settings file that is already there gives the config folder something a bad name could
    // change.
    ASSERT_FALSE(writeFileSafely((places.configFolder / "kcminputrc").string(), {'\n'}));
    const test::FolderSnapshot before = test::snapshotOf(dir.path());
    for (const char* name : {"", "../x", "a b", "default", "'; rm -rf ~", ".hidden", "x\ny"}) {
        Gsettings gsettings;
        const ThemeUse use = useCursorTheme(name, places, gsettings.tool());
        EXPECT_TRUE(use.set.empty()) << name;
        ASSERT_EQ(use.failures.size(), 1u) << name;
        // The name is refused before the tool is run at all, even to read.
        EXPECT_TRUE(gsettings.runs.empty()) << name;
    }
    EXPECT_EQ(test::changesOutside(before, test::snapshotOf(dir.path()), {}), "");
}

TEST(CursorThemeUse, AnIndexThemeWithoutTheLineGetsItAndALinkedOneIsLeftAlone) {
    test::TempFolder dir;
    const ThemeUsePlaces places{dir / "home", dir / "config"};
    const fs::path index = places.home / ".icons/default/index.theme";
    fs::create_directories(index.parent_path());
    const std::string mine = "# mine\n[Icon Theme]\nName=Mine\n\n[Other]\nx=1\n";
    ASSERT_FALSE(writeFileSafely(index.string(), std::vector<uint8_t>(mine.begin(), mine.end())));
    Gsettings gsettings;
    ThemeUse use = useCursorTheme("Comet", places, gsettings.tool());
    EXPECT_EQ(use.set, (std::vector<ThemePlace>{ThemePlace::Default, ThemePlace::Gnome}));
    EXPECT_EQ(test::readText(index), "# mine\n[Icon Theme]\nName=Mine\nInherits=Comet\n\n[Other]\nx=1\n");
    EXPECT_EQ(cursorThemeInUse(places, gsettings.tool()), "Adwaita");
    EXPECT_EQ(cursorThemeInUse(places, [](const std::string&, const std::vector<std::string>&) { return std::nullopt; }),
              "Comet");

    fs::remove(index);
    fs::create_symlink(dir / "elsewhere.theme", index);
    ASSERT_FALSE(writeFileSafely((dir / "elsewhere.theme").string(), {'x'}));
    use = useCursorTheme("Comet", places, gsettings.tool());
    // A failure at one place does not keep the others from being set.
    EXPECT_EQ(use.set, (std::vector<ThemePlace>{ThemePlace::Gnome}));
    ASSERT_EQ(use.failures.size(), 1u);
    EXPECT_EQ(use.failures[0], "~/.icons/default/index.theme: " + index.string() + ": a link; it is left as it is");
    EXPECT_TRUE(fs::is_symlink(index));
    EXPECT_EQ(test::readText(dir / "elsewhere.theme"), "x");
}
