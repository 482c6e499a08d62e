// The whole program with a huge construction: the real frame, view and
// object panel on the offscreen platform at 1280x800, driven by real events,
// with a chain in which every step depends on the one before.
//
// The chain: 1 A, 2 B, two given points C (-3,2) and D (3,2) to choose with
// the mouse (every point of the chain shares its place with many others, so
// none of them can be picked), 5 the unit circle about A through B, then from
// B on: the circle about the last point through A and its crossing with the
// unit circle, the next 60-degree turn, until the chain has its steps.
//
// Beside the chain, the family in which every object is different
// (DistinctFamily.h, with the same given points, numbered 3 and 4): open,
// press, drag step, paint and memory at 200 to 100,000 steps.
//
// Each action (and each step of a drag) is timed from the event to the moment the window is idle again
// (the view repainted, the panel refreshed and repainted).

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "BenchMain.h"
#include "CMainFrame.h"
#include "CTesmarApp.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "CommandTable.h"
#include "ConstructionFile.h"
#include "DistinctFamily.h"
#include "EList.h"
#include "GDialogBar.h"
#include "GRelationsPanel.h"
#include "TurnChain.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

const EPoint kD(-3.0, 2.0);
const EPoint kE(3.0, 2.0);
// On the circle about D through E, 20 degrees below E's side, where no other
// curve of the chain passes: constructing it and choosing it happen here.
const EPoint kOnCircle(-3.0 + 6.0 * 0.9396926207859084, 2.0 - 6.0 * 0.3420201433256687);
// Two places in the view where nothing lies: a move there walks every step.
const EPoint kEmpty1(-4.0, -3.0);
const EPoint kEmpty2(4.2, -2.9);

enum Shape { kChain, kFamily };

QString ChainFile(int32_t steps, Shape shape = kChain)
{
    static QTemporaryDir dir;
    static std::map<std::pair<int32_t, Shape>, QString> files;
    auto found = files.find({steps, shape});
    if (found != files.end())
        return found->second;
    EList list;
    if (shape == kFamily)
        BuildDistinctFamily(list, steps, 1, {kD, kE});
    else
        BuildTurnChain(list, steps, {kD, kE});
    const QString name = QString::fromLatin1(shape == kFamily ? "family%1.tsm" : "chain%1.tsm").arg(steps);
    const std::vector<unsigned char> bytes = StoreConstruction(list);
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    // Kept for a look in the real window when asked for.
    if (const char* keep = std::getenv("TESMAR_BENCH_KEEP_CHAIN"))
        QFile::copy(path, QDir(QString::fromLocal8Bit(keep)).filePath(name));
    files[{steps, shape}] = path;
    return path;
}

CTesmarApp* App()
{
    return static_cast<CTesmarApp*>(QCoreApplication::instance());
}

CTesmarView* View()
{
    return App()->MainFrame()->View();
}

// Until the window has nothing left to do: the paint, the panel's refresh and
// the panel's own layout and paint come in turn.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The program with the chain (or the family) of `steps` open and painted.
bool OpenChain(int32_t steps, Shape shape = kChain)
{
    static std::pair<int32_t, Shape> open{0, kChain};
    if (open == std::pair(steps, shape))
        return true;
    const QString path = ChainFile(steps, shape);
    if (!App()->MainFrame()) {
        int code = 0;
        if (!App()->InitInstance({QStringLiteral("tesmar"), path}, &code))
            return false;
        App()->MainFrame()->resize(kWidth, kHeight);
    } else if (!App()->OpenDocumentFile(path, false)) {
        return false;
    }
    Settle();
    open = {steps, shape};
    return App()->Document()->GetList()->stepCount() == steps;
}

QPointF At(const EPoint& p)
{
    return View()->Mapping().PlaneToDevice(p);
}

void Send(QEvent::Type type, const EPoint& p, Qt::MouseButton button)
{
    const QPointF local = At(p);
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, local, View()->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &event);
}

void Move(const EPoint& p)
{
    Send(QEvent::MouseMove, p, Qt::NoButton);
}

