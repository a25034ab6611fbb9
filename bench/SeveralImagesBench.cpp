// Opening and saving an icon of six images through the editor's model, side
// by side with a one-image 64 x 64 icon (the goal: at most twice its time).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/AreaScale.h"
#include "editor/Editor.h"
#include "files/FileSave.h"
#include "files/OpenFile.h"
#include "shell/EditorServices.h"
#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/SafeFile.h"
#include "widgets/RealPicturesPlatform.h"

namespace {

constexpr tl::Colour Transparent = tl::rgb(197, 197, 197);

tl::Image picture(int side) {
    tl::Image img(side, side);
    img.alpha.assign(img.pixels.size(), 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            img.set(x, y, tl::rgb(x * 255 / side, y * 255 / side, (x + y) * 127 / side));
            if ((x - side / 2) * (x - side / 2) + (y - side / 2) * (y - side / 2) > side * side / 4)
                img.alpha[img.index(x, y)] = 0;
        }
    return img;
}

std::string benchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// An application icon: 16, 24, 32, 48 and 64 at 24 bits and 256 as PNG.
std::string sixImageIcon() {
    const std::string path = benchFile("tesselink-bench-six.ico");
    const tl::Image large = picture(256);
    tl::IconEntries icon;
    for (const int side : {16, 24, 32, 48, 64, 256})
        icon.entries.push_back(*tl::makeIconEntry(tl::areaScaled(large, side, side), Transparent,
                                                  side == 256 ? tl::PngEntryDepth : 24).value);
    tl::writeFileSafely(path, tl::encodeIconEntries(icon));
    return path;
}

std::string oneImageIcon() {
    const std::string path = benchFile("tesselink-bench-one64.ico");
    tl::IconEntries icon;
    icon.entries.push_back(*tl::makeIconEntry(picture(64), Transparent, 24).value);
    tl::writeFileSafely(path, tl::encodeIconEntries(icon));
    return path;
}

// Open, draw one pixel, Save: the file is written again every round.
void openEditSave(benchmark::State& state, const std::string& path) {
    tl::test::RealPicturesPlatform platform;
    tl::Editor editor(platform);
    editor.Load("");
    editor.fileSave.SaveBitDepth = 24;
    for (auto _ : state) {
        editor.opener.OPEN_FILE(path);
        editor.doc.picReal.setPixel(3, 4, tl::rgb(250, 5, 5));
        editor.services.PushUndo();
        editor.fileSave.mnuNormalSave_Click();
        benchmark::DoNotOptimize(editor.doc.picReal.pixel(3, 4));
    }
}

void BM_OpenSaveOneImage64(benchmark::State& state) { openEditSave(state, oneImageIcon()); }
BENCHMARK(BM_OpenSaveOneImage64)->Unit(benchmark::kMicrosecond);

void BM_OpenSaveSixImages(benchmark::State& state) { openEditSave(state, sixImageIcon()); }
BENCHMARK(BM_OpenSaveSixImages)->Unit(benchmark::kMicrosecond);

}  // namespace
