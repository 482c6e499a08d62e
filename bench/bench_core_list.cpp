// The construction list at the sizes the program must stay fluid with:
// replaying a 100,000-step construction (opening a file), deleting a step that
// every later step depends on, the work of one mouse move over a 10,000-step
// construction, and the heap held per step.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "DistinctFamily.h"
#include "EList.h"

namespace {

// One step as the construction file keeps it: parents and code, or for a
// given point its coordinates.
struct Record {
    int32_t a, b, code;
    EPoint given;
};

// A random construction of `steps` steps in the region a user works in:
// given points, lines and circles through them, intersection points of the
// curves. Only the steps that could be made are recorded.
std::vector<Record> RandomRecords(int32_t steps, unsigned seed)
{
    EList list;
    list.Reserve(static_cast<std::size_t>(steps));
    std::vector<Record> records;
    std::vector<int32_t> points, curves;
    std::mt19937 rng(seed);
    auto any = [&rng](const std::vector<int32_t>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0);
    std::uniform_int_distribution<int> operation(0, 9);
    list.Seed();
    records.push_back({0, 0, kPoint, EPoint(0.0, 0.0)});
    records.push_back({0, 0, kPoint, EPoint(1.0, 0.0)});
    points = {1, 2};
    while (list.stepCount() < steps) {
        const int op = operation(rng);
        Record r{0, 0, 0, EPoint()};
        if (op == 0) {
            r = {0, 0, kPoint, EPoint(coordinate(rng), coordinate(rng))};
            list.AddGiven(EObject(r.given));
        } else if (op <= 5 || curves.size() < 2) {
            r = {any(points), any(points), op % 2 == 0 ? kLine : kCirc, EPoint()};
            if (!list.AddStep(r.a, r.b, r.code))
                continue;
        } else {
            r = {any(curves), any(curves), kPoint, EPoint()};
            if (!list.AddStep(r.a, r.b, r.code))
                continue;
            // Keep the points near the origin, where the user works.
            const EPoint& p = *list.StepPtr(list.stepCount())->object.point;
            if (std::abs(p.x.Value()) > 8.0 || std::abs(p.y.Value()) > 8.0) {
                list.DeleteStep(list.stepCount());
                continue;
            }
        }
        records.push_back(r);
        (list.KindOf(list.stepCount()) == kPoint ? points : curves).push_back(list.stepCount());
    }
    return records;
}

// 1 A  2 B  3 Q (0,2)  4 R (-1,1)  5 S (1,1)  6 lRS, then a chain in which
// every step depends on the one before, starting from A: the line through the
// last point and Q, the point where it meets lRS, and so on.
std::vector<Record> ChainRecords(int32_t steps)
{
    std::vector<Record> records = {{0, 0, kPoint, EPoint(0.0, 0.0)},  {0, 0, kPoint, EPoint(1.0, 0.0)},
                                   {0, 0, kPoint, EPoint(0.0, 2.0)},  {0, 0, kPoint, EPoint(-1.0, 1.0)},
                                   {0, 0, kPoint, EPoint(1.0, 1.0)},  {4, 5, kLine, EPoint()}};
    int32_t last = 1;
    while (static_cast<int32_t>(records.size()) < steps) {
        records.push_back({last, 3, kLine, EPoint()});
        records.push_back({static_cast<int32_t>(records.size()), 6, kPoint, EPoint()});
        last = static_cast<int32_t>(records.size());
    }
    return records;
}

// As opening a file does: clear, then replay every record.
bool Replay(EList& list, const std::vector<Record>& records)
{
    list.Clear();
    for (const Record& r : records) {
        const bool ok = r.a == 0 ? list.AddGiven(EObject(r.given)) : list.AddStep(r.a, r.b, r.code);
        if (!ok)
            return false;
    }
    return true;
}

void BM_Replay(benchmark::State& state, std::vector<Record> (*make)(int32_t))
{
    const std::vector<Record> records = make(static_cast<int32_t>(state.range(0)));
    EList list;
    for (auto _ : state) {
        if (!Replay(list, records)) {
            state.SkipWithError("a record did not replay");
            return;
        }
        benchmark::DoNotOptimize(list.stepCount());
    }
    state.counters["steps"] = static_cast<double>(list.stepCount());
}

std::vector<Record> Random(int32_t steps) { return RandomRecords(steps, 7); }

// The family in which every object is different (DistinctFamily.h), as
// records.
std::vector<Record> FamilyRecords(int32_t steps)
{
    EList list;
    BuildDistinctFamily(list, steps);
    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(list.stepCount()));
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        records.push_back({s.parentA, s.parentB, s.kind, s.parentA == 0 ? *s.object.point : EPoint()});
    }
    return records;
}