void Click(const EPoint& p, Qt::MouseButton button = Qt::LeftButton)
{
    Send(QEvent::MouseButtonPress, p, button);
    Settle();
}

// The release of a click, not timed: it repaints as well.
void Release(const EPoint& p, Qt::MouseButton button = Qt::LeftButton)
{
    Send(QEvent::MouseButtonRelease, p, button);
    Settle();
}

// The actions of one round, which ends where it began.
enum Action { kChoose, kPending, kToggle, kConstruct, kDelete, kUndo, kRedo, kActions };
const char* const kActionNames[kActions] = {"choose", "pending", "toggle", "construct", "delete_last", "undo", "redo"};

using Clock = std::chrono::steady_clock;

// Runs one round and returns the time of `timed`, in seconds.
double Round(Action timed)
{
    double seconds = 0.0;
    const auto step = [&](Action action, const auto& run) {
        const Clock::time_point start = Clock::now();
        run();
        if (action == timed)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    };
    Move(kD);
    step(kChoose, [] { Click(kD); });
    Release(kD);
    Move(kE);
    step(kPending, [] { Click(kE); });
    Release(kE);
    step(kToggle, [] { Click(kE, Qt::RightButton); });
    Release(kE, Qt::RightButton);
    Move(kOnCircle);
    step(kConstruct, [] { Click(kOnCircle); });
    Release(kOnCircle);
    // Choose the new circle, then delete it with a double click on it.
    Move(kOnCircle);
    Click(kOnCircle);
    Release(kOnCircle);
    step(kDelete, [] {
        Send(QEvent::MouseButtonDblClick, kOnCircle, Qt::LeftButton);
        Settle();
    });
    Release(kOnCircle);
    step(kUndo, [] {
        App()->MainFrame()->Action(Cmd::kEditUndo)->trigger();
        Settle();
    });
    step(kRedo, [] {
        App()->MainFrame()->Action(Cmd::kEditRedo)->trigger();
        Settle();
    });
    return seconds;
}

void Open(benchmark::State& state, Shape shape)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    if (!OpenChain(steps, shape)) {
        state.SkipWithError("could not open the chain");
        return;
    }
    const QString path = ChainFile(steps, shape);
    for (auto _ : state) {
        App()->OpenDocumentFile(path, false);
        Settle();
    }
    const QListView* rows = App()->MainFrame()->ObjectPanel()->StepList();
    if (rows->model()->rowCount() != steps)
        state.SkipWithError("the panel does not list every step");
}
void BM_Open(benchmark::State& state)
{
    Open(state, kChain);
}
void BM_OpenFamily(benchmark::State& state)
{
    Open(state, kFamily);
}

void BM_Press(benchmark::State& state)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    const Action action = static_cast<Action>(state.range(1));
    state.SetLabel(kActionNames[action]);
    if (!OpenChain(steps)) {
        state.SkipWithError("could not open the chain");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(Round(action));
    if (App()->Document()->GetList()->stepCount() != steps)
        state.SkipWithError("a round did not end where it began");
}

void BM_MouseMove(benchmark::State& state)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    if (!OpenChain(steps)) {
        state.SkipWithError("could not open the chain");
        return;
    }
    bool other = false;
    for (auto _ : state) {
        Move(other ? kEmpty2 : kEmpty1);
        Settle();
        other = !other;
    }
}

