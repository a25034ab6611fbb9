#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/CursorWriter.h"
#include "formats/SafeFile.h"

namespace tl::test {

// A cursor pack offering one pointer in three variants, each with its own
// .inf, as such packs come: "Comet" (Comet.inf in the pack's folder),
// "Comet (no tail)" and "Comet (tail detached)" (Install.inf in the folders
// "No tail" and "Tail detached"). Each scheme's pointer is a cursor of its
// own colour at 32 and 96 pixels; all share one help cursor.
struct SchemePack {
    static constexpr std::array<const char*, 3> Names = {"Comet", "Comet (no tail)", "Comet (tail detached)"};
    static constexpr std::array<const char*, 3> Infs = {"Comet.inf", "No tail/Install.inf", "Tail detached/Install.inf"};
    static constexpr std::array<const char*, 3> Pointers = {"comet.cur", "comet-notail.cur", "comet-detached.cur"};
    static constexpr std::array<Colour, 3> Colours = {rgb(200, 40, 40), rgb(40, 200, 40), rgb(40, 40, 200)};

    static CursorFrame frame(int side, Colour colour) {
        CursorFrame f;
        f.image = Image(side, side, colour);
        f.image.alpha.assign(f.image.pixels.size(), 255);
        f.hotSpotX = side / 8;
        f.hotSpotY = side / 4;
        return f;
    }

    // Writes the pack into `folder`; false when a file cannot be written.
    static bool write(const std::filesystem::path& folder) {
        const auto put = [&](const std::string& name, const std::string& text) {
            std::filesystem::create_directories((folder / name).parent_path());
            return !writeFileSafely((folder / name).string(), std::vector<uint8_t>(text.begin(), text.end()));
        };
        const auto cursor = [](Colour colour) {
            const std::vector<uint8_t> bytes = encodeCursorFile({frame(32, colour), frame(96, colour)});
            return std::string(bytes.begin(), bytes.end());
        };
        bool written = put("help.cur", cursor(rgb(255, 255, 255)));
        for (std::size_t i = 0; i < Names.size(); ++i)
            written = written && put(Pointers[i], cursor(Colours[i])) &&
                      put(Infs[i], std::string("[Version]\r\nsignature=\"$CHICAGO$\"\r\n[Scheme.Reg]\r\n") +
                                       "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",,"
                                       "\"%10%\\%CUR_DIR%\\%pointer%,%10%\\%CUR_DIR%\\%help%\"\r\n"
                                       "[Strings]\r\nCUR_DIR = \"Cursors\\Comet\"\r\nSCHEME_NAME = \"" +
                                       Names[i] + "\"\r\npointer = \"" + Pointers[i] + "\"\r\nhelp = \"help.cur\"\r\n");
        return written;
    }
};

}  // namespace tl::test
