// Compound tools in the window: the tool box the menu and the bar are made
// from, and a tool used with real clicks and keys.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>

#include "CStepListModel.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "EToolUseState.h"
#include "GPlaybackBar.h"
#include "GToolBar.h"
#include "ShellFixture.h"
#include "ToolFile.h"

namespace {
// Writes `text` as the user's tool file `name`.
void WriteUserTool(const QString& name, const QByteArray& text)
{
    ASSERT_TRUE(QDir().mkpath(UserToolsDir()));
    QFile file(UserToolsDir() + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A copy of a built-in tool under another name, as a tool file.
QByteArray RenamedTool(const ETool& tool, const std::string& name)
{
    ETool copy = tool;
    copy.name = name;
    return QByteArray::fromStdString(WriteTool(copy));
}

class ShellToolsTest : public ShellTest {
protected:
    void TearDown() override
    {
        QDir(UserToolsDir()).removeRecursively();
        ShellTest::TearDown();
    }
    CToolBox* Box() const { return Frame()->ToolBox(); }
    const EToolUseState& Use() const { return Frame()->ToolUse(); }
    QString Status() const { return Frame()->statusBar()->currentMessage(); }

    // A move to the place, then a press and release there, as a user's click.
    void Click(double x, double y)
    {
        const QPoint p = View()->Mapping().PlaneToDevice(EPoint(x, y)).toPoint();
        // A move from elsewhere first: a move to where the pointer already
        // is reaches no widget, and the hover would be the last one.
        QTest::mouseMove(View(), p + QPoint(3, 3));
        QTest::mouseMove(View(), p);
        QTest::mouseClick(View(), Qt::LeftButton, {}, p);
        Paint();
    }

    // Chooses PerpBisector from the Tools menu and clicks A and B.
    void BisectAB()
    {
        QAction* tool = Frame()->ToolAction(QStringLiteral("PerpBisector"));
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(Frame()->ToolsMenu()->actions().contains(tool));
        tool->trigger();
        EXPECT_EQ(Status(), "Perpendicular bisector: choose the first point");
        Click(0, 0);
        EXPECT_EQ(Status(), "Perpendicular bisector: choose the second point");
        Click(1, 0);
    }
};
}  // namespace

TEST_F(ShellToolsTest, ToolBoxHoldsTheBuiltInToolsAndTheUsersOwn)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(messages.empty());
    for (const char* name : {"Midpoint", "PerpBisector", "Perpendicular", "PerpAt", "Parallel", "AngleBisector",
                             "Reflect", "Compass", "Circle3"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Box()->Find(name), nullptr);
        EXPECT_TRUE(Box()->IsBuiltIn(name));
        EXPECT_TRUE(Box()->IsAvailable(name));
    }
    EXPECT_EQ(Box()->Tools().size(), 9u);

    // The user's folder: a sound tool is added, a broken file and a tool
    // taking a built-in name are refused and reported, the rest still load.
    const ETool& bisector = *Box()->Find("PerpBisector");
    WriteUserTool(QStringLiteral("a.tsmt"), RenamedTool(bisector, "MyBisector"));
    WriteUserTool(QStringLiteral("b.tsmt"), "{\"version\": 1,");
    WriteUserTool(QStringLiteral("c.tsmt"), RenamedTool(bisector, "Midpoint"));
    QSignalSpy changed(Box(), &CToolBox::ToolsChanged);
    Box()->Reload();
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(Box()->Find("MyBisector"), nullptr);
    EXPECT_FALSE(Box()->IsBuiltIn("MyBisector"));
    EXPECT_EQ(Box()->Find("Midpoint")->title, "Midpoint");
    EXPECT_EQ(Box()->Tools().size(), 10u);
    ASSERT_EQ(Box()->LoadErrors().size(), 2);
    EXPECT_TRUE(Box()->LoadErrors()[0].startsWith(QStringLiteral("b.tsmt: ")));
    EXPECT_EQ(Box()->LoadErrors()[1], QStringLiteral("Midpoint: a built-in tool has that name"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("b.tsmt: ")));

    // Read again with the broken files still there: they stay in LoadErrors
    // but are told of once. A file broken since is told of alone.
    Box()->Reload();
    EXPECT_EQ(Box()->LoadErrors().size(), 2);
    EXPECT_EQ(messages.size(), 1u);
    WriteUserTool(QStringLiteral("d.tsmt"), "[]");
    Box()->Reload();
    EXPECT_EQ(Box()->LoadErrors().size(), 3);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.contains(QStringLiteral("d.tsmt: ")));
    EXPECT_FALSE(messages[1].text.contains(QStringLiteral("b.tsmt: ")));

