// One step of dragging A in the window at 1280x800: the mouse movement (hover
// test, deriving every dependent step again, status readouts) and the repaint
// it causes, on the chain round cAB in which every step depends on A, and on
// the family in which every object is different (DistinctFamily.h). The CPU
// time counts every thread's: the raster canvas paints on helper threads.

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "../tests/view/CountingView.h"
#include "BenchMain.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "DistinctFamily.h"
#include "EList.h"
#include "TurnChain.h"

namespace {

using viewtest::CountingView;

void Send(QWidget& view, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, view.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

void DragStep(benchmark::State& state, void (*build)(EList&, int32_t))
{
    CTesmarDoc doc;
    doc.OnNewDocument();
    // Built on the list itself, outside the history, as an opened file.
    build(const_cast<EList&>(*doc.GetList()), static_cast<int32_t>(state.range(0)));
    if (doc.GetList()->stepCount() != state.range(0)) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    CountingView view(&doc);
    view.resize(1280, 800);
    view.show();
    QApplication::processEvents();

    const QPointF a = view.Mapping().PlaneToDevice(EPoint(0.0, 0.0));
    Send(view, QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    Send(view, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseMove, a + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
    if (!view.IsDraggingPoint()) {
        state.SkipWithError("the press on A did not start a drag");
        return;
    }
    QApplication::processEvents();
    view.paints = 0;
    int i = 0;
    for (auto _ : state) {
        const QPointF to = a + QPointF(i++ % 2 == 0 ? 10 : 20, 0);
        Send(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        view.repaint();
    }
    if (view.paints < static_cast<int>(state.iterations()))
        state.SkipWithError("not every step was painted");
    Send(view, QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
    state.counters["steps"] = doc.GetList()->stepCount();
}
void Chain(EList& list, int32_t steps)
{
    BuildTurnChain(list, steps);
}
void Family(EList& list, int32_t steps)
{
    BuildDistinctFamily(list, steps);
}

BENCHMARK_CAPTURE(DragStep, chain, Chain)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DragStep, family, Family)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

TESMAR_BENCH_MAIN(QApplication)
