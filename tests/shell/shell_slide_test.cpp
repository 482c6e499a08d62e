// Points on lines and circles in the window: the Cross's double click makes
// one on the curve under the mouse, the Arrow slides it along, the panel and
// the status bar name it, and the saved file is the command line's.
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "CommandTable.h"
#include "ShellFixture.h"

namespace {
class ShellSlideTest : public ShellTest {
protected:
    QPointF At(double x, double y) const { return View()->Mapping().PlaneToDevice(EPoint(x, y)); }
    QPointF At(const EPoint& p) const { return View()->Mapping().PlaneToDevice(p); }
    // Moves go as events of their own: QTest::mouseMove sends no buttons.
    void Move(QPointF to, Qt::MouseButtons held)
    {
        QMouseEvent event(QEvent::MouseMove, to, View()->mapToGlobal(to), Qt::NoButton, held, {});
        QApplication::sendEvent(View(), &event);
    }
    void CrossDoubleClick(QPointF at)
    {
        Action(Cmd::kToolCross)->trigger();
        Move(at, Qt::NoButton);
        QTest::mouseDClick(View(), Qt::LeftButton, {}, at.toPoint());
        Action(Cmd::kToolArrow)->trigger();
    }
    // A drag with the Arrow from `from` through `path`, released at its end.
    void Drag(QPointF from, const std::vector<QPointF>& path)
    {
        Move(from, Qt::NoButton);
        QTest::mousePress(View(), Qt::LeftButton, {}, from.toPoint());
        for (const QPointF& to : path)
            Move(to, Qt::LeftButton);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, path.back().toPoint());
    }
    const EItem& Step(int32_t n) const { return *List().StepPtr(n); }
};

TEST_F(ShellSlideTest, CrossDoubleClickGivesAPointOnTheCurveUnderTheMouse)
{
    ASSERT_TRUE(Start());
    ConstructLineAB();
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kCirc); }));  // 4: cAB
    // On the line, between A and B: a point on lAB where the click was.
    CrossDoubleClick(At(0.5, 0.0));
    ASSERT_EQ(List().stepCount(), 5);
    ASSERT_TRUE(List().IsPointOn(5));
    EXPECT_EQ(Step(5).parentA, 3);
    EXPECT_NEAR(Step(5).along, 0.5, 0.02);
    EXPECT_EQ(Step(5).object.point->y.Value(), 0.0);
    // On the circle above A: a point on cAB, on the circle.
    CrossDoubleClick(At(0.0, 1.0));
    ASSERT_EQ(List().stepCount(), 6);
    ASSERT_TRUE(List().IsPointOn(6));
    EXPECT_EQ(Step(6).parentA, 4);
    EXPECT_NEAR(std::hypot(Step(6).object.point->x.Value(), Step(6).object.point->y.Value()), 1.0, 1e-12);
    // On a point: nothing. On empty plane: a given point, as before.
    CrossDoubleClick(At(1.0, 0.0));
    EXPECT_EQ(List().stepCount(), 6);
    CrossDoubleClick(At(0.3, 0.4));
    ASSERT_EQ(List().stepCount(), 7);
    EXPECT_TRUE(List().IsGivenPoint(7));

    const QStringList lines = PanelLines();
    EXPECT_TRUE(lines.value(4).contains(QStringLiteral("On(lAB,0.")));
    EXPECT_TRUE(lines.value(5).contains(QStringLiteral("On(cAB,")));
    EXPECT_TRUE(Action(Cmd::kEditUndo)->text().contains(QStringLiteral("Give")));
}

TEST_F(ShellSlideTest, AnArrowDragSlidesThePointAndOneUndoPutsItBack)
{
    ASSERT_TRUE(Start());
    Activate();
    ConstructLineAB();
    CrossDoubleClick(At(0.25, 0.0));
    ASSERT_TRUE(List().IsPointOn(4));
    const double along = Step(4).along;
    const EPoint from = *Step(4).object.point;
    // The status bar names the point under the mouse.
    Move(At(from), Qt::NoButton);
    QApplication::processEvents();
    EXPECT_TRUE(Frame()->StatusPane(1)->text().contains(QStringLiteral("pC")))
        << Frame()->StatusPane(1)->text().toStdString();

    // The mouse wanders above and below the line; C keeps to it.
    Drag(At(from), {At(0.4, 0.2), At(0.6, -0.3), At(0.8, 0.5)});
    EXPECT_FALSE(View()->IsDraggingPoint());
    EXPECT_NEAR(Step(4).object.point->x.Value(), 0.8, 0.02);
    EXPECT_EQ(Step(4).object.point->y.Value(), 0.0);
    EXPECT_NEAR(Step(4).along, Step(4).object.point->x.Value(), 1e-12);
    EXPECT_EQ(Action(Cmd::kEditUndo)->text(), QStringLiteral("&Undo Move pC"));
    EXPECT_TRUE(PanelLines().value(3).contains(QStringLiteral("On(lAB,0.")));

    // The file holds the point as the command line builds it from its text.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("saved.tsm"));
    const QString built = dir.filePath(QStringLiteral("built.tsm"));
    ASSERT_TRUE(Doc()->OnSaveDocument(saved));
    QProcess cli;
    cli.start(QStringLiteral(TESMAR_CLI), {QStringLiteral("build"), QStringLiteral("-"), QStringLiteral("-o"), built});
    char t[40];
    std::snprintf(t, sizeof t, "%.17g", Step(4).along);
    cli.write(QByteArray("Line(pA,pB)\nOn(lAB,") + t + ")\n");
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(10000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QFile a(saved);
    QFile b(built);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // One undo puts C back where the Cross made it, bit for bit.
    Action(Cmd::kEditUndo)->trigger();
    EXPECT_EQ(Step(4).along, along);
    EXPECT_EQ(Step(4).object.point->x.Value(), from.x.Value());
    EXPECT_TRUE(Action(Cmd::kEditUndo)->text().contains(QStringLiteral("On(lAB")));
}

TEST_F(ShellSlideTest, APointOnACircleSlidesRoundIt)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kCirc); }));  // 3: cAB
    ASSERT_TRUE(Apply([](EList& l) { return l.AddOn(3, 0.5); }));         // 4: pC
    Paint();
    Drag(At(*Step(4).object.point), {At(0.9, 0.5), At(0.2, 1.3), At(-0.5, 0.9)});
    const EPoint c = *Step(4).object.point;
    EXPECT_NEAR(std::hypot(c.x.Value(), c.y.Value()), 1.0, 1e-12);
    EXPECT_NEAR(std::atan2(c.y.Value(), c.x.Value()), std::atan2(0.9, -0.5), 0.02);
    EXPECT_EQ(Action(Cmd::kEditUndo)->text(), QStringLiteral("&Undo Move pC"));
}
}  // namespace
