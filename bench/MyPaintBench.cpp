/*
 * Times how a bare document, with no editor or window, handles a picture change.
 */
#include <benchmark/benchmark.h>

#include "shell/Document.h"
#include "resources/MessageTable.h"

// The full canvas repaint, run once per committed edit.
static void BM_MyPaint(benchmark::State& state) {
    tl::MessageTable messages;
    tl::Document doc(messages);
    const int side = static_cast<int>(state.range(0));
    doc.setSize(side, side);
    doc.sizeChangePending = true;
    // Announced once before the loop, so the work of the pending size change is not timed.
    doc.changed(tl::DocumentChange::Picture);
    for (auto _ : state) {
        doc.changed(tl::DocumentChange::Picture);
        benchmark::DoNotOptimize(doc.picContainer.pixel(1, 1));
    }
}
BENCHMARK(BM_MyPaint)->Arg(32)->Arg(64);
