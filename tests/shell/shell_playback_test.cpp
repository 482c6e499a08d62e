// Hidden steps and playback through the real window: commands, the drawing's
// pixels, picking, the panel, the history, the file.
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>

#include "CommandTable.h"
#include "GPlaybackBar.h"
#include "ShellFixture.h"

namespace {

// Builds one small construction, puts it through hiding or playback with actions, keys and
// document calls, and reads the outcome back as step numbers, texts and pixels. A test calls Start
// and then SixSteps, whose numbering the step numbers in the checks rely on. At turns plane
// coordinates into a view position that serves both as a pixel to read from Picture and as a place
// to click. A playback step of 0 in the view means playback is off, while the bar keeps its own
// step even then.
class PlaybackTest : public ShellTest {
protected:
    // A, B, lAB, cAB, cBA and their lower crossing C.
    void SixSteps()
    {
        // The order fixes the numbers: A and B are 1 and 2, so the additions become 3 to 6, and
        // AddStep(4, 5, kPoint) needs both circles in place. A failed assertion here returns from
        // this helper only, not from the test that called it.
        ASSERT_TRUE(Apply([](EList& l) {
            return l.AddStep(1, 2, kLine) && l.AddStep(1, 2, kCirc) && l.AddStep(2, 1, kCirc) &&
                   l.AddStep(4, 5, kPoint);
        }));
        Paint();
    }
    // RGB32 pixels read back with full alpha, so they compare directly with qRgb values.
    QImage Picture() { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QPoint At(double x, double y) const { return View()->Mapping().PlaneToDevice(EPoint(x, y)).toPoint(); }
    GPlaybackBar* Bar() const { return Frame()->PlaybackBar(); }
};

// The drawing's empty background: a pixel of this colour has nothing drawn on it.
const QRgb kBlack = qRgb(0, 0, 0);

TEST_F(PlaybackTest, AHiddenStepLeavesTheDrawingAndPickingAndComesBack)
{
    ASSERT_TRUE(Start());
    SixSteps();
    const QPoint onCircle = At(0.0, 1.0);  // the top of cAB, on no other curve
    ASSERT_NE(Picture().pixel(onCircle), kBlack);

    // Edit > Hide Step on the chosen circle.
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(4); }));
    Action(Cmd::kEditHideStep)->trigger();
    EXPECT_TRUE(List().IsHidden(4));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->UndoText(), QStringLiteral("Hide cAB"));
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Clear(); }));
    Paint();
    EXPECT_EQ(Picture().pixel(onCircle), kBlack);
    EXPECT_TRUE(PanelLines().at(3).endsWith(QStringLiteral("  hidden")));

    // A press where it was picks nothing.
    QTest::mouseMove(View(), onCircle);
    QTest::mouseClick(View(), Qt::LeftButton, {}, onCircle);
    EXPECT_TRUE(List().Pending().IsEmpty());

    // Drawn faintly on request.
    Action(Cmd::kViewShowHidden)->trigger();
    EXPECT_NE(Picture().pixel(onCircle), kBlack);
    Action(Cmd::kViewShowHidden)->trigger();

    // Undo shows it, redo hides it again.
    Action(Cmd::kEditUndo)->trigger();
    EXPECT_FALSE(List().IsHidden(4));
    EXPECT_NE(Picture().pixel(onCircle), kBlack);
    Action(Cmd::kEditRedo)->trigger();
    EXPECT_TRUE(List().IsHidden(4));

    // The panel's menu shows it again.
    QMenu* menu = Frame()->StepListMenu(4);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("&Show"));
    menu->actions().first()->trigger();
    delete menu;
    EXPECT_FALSE(List().IsHidden(4));
    EXPECT_EQ(Doc()->UndoText(), QStringLiteral("Show cAB"));
}

TEST_F(PlaybackTest, HiddenStepsSurviveSavingAndOpening)
{
    ASSERT_TRUE(Start());
    SixSteps();
    ASSERT_TRUE(Doc()->SetStepHidden(5, true));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hidden.tsm"));
    ASSERT_TRUE(Doc()->OnSaveDocument(path));
    // A new document drops the flag from memory, so what is found after opening can come only from
    // the file.
    ASSERT_TRUE(Doc()->OnNewDocument());
    EXPECT_FALSE(List().HasHiddenSteps());
    ASSERT_TRUE(Doc()->OnOpenDocument(path));
    ASSERT_EQ(List().stepCount(), 6);
    for (int32_t n = 1; n <= 6; ++n)
        EXPECT_EQ(List().IsHidden(n), n == 5) << n;
}

