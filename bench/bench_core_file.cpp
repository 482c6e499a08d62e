// Opening a construction file of 100,000 steps, from bytes and from disk.
// The bar: at most 50 ms for either (median), since opening replays every
// step through the derivation.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ConstructionFile.h"
#include "EList.h"

namespace {

constexpr int32_t kSteps = 100'000;

// Steps from two parents among the first 200 steps, so coordinates stay in a
// sane range however long the list grows; about one step in a hundred is a
// free given point, which puts a trailer of a thousand entries in the file.
std::vector<unsigned char> LargeFile()
{
    EList list;
    list.Seed();
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    while (list.stepCount() < kSteps) {
        const int32_t pool = std::min(list.stepCount(), 200);
        if (rng() % 100 == 0) {
            list.AddGiven(EObject(EPoint(coordinate(rng), coordinate(rng))));
            continue;
        }
        const auto a = 1 + static_cast<int32_t>(rng() % static_cast<unsigned>(pool));
        const auto b = 1 + static_cast<int32_t>(rng() % static_cast<unsigned>(pool));
        list.AddStep(a, b, 1 + static_cast<int32_t>(rng() % 3));
    }
    return StoreConstruction(list);
}

const std::vector<unsigned char>& Bytes()
{
    static const std::vector<unsigned char> bytes = LargeFile();
    return bytes;
}

bool CheckLoaded(benchmark::State& state, const ELoadResult& r)
{
    if (r.ok() && r.list->stepCount() == kSteps && r.skipped.empty())
        return true;
    state.SkipWithError("the file did not open to its 100,000 steps");
    return false;
}

void BM_LoadConstructionFromBytes(benchmark::State& state)
{
    const std::vector<unsigned char>& bytes = Bytes();
    for (auto _ : state) {
        ELoadResult r = LoadConstruction(bytes);
        if (!CheckLoaded(state, r))
            break;
        benchmark::DoNotOptimize(r.list.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadConstructionFromFile(benchmark::State& state)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tesmar_bench_" + std::to_string(::getpid()) + ".tsm");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(Bytes().data()), static_cast<std::streamsize>(Bytes().size()));
    }
    for (auto _ : state) {
        ELoadResult r = LoadConstructionFile(path);
        if (!CheckLoaded(state, r))
            break;
        benchmark::DoNotOptimize(r.list.get());
    }
    std::filesystem::remove(path);
}

void BM_StoreConstruction(benchmark::State& state)
{
    const ELoadResult r = LoadConstruction(Bytes());
    if (!CheckLoaded(state, r))
        return;
    for (auto _ : state) {
        std::vector<unsigned char> bytes = StoreConstruction(*r.list);
        benchmark::DoNotOptimize(bytes.data());
    }
}

}  // namespace

BENCHMARK(BM_LoadConstructionFromBytes)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadConstructionFromFile)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_StoreConstruction)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
