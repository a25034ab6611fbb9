#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "BenchIcon.h"
#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "files/OpenFile.h"
#include "imaging/History.h"
#include "shell/Tools.h"

namespace {

// The resident set of this process in kilobytes.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// A started editor with an icon opened (the 64 x 64 sample unless named)
// and the pencil chosen.
struct IconEditor {
    tl::test::ScriptedPlatform platform;
    tl::Editor editor{platform};
    explicit IconEditor(const std::string& path = tl::bench::sampleIconFile()) {
        editor.Load("");
        editor.opener.openFile(path);
    }
    // One pencil click: a one-pixel stroke recorded in the history. The
    // clicks walk over the icon's cells, left and right button in turn.
    void click(int n) {
        const float x = static_cast<float>((n * 7) % 64 * 5 + 2), y = static_cast<float>((n / 64 * 3) % 64 * 5 + 2);
        const int button = n % 2 ? 2 : 1;
        editor.tools.canvasPress(button, 0, x, y);
        editor.tools.canvasRelease(button, 0, x, y);
    }
};

constexpr int Edits = 10000;

}  // namespace

// The memory the history takes: the resident set grown by 10,000 recorded
// pencil edits of a 64 x 64 icon, per edit (the time is that of all edits).
static void BM_HistoryMemory10000Edits(benchmark::State& state) {
    for (auto _ : state) {
        IconEditor e;
        const long before = residentKilobytes();
        for (int n = 0; n < Edits; ++n) e.click(n);
        const long after = residentKilobytes();
        state.counters["history_entries"] = static_cast<double>(e.editor.history.UndoStack.size());
        state.counters["rss_growth_MB"] = static_cast<double>(after - before) / 1024.0;
        state.counters["KB_per_edit"] = static_cast<double>(after - before) / Edits;
    }
}
BENCHMARK(BM_HistoryMemory10000Edits)->Iterations(1)->Unit(benchmark::kMillisecond);

// Undo and Redo deep in a long history: 10,000 edits, undone down to the
// oldest entry; each iteration is one Undo that restores the oldest entry
// and one Redo that restores the entry above it.
static void BM_UndoRedoOldestEntry(benchmark::State& state) {
    IconEditor e;
    for (int n = 0; n < Edits; ++n) e.click(n);
    tl::History& h = e.editor.history;
    while (h.UndoStack.size() > 2) h.UndoStep();
    for (auto _ : state) {
        h.UndoStep();
        h.RedoStep();
    }
}
BENCHMARK(BM_UndoRedoOldestEntry)->Iterations(500)->Unit(benchmark::kMicrosecond);

// Undo and Redo of the newest entry of the same history.
static void BM_UndoRedoNewestEntry(benchmark::State& state) {
    IconEditor e;
    for (int n = 0; n < Edits; ++n) e.click(n);
    tl::History& h = e.editor.history;
    for (auto _ : state) {
        h.UndoStep();
        h.RedoStep();
    }
}
BENCHMARK(BM_UndoRedoNewestEntry)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The history one recorded pencil edit adds: one click on a 64 x 64 image,
// the bytes the history grows by (the entry it pushes below the newest,
// kept packed as its difference; the newest is the document itself). The
// goal is under 1 KB, at 24 bits and at 32 bits with soft alpha alike.
static void historyBytesOfOneEdit(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        IconEditor e(path);
        const tl::SnapshotStack& undo = e.editor.history.UndoStack;
        const std::size_t entries = undo.size(), bytes = undo.packedBytes();
        e.click(1000);
        const double grown = static_cast<double>(undo.packedBytes() - bytes);
        state.counters["entries_added"] = static_cast<double>(undo.size() - entries);
        state.counters["history_bytes"] = grown;
        state.SetLabel(grown < 1024 ? "under 1 KB" : "OVER 1 KB");
    }
}

static void BM_HistoryBytesOfOneEdit24Bit64(benchmark::State& state) { historyBytesOfOneEdit(state, tl::bench::sampleIconFile()); }
BENCHMARK(BM_HistoryBytesOfOneEdit24Bit64)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_HistoryBytesOfOneEdit32Bit64(benchmark::State& state) {
    historyBytesOfOneEdit(state, tl::bench::sampleAlphaIconFile());
}
BENCHMARK(BM_HistoryBytesOfOneEdit32Bit64)->Iterations(1)->Unit(benchmark::kMillisecond);