BENCHMARK_CAPTURE(BM_Replay, random, Random)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Replay, chain, ChainRecords)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Replay, family, FamilyRecords)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Deleting A takes every step of the chain with it: each depends on the one
// before, so a recursive cascade would nest once per step.
void BM_DeleteRootOfChain(benchmark::State& state)
{
    const std::vector<Record> records = ChainRecords(static_cast<int32_t>(state.range(0)) + 6);
    EList list;
    for (auto _ : state) {
        state.PauseTiming();
        Replay(list, records);
        state.ResumeTiming();
        const bool ok = list.DeleteStep(1);
        benchmark::DoNotOptimize(ok);
        if (list.stepCount() != 5) {
            state.SkipWithError("the chain did not go with its root");
            return;
        }
    }
}
BENCHMARK(BM_DeleteRootOfChain)->Arg(100000)->Unit(benchmark::kMillisecond);

// One mouse move: the view asks PairAt, then HoverText, at the same place.
void BM_MouseMove(benchmark::State& state, bool overCrossing)
{
    const std::vector<Record> records = RandomRecords(static_cast<int32_t>(state.range(0)), 11);
    EList list;
    Replay(list, records);

    // The place: a point step that nothing else hides, or a crossing of two
    // curves where no point has been constructed yet.
    EPoint at;
    bool found = false;
    for (int32_t n = list.stepCount(); n >= 1 && !found; --n) {
        const EItem* s = list.StepPtr(n);
        if (!overCrossing && s->kind == kPoint && list.StepAt(*s->object.point) == n) {
            at = *s->object.point;
            found = true;
        }
        for (int32_t m = n - 1; overCrossing && m >= 1 && !found && m > n - 50; --m) {
            EObject x;
            int32_t a = 0, b = 0;
            if (list.Derive(n, m, kPoint, x) && list.PairAt(*x.point, a, b) && b != 0) {
                at = *x.point;
                found = true;
            }
        }
    }
    if (!found) {
        state.SkipWithError("no place to hover found");
        return;
    }

    // Every move goes to a new place, as the mouse does: alternate between two
    // places a hair apart, so that nothing found at the last one is reused.
    const EPoint places[2] = {at, EPoint(at.x + 1e-7, at.y)};
    std::size_t i = 0;
    std::size_t shortest = SIZE_MAX;
    for (auto _ : state) {
        const EPoint& pt = places[++i % 2];
        int32_t a = 0, b = 0;
        const bool hit = list.PairAt(pt, a, b);
        benchmark::DoNotOptimize(hit);
        const EString text = list.HoverText(pt);
        shortest = std::min(shortest, text.Length());
        benchmark::DoNotOptimize(text.Text());
    }
    if (shortest == 0)
        state.SkipWithError("the hover text is empty");
}
BENCHMARK_CAPTURE(BM_MouseMove, over_point, false)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MouseMove, over_crossing, true)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Heap held by the list per step, read from the allocator itself (glibc's
// mallinfo2: bytes in chunks in use, including the allocator's own per-chunk
// overhead and the unused capacity of the step array), before and after the
// construction is built in an empty list.
void BM_MemoryPerStep(benchmark::State& state, std::vector<Record> (*make)(int32_t))
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    const std::vector<Record> records = make(steps);
    double perStep = 0.0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        {
            EList list;
            Replay(list, records);
            const std::size_t after = mallinfo2().uordblks;
            perStep = static_cast<double>(after - before) / static_cast<double>(list.stepCount());
        }
    }
    state.counters["bytes_per_step"] = perStep;
}

std::vector<Record> AllLines(int32_t steps)
{
    std::vector<Record> records(static_cast<std::size_t>(steps), Record{1, 2, kLine, EPoint()});
    records[0] = {0, 0, kPoint, EPoint(0.0, 0.0)};
    records[1] = {0, 0, kPoint, EPoint(1.0, 0.0)};
    return records;
}

BENCHMARK_CAPTURE(BM_MemoryPerStep, random, Random)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MemoryPerStep, all_lines, AllLines)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MemoryPerStep, family, FamilyRecords)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
