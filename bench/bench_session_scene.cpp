// The browser module's scene for a view (Session::SceneFloats with a view),
// natively: what each zoom or pan of the page asks for, with Points, Lines
// and Circles on. The prospective objects are derived once for the steps and
// drawn from then on, so a view costs what it shows. The chains of the
// window's benchmark at 10,000 and 100,000 steps, and 32,000 free points.
// The page's own figures, in the browser: bench/web/run.py.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

#include "ConstructionFile.h"
#include "DistinctFamily.h"
#include "EList.h"
#include "FreePoints.h"
#include "Session.h"
#include "TurnChain.h"

namespace {

bool OpenInto(Session& s, const EList& list)
{
    const std::vector<unsigned char> bytes = StoreConstruction(list);
    return s.Open(bytes, "bench.tsm").find("\"ok\":true") != std::string::npos && s.StepCount() == list.stepCount();
}

// Alternately two views, as a wheel turned in and out gives them.
void SceneForViews(benchmark::State& state, Session& s)
{
    const auto options = [](double scale) {
        return R"({"part":"base","points":true,"lines":true,"circles":true,"view":{"width":1280,"height":700,)"
               R"("scale":)" +
               std::to_string(scale) + R"(,"cx":0.2,"cy":0.1,"margin":4,"labelMargin":40}})";
    };
    const std::string views[] = {options(100), options(107)};
    benchmark::DoNotOptimize(s.SceneFloats(views[0]));
    std::size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.SceneFloats(views[++k % 2]));
    if (s.ProspectiveDerivations() != 1)
        state.SkipWithError("the prospective objects were derived again");
}

// Bars: 16 ms at 10,000 steps (the page's frame), 50 ms at 100,000.
void BM_SceneForAViewOfTheChain(benchmark::State& state)
{
    EList list;
    BuildTurnChain(list, static_cast<int32_t>(state.range(0)), {EPoint(-3.0, 2.0), EPoint(3.0, 2.0)});
    Session s;
    if (!OpenInto(s, list)) {
        state.SkipWithError("the chain did not open");
        return;
    }
    SceneForViews(state, s);
}

// Bar: 50 ms.
void BM_SceneForAViewOfFreePoints(benchmark::State& state)
{
    EList list;
    BuildFreePoints(list, state.range(0));
    Session s;
    if (!OpenInto(s, list)) {
        state.SkipWithError("the points did not open");
        return;
    }
    SceneForViews(state, s);
}

// The family in which every object is different (DistinctFamily.h).
void BM_SceneForAViewOfTheFamily(benchmark::State& state)
{
    EList list;
    Session s;
    if (BuildDistinctFamily(list, static_cast<int32_t>(state.range(0)), 1, {EPoint(-3.0, 2.0), EPoint(3.0, 2.0)}) !=
            state.range(0) ||
        !OpenInto(s, list)) {
        state.SkipWithError("the family did not open");
        return;
    }
    SceneForViews(state, s);
}

BENCHMARK(BM_SceneForAViewOfTheFamily)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneForAViewOfTheChain)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneForAViewOfFreePoints)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
