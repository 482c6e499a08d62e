// Checking a construction against each shipped exercise, as the window does
// after every change: the reference solution itself, the longest path
// through the checker (every goal matched, every trial followed). The bar:
// below 1 ms (median) for every shipped exercise.
//
// And a class graded at once, as `tesmar-cli check EXERCISE FOLDER` does: 30
// files against the longest exercise, read from a folder and checked, solved
// and unsolved ones alike. The bar: below 1 s (median).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ConstructionFile.h"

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

// 30 files for the pentagon: ten references, ten starts with a few steps and
// ten references with a free point added, in a fresh folder.
std::filesystem::path WriteClass(const EExercise& exercise)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tesmar-bench-class-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (int k = 0; k < 30; ++k) {
        EList list;
        if (k < 10 || k >= 20)
            BuildReference(exercise, list);
        else
            BuildStart(exercise, list);
        if (k >= 10 && k < 20) {
            list.AddStep(1, 2, kCirc);
            list.AddStep(2, 1, kCirc);
        }
        if (k >= 20)
            list.AddGiven(EObject(EPoint(0.1 * (k - 20), 0.37)));
        const std::vector<unsigned char> bytes = StoreConstruction(list);
        std::ofstream(folder / ("student" + std::to_string(k) + ".tsm"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return folder;
}

void BM_GradeFolderOf30(benchmark::State& state)
{
    const std::filesystem::path exerciseFile = std::filesystem::path(TESMAR_EXERCISES) / "28-pentagon.tsme";
    const EExerciseLoad first = LoadExerciseFile(exerciseFile);
    if (!first.ok()) {
        state.SkipWithError(first.error.c_str());
        return;
    }
    const std::filesystem::path folder = WriteClass(*first.exercise);
    int solved = 0;
    for (auto _ : state) {
        const EExerciseLoad load = LoadExerciseFile(exerciseFile);
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".tsm")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        solved = 0;
        for (const auto& file : files) {
            const ELoadResult construction = LoadConstructionFile(file);
            solved += construction.ok() && CheckExercise(*load.exercise, *construction.list).solved;
        }
        benchmark::DoNotOptimize(solved);
    }
    state.counters["solved"] = solved;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GradeFolderOf30)->Unit(benchmark::kMillisecond);

}  // namespace
