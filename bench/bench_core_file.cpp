// Opening a construction file of 100,000 steps, from bytes and from disk.
// The bar: at most 50 ms for either (median), since opening replays every
// step through the derivation.
//
// What a big file costs: 1,000,000 records from disk, and a sparse 2 GB file
// whose header claims 10,000,000 records of nothing. Each reports its peak
// memory (the growth of the resident set while one load runs in a child
// process, in MB). The bar for the sparse file: under 100 MB; it holds two
// steps (and the numbers of its ten million unreadable records).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ConstructionFile.h"
#include "DistinctFamily.h"
#include "EList.h"

namespace {

constexpr int32_t kSteps = 100'000;
constexpr int32_t kBigSteps = 1'000'000;

// Steps from two parents among the first 200 steps, so coordinates stay in a
// sane range however long the list grows; about one step in a hundred is a
// free given point, which puts a trailer of a thousand entries in the file.
std::vector<unsigned char> LargeFile(int32_t steps = kSteps)
{
    EList list;
    list.Seed();
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    while (list.stepCount() < steps) {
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

std::filesystem::path TempPath(const char* name)
{
    return std::filesystem::temp_directory_path() / ("tesmar_bench_" + std::to_string(::getpid()) + name);
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB, or -1.
double StatusMB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0 && line.size() > std::strlen(field) && line[std::strlen(field)] == ':')
            return std::strtod(line.c_str() + std::strlen(field) + 1, nullptr) / 1024.0;
    return -1;
}

// The resident set's growth, in MB, while `load` runs once in a child process:
// the child hands the heap the parent freed back to the system and starts
// the peak afresh, so the figure is the load's own. -1 on failure.
template <class Load>
double PeakGrowthMB(Load load)
{
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5\n";
        const double before = StatusMB("VmRSS");
        const bool ok = load();
        const double peak = StatusMB("VmHWM");
        const double mb = ok && before >= 0 && peak >= 0 ? peak - before : -1.0;
        [[maybe_unused]] const auto written = ::write(pipe_fds[1], &mb, sizeof mb);
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    double mb = -1;
    if (::read(pipe_fds[0], &mb, sizeof mb) != sizeof mb)
        mb = -1;
    ::close(pipe_fds[0]);
    ::waitpid(child, nullptr, 0);
    return mb;
}

void BM_LoadMillionRecordsFromFile(benchmark::State& state)
{
    const std::filesystem::path path = TempPath("_million.tsm");
    {
        const std::vector<unsigned char> bytes = LargeFile(kBigSteps);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto load = [&path] {
        const ELoadResult r = LoadConstructionFile(path);
        return r.ok() && r.list->stepCount() == kBigSteps && r.skipped.empty();
    };
    const double peak = PeakGrowthMB(load);
    for (auto _ : state) {
        if (!load()) {
            state.SkipWithError("the file did not open to its 1,000,000 steps");
            break;
        }
    }
    state.counters["peak_MB"] = peak;
    std::filesystem::remove(path);
}

void BM_LoadSparseFileClaimingTenMillion(benchmark::State& state)
{
    const std::filesystem::path path = TempPath("_sparse.tsm");
    {
        std::ofstream out(path, std::ios::binary);
        const uint32_t n = 10'000'000;
        const unsigned char header[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                         static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
        out.write(reinterpret_cast<const char*>(header), 4);
    }
    std::filesystem::resize_file(path, uintmax_t(2) << 30);
    const auto load = [&path] {
        const ELoadResult r = LoadConstructionFile(path);
        return r.ok() && r.list->stepCount() == 2;
    };
    const double peak = PeakGrowthMB(load);
    for (auto _ : state) {
        if (!load()) {
            state.SkipWithError("the sparse file did not give its two steps");
            break;
        }
    }
    state.counters["peak_MB"] = peak;
    if (peak < 0 || peak > 100)
        state.SkipWithError("the sparse file took more than 100 MB");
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

// Opening the family in which every object is different (DistinctFamily.h)
// from bytes, at the sizes the argument gives.
void BM_LoadFamilyFromBytes(benchmark::State& state)
{
    const auto steps = static_cast<int32_t>(state.range(0));
    EList list;
    if (BuildDistinctFamily(list, steps) != steps) {
        state.SkipWithError("the family could not be built");
        return;
    }
    const std::vector<unsigned char> bytes = StoreConstruction(list);
    for (auto _ : state) {
        ELoadResult r = LoadConstruction(bytes);
        if (!r.ok() || r.list->stepCount() != steps) {
            state.SkipWithError("the family did not open to its steps");
            break;
        }
        benchmark::DoNotOptimize(r.list.get());
    }
    state.counters["ns_per_step"] = benchmark::Counter(
        static_cast<double>(steps) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_LoadFamilyFromBytes)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadConstructionFromBytes)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadConstructionFromFile)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadMillionRecordsFromFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_LoadSparseFileClaimingTenMillion)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_StoreConstruction)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
