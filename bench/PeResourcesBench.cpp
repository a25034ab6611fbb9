#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "formats/PeResources.h"
#include "formats/PeTestImage.h"

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void findIconIn(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        state.SkipWithError("file not found");
        return;
    }
    for (auto _ : state) {
        auto icon = tl::findPeIcon(bytes, 1033);
        benchmark::DoNotOptimize(icon);
    }
}

}  // namespace

// Extracting the icon of a real program with 21 icon groups in two languages.
static void BM_FindPeIcon_Program(benchmark::State& state) {
    static const auto bytes = readFile(std::string(TESSELINK_TESTDATA) + "/winres-pe/rh.exe");
    findIconIn(state, bytes);
}
BENCHMARK(BM_FindPeIcon_Program);

// A large library with hundreds of icon groups (Wine's shell32.dll, when installed).
static void BM_FindPeIcon_Library(benchmark::State& state) {
    static const auto bytes = readFile("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll");
    findIconIn(state, bytes);
}
BENCHMARK(BM_FindPeIcon_Library);

// The worst a hostile file can ask: a root directory with the most entries
// the counts allow, every one pointing back at the root, and the icon group
// type last, so every level of the walk scans all of them and finds nothing.
static void BM_FindPeIcon_HostileDirectory(benchmark::State& state) {
    static const auto bytes = [] {
        const uint32_t count = 2 * 0xFFFF;
        std::vector<uint8_t> rsrc(16 + 8 * count, 0);
        pe_test::put16(rsrc, 12, 0xFFFF);
        pe_test::put16(rsrc, 14, 0xFFFF);
        for (uint32_t i = 0; i < count; ++i) {
            pe_test::put32(rsrc, 16 + 8 * i, i + 1 == count ? 14 : 3);
            pe_test::put32(rsrc, 20 + 8 * i, 0x80000000u);
        }
        return pe_test::peImageWithSection(rsrc).bytes;
    }();
    findIconIn(state, bytes);
}
BENCHMARK(BM_FindPeIcon_HostileDirectory);
