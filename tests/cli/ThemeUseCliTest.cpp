#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli/ProgramOutput.h"
#include "formats/SafeFile.h"
#include "support/SchemePack.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// The desktop's settings in a sandbox: HOME, XDG_CONFIG_HOME (where dconf
// keeps the user's settings) and XDG_RUNTIME_DIR are folders of the test,
// and each program runs on a private session bus of its own, so what one
// sets, a later one reads from the sandbox's dconf database.
struct Sandbox {
    test::TempFolder dir;
    fs::path home = dir / "home";
    fs::path config = dir / "config";
    fs::path runtime = dir / "run";

    Sandbox() {
        fs::create_directories(home);
        fs::create_directories(config);
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
    }
    // `command` run by env(1) with the sandbox's variables, on a bus of its own when `bus`.
    std::optional<std::string> run(const std::vector<std::string>& command, bool bus) const {
        std::vector<std::string> args = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + config.string(),
                                         "XDG_RUNTIME_DIR=" + runtime.string(), "GSETTINGS_BACKEND=dconf"};
        if (bus) args.insert(args.end(), {"dbus-run-session", "--"});
        args.insert(args.end(), command.begin(), command.end());
        return programOutput("env", args);
    }
};

// Why the desktop's settings cannot be tried here; empty when they can.
std::string missingSettingsTools() {
    for (const char* tool : {"gsettings", "dbus-run-session"})
        if (!programOutput("sh", {"-c", std::string("command -v ") + tool})) return std::string(tool) + " is not installed";
    const std::optional<std::string> schemas = programOutput("gsettings", {"list-schemas"});
    if (!schemas || schemas->find("org.gnome.desktop.interface\n") == std::string::npos)
        return "the org.gnome.desktop.interface schema is not installed";
    return {};
}

void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    ASSERT_FALSE(writeFileSafely(file.string(), std::vector<uint8_t>(text.begin(), text.end())));
}

}  // namespace

TEST(ThemeUseCli, InstallUseSetsEveryPlaceAndALaterGsettingsSeesIt) {
    if (const std::string missing = missingSettingsTools(); !missing.empty())
        GTEST_SKIP() << "GNOME's settings cannot be tried: " << missing;
    const Sandbox sandbox;
    const fs::path pack = sandbox.dir / "pack";
    ASSERT_TRUE(test::SchemePack::write(pack));
    const std::string index = "[Icon Theme]\nName=Default\nComment=the user's own\nInherits=Adwaita\n\n[X-Mine]\nInherits=keep\n";
    const std::string kde = "[General]\nfont=x\n\n[Mouse]\ncursorSize=24\ncursorTheme=breeze_cursors\n";
    put(sandbox.home / ".icons/default/index.theme", index);
    put(sandbox.config / "kcminputrc", kde);

    const std::optional<std::string> said = sandbox.run(
        {TESSELINK_CLI, "theme", pack.string(), (sandbox.dir / "made").string(), "--inf", "Comet.inf", "--install", "--use"}, true);
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, "installed Comet in " + (sandbox.home / ".icons/Comet").string() +
                         "\nComet is now the cursor theme in ~/.icons/default/index.theme, GNOME "
                         "(org.gnome.desktop.interface cursor-theme), KDE (kcminputrc); programs started from now on show it\n");
    EXPECT_TRUE(fs::is_regular_file(sandbox.home / ".icons/Comet/cursors/left_ptr"));
    EXPECT_EQ(test::readText(sandbox.home / ".icons/default/index.theme"),
              "[Icon Theme]\nName=Default\nComment=the user's own\nInherits=Comet\n\n[X-Mine]\nInherits=keep\n");
    EXPECT_EQ(test::readText(sandbox.config / "kcminputrc"),
              "[General]\nfont=x\n\n[Mouse]\ncursorSize=24\ncursorTheme=Comet\n");
    EXPECT_EQ(sandbox.run({"gsettings", "get", "org.gnome.desktop.interface", "cursor-theme"}, true), "'Comet'\n");
}
