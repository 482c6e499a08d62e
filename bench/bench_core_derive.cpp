// Cost of one derivation per rule of the table, with the release of the old
// geometry and the allocation of the new one: the target already holds an
// object, as a slot of the construction list does when it is re-derived.
#include <benchmark/benchmark.h>

#include "EObject.h"

namespace {

EObject Point(double x, double y) { return EObject(EPoint(x, y)); }

// Curves made the way the list makes them, by deriving them from two points.
EObject Derived(EObject a, EObject b, int32_t variant)
{
    EObject o;
    o.Derive(a, b, variant);
    return o;
}

EObject Line(EPoint a, EPoint b) { return Derived(EObject(a), EObject(b), kLine); }
EObject Circ(EPoint centre, EPoint through) { return Derived(EObject(centre), EObject(through), kCirc); }

void BM_Derive(benchmark::State& state, EObject a, EObject b, int32_t variant)
{
    EObject target = Line({2, 2}, {3, 5});
    // Fail early rather than time a failing derivation by mistake.
    if (!target.Derive(a, b, variant)) {
        state.SkipWithError("the parents do not derive");
        return;
    }
    for (auto _ : state) {
        const bool ok = target.Derive(a, b, variant);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
}

// Lines are derived from two points and so carry no normal form yet: each
// intersection below pays for computing it, as it does in the list.
BENCHMARK_CAPTURE(BM_Derive, point_point_line, Point(0, 0), Point(1, 0), kLine);
BENCHMARK_CAPTURE(BM_Derive, point_point_circle, Point(0, 0), Point(1, 0), kCirc);
BENCHMARK_CAPTURE(BM_Derive, line_line, Line({0, 0}, {1, 1}), Line({0, 2}, {2, 0}), kPoint);
BENCHMARK_CAPTURE(BM_Derive, line_circle, Line({0, 0}, {1, 1}), Circ({0, 0}, {1, 0}), kPoint);
BENCHMARK_CAPTURE(BM_Derive, circle_line, Circ({0, 0}, {1, 0}), Line({0, 0}, {1, 1}), kPoint);
BENCHMARK_CAPTURE(BM_Derive, circle_circle, Circ({0, 0}, {1, 0}), Circ({1, 0}, {0, 0}), kPoint);

}  // namespace