// One step of dragging A, on which every later step depends: the movement,
// deriving the chain again, the view's repaint and the panel's refresh.
void DragStep(benchmark::State& state, Shape shape)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    if (!OpenChain(steps, shape)) {
        state.SkipWithError("could not open the chain");
        return;
    }
    const EPoint a(0.0, 0.0);
    const QPointF at = At(a);
    const auto drag = [&](QPointF to) {
        QMouseEvent event(QEvent::MouseMove, to, View()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View(), &event);
        Settle();
    };
    Move(a);
    Send(QEvent::MouseButtonPress, a, Qt::LeftButton);
    drag(at + QPointF(20, 0));
    if (!View()->IsDraggingPoint()) {
        state.SkipWithError("the press on A did not start a drag");
        return;
    }
    // The chain follows A 10 and 20 pixels away. In the family, that far
    // parts some curves that cross and the move is refused, so A goes back
    // and forth by a thousandth of a unit there (at the family's zoom, a
    // fraction of a pixel), which every step follows.
    const double unit = At(EPoint(1.0, 0.0)).x() - at.x();
    const QPointF near = shape == kFamily ? QPointF(0.001 * unit, 0) : QPointF(10, 0);
    const EList& list = *App()->Document()->GetList();
    int i = 0;
    int missed = 0;
    for (auto _ : state) {
        const QPointF to = at + near * (i++ % 2 == 0 ? 1 : 2);
        drag(to);
        // Where A is, against where the pointer asked for, within half a pixel.
        missed += std::abs(list.StepPtr(1)->object.point->x.Value() - (to.x() - at.x()) / unit) > 0.5 / unit;
    }
    if (missed > 0)
        state.SkipWithError("A did not follow every step of the drag");
    // Esc puts A back and leaves no undo entry.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &escape);
    Send(QEvent::MouseButtonRelease, a, Qt::LeftButton);
    Settle();
    if (*App()->Document()->GetList()->StepPtr(1)->object.point != a)
        state.SkipWithError("A did not go back");
}
void BM_DragStep(benchmark::State& state)
{
    DragStep(state, kChain);
}
void BM_DragStepFamily(benchmark::State& state)
{
    DragStep(state, kFamily);
}

// The press and the drag step with the relations panel shown: it searches
// after each change on a thread of its own, a construction past its bound
// only has its visible steps counted, so neither may cost more than without
// it.
void ShowRelations(int32_t steps, bool shown)
{
    if (!OpenChain(steps))
        return;
    App()->MainFrame()->RelationsPanel()->setVisible(shown);
    Settle();
}
void BM_PressWithRelations(benchmark::State& state)
{
    ShowRelations(static_cast<int32_t>(state.range(0)), true);
    BM_Press(state);
    ShowRelations(static_cast<int32_t>(state.range(0)), false);
}
void BM_DragStepWithRelations(benchmark::State& state)
{
    ShowRelations(static_cast<int32_t>(state.range(0)), true);
    DragStep(state, kChain);
    ShowRelations(static_cast<int32_t>(state.range(0)), false);
}

// A compound tool used with the mouse: PerpBisector chosen from its action,
// C and D clicked, then the timed press that constructs its five steps as one
// group (the view repainted, the panel's rows regrouped). Undo, not timed,
// takes it back for the next round.
void BM_ToolUse(benchmark::State& state)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    QAction* tool = OpenChain(steps) ? App()->MainFrame()->ToolAction(QStringLiteral("PerpBisector")) : nullptr;
    if (!tool) {
        state.SkipWithError("could not open the chain or find the tool");
        return;
    }
    const EList& list = *App()->Document()->GetList();
    for (auto _ : state) {
        tool->trigger();
        for (const EPoint& p : {kD, kE}) {
            Move(p);
            Click(p);
            Release(p);
        }
        Move(kOnCircle);
        const Clock::time_point start = Clock::now();
        Click(kOnCircle);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        Release(kOnCircle);
        if (list.stepCount() != steps + 5 || list.GroupFirst(steps + 5) != steps + 1) {
            state.SkipWithError("the press did not construct the tool's group");
            return;
        }
        App()->MainFrame()->Action(Cmd::kEditUndo)->trigger();
        Settle();
    }
    if (list.stepCount() != steps)
        state.SkipWithError("undo did not take the group back");
}

void Paint(benchmark::State& state, Shape shape)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    if (!OpenChain(steps, shape)) {
        state.SkipWithError("could not open the chain");
        return;
    }
    for (auto _ : state)
        View()->repaint();
}
void BM_Paint(benchmark::State& state)
{
    Paint(state, kChain);
}
void BM_PaintFamily(benchmark::State& state)
{
    Paint(state, kFamily);
}

