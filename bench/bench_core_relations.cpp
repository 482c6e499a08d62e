// Finding the relations of a construction of 1,000 visible objects,
// including the eight trials at moved positions that decide "always" or
// "only here" (and, for comparison, without them). The bar: below 200 ms
// (median) with the trials.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "EList.h"
#include "Relations.h"

namespace {

// 56 triangles, each turned and shaped its own way, with the perpendicular
// bisectors of its sides made by circles (two circles, their crossings and
// the line through them a side): 1,008 visible steps, whose bisectors meet
// in each triangle at every trial.
void BuildTriangles(EList& list)
{
    list.Clear();
    for (int32_t k = 0; k < 56; ++k) {
        const double cx = 4.0 * (k % 8), cy = 4.0 * (k / 8);
        const double turn = 0.37 * k;
        const double stretch = 1.0 + 0.03 * (k % 5);
        const EPoint corners[] = {{cx + std::cos(turn), cy + std::sin(turn)},
                                  {cx + stretch * std::cos(turn + 2.1), cy + stretch * std::sin(turn + 2.1)},
                                  {cx + 0.9 * std::cos(turn + 4.3), cy + 0.9 * std::sin(turn + 4.3)}};
        const int32_t first = list.stepCount() + 1;
        for (const EPoint& p : corners)
            list.AddGiven(EObject(p));
        for (int32_t side = 0; side < 3; ++side) {
            const int32_t a = first + side, b = first + (side + 1) % 3;
            const int32_t circles = list.stepCount() + 1;
            list.AddStep(a, b, kCirc);
            list.AddStep(b, a, kCirc);
            list.AddStep(circles, circles + 1, kPoint);
            list.AddStep(circles + 1, circles, kPoint);
            list.AddStep(circles + 2, circles + 3, kLine);
        }
    }
}

void BM_Relations(benchmark::State& state)
{
    EList list;
    BuildTriangles(list);
    std::size_t found = 0;
    std::size_t always = 0;
    for (auto _ : state) {
        ERelationOptions options;
        options.trials = static_cast<int>(state.range(0));
        const std::vector<ERelation> relations = FindRelations(list, options);
        found = relations.size();
        always = 0;
        for (const ERelation& r : relations)
            always += r.always ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["steps"] = list.stepCount();
    state.counters["relations"] = static_cast<double>(found);
    state.counters["always"] = static_cast<double>(always);
}
BENCHMARK(BM_Relations)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
