// Moving a given point of a long chain in which every later step depends on
// it: the work of one mouse movement while dragging A.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "EList.h"

namespace {

// 1 A (0,0)  2 B (1,0)  3 cAB, then a chain round cAB: the circle about the
// last point through A, and the point where it meets cAB, the next 60 degree
// turn. Every step depends on the one before, and all of them on A.
void BuildTurnChain(EList& list, int32_t steps)
{
    list.Seed();
    list.Reserve(static_cast<std::size_t>(steps));
    list.AddStep(1, 2, kCirc);
    int32_t last = 2;
    while (list.stepCount() + 2 <= steps) {
        list.AddStep(last, 1, kCirc);
        list.AddStep(3, list.stepCount(), kPoint);
        last = list.stepCount();
    }
}

void BM_MoveRootOfChain(benchmark::State& state)
{
    EList list;
    BuildTurnChain(list, static_cast<int32_t>(state.range(0)));
    if (list.stepCount() + 1 < state.range(0)) {
        state.SkipWithError("the chain could not be built");
        return;
    }
    // Back and forth by a small step, as a drag moves it.
    int i = 0;
    for (auto _ : state) {
        const double d = (i++ % 2) * 0.001;
        if (!list.MoveGiven(1, EPoint(d, d))) {
            state.SkipWithError("a move was refused");
            return;
        }
        benchmark::DoNotOptimize(list.StepPtr(list.stepCount()));
    }
    state.counters["steps"] = static_cast<double>(list.stepCount());
}
BENCHMARK(BM_MoveRootOfChain)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