// A repaint with View > Points, Lines and Circles on: every zoom or click
// repaints so.
void BM_PaintAllSwitchesOn(benchmark::State& state)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    if (!OpenChain(steps)) {
        state.SkipWithError("could not open the chain");
        return;
    }
    const Cmd::Id switches[] = {Cmd::kViewPoints, Cmd::kViewLines, Cmd::kViewCircles};
    for (const Cmd::Id command : switches)
        App()->MainFrame()->Action(command)->trigger();
    Settle();
    if (!View()->ShowPoints() || !View()->ShowLines() || !View()->ShowCircles()) {
        state.SkipWithError("the switches did not turn on");
        return;
    }
    for (auto _ : state)
        View()->repaint();
    for (const Cmd::Id command : switches)
        App()->MainFrame()->Action(command)->trigger();
    Settle();
}

// The resident size of the whole program with the chain open, painted and
// listed.
void Memory(benchmark::State& state, Shape shape)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    if (!OpenChain(steps, shape)) {
        state.SkipWithError("could not open the chain");
        return;
    }
    for (auto _ : state)
        Settle();
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            state.counters["rss_MB"] = std::atof(line.c_str() + 6) / 1024.0;
}
void BM_Memory(benchmark::State& state)
{
    Memory(state, kChain);
}
void BM_MemoryFamily(benchmark::State& state)
{
    Memory(state, kFamily);
}

// A press on the family: D chosen (kChoose) or E after it, the pending line
// DE (kPending), at least where nothing else lies nearer. The choice is cleared, untimed, for the next round: in the
// family no place in the view is free of curves to press on.
void BM_PressFamily(benchmark::State& state)
{
    const int32_t steps = static_cast<int32_t>(state.range(0));
    const Action action = static_cast<Action>(state.range(1));
    state.SetLabel(kActionNames[action]);
    if (!OpenChain(steps, kFamily)) {
        state.SkipWithError("could not open the family");
        return;
    }
    const EPending& pending = App()->Document()->GetList()->Pending();
    for (auto _ : state) {
        double seconds = 0.0;
        for (const Action at : {kChoose, kPending}) {
            const EPoint& p = at == kChoose ? kD : kE;
            Move(p);
            const Clock::time_point start = Clock::now();
            Click(p);
            if (at == action)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
            Release(p);
        }
        state.SetIterationTime(seconds);
        // At 100,000 steps other marks lie within reach of D and E and may be
        // taken instead; what counts is that each press chose.
        if (pending.first == 0 || pending.second == 0) {
            state.SkipWithError("the presses did not choose two objects");
            return;
        }
        App()->Document()->Apply([](EList& l) { return l.Pending().Clear(); });
        View()->update();
        Settle();
    }
}

void PressArgs(benchmark::internal::Benchmark* b)
{
    for (const int steps : {100000, 1000})
        for (int action = 0; action < kActions; ++action)
            b->Args({steps, action});
}

BENCHMARK(BM_Open)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Press)
    ->Apply(PressArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MouseMove)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStep)
    ->Arg(100000)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PressWithRelations)
    ->Args({100000, kChoose})
    ->Args({100000, kConstruct})
    ->Args({1000, kConstruct})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStepWithRelations)
    ->Arg(100000)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ToolUse)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Paint)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Bar: 50 ms.
BENCHMARK(BM_PaintAllSwitchesOn)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Memory)->Arg(100000)->Iterations(1);

void FamilySizes(benchmark::internal::Benchmark* b)
{
    for (const int steps : {200, 2000, 20000, 100000})
        b->Arg(steps);
}

BENCHMARK(BM_OpenFamily)->Apply(FamilySizes)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PressFamily)
    ->ArgsProduct({{2000, 100000}, {kChoose, kPending}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStepFamily)
    ->Apply(FamilySizes)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintFamily)
    ->Apply(FamilySizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// The resident size only grows within one process: run each size alone
// (--benchmark_filter=BM_MemoryFamily/20000/).
BENCHMARK(BM_MemoryFamily)->Apply(FamilySizes)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    // Settings and runtime files in private folders: the run leaves nothing.
    QTemporaryDir config;
    QTemporaryDir runtime;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CTesmarApp app(argc, argv);
    CTesmarApp::setQuitOnLastWindowClosed(false);
    const int code = RunBenchmarks(argc, argv);
    app.ExitInstance();
    return code;
}