    // The user's tools come back with the next run.
    Restart();
    EXPECT_NE(Box()->Find("MyBisector"), nullptr);
}

// The user's tool in use is read again: the same tool goes on being used,
// another one under its name (asking other kinds of input) or none ends it.
TEST_F(ShellToolsTest, AUseEndsWhenItsToolIsReplacedOrGone)
{
    ASSERT_TRUE(Start());
    Activate();
    WriteUserTool(QStringLiteral("mine.tsmt"), RenamedTool(*Box()->Find("PerpBisector"), "Mine"));
    Box()->Reload();
    ASSERT_NE(Frame()->ToolAction(QStringLiteral("Mine")), nullptr);
    Frame()->ToolAction(QStringLiteral("Mine"))->trigger();
    Click(0, 0);
    ASSERT_EQ(Use().Inputs(), std::vector<int32_t>{1});
    Box()->Reload();
    EXPECT_EQ(Use().Inputs(), std::vector<int32_t>{1}) << "the same tool read again";
    WriteUserTool(QStringLiteral("mine.tsmt"), RenamedTool(*Box()->Find("Perpendicular"), "Mine"));
    Box()->Reload();
    EXPECT_FALSE(Use().IsActive());
    EXPECT_EQ(Status(), CTesmarView::FirstStepHint()) << "the prompt is gone";

    Frame()->ToolAction(QStringLiteral("Mine"))->trigger();
    ASSERT_TRUE(Use().IsActive());
    ASSERT_TRUE(QFile::remove(UserToolsDir() + QStringLiteral("/mine.tsmt")));
    Box()->Reload();
    EXPECT_FALSE(Use().IsActive());
}

