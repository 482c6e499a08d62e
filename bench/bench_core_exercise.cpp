// Checking a construction against each shipped exercise, as the window does
// after every change: the reference solution itself, the longest path
// through the checker (every goal matched, every trial followed). The bar:
// below 1 ms (median) for every shipped exercise.
#include <benchmark/benchmark.h>

#include <string>

#include "EExercise.h"
#include "EList.h"
#include "ExerciseCheck.h"

namespace {

void BM_CheckReference(benchmark::State& state, std::filesystem::path file)
{
    const EExerciseLoad load = LoadExerciseFile(file);
    if (!load.ok()) {
        state.SkipWithError(load.error.c_str());
        return;
    }
    EList list;
    BuildReference(*load.exercise, list);
    for (auto _ : state) {
        const ECheckResult result = CheckExercise(*load.exercise, list);
        benchmark::DoNotOptimize(result.solved);
    }
    state.counters["steps"] = list.stepCount();
}

const bool registered = [] {
    for (const auto& file : ShippedExercises({TESMAR_EXERCISES}))
        benchmark::RegisterBenchmark(("BM_CheckReference/" + file.stem().string()).c_str(), BM_CheckReference, file)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
