#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchIcon.h"
#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "shell/Document.h"

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

// One move of a pencil stroke (left button held) over a 64 x 64 icon, through
// the real main window: the canvas widget's event, the model, the read-outs
// and the repaint that the move causes, which the event loop runs before the
// next move. With argument 3 the pointer sweeps to and fro along a row, three
// screen pixels a move, so the position and colour read-outs change as they
// do under a hand (cells are five pixels wide); with argument 0 it trembles
// inside one cell, so only the stamp and its repaint remain. The second
// argument 1 draws on the 32-bit sample with soft alpha, shown over the
// checkerboard, instead of the 24-bit one.
static void BM_PencilMoveThroughCanvas(benchmark::State& state) {
    tl::test::ScriptedPlatform platform;
    tl::Editor editor(platform);
    tl::MainWindow window(editor);
    editor.Load("");
    editor.opener.openFile(state.range(1) ? tl::bench::sampleAlphaIconFile() : tl::bench::sampleIconFile());
    if (state.range(1) && !editor.doc.pictureHasAlpha()) state.SkipWithError("the sample opened without alpha");
    QCoreApplication::processEvents();
    tl::CanvasWidget* canvas = window.canvas();
    PaintCounter counter;
    canvas->installEventFilter(&counter);

    const bool sweep = state.range(0) > 0;
    int x = 151, step = sweep ? static_cast<int>(state.range(0)) : 1;
    const int y = 152;
    sendMouse(canvas, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    counter.paints = 0;
    for (auto _ : state) {
        if (sweep) {
            x += step;
            if (x < 10 || x > 310) step = -step;
        } else {
            x = x == 151 ? 153 : 151;
        }
        sendMouse(canvas, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    state.counters["canvas_paints_per_move"] =
        benchmark::Counter(static_cast<double>(counter.paints) / static_cast<double>(state.iterations()));
    sendMouse(canvas, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton);
    editor.doc.DocumentModified = false;
}
BENCHMARK(BM_PencilMoveThroughCanvas)->Args({3, 0})->Args({3, 1})->Args({0, 0})->Args({0, 1});

namespace {

// One editor in its main window with a pencil stroke under way, moved to and
// fro along a row of the canvas, three screen pixels a move.
struct StrokeUnderWay {
    tl::test::ScriptedPlatform platform;
    tl::Editor editor{platform};
    tl::MainWindow window{editor};
    int x = 12, step = 3;
    static constexpr int Y = 120;

    void start() {
        sendMouse(window.canvas(), QEvent::MouseButtonPress, QPoint(x, Y), Qt::LeftButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // One move and what the event loop then runs; its time in nanoseconds.
    double timedMove() {
        x += step;
        if (x < 10 || x > 245) step = -step;
        const auto begun = std::chrono::steady_clock::now();
        sendMouse(window.canvas(), QEvent::MouseMove, QPoint(x, Y), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begun).count();
    }
    void end() {
        sendMouse(window.canvas(), QEvent::MouseButtonRelease, QPoint(x, Y), Qt::LeftButton, Qt::NoButton);
        editor.doc.DocumentModified = false;
    }
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

}  // namespace

// A pencil move on a 256 x 256 image against the same move on a 64 x 64 one,
// side by side: two main windows, one with each, moved in turn, so a busy
// machine slows both alike. The counters are the medians of each and their
// ratio (256 over 64). The argument is the 256's cell in screen pixels (1,
// the zoom it opens at, to 8); the 64 fills the canvas with cells of five.
static void BM_PencilMove256Against64(benchmark::State& state) {
    StrokeUnderWay small, large;
    small.editor.Load("");
    large.editor.Load("");
    small.editor.opener.openFile(tl::bench::sampleIconFile());
    large.editor.opener.openFile(tl::bench::sampleIconWith256File());
    large.editor.images.selectImage(1);
    if (large.editor.doc.IconWidth != 256) state.SkipWithError("the 256 is not on the grid");
    while (large.editor.doc.CellWidth < state.range(0) && large.editor.doc.zoomBy(1)) {
    }
    QCoreApplication::processEvents();
    small.start();
    large.start();
    std::vector<double> smallTimes, largeTimes;
    for (auto _ : state) {
        smallTimes.push_back(small.timedMove());
        largeTimes.push_back(large.timedMove());
    }
    small.end();
    large.end();
    const double ns64 = median(smallTimes), ns256 = median(largeTimes);
    state.counters["median_ns_64"] = ns64;
    state.counters["median_ns_256"] = ns256;
    state.counters["ratio_256_to_64"] = ns256 / ns64;
}
BENCHMARK(BM_PencilMove256Against64)->Arg(1)->Arg(4)->Arg(8)->Iterations(4000);
