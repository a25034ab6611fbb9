#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/SafeFile.h"
#include "formats/XcursorFile.h"
#include "support/CursorPictures.h"

namespace tl::test {

// A small cursor theme as the desktops install them, in `root`/Test:
//   index.theme        Name, Comment, Inherits=Adwaita, hicolor
//   cursors/default    an X cursor of sizes 24 and 32
//   cursors/left_ptr   -> default;  cursors/arrow -> left_ptr (a chain)
//   cursors/watch      an X cursor of 32, three frames;  cursors/wait -> watch
//   cursors/notes.txt  not a cursor
//   cursors/gone       -> missing (leads nowhere)
//   cursors/hand       -> ../../Other/cursors/hand (another theme's file)
// and that other theme's one cursor in `root`/Other. Returns the theme's folder.
inline AnimatedCursor fixtureCursor(int side, int variant, int frames) {
    AnimatedCursor cursor;
    for (int f = 0; f < frames; ++f) {
        cursor.frames.push_back(CursorFrame{cursorPicture(side, variant + f), 1, 2});
        cursor.steps.push_back(CursorStep{static_cast<std::size_t>(f), frames > 1 ? 6u : 0u});
    }
    return cursor;
}

inline bool writeXcursor(const std::filesystem::path& file, const CursorSizes& sizes) {
    const ReadResult<std::vector<uint8_t>> bytes = encodeXcursorFile(sizes);
    return bytes && !writeFileSafely(file.string(), *bytes.value, SyncToDisk::No);
}

inline std::filesystem::path writeTestTheme(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path theme = root / "Test";
    fs::create_directories(theme / "cursors");
    fs::create_directories(root / "Other" / "cursors");
    std::ofstream(theme / "index.theme") << "[Icon Theme]\nName=Test Theme\nComment=For the sheet\nInherits=Adwaita, hicolor\n";
    writeXcursor(theme / "cursors" / "default", {fixtureCursor(24, 1, 1), fixtureCursor(32, 2, 1)});
    writeXcursor(theme / "cursors" / "watch", {fixtureCursor(32, 5, 3)});
    writeXcursor(root / "Other" / "cursors" / "hand", {fixtureCursor(32, 9, 1)});
    std::ofstream(theme / "cursors" / "notes.txt") << "made by hand\n";
    fs::create_symlink("default", theme / "cursors" / "left_ptr");
    fs::create_symlink("left_ptr", theme / "cursors" / "arrow");
    fs::create_symlink("watch", theme / "cursors" / "wait");
    fs::create_symlink("missing", theme / "cursors" / "gone");
    fs::create_symlink("../../Other/cursors/hand", theme / "cursors" / "hand");
    return theme;
}

}  // namespace tl::test
