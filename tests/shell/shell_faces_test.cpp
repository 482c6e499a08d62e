// The window and the page are one program: every row of a table of scripted
// interactions runs through the window (its document and frame, driven by
// real events) and through the page's module (Session), and both must show
// the same steps, file bytes, undo names and texts. A few key values are
// checked against fixed expectations as well, so that both faces being wrong
// the same way is caught too.
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QToolButton>
#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "CExerciseSession.h"
#include "CommandTable.h"
#include "ConstructionFile.h"
#include "CoreTexts.h"
#include "EScript.h"
#include "GExercisePanel.h"
#include "GPlaybackBar.h"
#include "JsonText.h"
#include "Session.h"
#include "ShellFixture.h"
#include "ToolFile.h"

#ifdef TESMAR_CATALOGUE_DE
#include "Catalogue.h"
#endif

namespace {
using json = nlohmann::json;

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

#ifdef TESMAR_CATALOGUE_DE
std::string ReadText(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}
#endif

std::string ShippedExercise(const std::string& name)
{
    return std::string(TESMAR_EXERCISES) + "/" + name;
}

// What a user can tell after a row: the steps as the panel's rows hold them
// (line, parents and exact coordinates), the file's bytes, the names Undo and
// Redo show, and the texts the row asked for.
struct Seen {
    std::string steps;
    std::vector<unsigned char> bytes;
    std::string undo, redo;
    std::vector<std::string> texts;
};

std::string StepsOf(const EList& list)
{
    std::string out;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        AppendStepJson(out, list, n);
        out += '\n';
    }
    return out;
}

// The places the window's pointer events reached in the plane and the
// plane length of a pixel there: the page's pointer plumbing hands the
// module the same numbers, so that both faces are asked the same. The page
// takes them in the order the window gave them; one missing is a fault of
// the table.
struct Pointer {
    std::deque<EPoint> places;
    std::deque<double> pixels;
    EPoint Next(const EPoint& meant)
    {
        if (places.empty()) {
            ADD_FAILURE() << "the page asks for a place the window never reached";
            return meant;
        }
        const EPoint p = places.front();
        places.pop_front();
        return p;
    }
    double Pixel()
    {
        if (pixels.empty()) {
            ADD_FAILURE() << "the page asks for a pixel the window never measured";
            return 0.0;
        }
        const double p = pixels.front();
        pixels.pop_front();
        return p;
    }
};

// One face: what the user does, as that face's user does it.
class Face {
public:
    virtual ~Face() = default;
    virtual void New() = 0;
    // Opens a construction file's bytes.
    virtual void Open(const std::vector<unsigned char>& bytes) = 0;
    // The plane length of one of the drawing's pixels.
    virtual double Pixel() = 0;
    // A free point placed with the Cross.
    virtual void Give(const EPoint& at) = 0;
    // A press and release of the Arrow.
    virtual void Press(const EPoint& at) = 0;
    virtual void Toggle() = 0;
    virtual void Construct() = 0;
    // The drag of the given point at path[0] along the path, kept or put
    // back; the notice it ends with.
    virtual std::string Drag(const std::vector<EPoint>& path, bool cancel) = 0;
    // The arrow key nudging the chosen given point n one pixel; the notice.
    virtual std::string Nudge(int32_t n, int dx, int dy) = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void OpenExercise(const std::string& file) = 0;
    virtual void Hint() = 0;
    // The exercise panel's words: state, moves, hints used, hint, missing.
    virtual std::vector<std::string> ExerciseWords() = 0;
    // How often the construction came to solve the exercise just now.
    virtual int JustSolved() = 0;
    // Chooses the compound tool, presses on each input, then constructs; the
    // prompts said after the choice and after each input.
    virtual std::vector<std::string> UseTool(const std::string& name, const std::vector<EPoint>& inputs) = 0;
    // Playback buttons (Cmd::kPlaybackFirst …) or slider values (1 to 999);
    // the step shown after each.
    virtual std::vector<int> Playback(const std::vector<int>& presses) = 0;
    virtual Seen Look() = 0;
};

// ------------------------------------------------------------ the window
class WindowFace : public Face {
public:
    WindowFace(CTesmarApp* app, Pointer& pointer) : m_app(app), m_pointer(pointer) {}