TEST_F(PlaybackTest, StepKShowsTheFirstKStepsAndLocksChanges)
{
    ASSERT_TRUE(Start());
    SixSteps();
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(1); }));
    QTemporaryDir dir;
    ASSERT_TRUE(Doc()->OnSaveDocument(dir.filePath(QStringLiteral("six.tsm"))));
    ASSERT_FALSE(Doc()->IsModified());

    Action(Cmd::kViewPlayback)->trigger();
    ASSERT_FALSE(Bar()->isHidden());
    EXPECT_TRUE(Action(Cmd::kViewPlayback)->isChecked());
    EXPECT_TRUE(List().Pending().IsEmpty()) << "entering playback clears the choice";
    EXPECT_EQ(Bar()->Step(), 1);
    EXPECT_EQ(Frame()->PlaybackStatus()->text(), QStringLiteral("Step 1 of 6"));

    Action(Cmd::kPlaybackNext)->trigger();
    Action(Cmd::kPlaybackNext)->trigger();
    EXPECT_EQ(Frame()->PlaybackStatus()->text(), QStringLiteral("Step 3 of 6"));
    Paint();
    const QImage atThree = Picture();
    // Later steps are greyed in the panel.
    QApplication::processEvents();
    const QAbstractItemModel* lines = Panel()->StepList()->model();
    EXPECT_NE(lines->index(3, 0).data(Qt::ForegroundRole), lines->index(2, 0).data(Qt::ForegroundRole));

    // Nothing that changes the construction works.
    for (const int id :
         {Cmd::kPanelConstruct, Cmd::kPanelDelete, Cmd::kEditUndo, Cmd::kToolCross, Cmd::kEditHideStep}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Action(id)->isEnabled());
        EXPECT_FALSE(Action(id)->statusTip().isEmpty());
    }
    const QPoint onA = At(0.0, 0.0);
    QTest::mouseMove(View(), onA);
    QTest::mouseClick(View(), Qt::LeftButton, {}, onA);
    QTest::mouseDClick(View(), Qt::LeftButton, {}, onA);
    EXPECT_TRUE(List().Pending().IsEmpty());
    EXPECT_EQ(List().stepCount(), 6);
    EXPECT_FALSE(Doc()->IsModified());

    // Step 3 draws what the construction cut back to three steps draws.
    Action(Cmd::kPanelClear)->trigger();  // Esc leaves playback
    EXPECT_TRUE(Bar()->isHidden());
    EXPECT_EQ(View()->PlaybackStep(), 0);
    EXPECT_FALSE(Doc()->IsModified());
    ASSERT_TRUE(Apply([](EList& l) {
        std::vector<EItem> none;
        return l.SwapTail(3, none);
    }));
    Paint();
    EXPECT_TRUE(Picture() == atThree);
}

