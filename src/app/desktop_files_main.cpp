/*
 * Draws the icon and composes the desktop entry in code, then writes both below the given folder.
 * Each write makes its own parent folders, and the first one that fails stops the run.
 */
#include <filesystem>
#include <iostream>
#include <string>

#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "resources/AppIcon.h"
#include "resources/DesktopEntry.h"

// tesselink-desktop-files OUTDIR: writes, at build time, what the installation
// gives the desktop: OUTDIR/applications/org.tesselink.Tesselink.desktop and the program's
// icon as OUTDIR/icons/hicolor/NxN/apps/tesselink.png at each size.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // A wrong call ends with 2, a failed write with 1, so a build script can tell them apart.
    if (argc != 2) {
        std::cerr << "usage: tesselink-desktop-files OUTDIR\n";
        return 2;
    }
    const fs::path out = argv[1];
    auto write = [](const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::error_code ec;
        // The error code is not looked at here: if the folder couldn't be made, the write below
        // fails and reports it.
        fs::create_directories(path.parent_path(), ec);
        if (const tl::FileStatus failed = tl::writeFileSafely(path.string(), bytes, tl::SyncToDisk::No)) {
            std::cerr << "tesselink-desktop-files: " << failed->description << '\n';
            return false;
        }
        return true;
    };
    const std::string entry = tl::desktopEntryText(tl::ExecutableName);
    if (!write(out / "applications" / tl::DesktopEntryName, std::vector<uint8_t>(entry.begin(), entry.end())))
        return 1;
    for (const int size : tl::AppIconSizes) {
        // Size 48 gives the folder "48x48".
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!write(out / "icons" / "hicolor" / folder / "apps" / "tesselink.png", tl::encodePng(tl::drawAppIcon(size))))
            return 1;
    }
    return 0;
}
