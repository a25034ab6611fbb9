#pragma once
#include <filesystem>
#include <string>

#include "core/Image.h"
#include "formats/PngFixture.h"
#include "support/Shell.h"

// Icons of several images written by other programs: ImageMagick's sizes
// from one picture, and icotool's 16, 32 and 48 at 4, 8 and 32 bits.
namespace tl::test {

// Debian's ImageMagick, not a stand-in of the same name earlier on PATH.
inline const std::string ImageMagickConvert = "/usr/bin/convert";

// A picture with detail at every scale: smooth ramps, a fine checker and hard edges.
inline Image detailedPicture(int side) {
    Image img(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            img.set(x, y, rgb((x * 7 + y) % 256, ((x + y) % 2) ? 250 : (y * 255) / side, (x / 37 % 2) ? 20 : 230));
    return img;
}

// ImageMagick's `icon:auto-resize` icon of `sizes` ("256,64,48,32,16") from a
// 300 x 300 detailed picture written beside `ico`.
inline CommandResult makeImageMagickIcon(const std::filesystem::path& ico, const std::string& sizes) {
    const std::string png = (ico.parent_path() / "magick-source.png").string();
    if (!writePngFile(png, detailedPicture(300))) return {};
    return runCommand(ImageMagickConvert + " " + shellWord(png) + " -define icon:auto-resize=" + sizes + " " +
                      shellWord(ico.string()) + " 2>&1");
}

// `icotool -c` of a 16 at 4 bits, a 32 at 8 and a 48 at 32, from pictures of
// 2, 200 and many colours written beside `ico`.
inline CommandResult makeIcotoolIcon(const std::filesystem::path& ico) {
    Image two(16, 16, rgb(255, 0, 0)), few(32, 32);
    for (int x = 0; x < 16; x += 2) two.set(x, 3, rgb(0, 0, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) few.set(x, y, rgb((x * 8) % 256, (y / 4) * 30, 0));
    std::string command = "icotool -c -o " + shellWord(ico.string());
    const struct {
        const char* name;
        int depth;
        Image picture;
    } inputs[] = {{"i16.png", 4, two}, {"i32.png", 8, few}, {"i48.png", 32, detailedPicture(48)}};
    for (const auto& in : inputs) {
        const std::string png = (ico.parent_path() / in.name).string();
        if (!writePngFile(png, in.picture)) return {};
        command += " -b " + std::to_string(in.depth) + " " + shellWord(png);
    }
    return runCommand(command + " 2>&1");
}

}  // namespace tl::test