// The lock is the session's, wherever a change comes from: the panel's
// double click chooses nothing and the status bar says why, with no box, and
// a move is refused. At the last step nothing is locked.
TEST_F(PlaybackTest, WhatPlaybackLocksItsSessionRefusesAndSaysWhy)
{
    ASSERT_TRUE(Start());
    SixSteps();
    Action(Cmd::kViewPlayback)->trigger();
    Action(Cmd::kPlaybackNext)->trigger();
    ASSERT_TRUE(Doc()->IsPlaybackLimited());
    QApplication::processEvents();

    DoubleClickRow(Panel()->StepList(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(List().Pending().IsEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Frame()->statusBar()->currentMessage(),
              QStringLiteral("Not while playback leaves steps out: go to the last step."));
    const std::size_t entries = Doc()->History().Count();
    EXPECT_FALSE(Doc()->MoveGiven(1, EPoint(0.5, 0.5)).done);
    EXPECT_EQ(*List().StepPtr(1)->object.point, EPoint(0.0, 0.0));
    EXPECT_EQ(Doc()->History().Count(), entries);

    Action(Cmd::kPlaybackLast)->trigger();
    EXPECT_FALSE(Doc()->IsPlaybackLimited());
    DoubleClickRow(Panel()->StepList(), 0);
    QApplication::processEvents();
    EXPECT_EQ(List().Pending().first, 1);
}

TEST_F(PlaybackTest, PlayAdvancesToTheEndWhereChangesWorkAgain)
{
    ASSERT_TRUE(Start());
    SixSteps();
    Action(Cmd::kViewPlayback)->trigger();
    Bar()->SetInterval(15);
    Action(Cmd::kPlaybackPlay)->trigger();
    EXPECT_TRUE(Bar()->IsPlaying());
    EXPECT_TRUE(Action(Cmd::kPlaybackPlay)->isChecked());
    // The waiting macros run the event loop, without which no timer could advance the steps. Five
    // advances lead from step 1 to 6.
    QTRY_COMPARE_WITH_TIMEOUT(Bar()->Step(), 6, 5000);
    // Waited for separately, as playing may end a moment after the last step is reached.
    QTRY_VERIFY(!Bar()->IsPlaying());
    EXPECT_EQ(Frame()->PlaybackStatus()->text(), QStringLiteral("Step 6 of 6"));

    // At the last step the construction can change, and playback follows.
    EXPECT_TRUE(Action(Cmd::kEditUndo)->isEnabled());
    // A and C, two points, make a valid pair for the construction of step 7.
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(1) && l.Pending().Select(6); }));
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Construct(); }));
    EXPECT_EQ(Bar()->Step(), 7);
    EXPECT_EQ(Frame()->PlaybackStatus()->text(), QStringLiteral("Step 7 of 7"));

    // The slider's keys.
    Bar()->Slider()->setFocus();
    QTest::keyClick(Bar()->Slider(), Qt::Key_Home);
    EXPECT_EQ(Bar()->Step(), 1);
    QTest::keyClick(Bar()->Slider(), Qt::Key_Right);
    EXPECT_EQ(Bar()->Step(), 2);
    QTest::keyClick(Bar()->Slider(), Qt::Key_End);
    EXPECT_EQ(Bar()->Step(), 7);
}

TEST_F(PlaybackTest, TheDrawingStepsWithTheKeysWhilePlaybackIsShown)
{
    ASSERT_TRUE(Start());
    SixSteps();
    Activate();
    Action(Cmd::kViewPlayback)->trigger();
    View()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return View()->hasFocus(); }));
    const struct {
        Qt::Key key;
        int step;
    } presses[] = {{Qt::Key_End, 6},   {Qt::Key_Left, 5}, {Qt::Key_Left, 4}, {Qt::Key_Home, 1},
                   {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_Left, 1}};
    for (const auto& press : presses) {
        SCOPED_TRACE(QKeySequence(press.key).toString().toStdString());
        QTest::keyClick(View(), press.key);
        EXPECT_EQ(Bar()->Step(), press.step);
        EXPECT_EQ(View()->PlaybackStep(), press.step);
    }
    // Out of playback the arrow keys are the view's again: they move a
    // chosen given point and leave playback alone.
    Action(Cmd::kViewPlayback)->trigger();
    ASSERT_EQ(View()->PlaybackStep(), 0);
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(2); }));
    const EPoint before = *List().StepPtr(2)->object.point;
    QTest::keyClick(View(), Qt::Key_Right);
    EXPECT_GT(List().StepPtr(2)->object.point->x.Value(), before.x.Value());
    EXPECT_EQ(Bar()->Step(), 1);
}

// At the window's first size every control of the bar is in sight, in a row
// of its own right under the drawing, the slider the widest of them.
TEST_F(PlaybackTest, TheBarHasARowOfItsOwnUnderTheDrawing)
{
    ASSERT_TRUE(Start());
    SixSteps();
    Action(Cmd::kViewPlayback)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(Bar()->isVisible());
    for (const int id :
         {Cmd::kPlaybackFirst, Cmd::kPlaybackPrevious, Cmd::kPlaybackNext, Cmd::kPlaybackLast, Cmd::kPlaybackPlay}) {
        QWidget* button = Bar()->widgetForAction(Action(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->isVisible()) << id;
    }
    EXPECT_TRUE(Bar()->Slider()->isVisible());
    EXPECT_GT(Bar()->Slider()->width(), Bar()->width() / 2);
    const QRect drawing(View()->mapTo(Frame(), QPoint()), View()->size());
    const QRect bar(Bar()->mapTo(Frame(), QPoint()), Bar()->size());
    EXPECT_GE(bar.top(), drawing.bottom());
    EXPECT_LE(bar.top() - drawing.bottom(), 4);
    EXPECT_EQ(Frame()->toolBarArea(Bar()), Qt::BottomToolBarArea);
}

}  // namespace
