// Cost of one derivation per rule of the table through the engine every
// caller uses (DeriveStep), with the release of the old geometry and the
// allocation of the new one: the target already holds an object, as a slot
// of the construction list does when it is re-derived. The crossings also
// cost following (FollowStep: both crossings and the nearer kept), what a
// drag pays for each of them.
#include <benchmark/benchmark.h>

#include "EDerive.h"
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
    const EStepRule rule{variant, 1, 2, kLowerFirst};
    for (auto _ : state) {
        const bool ok = DeriveStep(rule, a, b, target);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
}

void BM_Follow(benchmark::State& state, EObject a, EObject b)
{
    EObject target;
    const EStepRule rule{kPoint, 1, 2, kLowerFirst};
    if (!DeriveStep(rule, a, b, target)) {
        state.SkipWithError("the parents do not derive");
        return;
    }
    const EPoint previous = *target.point;
    for (auto _ : state) {
        int8_t taken = 0;
        bool clear = false;
        const bool ok = FollowStep(rule, a, b, previous, 0.001, target, &taken, &clear);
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

BENCHMARK_CAPTURE(BM_Follow, line_circle, Line({0, 0}, {1, 1}), Circ({0, 0}, {1, 0}));
BENCHMARK_CAPTURE(BM_Follow, circle_circle, Circ({0, 0}, {1, 0}), Circ({1, 0}, {0, 0}));

}  // namespace
