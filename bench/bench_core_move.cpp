// Moving a given point of a long chain in which every later step depends on
// it: the work of one mouse movement while dragging A.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "DistinctFamily.h"
#include "EList.h"
#include "TurnChain.h"

namespace {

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

// The same on the family in which every object is different: A moved back
// and forth by a little, most of the family following it.
void BM_MoveRootOfFamily(benchmark::State& state)
{
    EList list;
    if (BuildDistinctFamily(list, static_cast<int32_t>(state.range(0))) != state.range(0)) {
        state.SkipWithError("the family could not be built");
        return;
    }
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
BENCHMARK(BM_MoveRootOfFamily)->Arg(200)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