    void New() override { m_app->MainFrame()->Action(Cmd::kFileNew)->trigger(); }
    void Open(const std::vector<unsigned char>& bytes) override
    {
        m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/faces-XXXXXX.tsm"));
        ASSERT_TRUE(m_file->open());
        m_file->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        m_file->close();
        EXPECT_TRUE(m_app->OpenDocumentFile(m_file->fileName()));
    }
    double Pixel() override
    {
        const double pixel = View()->Mapping().PlanePerDevicePixel();
        m_pointer.pixels.push_back(pixel);
        return pixel;
    }
    void Give(const EPoint& at) override
    {
        const EObject given(at);
        Doc()->Apply([&given](EList& l) { return l.AddGiven(given); });
    }
    void Press(const EPoint& at) override
    {
        Mouse(QEvent::MouseMove, at, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void Toggle() override { Frame()->Action(Cmd::kPanelToggle)->trigger(); }
    void Construct() override { Frame()->Action(Cmd::kPanelConstruct)->trigger(); }
    std::string Drag(const std::vector<EPoint>& path, bool cancel) override
    {
        QSignalSpy notices(View(), &CTesmarView::Notice);
        Mouse(QEvent::MouseMove, path[0], Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, path[0], Qt::LeftButton);
        for (std::size_t i = 1; i < path.size(); ++i) {
            m_pointer.pixels.push_back(View()->Mapping().PlanePerDevicePixel());
            Mouse(QEvent::MouseMove, path[i], Qt::LeftButton);
        }
        if (cancel)
            QTest::keyClick(View(), Qt::Key_Escape);
        Mouse(QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
        return LastNotice(notices);
    }
    std::string Nudge(int32_t, int dx, int dy) override
    {
        QSignalSpy notices(View(), &CTesmarView::Notice);
        m_pointer.pixels.push_back(View()->Mapping().PlanePerDevicePixel());
        View()->setFocus();
        const Qt::Key key = dx < 0 ? Qt::Key_Left : dx > 0 ? Qt::Key_Right : dy > 0 ? Qt::Key_Up : Qt::Key_Down;
        QTest::keyClick(View(), key);
        return LastNotice(notices);
    }
    void Undo() override { Frame()->Action(Cmd::kEditUndo)->trigger(); }
    void Redo() override { Frame()->Action(Cmd::kEditRedo)->trigger(); }
    void OpenExercise(const std::string& file) override
    {
        EXPECT_TRUE(m_app->OpenDocumentFile(QString::fromStdString(ShippedExercise(file))));
        m_solved = std::make_unique<QSignalSpy>(m_app->Exercise(), &CExerciseSession::JustSolved);
    }
    void Hint() override { QTest::mouseClick(Frame()->ExercisePanel()->HintButton(), Qt::LeftButton); }
    std::vector<std::string> ExerciseWords() override
    {
        QApplication::processEvents();
        const GExercisePanel* panel = Frame()->ExercisePanel();
        const QLabel* hint = panel->HintTextLabel();
        return {panel->StateLabel()->text().toStdString(), panel->MovesLabel()->text().toStdString(),
                panel->HintsLabel()->text().toStdString(),
                hint->isVisibleTo(panel) ? hint->text().toStdString() : std::string(),
                panel->MissingLabel()->isVisibleTo(panel) ? panel->MissingLabel()->text().toStdString()
                                                          : std::string()};
    }
    int JustSolved() override { return m_solved ? int(m_solved->count()) : 0; }
    std::vector<std::string> UseTool(const std::string& name, const std::vector<EPoint>& inputs) override
    {
        std::vector<std::string> prompts;
        QAction* tool = Frame()->ToolAction(QString::fromStdString(name));
        if (!tool) {
            ADD_FAILURE() << "no tool " << name;
            return prompts;
        }
        tool->trigger();
        prompts.push_back(Status());
        for (const EPoint& at : inputs) {
            Press(at);
            prompts.push_back(Status());
        }
        Construct();
        return prompts;
    }
    std::vector<int> Playback(const std::vector<int>& presses) override
    {
        std::vector<int> shown;
        Frame()->Action(Cmd::kViewPlayback)->trigger();
        GPlaybackBar* bar = Frame()->PlaybackBar();
        for (const int press : presses) {
            if (press > 0 && press < 1000)
                bar->Slider()->setValue(press);
            else
                Frame()->Action(press)->trigger();
            shown.push_back(bar->Step());
        }
        Frame()->Action(Cmd::kViewPlayback)->trigger();
        return shown;
    }
    Seen Look() override
    {
        const EList& list = *Doc()->GetList();
        return {StepsOf(list),
                StoreConstruction(list),
                Doc()->UndoText().toStdString(),
                Doc()->RedoText().toStdString(),
                {}};
    }

private:
    CMainFrame* Frame() const { return m_app->MainFrame(); }
    CTesmarView* View() const { return Frame()->View(); }
    CTesmarDoc* Doc() const { return m_app->Document(); }
    std::string Status() const { return Frame()->statusBar()->currentMessage().toStdString(); }
    // What the drawing said last (a stop, a refusal) for the status bar; empty
    // when it said nothing.
    static std::string LastNotice(const QSignalSpy& notices)
    {
        return notices.isEmpty() ? std::string() : notices.last().at(0).toString().toStdString();
    }

    // One mouse event at a plane point; the place it reaches in the plane is
    // what the page is handed.
    void Mouse(QEvent::Type type, const EPoint& at, Qt::MouseButtons buttons)
    {
        const QPointF p = View()->Mapping().PlaneToDevice(at);
        m_pointer.places.push_back(View()->Mapping().DeviceToPlane(p));
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, View()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(View(), &event);
        View()->repaint();
    }

    CTesmarApp* m_app;
    Pointer& m_pointer;
    std::unique_ptr<QSignalSpy> m_solved;
    std::unique_ptr<QTemporaryFile> m_file;
};

// ------------------------------------------------------------ the page
// The module as the page's script calls it: a pointer's press is PressAt,
// a drag BeginDrag of the point the press armed, DragTo per movement and
// EndDrag or CancelDrag, the arrow keys MoveGiven as a nudge.
class PageFace : public Face {
public:
    PageFace(Pointer& pointer, std::string language) : m_pointer(pointer), m_language(std::move(language))
    {
        // The built-in tools, as the page adds them at its start.
        for (const auto& file : std::filesystem::directory_iterator(TESMAR_TOOLS))
            if (file.path().extension() == ".tsmt") {
                EXPECT_EQ(json::parse(m_s.AddTool(ReadBytes(file.path().string())))["ok"], true) << file.path();
            }
    }

    void New() override
    {
        m_s.NewConstruction();
        Heard(true, true);
    }
    void Open(const std::vector<unsigned char>& bytes) override
    {
        const json opened = json::parse(m_s.Open(bytes, "faces.tsm"));
        EXPECT_EQ(opened["ok"], true) << opened.dump();
    }
    double Pixel() override { return m_pointer.Pixel(); }
    void Give(const EPoint& at) override { Heard(m_s.GivePoint(at.x.Value(), at.y.Value())); }
    void Press(const EPoint& at) override
    {
        m_pointer.Next(at);  // the hover before it
        const EPoint p = m_pointer.Next(at);
        m_pointer.Next(at);  // the release
        Heard(m_s.PressAt(p.x.Value(), p.y.Value()));
    }
    void Toggle() override { Heard(m_s.Toggle()); }
    void Construct() override { Heard(m_s.Construct()); }
    std::string Drag(const std::vector<EPoint>& path, bool cancel) override
    {
        m_pointer.Next(path[0]);
        const EPoint from = m_pointer.Next(path[0]);
        Heard(m_s.PressAt(from.x.Value(), from.y.Value()));
        Heard(m_s.BeginDrag(m_s.ArmedDrag()));
        std::string why;
        for (std::size_t i = 1; i < path.size(); ++i) {
            const EPoint p = m_pointer.Next(path[i]);
            why = json::parse(m_s.DragTo(p.x.Value(), p.y.Value(), m_pointer.Pixel()))["why"];
            Heard(true);
        }
        m_pointer.Next(path.back());
        Heard(cancel ? m_s.CancelDrag() : m_s.EndDrag());
        return cancel ? std::string() : why;
    }
    std::string Nudge(int32_t n, int dx, int dy) override
    {
        const json at = json::parse(m_s.PointOf(n));
        const double pixel = m_pointer.Pixel();
        Heard(m_s.MoveGiven(n, at[0].get<double>() + dx * pixel, at[1].get<double>() + dy * pixel, true));
        return m_s.LastRefusal();
    }
    void Undo() override { Heard(m_s.Undo()); }
    void Redo() override { Heard(m_s.Redo()); }
    void OpenExercise(const std::string& file) override
    {
        const json opened = json::parse(m_s.OpenExercise(ReadBytes(ShippedExercise(file)), file, m_language));
        EXPECT_EQ(opened["ok"], true) << opened.dump();
        m_solved = 0;
    }
    void Hint() override
    {
        m_s.Hint();
        Heard(true);
    }
    std::vector<std::string> ExerciseWords() override
    {
        const json state = json::parse(m_s.ExerciseState());
        return {state["state"], state["movesText"], state["hintsText"], state["hint"], state["missing"]};
    }
    int JustSolved() override { return m_solved; }
    // The page's tool bar: the tool started by name, each input pressed,
    // the prompt read after each, and the use constructed.
    std::vector<std::string> UseTool(const std::string& name, const std::vector<EPoint>& inputs) override
    {
        std::vector<std::string> prompts;
        if (!m_s.StartTool(name)) {
            ADD_FAILURE() << "no tool " << name << ": " << m_s.LastRefusal();
            return prompts;
        }
        prompts.push_back(json::parse(m_s.ToolUse())["prompt"]);
        for (const EPoint& at : inputs) {
            Press(at);
            prompts.push_back(json::parse(m_s.ToolUse())["prompt"]);
        }
        Heard(m_s.ConstructToolUse());
        return prompts;
    }
    // The page's playback bar: its buttons step through the module, its
    // slider jumps.
    std::vector<int> Playback(const std::vector<int>& presses) override
    {
        std::vector<int> shown;
        const int count = m_s.StepCount();
        for (const int press : presses) {
            if (press == Cmd::kPlaybackFirst)
                m_s.StepPlayback("first");
            else if (press == Cmd::kPlaybackNext)
                m_s.StepPlayback("forward");
            else if (press == Cmd::kPlaybackPrevious)
                m_s.StepPlayback("back");
            else if (press == Cmd::kPlaybackLast)
                m_s.StepPlayback("last");
            else
                m_s.SetPlayback(std::clamp(press, 1, count));
            shown.push_back(m_s.Playback() == 0 ? count : m_s.Playback());
        }
        m_s.SetPlayback(0);
        return shown;
    }
    Seen Look() override { return {StepsOfPage(), m_s.FileBytes(), m_s.UndoText(), m_s.RedoText(), {}}; }

private:
    // The steps as the module hands them to the page, in the same shape as
    // the window's.
    std::string StepsOfPage() const
    {
        std::string out;
        for (const json& row : json::parse(m_s.Steps()))
            out += row.dump() + '\n';
        return out;
    }
    // After each call: the report of the change it made says whether it
    // solved the exercise just now (what the call answered is not needed).
    void Heard(bool = true, bool fresh = false)
    {
        if (fresh)
            m_solved = 0;
        if (json::parse(m_s.LastChange())["justSolved"] == true)
            ++m_solved;
    }

    Pointer& m_pointer;
    std::string m_language;
    Session m_s;
    int m_solved = 0;
};

// The window's rows in the same shape as the page's: a row of the window's
// steps through the JSON reader, so that both compare text for text.
std::string Normalised(const std::string& steps)
{
    std::string out;
    std::size_t at = 0;
    while (at < steps.size()) {
        const std::size_t end = steps.find('\n', at);
        out += json::parse(steps.substr(at, end - at)).dump() + '\n';
        at = end + 1;
    }
    return out;
}

// Step n of what a face showed, read back.
json StepOf(const Seen& seen, int n)
{
    std::size_t at = 0;
    for (int k = 1; k < n && at != std::string::npos; ++k)
        at = seen.steps.find('\n', at) + 1;
    const std::size_t end = seen.steps.find('\n', at);
    if (at == 0 && n > 1)
        return json();
    return end == std::string::npos ? json() : json::parse(seen.steps.substr(at, end - at));
}

// ------------------------------------------------------------ the rows
// The crossing E of line AB with the line through the free points C (0,1)
// and D (1, dy): D at (1,1) makes the two lines parallel.
void Crossing(Face& f, double dy)
{
    f.Give(EPoint(0, 1));
    f.Give(EPoint(1, dy));
    f.Press(EPoint(0, 0));
    f.Press(EPoint(1, 0));
    f.Construct();
    f.Press(EPoint(0, 1));
    f.Press(EPoint(1, dy));
    f.Construct();
    // Their crossing E (step 7), chosen and constructed.
    const EPoint e(-1 / (dy - 1), 0);
    f.Press(e);
    f.Press(e);
}

// The circles about A through B and about B through A and their crossing
// above AB, built with presses, toggles and constructs.
void Vesica(Face& f)
{
    f.Press(EPoint(0, 0));
    f.Press(EPoint(1, 0));
    f.Toggle();
    f.Construct();  // cAB
    f.Press(EPoint(0, 0));
    f.Press(EPoint(1, 0));
    f.Toggle();
    f.Toggle();
    f.Construct();  // cBA
    const EPoint apex(0.5, std::sqrt(3.0) / 2);
    f.Press(apex);
    f.Press(apex);
}

// A, B, the perpendicular bisector of AB as one use of its tool (steps 3 to
// 7) and the line AB (step 8), as a file.
std::vector<unsigned char> ToolUseFile()
{
    static const EToolFolder tools = LoadToolFolder(TESMAR_TOOLS);
    const EScriptResult read = ReadScript("Give(0,0)\nGive(1,0)\nPerpBisector(pA,pB)\nLine(pA,pB)\n", &tools.tools);
    EXPECT_TRUE(read.ok()) << read.error.Text();
    return read.ok() ? StoreConstruction(*read.list) : std::vector<unsigned char>{};
}

struct Row {
    const char* name;
    // The interaction; what it returns are the texts both faces must share.
    std::function<std::vector<std::string>(Face&)> script;
    // Key values checked on the window's answer.
    std::function<void(const Seen&)> expect;
    // A known disagreement of the faces, mended elsewhere: the row is
    // skipped with this reason while they disagree, and fails once they
    // agree, so that the mark is taken away.
    const char* pending = nullptr;
};

std::vector<Row> Rows()
{
    return {
        {"build: two points chosen, toggled, constructed",
         [](Face& f) {
             f.Press(EPoint(0, 0));
             f.Press(EPoint(1, 0));
             f.Toggle();
             f.Construct();
             f.Press(EPoint(0, 0));
             f.Press(EPoint(1, 0));
             f.Construct();
             return std::vector<std::string>{};
         },
         [](const Seen& seen) {
             EXPECT_EQ(seen.undo, "Construct Line(pA,pB)");
             EXPECT_NE(seen.steps.find("\"label\":\"cAB\""), std::string::npos) << seen.steps;
         }},
        {"toggle: every variant of the pair in turn",
         [](Face& f) {
             std::vector<std::string> made;
             for (int toggles = 0; toggles < 4; ++toggles) {
                 f.Press(EPoint(0, 0));
                 f.Press(EPoint(1, 0));
                 for (int t = 0; t < toggles; ++t)
                     f.Toggle();
                 f.Construct();
                 made.push_back(f.Look().undo);
                 f.Undo();
             }
             return made;
         },
         [](const Seen& seen) {
             EXPECT_EQ(seen.redo, "Construct Line(pA,pB)");
             EXPECT_EQ(seen.steps.find("\"number\":3"), std::string::npos);
         }},
        {"drag B about A across where the crossing would swap: C follows",
         [](Face& f) {
             Vesica(f);
             std::vector<EPoint> path{EPoint(1, 0)};
             for (int i = 1; i <= 36; ++i) {
                 const double angle = 270.0 * i / 36 * M_PI / 180.0;
                 path.emplace_back(std::cos(angle), std::sin(angle));
             }
             return std::vector<std::string>{f.Drag(path, false)};
         },
         [](const Seen& seen) {
             EXPECT_EQ(seen.undo, "Move pB");
             // B turned to (0,-1): C followed it and lies left of A→B still,
             // at (0.87, -0.5), not across at (-0.87, -0.5).
             const json b = StepOf(seen, 2);
             const json c = StepOf(seen, 5);
             const double bx = b["x"], by = b["y"], cx = c["x"], cy = c["y"];
             EXPECT_LT(std::hypot(bx, by + 1), 0.05) << b.dump();
             EXPECT_GT(bx * cy - by * cx, 0.8) << c.dump();
         }},
        {"drag towards a parallel place stops there and says so; Esc puts it back",
         [](Face& f) {
             Crossing(f, 2);
             const std::string stopped = f.Drag({EPoint(1, 0), EPoint(1.5, 1), EPoint(2, 2)}, false);
             const Seen kept = f.Look();
             f.Drag({EPoint(1, 2), EPoint(0.5, 0.5)}, true);
             return std::vector<std::string>{stopped, kept.undo};
         },
         [](const Seen& seen) { EXPECT_EQ(seen.undo, "Move pB"); }},
        {"nudge into a parallel place: refused, nothing recorded; a nudge elsewhere moves",
         [](Face& f) {
             const double pixel = f.Pixel();
             Crossing(f, 1 + pixel);
             f.Press(EPoint(1, 1 + pixel));  // D chosen
             const Seen before = f.Look();
             const std::string refused = f.Nudge(4, 0, -1);
             const std::string same = f.Look().bytes == before.bytes ? "bytes kept" : "bytes changed";
             const std::string moved = f.Nudge(4, 0, 1);
             return std::vector<std::string>{refused, same, before.undo, moved};
         },
         [](const Seen& seen) { EXPECT_EQ(seen.undo, "Move pD"); }},
        {"undo and redo name every entry",
         [](Face& f) {
             std::vector<std::string> names;
             const auto note = [&f, &names] {
                 const Seen seen = f.Look();
                 names.push_back(seen.undo + " | " + seen.redo);
             };
             Vesica(f);
             note();
             f.Drag({EPoint(1, 0), EPoint(1.5, 0.5), EPoint(2, 0)}, false);
             note();
             for (int i = 0; i < 3; ++i) {
                 f.Undo();
                 note();
             }
             f.Redo();
             note();
             return names;
         },
         [](const Seen& seen) {
             EXPECT_EQ(seen.undo, "Construct Circ(pB,pA)");
             EXPECT_EQ(seen.redo, "Construct Point(cBA,cAB)");
         }},
        {"an exercise solved with a hint",
         [](Face& f) {
             std::vector<std::string> said;
             const auto note = [&f, &said] {
                 for (const std::string& word : f.ExerciseWords())
                     said.push_back(word);
                 said.push_back("just solved " + std::to_string(f.JustSolved()));
             };
             f.OpenExercise("05-midpoint.tsme");
             note();
             f.Hint();
             note();
             f.Hint();  // asked again with nothing changed: counted once
             note();
             f.Press(EPoint(0, 0));
             f.Press(EPoint(1, 0));
             f.Press(EPoint(0.5, 0));  // the line AB
             Vesica(f);
             const EPoint below(0.5, -std::sqrt(3.0) / 2);
             f.Press(below);
             f.Press(below);
             f.Press(EPoint(0.5, std::sqrt(3.0) / 2));
             f.Press(below);
             f.Construct();  // the line through both crossings
             note();
             f.Press(EPoint(0.5, 0));
             f.Press(EPoint(0.5, 0));  // the midpoint
             note();
             return said;
         },
         [](const Seen& seen) {
             EXPECT_EQ(seen.undo, "Construct Point(lAB,lCD)");
             EXPECT_EQ(StepOf(seen, 9)["line"], " 9) pE   Point(lAB,lCD)");
         }},
        {"a compound tool used: its prompts and one undo entry",
         [](Face& f) {
             std::vector<std::string> said = f.UseTool("PerpBisector", {EPoint(0, 0), EPoint(1, 0)});
             said.push_back(f.Look().undo);
             return said;
         },
         [](const Seen& seen) {
             EXPECT_EQ(seen.texts, (std::vector<std::string>{
                                       "Perpendicular bisector: choose the first point",
                                       "Perpendicular bisector: choose the second point",
                                       "Perpendicular bisector: click or press Enter to construct it, Esc to cancel",
                                       "Construct PerpBisector(pA,pB)"}));
             EXPECT_EQ(seen.undo, "Construct PerpBisector(pA,pB)");
             EXPECT_EQ(StepOf(seen, 8), json());  // one use: five steps after A and B
             EXPECT_EQ(StepOf(seen, 7)["label"], "lCD");
         },
         },
        {"playback across a tool use shows the use whole",
         [](Face& f) {
             f.Open(ToolUseFile());
             const std::vector<int> shown =
                 f.Playback({Cmd::kPlaybackFirst, Cmd::kPlaybackNext, Cmd::kPlaybackNext, Cmd::kPlaybackNext,
                             Cmd::kPlaybackPrevious, Cmd::kPlaybackPrevious, 5});
             std::string steps;
             for (const int k : shown)
                 steps += std::to_string(k) + ' ';
             return std::vector<std::string>{steps};
         },
         [](const Seen& seen) { EXPECT_EQ(seen.texts, std::vector<std::string>{"1 2 7 8 7 2 7 "}); }},
    };
}

class FacesTest : public ShellTest {
protected:
    // The row through both faces, the page speaking `language`; the
    // window's answer into `window`.
    void Run(const Row& row, const std::string& language = {}, Seen* seenByWindow = nullptr)
    {
        SCOPED_TRACE(row.name);
        Pointer pointer;
        WindowFace window(App(), pointer);
        PageFace page(pointer, language);
        window.New();
        page.New();
        Seen seen[2];
        Face* faces[2] = {&window, &page};
        for (int i = 0; i < 2; ++i) {
#ifdef TESMAR_CATALOGUE_DE
            // The window's core sentences go through Qt's translator, the
            // page's through its catalogue: one at a time.
            if (i == 1) {
                EXPECT_EQ(InstallCatalogue(ReadText(TESMAR_CATALOGUE_DE)), "");
            }
#endif
            seen[i].texts = row.script(*faces[i]);
            const Seen look = faces[i]->Look();
            seen[i].steps = i == 0 ? Normalised(look.steps) : look.steps;
            seen[i].bytes = look.bytes;
            seen[i].undo = look.undo;
            seen[i].redo = look.redo;
        }
        EXPECT_TRUE(pointer.places.empty() && pointer.pixels.empty()) << "the page was not asked what the window was";
#ifdef TESMAR_CATALOGUE_DE
        SetCoreTranslation([](const char* context, const char* english, int count) {
            return QCoreApplication::translate(context, english, nullptr, count).toStdString();
        });
#endif
        const bool agree = seen[0].steps == seen[1].steps && seen[0].bytes == seen[1].bytes &&
                           seen[0].undo == seen[1].undo && seen[0].redo == seen[1].redo &&
                           seen[0].texts == seen[1].texts;
        if (row.expect && language.empty())
            row.expect(seen[0]);
        if (seenByWindow)
            *seenByWindow = seen[0];
        if (row.pending) {
            if (!agree)
                GTEST_SKIP() << row.name << ": " << row.pending;
            FAIL() << row.name << ": the faces agree now; take the row's mark away (" << row.pending << ")";
        }
        EXPECT_EQ(seen[0].steps, seen[1].steps) << "window, then page";
        EXPECT_EQ(seen[0].bytes, seen[1].bytes);
        EXPECT_EQ(seen[0].undo, seen[1].undo);
        EXPECT_EQ(seen[0].redo, seen[1].redo);
        EXPECT_EQ(seen[0].texts, seen[1].texts);
    }
};

class TableTest : public FacesTest, public ::testing::WithParamInterface<std::size_t> {};
}  // namespace

#ifndef TESMAR_CATALOGUE_DE
TEST_P(TableTest, RunsAlikeThroughTheWindowAndThePage)
{
    ASSERT_TRUE(Start());
    Activate();
    Run(Rows().at(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, TableTest, ::testing::Range<std::size_t>(0, Rows().size()));
#else
// In German: the window with Qt's German translator, the page with the German
// catalogue, the same words (the build, the drag's stop, the nudge's refusal,
// the undo names and the exercise's panel), and German they are.
class GermanTableTest : public FacesTest, public ::testing::WithParamInterface<std::pair<std::size_t, const char*>> {};

TEST_P(GermanTableTest, SpeaksAlikeInGerman)
{
    ASSERT_TRUE(Start());
    Activate();
    const auto& [row, word] = GetParam();
    Seen seen;
    Run(Rows().at(row), "de", &seen);
    std::string said = seen.undo + '\n' + seen.redo;
    for (const std::string& text : seen.texts)
        said += '\n' + text;
    EXPECT_NE(said.find(word), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Rows, GermanTableTest,
                         ::testing::Values(std::pair<std::size_t, const char*>{0, "Line(pA,pB) konstruieren"},
                                           std::pair<std::size_t, const char*>{3, "Angehalten: Schritt 7, pE,"},
                                           std::pair<std::size_t, const char*>{4, "Geraden wären parallel"},
                                           std::pair<std::size_t, const char*>{5, "pB verschieben"},
                                           std::pair<std::size_t, const char*>{6,
                                                                               "Gelöst!\nBisher: 4 Züge (2 G, 2 K)"}));
#endif
