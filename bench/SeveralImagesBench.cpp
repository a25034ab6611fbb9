// Opening and saving an icon of six images through the editor's model, side
// by side with a one-image 64 x 64 icon (the goal: at most twice its time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "core/AreaScale.h"
#include "editor/Editor.h"
#include "files/FileSave.h"
#include "files/OpenFile.h"
#include "shell/EditorServices.h"
#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/SafeFile.h"
#include "windows/RealPicturesPlatform.h"
#include "shell/Document.h"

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
void openEditSaveOnce(tl::Editor& editor, const std::string& path) {
    editor.opener.openFile(path);
    editor.doc.picReal.setPixel(3, 4, tl::rgb(250, 5, 5));
    editor.services.PushUndo();
    editor.fileSave.save();
    benchmark::DoNotOptimize(editor.doc.picReal.pixel(3, 4));
}

void openEditSave(benchmark::State& state, const std::string& path) {
    tl::test::RealPicturesPlatform platform;
    tl::Editor editor(platform);
    editor.Load("");
    editor.fileSave.SaveBitDepth = 24;
    for (auto _ : state) openEditSaveOnce(editor, path);
}

void BM_OpenSaveOneImage64(benchmark::State& state) { openEditSave(state, oneImageIcon()); }
BENCHMARK(BM_OpenSaveOneImage64)->Unit(benchmark::kMicrosecond);

void BM_OpenSaveSixImages(benchmark::State& state) { openEditSave(state, sixImageIcon()); }
BENCHMARK(BM_OpenSaveSixImages)->Unit(benchmark::kMicrosecond);

// The processor time this process has used, in microseconds.
double processorMicros() { return static_cast<double>(std::clock()) * 1e6 / CLOCKS_PER_SEC; }

// The two side by side in one run: each iteration opens, edits and saves the
// one-image icon and then the six-image one, each timed on its own, so a
// drift of the machine's speed touches both alike. The counters give each
// round's microseconds, on the clock (where the safe write's wait for the
// disk weighs most) and of the processor, and their ratios (goal: at most 2).
void BM_OpenSaveSixBesideOne(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string one = oneImageIcon(), six = sixImageIcon();
    tl::test::RealPicturesPlatform platform;
    tl::Editor editor(platform);
    editor.Load("");
    editor.fileSave.SaveBitDepth = 24;
    Clock::duration oneTime{}, sixTime{};
    double oneCpu = 0, sixCpu = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = processorMicros();
        openEditSaveOnce(editor, one);
        const auto middle = Clock::now();
        const double cpuMiddle = processorMicros();
        openEditSaveOnce(editor, six);
        sixTime += Clock::now() - middle;
        sixCpu += processorMicros() - cpuMiddle;
        oneTime += middle - start;
        oneCpu += cpuMiddle - cpuStart;
    }
    const auto rounds = static_cast<double>(state.iterations());
    const auto micros = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / rounds; };
    state.counters["one_us"] = micros(oneTime);
    state.counters["six_us"] = micros(sixTime);
    state.counters["six_over_one"] = micros(sixTime) / micros(oneTime);
    state.counters["one_cpu_us"] = oneCpu / rounds;
    state.counters["six_cpu_us"] = sixCpu / rounds;
    state.counters["six_over_one_cpu"] = sixCpu / oneCpu;
    const bool within = micros(sixTime) <= 2 * micros(oneTime) && sixCpu <= 2 * oneCpu;
    state.SetLabel(within ? "within 2x" : "OVER 2x");
}
BENCHMARK(BM_OpenSaveSixBesideOne)->Unit(benchmark::kMicrosecond);

}  // namespace
