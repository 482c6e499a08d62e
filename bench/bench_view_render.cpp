// Paint time of the renderer into a 1280x800 image: a large construction with
// the prospective switches off, and a middle-sized one with all three on,
// which derives every prospective object anew on each paint; the chain of
// 100,000 steps and 32,000 free points with all three on, where the plan
// bounds what is derived. And the time to export the large one as a TikZ
// picture file.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

#include "BenchMain.h"
#include "CPictureExport.h"
#include "CTesmarRenderer.h"
#include "CViewMapping.h"
#include "DistinctFamily.h"
#include "EList.h"
#include "FreePoints.h"
#include "TurnChain.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// A small deterministic generator, so that every run paints the same thing.
struct Lcg {
    uint64_t state = 0x9e3779b97f4a7c15ull;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

bool Inside(const EPoint& p)
{
    return std::abs(p.x.Value()) < 4.5 && std::abs(p.y.Value()) < 3.5;
}

// Lines and circles through the points so far, and the intersection points of
// the curves so far, all kept within the visible area, up to `steps` steps.
void BuildConstruction(EList& list, int steps)
{
    list.Seed();
    std::vector<int32_t> points = {1, 2};
    std::vector<int32_t> curves;
    Lcg rng;
    for (int attempt = 0; list.stepCount() < steps && attempt < steps * 200; ++attempt) {
        if (curves.size() < 2 || rng.Below(2) == 0) {
            const int32_t a = points[rng.Below(static_cast<int>(points.size()))];
            const int32_t b = points[rng.Below(static_cast<int>(points.size()))];
            const double d = list.StepPtr(a)->object.point->Distance(*list.StepPtr(b)->object.point).Value();
            if (a == b || d < 0.2 || d > 3.0)
                continue;
            if (list.AddStep(a, b, rng.Below(2) == 0 ? kLine : kCirc))
                curves.push_back(list.stepCount());
        } else {
            const int32_t a = curves[rng.Below(static_cast<int>(curves.size()))];
            const int32_t b = curves[rng.Below(static_cast<int>(curves.size()))];
            EObject p;
            if (a == b || !list.Derive(a, b, kPoint, p) || !Inside(*p.point))
                continue;
            if (list.AddStep(a, b, kPoint))
                points.push_back(list.stepCount());
        }
    }
}

void Paint(benchmark::State& state, EList& list, const CDrawOptions& options)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const CViewMapping mapping(kWidth, kHeight, 1000, QPoint());
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter painter(&image);
        CTesmarRenderer::Draw(painter, mapping, list, options);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Paint1000StepsSwitchesOff(benchmark::State& state)
{
    EList list;
    BuildConstruction(list, 1000);
    if (list.stepCount() != 1000) {
        state.SkipWithError("could not build 1000 steps");
        return;
    }
    Paint(state, list, CDrawOptions());
    state.counters["steps"] = list.stepCount();
}

void BM_Paint60StepsAllSwitchesOn(benchmark::State& state)
{
    // 20 points (the two given ones and 18 more on two rings), then 40 lines
    // and circles between them.
    EList list;
    list.Seed();
    for (int i = 0; i < 18; ++i) {
        const double angle = i * 2.0 * M_PI / 9.0 + (i >= 9 ? 0.3 : 0.0);
        const double radius = i >= 9 ? 1.4 : 2.6;
        list.AddGiven(EObject(EPoint(0.5 + radius * std::cos(angle), radius * std::sin(angle))));
    }
    for (int k = 0; list.stepCount() < 60 && k < 400; ++k) {
        const int32_t a = 1 + k % 20;
        const int32_t b = 1 + (k * 7 + 3) % 20;
        if (a != b)
            list.AddStep(a, b, k % 2 == 0 ? kLine : kCirc);
    }
    if (list.stepCount() != 60 || list.pointCount() != 20) {
        state.SkipWithError("could not build the 60 steps");
        return;
    }
    CDrawOptions options;
    options.bShowPoints = options.bShowLines = options.bShowCircles = true;
    Paint(state, list, options);
    state.counters["steps"] = list.stepCount();
}

CDrawOptions AllSwitchesOn()
{
    CDrawOptions options;
    options.bShowPoints = options.bShowLines = options.bShowCircles = true;
    return options;
}

// The chain of the window's benchmark: few places, visited again and again.
void BM_PaintChainAllSwitchesOn(benchmark::State& state)
{
    EList list;
    BuildTurnChain(list, static_cast<int32_t>(state.range(0)), {EPoint(-3.0, 2.0), EPoint(3.0, 2.0)});
    Paint(state, list, AllSwitchesOn());
    state.counters["steps"] = list.stepCount();
}

// Given points all over the view (bench/FreePoints.h): the prospective lines
// and circles are as many as the plan allows. The second
// argument: the switches, 0 none (the points alone), 7 all three.
void BM_PaintFreePoints(benchmark::State& state)
{
    EList list;
    BuildFreePoints(list, state.range(0));
    CDrawOptions options;
    options.bShowPoints = state.range(1) & 1;
    options.bShowLines = state.range(1) & 2;
    options.bShowCircles = state.range(1) & 4;
    Paint(state, list, options);
    state.counters["steps"] = list.stepCount();
}

// The family in which every object is different (DistinctFamily.h): what
// drawing costs when no two marks are alike. The second argument: the
// switches, 0 none, 7 all three.
void BM_PaintFamily(benchmark::State& state)
{
    EList list;
    if (BuildDistinctFamily(list, static_cast<int32_t>(state.range(0))) != state.range(0)) {
        state.SkipWithError("the family could not be built");
        return;
    }
    CDrawOptions options;
    options.bShowPoints = options.bShowLines = options.bShowCircles = state.range(1) == 7;
    Paint(state, list, options);
    state.counters["steps"] = list.stepCount();
}

void BM_ExportTikz1000Steps(benchmark::State& state)
{
    EList list;
    BuildConstruction(list, 1000);
    QTemporaryDir dir;
    if (list.stepCount() != 1000 || !dir.isValid()) {
        state.SkipWithError("could not build 1000 steps or make a folder");
        return;
    }
    CPictureSpec spec;
    spec.nWidth = kWidth;
    spec.nHeight = kHeight;
    const QString path = dir.filePath(QStringLiteral("picture.tex"));
    for (auto _ : state)
        if (!ExportPicture(path, list, spec).isEmpty())
            state.SkipWithError("the export failed");
    state.counters["steps"] = list.stepCount();
}

// The raster canvas paints bands of rows on helper threads: the CPU time
// counts every thread's, not the calling thread's alone.
BENCHMARK(BM_Paint1000StepsSwitchesOff)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Paint60StepsAllSwitchesOn)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// Bar: 50 ms a frame at 100,000 steps and at 32,000 points.
BENCHMARK(BM_PaintChainAllSwitchesOn)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintFreePoints)
    ->ArgsProduct({{32000}, {0, 7}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintFamily)
    ->ArgsProduct({{200, 2000, 20000, 100000}, {0}})
    ->ArgsProduct({{2000, 20000}, {7}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ExportTikz1000Steps)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

// Text needs a GUI application for its fonts; no display is used.
TESMAR_BENCH_MAIN(QGuiApplication)
