/*
 * Times opening a 64 x 64 picture through a whole editor, once from a 24-bit icon and once from a
 * PNG of the same colours. Each benchmark writes its file first and then hands the path to one
 * shared loop, so only the opening is measured.
 */
#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>

#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"
#include "editor/Editor.h"
#include "windows/RealPicturesPlatform.h"
#include "files/OpenFile.h"
#include "shell/Document.h"

namespace {

// A 64 x 64 picture with some colour in it.
tl::Image gradient() {
    // The channels need no wrapping: at x = y = 63 all three reach 252.
    tl::Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) img.set(x, y, tl::rgb(x * 4, y * 4, (x + y) * 2));
    return img;
}

std::string benchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Opening a file end to end in the model: read, size, repaint, history, recent files.
void openRepeatedly(benchmark::State& state, const std::string& path) {
    tl::test::RealPicturesPlatform platform;
    tl::Editor editor(platform);
    editor.Load("");
    for (auto _ : state) {
        // One editor serves the whole loop, so each later round opens the file over the state the
        // round before left.
        editor.opener.openFile(path);
        benchmark::DoNotOptimize(editor.doc.picReal.pixel(1, 1));
    }
}

void BM_OpenIcon64(benchmark::State& state) {
    const std::string path = benchFile("tesselink-bench-64.ico");
    tl::writeFileSafely(path, tl::encodeIconImage(gradient(), tl::rgb(197, 197, 197), 24));
    openRepeatedly(state, path);
}
BENCHMARK(BM_OpenIcon64);

void BM_OpenPng64(benchmark::State& state) {
    const std::string path = benchFile("tesselink-bench-64.png");
    QImage png(64, 64, QImage::Format_RGB32);
    const tl::Image g = gradient();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const tl::Colour c = g.at(x, y);
            // Rebuilt channel by channel, since qRgb packs them in Qt's own order.
            png.setPixel(x, y, qRgb(tl::redOf(c), tl::greenOf(c), tl::blueOf(c)));
        }
    png.save(QString::fromStdString(path));
    openRepeatedly(state, path);
}
BENCHMARK(BM_OpenPng64);

}  // namespace
