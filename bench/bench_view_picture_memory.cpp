// The memory a picture costs beyond its construction: SVG, PDF and TikZ of
// the family of 1,000,000 distinct objects (DistinctFamily.h) written to a
// file, each measured as the peak resident memory while it is written above
// the memory before it (Linux: the peak is reset through /proc/self/clear_refs
// and read from /proc/self/status). The bar: at most 100 MB above the
// construction, whatever the format; a picture that passes it fails the run.
//
// Usage: bench_view_picture_memory [--benchmark_filter=...]

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>

#include "BenchMain.h"
#include "CPictureExport.h"
#include "DistinctFamily.h"
#include "EList.h"

namespace {

constexpr int32_t kSteps = 1'000'000;
constexpr double kBarMegabytes = 100.0;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unknown.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// The peak resident memory from now on starts at the memory now.
bool ResetPeak()
{
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

const EList& Family()
{
    static EList* list = [] {
        auto* l = new EList;
        BuildDistinctFamily(*l, kSteps);
        return l;
    }();
    return *list;
}

void BM_PictureMemory(benchmark::State& state, const char* suffix)
{
    const EList& list = Family();
    if (list.stepCount() != kSteps) {
        state.SkipWithError("the family could not be built");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.") + QLatin1String(suffix));
    CPictureSpec spec;
    spec.nWidth = 1280;
    spec.nHeight = 800;
    spec.nZoom = 1400;
    double above = 0;
    for (auto _ : state) {
        // What earlier pictures freed goes back first, so that each starts
        // from the construction alone.
        malloc_trim(0);
        const long before = StatusKb("VmRSS");
        if (!ResetPeak() || before < 0) {
            state.SkipWithError("the peak memory cannot be measured here");
            return;
        }
        if (!ExportPicture(path, list, spec).isEmpty()) {
            state.SkipWithError("the export failed");
            return;
        }
        above = std::max(above, (StatusKb("VmHWM") - before) / 1024.0);
    }
    state.counters["steps"] = list.stepCount();
    state.counters["peak_above_MB"] = above;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
    if (above > kBarMegabytes)
        state.SkipWithError(("the peak passes the bar of 100 MB: " + std::to_string(above) + " MB").c_str());
}

BENCHMARK_CAPTURE(BM_PictureMemory, svg, "svg")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PictureMemory, pdf, "pdf")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PictureMemory, tex, "tex")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

TESMAR_BENCH_MAIN(QGuiApplication)
