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

// A started editor with the 64 x 64 sample icon opened and the pencil chosen.
struct IconEditor {
    tl::test::ScriptedPlatform platform;
    tl::Editor editor{platform};
    IconEditor() {
        editor.Load("");
        editor.opener.OPEN_FILE(tl::bench::sampleIconFile());
    }
    // One pencil click: a one-pixel stroke recorded in the history. The
    // clicks walk over the icon's cells, left and right button in turn.
    void click(int n) {
        const float x = static_cast<float>((n * 7) % 64 * 5 + 2), y = static_cast<float>((n / 64 * 3) % 64 * 5 + 2);
        const int button = n % 2 ? 2 : 1;
        editor.tools.picContainer_MouseDown(button, 0, x, y);
        editor.tools.picContainer_MouseUp(button, 0, x, y);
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
