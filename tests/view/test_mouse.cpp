// The view driven by real mouse and wheel events: the Arrow's choose,
// construct, toggle, clear and delete; the Cross; the Hand and Magnifier; the
// zoom commands; the status readouts.

#include <climits>
#include <map>

#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

using ViewMouse = ViewFixture;

struct PendingState {
    int first, second;
    unsigned variant;
    bool operator==(const PendingState&) const = default;
};

PendingState StateOf(const EList& list)
{
    const EPending& p = list.Pending();
    return {p.first, p.second, p.variant};
}

std::ostream& operator<<(std::ostream& os, const PendingState& s)
{
    return os << "(" << s.first << "," << s.second << "," << s.variant << ")";
}

TEST_F(ViewMouse, StartsAsTheInitialValuesSay)
{
    EXPECT_EQ(view->Zoom(), 1000);
    EXPECT_EQ(view->CurrentTool(), CTesmarView::kArrow);
    EXPECT_EQ(view->Pan(), QPoint());
    EXPECT_FALSE(view->ShowPoints() || view->ShowLines() || view->ShowCircles());
    EXPECT_FALSE(view->IsPanning() || view->IsGiving());
}

TEST_F(ViewMouse, TypicalActionConstructsTheLineAB)
{
    Click(At(0, 0));
    EXPECT_EQ(StateOf(List()), (PendingState{1, 0, 0}));
    Click(At(1, 0));
    EXPECT_EQ(StateOf(List()), (PendingState{1, 2, 2}));
    EXPECT_FALSE(doc.IsModified());
    // The pending line is drawn in the pending colour between the points.
    const QImage image = Grab();
    const QPointF mid = At(0.5, 0);
    EXPECT_TRUE(HasColourNear(image, int(mid.x()), int(mid.y()), 1, Rgb(0, 195, 195), 90));

    // A press on the drawn pending line, away from both points.
    Click(At(-2.0, 0.0));
    ASSERT_EQ(List().stepCount(), 3);
    EXPECT_EQ(List().GetStep(3).kind, kLine);
    EXPECT_EQ(StateOf(List()), (PendingState{0, 0, 0}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewMouse, RightButtonCyclesLineAndCirclesInEveryTool)
{
    Click(At(0, 0));
    Click(At(1, 0));
    const PendingState cycle[] = {{1, 2, 3}, {2, 1, 3}, {1, 2, 2}, {1, 2, 3}};
    const int tools[] = {CTesmarView::kArrow, CTesmarView::kCross, CTesmarView::kHand, CTesmarView::kMagnifier};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        view->SetTool(tools[i]);
        Paints();
        Press(QPointF(50, 50), Qt::RightButton);
        Release(QPointF(50, 50), Qt::RightButton);
        EXPECT_EQ(StateOf(List()), cycle[i]);
        EXPECT_GE(Paints(), 1);
    }
    // With nothing chosen the toggle fails and nothing is repainted.
    view->SetTool(CTesmarView::kArrow);
    Click(QPointF(50, 50));
    Paints();
    Press(QPointF(50, 50), Qt::RightButton);
    EXPECT_EQ(Paints(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewMouse, PressOnEmptySpaceClearsTheChoice)
{
    Click(At(0, 0));
    ASSERT_EQ(StateOf(List()), (PendingState{1, 0, 0}));
    Click(At(0.5, 0.5));
    EXPECT_EQ(StateOf(List()), (PendingState{0, 0, 0}));
    EXPECT_EQ(List().stepCount(), 2);
}

TEST_F(ViewMouse, TheLeftReleaseAlwaysRepaints)
{
    Move(At(0.5, 0.5));
    Paints();
    Press(At(0.5, 0.5));  // nothing chosen: Clear fails
    EXPECT_EQ(Paints(), 0);
    Release(At(0.5, 0.5));
    EXPECT_EQ(Paints(), 1);
}

TEST_F(ViewMouse, DoubleClickDeletesTheChosenStepWithItsDependants)
{
    ASSERT_TRUE(List().AddStep(1, 2, kLine));     // 3
    ASSERT_TRUE(List().AddStep(2, 1, kCirc));     // 4, about B
    List().AddGiven(EObject(EPoint(-1.0, 1.0)));  // 5, independent
    // Double click on A: the press chooses it, the double click deletes it
    // and everything made from it.
    DoubleClick(At(0, 0));
    ASSERT_EQ(List().stepCount(), 2);
    EXPECT_EQ(List().GetStep(1).object.point->x.Value(), 1.0);
    EXPECT_EQ(List().GetStep(2).object.point->x.Value(), -1.0);
    EXPECT_TRUE(doc.IsModified());

    // With another step chosen first, the press forms a pair and the double
    // click deletes nothing.
    Click(At(0, 0) + QPointF(0, 0));  // empty now: clears
    Click(At(1, 0));
    DoubleClick(At(-1, 1));
    EXPECT_EQ(List().stepCount(), 2);
}

TEST_F(ViewMouse, CrossDoubleClickGivesAPointAtTheMouse)
{
    view->SetTool(CTesmarView::kCross);
    const QPointF pos(520, 190);
    Move(pos);
    Press(pos);
    EXPECT_TRUE(view->IsGiving());
    Release(pos);
    EXPECT_FALSE(view->IsGiving());
    Mouse(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    Release(pos);
    ASSERT_EQ(List().stepCount(), 3);
    const EItem given = List().GetStep(3);
    ASSERT_EQ(given.kind, kPoint);
    EXPECT_EQ(given.pointNo, 3);
    const QPoint l = view->Mapping().DeviceToLogical(pos);
    EXPECT_DOUBLE_EQ(given.object.point->x.Value(), l.x() / 128.0);
    EXPECT_DOUBLE_EQ(given.object.point->y.Value(), l.y() / 128.0);
    EXPECT_TRUE(doc.IsModified());
    // The new point is drawn where the mouse was.
    EXPECT_TRUE(HasColourNear(Grab(), int(pos.x()), int(pos.y()), 1, Rgb(255, 255, 0)));
}

TEST_F(ViewMouse, CrossDragShowsTheGivenPointFollowingTheMouse)
{
    view->OnViewLines();
    view->SetTool(CTesmarView::kCross);
    view->Mapping();
    Move(QPointF(300, 200));
    Press(QPointF(300, 200));
    Move(QPointF(320, 150), Qt::LeftButton);
    // The given point's black centre, ringed in yellow (radius 8 units = 4.8 px).
    const QImage image = Grab();
    EXPECT_TRUE(HasColourNear(image, 320 - 5, 150, 1, Rgb(255, 255, 0), 60));
    Release(QPointF(320, 150));
    EXPECT_FALSE(HasColourNear(Grab(), 320 - 5, 150, 1, Rgb(255, 255, 0), 60));
    EXPECT_EQ(List().stepCount(), 2);
}

TEST_F(ViewMouse, HandAndMagnifierDragMoveTheDrawingWithTheMouse)
{
    for (const int tool : {CTesmarView::kHand, CTesmarView::kMagnifier}) {
        SCOPED_TRACE(tool);
        view->SetTool(tool);
        const QPointF a = At(0, 0);
        Move(a);
        Press(a);
        EXPECT_TRUE(view->IsPanning());
        Move(a + QPointF(40, -20), Qt::LeftButton);
        Move(a + QPointF(80, -40), Qt::LeftButton);
        Release(a + QPointF(80, -40));
        EXPECT_FALSE(view->IsPanning());
        // A is now where the mouse let go, to the rounding of a logical unit.
        const QPointF moved = At(0, 0);
        EXPECT_NEAR(moved.x(), a.x() + 80, 0.6);
        EXPECT_NEAR(moved.y(), a.y() - 40, 0.6);
        const QImage image = Grab();
        EXPECT_TRUE(Near(image.pixel(moved.toPoint()), Rgb(255, 255, 0), 12));
        // Moving without the button pans no more.
        Move(a);
        EXPECT_EQ(At(0, 0), moved);
    }
}

// A drag far beyond any screen (a synthetic event) moves the pan to the int range's end, not
// round to the other; the readouts and picking there keep working.
TEST_F(ViewMouse, DragsFromAbsurdPositionsSaturateThePan)
{
    view->SetTool(CTesmarView::kHand);
    const QPointF centre(400, 300);
    Move(centre);
    Press(centre);
    Move(QPointF(1e12, -1e12), Qt::LeftButton);
    EXPECT_EQ(view->Pan(), QPoint(INT_MAX, INT_MAX));
    Move(QPointF(2e12, -3e12), Qt::LeftButton);
    EXPECT_EQ(view->Pan(), QPoint(INT_MAX, INT_MAX));
    Move(QPointF(-1e12, 1e12), Qt::LeftButton);
    EXPECT_EQ(view->Pan(), QPoint(INT_MIN, INT_MIN));
    Move(QPointF(-4e12, 1e15), Qt::LeftButton);
    EXPECT_EQ(view->Pan(), QPoint(INT_MIN, INT_MIN));
    Release(QPointF(-4e12, 1e15));
    // Far off the plane: nothing under the mouse, and nothing in sight.
    std::vector<QString> texts;
    QObject::connect(view.get(), &CTesmarView::StatusPaneText,
                     [&](int, const QString& text) { texts.push_back(text); });
    view->SetTool(CTesmarView::kArrow);
    Move(centre);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3], "obj: ");
    EXPECT_FALSE(HasColourNear(Grab(), 400, 300, 300, Rgb(255, 255, 0)));
}

TEST_F(ViewMouse, CursorFollowsTheToolAndTheDrag)
{
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    view->SetTool(CTesmarView::kCross);
    EXPECT_EQ(view->cursor().shape(),
              Qt::ArrowCursor);  // not before the mouse moves
    Move(QPointF(10, 10));
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);

    view->SetTool(CTesmarView::kHand);
    Move(QPointF(10, 10));
    const QImage open = view->cursor().pixmap().toImage();
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(view->cursor().hotSpot(), QPoint(16, 17));  // the middle of the palm
    EXPECT_EQ(open.size(), QSize(32, 32));
    Press(QPointF(10, 10));
    const QImage grabbing = view->cursor().pixmap().toImage();
    EXPECT_NE(open, grabbing);
    Release(QPointF(10, 10));
    EXPECT_EQ(view->cursor().pixmap().toImage(), open);

    view->SetTool(CTesmarView::kMagnifier);
    Move(QPointF(10, 10));
    const QImage magnifier = view->cursor().pixmap().toImage();
    EXPECT_NE(magnifier, open);
    Press(QPointF(10, 10));
    EXPECT_EQ(view->cursor().pixmap().toImage(), magnifier);
    Release(QPointF(10, 10));
    // Each cursor draws something: not an empty image.
    for (const QImage* image : {&open, &grabbing, &magnifier}) {
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(image->pixel(x, y)) > 128;
        EXPECT_GT(opaque, 40);
    }
}

TEST_F(ViewMouse, WheelPansWithTheHandAndZoomsWithTheMagnifier)
{
    constexpr int kMax = INT_MAX;
    constexpr int kMin = INT_MIN;
    struct Row {
        const char* name;
        int tool;
        std::vector<QPoint> deltas;  // (x, y) of each message
        int zoom;
        QPoint pan;
        int paints;
    } rows[] = {
        {"Hand, a notch forward moves down 30", CTesmarView::kHand, {{0, 120}}, 1000, {0, -30}, 1},
        {"Hand, a notch back", CTesmarView::kHand, {{0, -120}}, 1000, {0, 30}, 1},
        {"Hand, every fine delta pans at once, by a quarter truncated",
         CTesmarView::kHand,
         {{0, 30}, {0, 30}, {0, 30}, {0, 30}},
         1000,
         {0, -28},
         4},
        {"Hand, a quarter of a partial notch, truncated", CTesmarView::kHand, {{0, 90}, {0, -15}}, 1000, {0, -19}, 2},
        {"Hand, under 4 pans nothing", CTesmarView::kHand, {{0, 3}, {0, -3}}, 1000, {0, 0}, 0},
        {"Hand, sideways as a scrolled page", CTesmarView::kHand, {{120, 0}, {-18, 0}}, 1000, {26, 0}, 2},
        {"Hand, both axes in one message", CTesmarView::kHand, {{-40, 60}}, 1000, {-10, -15}, 1},
        {"Magnifier, a notch forward zooms in 7%, as Ctrl+wheel", CTesmarView::kMagnifier, {{0, 120}}, 934, {0, 0}, 1},
        {"Magnifier, a notch back zooms out", CTesmarView::kMagnifier, {{0, -120}}, 1070, {0, 0}, 1},
        // As far as two notches one after the other: 1000 / 1.07 / 1.07.
        {"Magnifier, two notches at once", CTesmarView::kMagnifier, {{0, 240}}, 873, {0, 0}, 1},
        {"Magnifier, two notches back at once", CTesmarView::kMagnifier, {{0, -240}}, 1144, {0, 0}, 1},
        {"Magnifier, partial notches gather", CTesmarView::kMagnifier, {{0, 60}, {0, 40}, {0, 20}}, 934, {0, 0}, 1},
        {"Magnifier, a partial notch keeps the zoom", CTesmarView::kMagnifier, {{0, -100}}, 1000, {0, 0}, 0},
        {"Magnifier, sideways nothing", CTesmarView::kMagnifier, {{240, 0}}, 1000, {0, 0}, 0},
        {"Arrow: nothing", CTesmarView::kArrow, {{0, 120}, {120, 240}}, 1000, {0, 0}, 0},
        {"Cross: nothing", CTesmarView::kCross, {{0, -120}}, 1000, {0, 0}, 0},
        // Deltas far beyond any wheel, from synthetic events: the pan stops
        // at the int range's end instead of wrapping round to the other.
        {"Hand, the largest delta after a partial notch",
         CTesmarView::kHand,
         {{0, 60}, {0, kMax}},
         1000,
         {0, -15 - kMax / 4},
         2},
        {"Hand, the largest deltas saturate",
         CTesmarView::kHand,
         {{kMax, kMin}, {kMax, kMin}, {kMax, kMin}, {kMax, kMin}, {kMax, kMin}, {kMax, kMin}},
         1000,
         {kMax, kMax},
         5},
        {"Hand, the smallest deltas saturate",
         CTesmarView::kHand,
         {{kMin, kMax}, {kMin, kMax}, {kMin, kMax}, {kMin, kMax}, {kMin, kMax}, {kMin, kMax}},
         1000,
         {kMin, kMin},
         5},
        {"Magnifier, the largest delta after a partial notch",
         CTesmarView::kMagnifier,
         {{0, 60}, {0, kMax}},
         CTesmarView::kMinWheelZoom,
         {0, 0},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view = std::make_unique<CountingView>(&doc);
        view->resize(800, 600);
        view->show();
        view->SetTool(row.tool);
        Paints();
        int repainted = 0;  // messages that moved or zoomed the drawing
        for (const QPoint& delta : row.deltas) {
            Wheel(delta);
            repainted += Paints() > 0;
        }
        EXPECT_EQ(view->Zoom(), row.zoom);
        EXPECT_EQ(view->Pan(), row.pan);
        EXPECT_EQ(repainted, row.paints);
    }
}

TEST_F(ViewMouse, WheelZoomIsClampedAndRepaintsOnlyOnChange)
{
    struct Row {
        const char* name;
        int zoom, notches, expected;
    } rows[] = {
        {"at 23 a notch back is raised to 24", 23, -1, 24},
        {"at 23 a notch forward gives 24", 23, 1, 24},
        {"at 8000 a notch forward stays", 8000, 1, 8000},
        {"at 7900 a notch forward is lowered to 8000", 7900, 1, 8000},
        {"1000 forward", 1000, 1, 1070},
        {"1000 back", 1000, -1, 934},
        {"two notches in one event zoom as two events of one", 1000, 2, 1144},
        {"two notches back in one event likewise", 1000, -2, 873},
        {"a turn of ten million notches forward stops at 8000", 1000, 10'000'000, 8000},
        {"a turn of ten million notches back stops at 24", 1000, -10'000'000, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CTesmarView::WheelZoomed(row.zoom, row.notches), row.expected);
    }
    // Zoom out to the 8000 limit with the wheel, then one more notch: no
    // change and no repaint.
    view->SetTool(CTesmarView::kMagnifier);
    for (int i = 0; i < 60 && view->Zoom() != 8000; ++i)
        Wheel(-120);
    ASSERT_EQ(view->Zoom(), 8000);
    int state = 0;
    QObject::connect(view.get(), &CTesmarView::ViewStateChanged, [&] { ++state; });
    Paints();
    Wheel(-120);
    EXPECT_EQ(view->Zoom(), 8000);
    EXPECT_EQ(Paints(), 0);
    EXPECT_EQ(state, 0);
}

TEST_F(ViewMouse, ZoomCommandsFollowTheirSequences)
{
    const int in[] = {769, 591, 454, 349, 268, 206, 158, 121, 93, 71, 54, 41, 31, 23, 23, 23};
    for (const int expected : in) {
        Paints();
        view->OnZoomIn();
        EXPECT_EQ(view->Zoom(), expected);
        EXPECT_EQ(Paints(), 1);  // also when the zoom stays
    }
    view = std::make_unique<CountingView>(&doc);
    const int out[] = {1300, 1690, 2197, 2856, 3712, 4825, 6272, 8153, 8153};
    for (const int expected : out) {
        view->OnZoomOut();
        EXPECT_EQ(view->Zoom(), expected);
    }
    // In then out does not restore the value.
    view = std::make_unique<CountingView>(&doc);
    view->OnZoomIn();
    view->OnZoomOut();
    EXPECT_EQ(view->Zoom(), 999);
    // The commands themselves step past the wheel's limits.
    EXPECT_EQ(CTesmarView::ZoomedIn(24), 18);
    EXPECT_EQ(CTesmarView::ZoomedIn(23), 23);
    EXPECT_EQ(CTesmarView::ZoomedOut(8000), 10400);
    EXPECT_EQ(CTesmarView::ZoomedOut(8001), 8001);
}

TEST_F(ViewMouse, ZoomKeepsTheCentreAfterAPan)
{
    view->SetTool(CTesmarView::kHand);
    Move(QPointF(400, 300));
    Press(QPointF(400, 300));
    Move(QPointF(457, 211), Qt::LeftButton);
    Release(QPointF(457, 211));
    ASSERT_NE(view->Pan(), QPoint());
    const QPointF centre(400, 300);
    const EPoint before = view->Mapping().DeviceToPlane(centre);
    for (int i = 0; i < 3; ++i)
        view->OnZoomIn();
    view->OnZoomOut();
    const EPoint after = view->Mapping().DeviceToPlane(centre);
    EXPECT_DOUBLE_EQ(after.x.Value(), before.x.Value());
    EXPECT_DOUBLE_EQ(after.y.Value(), before.y.Value());
    EXPECT_DOUBLE_EQ(before.x.Value(), -view->Pan().x() / 128.0);
}

TEST_F(ViewMouse, ZoomResetReturnsToTheFirstZoomWithoutPan)
{
    const QImage first = Grab();
    view->SetTool(CTesmarView::kHand);
    Wheel(240);
    view->OnZoomIn();
    view->OnZoomIn();
    ASSERT_NE(Grab(), first);
    int state = 0;
    QObject::connect(view.get(), &CTesmarView::ViewStateChanged, [&] { ++state; });
    Paints();
    view->OnZoomReset();
    EXPECT_EQ(view->Zoom(), 1000);
    EXPECT_EQ(view->Pan(), QPoint());
    EXPECT_EQ(state, 1);
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(Grab(), first);
    // Already there: it repaints, and nothing announces a change.
    Paints();
    view->OnZoomReset();
    EXPECT_EQ(state, 1);
    EXPECT_EQ(Paints(), 1);
}

TEST_F(ViewMouse, UndoAndRedoOfTheDocumentRepaintTheView)
{
    const QImage before = Grab();
    ASSERT_TRUE(doc.Apply([](EList& l) { return l.AddStep(1, 2, kLine); }));
    const QImage after = Grab();
    ASSERT_NE(after, before);
    Paints();
    // The history changes the steps without the view.
    doc.Undo();
    EXPECT_GE(Paints(), 1);
    EXPECT_EQ(Grab(), before);
    doc.Redo();
    EXPECT_GE(Paints(), 1);
    EXPECT_EQ(Grab(), after);
}

TEST_F(ViewMouse, SwitchesToolsAndZoomAnnounceTheirChange)
{
    int state = 0;
    QObject::connect(view.get(), &CTesmarView::ViewStateChanged, [&] { ++state; });
    view->OnViewPoints();
    view->OnViewLines();
    view->OnViewCircles();
    EXPECT_TRUE(view->ShowPoints() && view->ShowLines() && view->ShowCircles());
    view->SetTool(CTesmarView::kHand);
    view->OnZoomIn();
    EXPECT_EQ(state, 5);
    view->OnViewPoints();
    EXPECT_FALSE(view->ShowPoints());
}

TEST_F(ViewMouse, StatusReadoutsOnEveryMove)
{
    std::vector<std::pair<int, QString>> texts;
    QObject::connect(view.get(), &CTesmarView::StatusPaneText,
                     [&](int pane, const QString& text) { texts.emplace_back(pane, text); });
    Move(QPointF(400, 300));
    const std::vector<std::pair<int, QString>> atCentre = {
        {4, "dev: (400,300)"}, {3, "log: (0,0)"}, {2, "act: (0.00,0.00)"}, {1, "obj: pA"}};
    EXPECT_EQ(texts, atCentre);

    texts.clear();
    Move(At(0.5, 0.5));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3].second, "obj: ");

    // After a pan, "log:" is L before the pan is taken off and "act:" the
    // plane point.
    view->SetTool(CTesmarView::kHand);
    Wheel(120);  // pan y -30; the readouts change only at the next move
    texts.clear();
    Move(QPointF(400, 300));
    std::map<int, QString> last(texts.begin(), texts.end());
    EXPECT_EQ(last[3], "log: (0,0)");
    EXPECT_EQ(last[2], "act: (0.00,0.23)");
    EXPECT_EQ(last[1], "obj: ");
    // Over a line the label of the line.
    ASSERT_TRUE(List().AddStep(1, 2, kLine));
    view->SetTool(CTesmarView::kArrow);
    texts.clear();
    Move(At(-2.0, 0.0));
    EXPECT_EQ(texts.back().second, "obj: lAB");
}

TEST_F(ViewMouse, StatusReadoutReadsLettersAsWindows1252)
{
    // The 64th point has the letter of code 0x80: the euro sign, not a
    // control character. The points before it lie far off.
    for (int n = 3; n < 64; ++n)
        ASSERT_TRUE(List().AddGiven(EObject(EPoint(100.0, n))));
    ASSERT_TRUE(List().AddGiven(EObject(EPoint(0.5, 0.5))));
    std::vector<QString> texts;
    QObject::connect(view.get(), &CTesmarView::StatusPaneText, [&](int pane, const QString& text) {
        if (pane == 1)
            texts.push_back(text);
    });
    Move(At(0.5, 0.5));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), QStringLiteral("obj: p\u20AC"));
}

TEST(ViewWithoutDocument, HandlersDoNothing)
{
    CTesmarView view(nullptr);
    view.resize(200, 100);
    int status = 0;
    QObject::connect(&view, &CTesmarView::StatusPaneText, [&] { ++status; });
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    view.SetTool(CTesmarView::kHand);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(view.IsPanning());
    // The paint is only the black canvas.
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixel(100, 50), qRgb(0, 0, 0));
    EXPECT_FALSE(view.PrintDirect());
}

}  // namespace
