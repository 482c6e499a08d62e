// Applying a compound tool at the end of a long construction: the work of
// one use of a tool, as one undo entry, whatever came before it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "EList.h"
#include "ToolFile.h"
#include "TurnChain.h"

namespace {

void BM_ApplyTool(benchmark::State& state, const char* name)
{
    const EToolFolder tools = LoadToolFolder(TESMAR_TOOLS);
    const ETool* tool = tools.tools.Find(name);
    if (!tool) {
        state.SkipWithError("the tool is not there");
        return;
    }
    EList list;
    BuildTurnChain(list, static_cast<int32_t>(state.range(0)));
    // A, B and the chain's first turn (step 5).
    const int32_t inputs[] = {1, 2, 5};
    const std::span<const int32_t> use(inputs, tool->inputs.size());
    for (auto _ : state) {
        list.StartRecord();
        const EToolApplied applied = ApplyTool(list, *tool, use);
        EList::Record record = list.TakeRecord();
        if (!applied.ok) {
            state.SkipWithError(applied.error.c_str());
            return;
        }
        state.PauseTiming();
        std::vector<EItem> none;
        list.SwapTail(record.keep, none);  // undo
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(list.stepCount());
}
BENCHMARK_CAPTURE(BM_ApplyTool, PerpBisector, "PerpBisector")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ApplyTool, Circle3, "Circle3")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
