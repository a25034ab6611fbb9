/*
 * Times the icon codec with no editor around it: encoding in memory, writing to a file on disk,
 * and reading from memory. One synthetic picture feeds all three and is built before the timed
 * loop, so its cost stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include "formats/IconReader.h"
#include "formats/WriteIconMod.h"

namespace {

tl::Image sample(int side) {
    // Pixels where x + y divides by 4 keep this fill, the same colour the encodeIconImage calls
    // below pass: (1, 3) stays grey, while (1, 2) becomes 37, 106, 33.
    tl::Image img(side, side, tl::rgb(197, 197, 197));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((x + y) % 4) img.set(x, y, tl::rgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    return img;
}

}  // namespace

// Encoding a document at each depth (the file write itself excluded).
static void BM_EncodeIcon(benchmark::State& state) {
    const tl::Image doc = sample(static_cast<int>(state.range(1)));
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(tl::encodeIconImage(doc, tl::rgb(197, 197, 197), depth));
}
// The first list is the depth, range(0), the second the side, range(1).
BENCHMARK(BM_EncodeIcon)->ArgsProduct({{1, 4, 8, 24}, {32, 64}});

// WriteIconImage with the file on disk.
static void BM_WriteIconImage(benchmark::State& state) {
    const tl::Image doc = sample(64);
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(tl::WriteIconImage("/tmp/tesselink-bench.ico", doc, depth, 0));
}
BENCHMARK(BM_WriteIconImage)->Arg(1)->Arg(4)->Arg(8)->Arg(24);

// Reading a 64 x 64 icon from memory, at each depth.
static void BM_ReadIcon64(benchmark::State& state) {
    const auto bytes = tl::encodeIconImage(sample(64), tl::rgb(197, 197, 197), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tl::readIconBytes(bytes));
}
BENCHMARK(BM_ReadIcon64)->Arg(1)->Arg(4)->Arg(8)->Arg(24);