TEST_F(ShellToolsTest, AllowedToolsAreTheAvailableOnes)
{
    ASSERT_TRUE(Start());
    QSignalSpy changed(Box(), &CToolBox::ToolsChanged);
    Box()->SetAllowed(std::set<std::string>{"Midpoint", "NoSuchTool"});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(Box()->IsAvailable("Midpoint"));
    EXPECT_FALSE(Box()->IsAvailable("PerpBisector"));
    EXPECT_FALSE(Box()->IsAvailable("NoSuchTool"));   // allowed but not there
    EXPECT_NE(Box()->Find("PerpBisector"), nullptr);  // still known

    Box()->SetAllowed(std::set<std::string>{"Midpoint", "NoSuchTool"});
    EXPECT_EQ(changed.count(), 1);  // no change, no signal
    Box()->SetAllowed(std::set<std::string>{});
    EXPECT_FALSE(Box()->IsAvailable("Midpoint"));
    Box()->SetAllowed(std::nullopt);
    EXPECT_TRUE(Box()->IsAvailable("PerpBisector"));
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(ShellToolsTest, PerpBisectorChosenClickedPreviewedAndConstructedAsOneUndoEntry)
{
    ASSERT_TRUE(Start());
    Activate();
    BisectAB();
    // Every input chosen: the line x = 0.5 waits in the pending colours, the
    // construction is as it was.
    EXPECT_EQ(Status(), "Perpendicular bisector: click or press Enter to construct it, Esc to cancel");
    ASSERT_EQ(Use().Preview().size(), 1u);
    const EObject line = Use().Preview()[0];
    ASSERT_EQ(line.kind, kLine);
    EXPECT_EQ(List().stepCount(), 2);
    EXPECT_TRUE(List().Pending().IsEmpty());
    const QImage drawn = View()->grab().toImage();
    const QPointF above = View()->Mapping().PlaneToDevice(EPoint(0.5, 0.4));
    EXPECT_NE(drawn.pixelColor(above.toPoint()), drawn.pixelColor(above.toPoint() + QPoint(25, 0)))
        << "the preview is drawn";

    Click(0.5, 0.7);  // a press anywhere in the drawing constructs
    EXPECT_FALSE(Use().IsActive());
    ASSERT_EQ(List().stepCount(), 7);
    EXPECT_EQ(List().GroupFirst(7), 3);
    EXPECT_TRUE(List().IsHidden(3));
    EXPECT_FALSE(List().IsHidden(7));
    EXPECT_EQ(Coordinates(List().StepPtr(7)->object), Coordinates(line));

    // One row for the group, opened by Right to its five steps; the heading
    // counts one move of two circles and a line.
    EXPECT_EQ(PanelLines(), (QStringList{" 1) pA   Give(0.00,0.00)", " 2) pB   Give(1.00,0.00)",
                                         "\u25B8  7) lCD  PerpBisector(pA,pB)"}));
    EXPECT_EQ(Panel()->StepListBox()->title(), "Constructed Objects: 1 move (1 L, 2 C)");
    QListView* rows = Panel()->StepList();
    rows->setFocus();
    rows->setCurrentIndex(rows->model()->index(2, 0));
    QTest::keyClick(rows, Qt::Key_Right);
    const QStringList opened = PanelLines();
    ASSERT_EQ(opened.size(), 8);
    EXPECT_TRUE(opened[2].startsWith(QStringLiteral("\u25BE ")));
    EXPECT_TRUE(opened[3].startsWith(QStringLiteral("     3) cAB")));
    EXPECT_TRUE(opened[7].startsWith(QStringLiteral("     7) lCD")));
    // The open group's rows, "hidden" tags and all, are read whole: the list
    // widens to them once they are drawn.
    rows->grab();
    QApplication::processEvents();
    rows->grab();
    QFont italic = rows->font();
    italic.setItalic(true);
    for (const QString& line : opened)
        EXPECT_LE(QFontMetrics(italic).horizontalAdvance(line), rows->viewport()->width()) << line.toStdString();
    QTest::keyClick(rows, Qt::Key_Left);
    EXPECT_EQ(PanelLines().size(), 3);
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_EQ(PanelLines().size(), 8);

    // Undo takes the whole use back, redo brings it again.
    EXPECT_EQ(Doc()->History().Count(), 1u);
    Action(Cmd::kEditUndo)->trigger();
    EXPECT_EQ(List().stepCount(), 2);
    EXPECT_EQ(PanelLines().size(), 2);
    EXPECT_EQ(Panel()->StepListBox()->title(), "Constructed Objects: 0 moves (0 L, 0 C)");
    Action(Cmd::kEditRedo)->trigger();
    EXPECT_EQ(List().stepCount(), 7);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShellToolsTest, EscCancelsAndAWrongKindSaysWhy)
{
    ASSERT_TRUE(Start());
    Activate();
    ConstructLineAB();  // step 3, the line AB
    QAction* tool = Frame()->ToolAction(QStringLiteral("Perpendicular"));
    ASSERT_NE(tool, nullptr);
    QTest::keyClick(Frame(), Qt::Key_3, Qt::ControlModifier);  // its key
    ASSERT_TRUE(Use().IsActive());
    EXPECT_EQ(Status(), "Perpendicular: choose a point");
    Click(0.5, 0);  // on the line, not a point
    EXPECT_EQ(Status(), "Perpendicular needs a point here, not a line");
    EXPECT_TRUE(Use().Inputs().empty());
    // Chosen in the panel: the row of A.
    QListView* rows = Panel()->StepList();
    DoubleClickRow(rows, 0);
    EXPECT_EQ(Use().Inputs(), std::vector<int32_t>{1});
    EXPECT_EQ(Status(), "Perpendicular: choose a line");
    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_FALSE(Use().IsActive());
    EXPECT_TRUE(Use().Preview().empty());
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(List().stepCount(), 3);

    // Enter constructs once all is chosen: the perpendicular at A.
    Frame()->ToolAction(QStringLiteral("PerpAt"))->trigger();
    Click(0, 0);
    DoubleClickRow(rows, 2);  // the line AB
    EXPECT_TRUE(Use().IsComplete()) << Status().toStdString();
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_FALSE(Use().IsActive());
    EXPECT_GT(List().stepCount(), 3);
    EXPECT_EQ(List().GroupFirst(List().stepCount()), 4);
}

TEST_F(ShellToolsTest, DeletingAnyRowOfAGroupDeletesTheGroupWithItsDependents)
{
    ASSERT_TRUE(Start());
    Activate();
    BisectAB();
    QTest::keyClick(View(), Qt::Key_Return);
    ASSERT_EQ(List().stepCount(), 7);
    // A step on the bisector: the line through its two crossings' one and A.
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 5, kLine); }));
    ASSERT_EQ(List().stepCount(), 8);
    Panel()->SetGroupOpen(3, true);
    // Choose the hidden crossing (step 5) in the opened group and delete it.
    QListView* rows = Panel()->StepList();
    const int row = Panel()->StepModel()->RowOfStep(5);
    ASSERT_EQ(row, 5);
    DoubleClickRow(rows, row);
    ASSERT_EQ(List().Pending().first, 5);
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(List().stepCount(), 2);
    EXPECT_EQ(PanelLines().size(), 2);
    EXPECT_EQ(Doc()->History().Count(), 3u);
}

