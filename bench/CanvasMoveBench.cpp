#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "BenchIcon.h"
#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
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
