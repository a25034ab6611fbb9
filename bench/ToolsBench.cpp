#include <benchmark/benchmark.h>

#include "core/Fill.h"
#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "imaging/History.h"
#include "shell/Tools.h"
#include "shell/Document.h"

namespace {

// A started editor at the given size, with the chosen tool.
struct BenchEditor {
    tl::test::ScriptedPlatform platform;
    tl::Editor editor{platform};
    explicit BenchEditor(int side) {
        editor.Load("");
        editor.doc.setSize(side, side);
        editor.doc.sizeChangePending = true;
        editor.doc.changed(tl::DocumentChange::Picture);
    }
};

}  // namespace

// One move of a pencil stroke with brush "5" (radius 4): 81 document pixels
// and their canvas cells.
static void BM_BrushStampRadius4(benchmark::State& state) {
    BenchEditor b(32);
    b.editor.tools.chooseBrushWidth("5");
    b.editor.tools.canvasPress(1, 0, 155, 155);
    float x = 100;
    for (auto _ : state) {
        b.editor.tools.canvasMove(1, 0, x, 155);
        x = x > 200 ? 100 : x + 10;
    }
    benchmark::DoNotOptimize(b.editor.doc.picReal.pixel(15, 15));
}
BENCHMARK(BM_BrushStampRadius4);

// The flood fill alone over an empty 64 x 64 raster (4096 pixels), alternating
// colours so every fill covers the whole area.
static void BM_FloodFillRaster64(benchmark::State& state) {
    tl::Raster r(64, 64, 0);
    tl::Colour c = 1;
    for (auto _ : state) {
        tl::floodFill(r, 32, 32, c);
        c = c == 1 ? 2 : 1;
    }
    benchmark::DoNotOptimize(r.pixel(0, 0));
}
BENCHMARK(BM_FloodFillRaster64);

// Clicks at one spot of a 64 x 64 document with the chosen tool, left and
// right in turn so that the two paint colours swap the whole area each time.
// The history is cut back now and then so memory stays flat.
static void clickInTurns(benchmark::State& state, tl::ToolId tool) {
    BenchEditor b(64);
    tl::Tools& tools = b.editor.tools;
    tools.select(tool);
    int button = 1;
    for (auto _ : state) {
        tools.canvasPress(button, 0, 102, 102);
        tools.canvasRelease(button, 0, 102, 102);
        button = 3 - button;
        if (b.editor.history.UndoStack.size() > 64) b.editor.history.ClearHistory();
    }
}

// The fill tool's press on an empty 64 x 64 document (commit, history entry
// and repaint included; its release does nothing).
static void BM_FloodFillEmpty64(benchmark::State& state) { clickInTurns(state, tl::ToolId::Flood); }
BENCHMARK(BM_FloodFillEmpty64);

// The colour changer over a 64 x 64 document: the press swaps every pixel of
// one colour, the release records and repaints.
static void BM_ColourChanger64(benchmark::State& state) { clickInTurns(state, tl::ToolId::Changer); }
BENCHMARK(BM_ColourChanger64);