TEST_F(ShellToolsTest, ToolsAreGreyedWhileNotAllowedOrDuringPlayback)
{
    ASSERT_TRUE(Start());
    QAction* bisector = Frame()->ToolAction(QStringLiteral("PerpBisector"));
    ASSERT_NE(bisector, nullptr);
    EXPECT_TRUE(Frame()->CompoundToolBar()->actions().contains(bisector));
    EXPECT_TRUE(bisector->isEnabled());
    Box()->SetAllowed(std::set<std::string>{"Midpoint"});
    bisector = Frame()->ToolAction(QStringLiteral("PerpBisector"));
    EXPECT_FALSE(bisector->isEnabled());
    EXPECT_EQ(bisector->toolTip(), "Perpendicular bisector: not allowed in this exercise");
    EXPECT_TRUE(Frame()->ToolAction(QStringLiteral("Midpoint"))->isEnabled());
    Box()->SetAllowed(std::nullopt);

    ConstructLineAB();
    Frame()->ToolAction(QStringLiteral("Midpoint"))->trigger();
    ASSERT_TRUE(Use().IsActive());
    Action(Cmd::kViewPlayback)->trigger();
    Action(Cmd::kPlaybackFirst)->trigger();
    ASSERT_TRUE(Frame()->IsPlaybackLimited());
    EXPECT_FALSE(Use().IsActive());
    QAction* midpoint = Frame()->ToolAction(QStringLiteral("Midpoint"));
    EXPECT_FALSE(midpoint->isEnabled());
    EXPECT_EQ(midpoint->toolTip(), "Midpoint: not while playback leaves steps out");
}

TEST_F(ShellToolsTest, PlaybackShowsAToolUseAsOneStepAndADragCarriesIt)
{
    ASSERT_TRUE(Start());
    Activate();
    BisectAB();
    Action(Cmd::kPanelConstruct)->trigger();
    ConstructLineAB();  // step 8, after the group 3..7
    ASSERT_EQ(List().stepCount(), 8);

    Action(Cmd::kViewPlayback)->trigger();
    GPlaybackBar* bar = Frame()->PlaybackBar();
    // Each row: the command, then the step shown.
    const std::pair<int, int> rows[] = {{Cmd::kPlaybackFirst, 1},    {Cmd::kPlaybackNext, 2},
                                        {Cmd::kPlaybackNext, 7},     {Cmd::kPlaybackNext, 8},
                                        {Cmd::kPlaybackPrevious, 7}, {Cmd::kPlaybackPrevious, 2}};
    for (const auto& [command, step] : rows) {
        SCOPED_TRACE(step);
        Action(command)->trigger();
        EXPECT_EQ(bar->Step(), step);
    }
    bar->Slider()->setValue(5);  // the slider into the use shows it whole
    EXPECT_EQ(bar->Step(), 7);
    Action(Cmd::kViewPlayback)->trigger();
    QApplication::processEvents();  // the drawing takes the bar's row back

    // B dragged to (3,0): the bisector follows to x = 1.5 and stays one use.
    const QPointF from = View()->Mapping().PlaneToDevice(EPoint(1, 0));
    const QPointF to = View()->Mapping().PlaneToDevice(EPoint(3, 0));
    QTest::mouseMove(View(), from.toPoint());
    QTest::mousePress(View(), Qt::LeftButton, {}, from.toPoint());
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(View(), (from + (to - from) * i / 10.0).toPoint());
    QTest::mouseRelease(View(), Qt::LeftButton, {}, to.toPoint());
    const EObject& bisector = List().StepPtr(7)->object;
    ASSERT_EQ(bisector.kind, kLine);
    const std::vector<double> ends = Coordinates(bisector);
    EXPECT_NEAR(ends[0], ends[2], 1e-9);
    EXPECT_NEAR(ends[0], List().StepPtr(2)->object.point->x.Value() / 2, 1e-9);
    EXPECT_GT(List().StepPtr(2)->object.point->x.Value(), 2.0);
    EXPECT_EQ(List().GroupFirst(7), 3);
    EXPECT_EQ(PanelLines()[2], QStringLiteral("\u25B8  7) lCD  PerpBisector(pA,pB)"));
}
