// Exercises in the window: opening one, solving it with the mouse, the hint,
// progress and the list of shipped exercises.
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <cmath>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

#include "CExerciseSession.h"
#include "CSaveExerciseDlg.h"
#include "CTesmarDoc.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "ConstructionFile.h"
#include "DisplayText.h"
#include "ETool.h"
#include "ExerciseCheck.h"
#include "GDialogBar.h"
#include "GExerciseList.h"
#include "GExercisePanel.h"
#include "GInputBar.h"
#include "ShellFixture.h"

namespace {

QString Shipped(const char* name)
{
    return QStringLiteral(TESMAR_EXERCISES "/%1.tsme").arg(QLatin1String(name));
}

class ExerciseTest : public ShellTest {
protected:
    GExercisePanel* ExercisePanel() const { return Frame()->ExercisePanel(); }
    CExerciseSession* Session() const { return App()->Exercise(); }

    QPoint At(double x, double y) const { return View()->Mapping().PlaneToDevice(EPoint(x, y)).toPoint(); }

    // A move to the place, then a press and release there, as a user's click.
    void Click(double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = At(x, y);
        QTest::mouseMove(View(), p);
        QTest::mouseClick(View(), button, {}, p);
        Paint();
    }

    // One mouse event at a plane point, the left button held or not.
    void Mouse(QEvent::Type type, double x, double y, Qt::MouseButtons buttons)
    {
        const QPointF p = View()->Mapping().PlaneToDevice(EPoint(x, y));
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, View()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(View(), &event);
    }

    // "Double a segment" solved as its reference does: the line AB, the
    // circle about B through A and their crossing away from A.
    void SolveDouble()
    {
        ASSERT_TRUE(App()->OpenDocumentFile(Shipped("01-double")));
        ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kLine); }));
        ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(2, 1, kCirc); }));
        ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(3, 4, kPoint); }));
        ASSERT_TRUE(Session()->Result().solved);
    }

    // Drags B about A, from (1,0) through `degrees` of a turn in `moves`
    // movements with the button held, calling `each` after every movement.
    void DragBAboutA(double degrees, int moves, const std::function<void()>& each)
    {
        Mouse(QEvent::MouseMove, 1.0, 0.0, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, 1.0, 0.0, Qt::LeftButton);
        for (int i = 1; i <= moves; ++i) {
            const double angle = degrees * i / moves * M_PI / 180.0;
            Mouse(QEvent::MouseMove, std::cos(angle), std::sin(angle), Qt::LeftButton);
            each();
        }
        const EPoint b = *List().StepPtr(2)->object.point;
        Mouse(QEvent::MouseButtonRelease, b.x.Value(), b.y.Value(), Qt::NoButton);
    }

    // The colour the view shows at a plane point.
    QRgb PixelAt(double x, double y)
    {
        Paint();
        return View()->grab().toImage().pixel(At(x, y));
    }
};

TEST_F(ExerciseTest, OpenAndSolveTheMidpointWithTheMouse)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(ExercisePanel()->isHidden());
    ASSERT_TRUE(App()->OpenDocumentFile(Shipped("05-midpoint")));
    Paint();
    EXPECT_TRUE(ExercisePanel()->isVisible());
    EXPECT_EQ(ExercisePanel()->TitleLabel()->text(), "Midpoint");
    EXPECT_EQ(ExercisePanel()->StatementLabel()->text(), "Construct the midpoint of the segment AB.");
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Not solved yet");
    EXPECT_EQ(ExercisePanel()->ParLabel()->text(), "par 4");
    EXPECT_FALSE(ExercisePanel()->MarkLabel()->isVisible());
    EXPECT_EQ(List().stepCount(), 2);
    // The window is called after the exercise, and the statement's segment is drawn.
    EXPECT_EQ(Caption(), "Midpoint - Tesmar");
    EXPECT_NE(PixelAt(0.5, 0), qRgb(0, 0, 0));
    EXPECT_EQ(PixelAt(0.5, 0.2), qRgb(0, 0, 0));
    EXPECT_EQ(ExercisePanel()->MissingLabel()->text(), "The point of the line AB at (0.5, 0) is not there yet.");

    // The circle about A through B: choose A and B, toggle from the line to
    // the circle, press on it. Then the circle about B through A.
    Click(0, 0);
    Click(1, 0);
    Click(0, 0, Qt::RightButton);
    Click(0, -1);
    Click(0, 0);
    Click(1, 0);
    Click(0, 0, Qt::RightButton);
    Click(0, 0, Qt::RightButton);
    Click(1, -1);
    ASSERT_EQ(List().stepCount(), 4);
    EXPECT_EQ(ExercisePanel()->MovesLabel()->text(), "Moves so far: 2 moves (0 L, 2 C)");
    // Their crossings: a press chooses, a second constructs.
    const double h = std::sqrt(3.0) / 2;
    Click(0.5, h);
    Click(0.5, h);
    Click(0.5, -h);
    Click(0.5, -h);
    ASSERT_EQ(List().stepCount(), 6);
    // The line through them, the line AB, and where they meet.
    Click(0.5, h);
    Click(0.5, -h);
    Click(0.5, 0.3);
    Click(0, 0);
    Click(1, 0);
    Click(0.25, 0);
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Not solved yet");
    EXPECT_TRUE(ExercisePanel()->MissingLabel()->isVisible());
    const int hintRow = ExercisePanel()->HintButton()->mapTo(ExercisePanel(), QPoint()).y();
    Click(0.5, 0);
    Click(0.5, 0);
    ASSERT_EQ(List().stepCount(), 9);
    // Solving is said plainly, once in the dock and once in the status bar,
    // and the hint row stays where it was.
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Solved!");
    EXPECT_EQ(ExercisePanel()->MovesLabel()->text(), "Moves so far: 4 moves (2 L, 2 C)");
    EXPECT_FALSE(ExercisePanel()->MissingLabel()->isVisible());
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), "Solved: Midpoint in 4 moves (2 L, 2 C).");
    QApplication::processEvents();
    EXPECT_EQ(ExercisePanel()->HintButton()->mapTo(ExercisePanel(), QPoint()).y(), hintRow);
    EXPECT_TRUE(ExercisePanel()->MarkLabel()->isVisible());
    EXPECT_TRUE(CExerciseSession::IsSolved("05-midpoint"));
    EXPECT_EQ(CExerciseSession::BestMoves("05-midpoint"), 4);

    // Undo takes the solution back, and the status bar's "Solved" with it;
    // the best count stays.
    Action(Cmd::kEditUndo)->trigger();
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Not solved yet");
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), IdleStatusText());
    EXPECT_EQ(CExerciseSession::BestMoves("05-midpoint"), 4);

    // The save prompt names the exercise too. Saving writes an ordinary
    // construction; New leaves the exercise.
    answers = {QMessageBox::Cancel};
    Action(Cmd::kFileNew)->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Save changes to Midpoint?");
    QTemporaryDir dir;
    ASSERT_TRUE(App()->DoSave(dir.filePath("mine.tsm")));
    EXPECT_TRUE(Session()->IsActive());
    Action(Cmd::kFileNew)->trigger();
    EXPECT_FALSE(Session()->IsActive());
    EXPECT_TRUE(ExercisePanel()->isHidden());
    EXPECT_FALSE(Action(Cmd::kExerciseHint)->isEnabled());
}

// The dock judges what is drawn: every movement of a drag that moves B
// checks again, and the dock says what the check of the positions just
// drawn says. Dragged about A through the vertical, the crossing kept is the
// other one of those its parents name at the exercise's positions: there it
// is A, not the doubled point, and "Solved" goes before the button is let go.
TEST_F(ExerciseTest, EveryMovementOfADragChecksAgain)
{
    ASSERT_TRUE(Start());
    SolveDouble();
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), QStringLiteral("Solved!"));
    int checks = 0;
    QObject::connect(Session(), &CExerciseSession::Changed, [&checks] { ++checks; });
    int moves = 0;
    bool judgedAsDrawn = true;
    bool unsolvedWhileDragging = false;
    EPoint b = *List().StepPtr(2)->object.point;
    DragBAboutA(170.0, 85, [&] {
        if (List().StepPtr(2)->object.point->SameBits(b))
            return;
        b = *List().StepPtr(2)->object.point;
        ++moves;
        const ECheckResult now = CheckExercise(*Session()->Exercise(), List());
        const bool shownSolved = ExercisePanel()->StateLabel()->text().startsWith(QStringLiteral("Solved"));
        judgedAsDrawn = judgedAsDrawn && Session()->Result().solved == now.solved && shownSolved == now.solved;
        unsolvedWhileDragging = unsolvedWhileDragging || !shownSolved;
    });
    EXPECT_TRUE(judgedAsDrawn);
    EXPECT_GE(moves, 80);
    EXPECT_GE(checks, moves);
    EXPECT_TRUE(unsolvedWhileDragging);
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), QStringLiteral("Not solved yet"));
}

// A construction made by dragging and saved is judged by tesmar-cli check
// exactly as the same steps built afresh at the final positions: B dragged
// about A through the vertical, where the crossing kept is no longer the one
// the parents' first order names.
TEST_F(ExerciseTest, ADraggedConstructionIsJudgedAsOneBuiltWhereItEnded)
{
    ASSERT_TRUE(Start());
    SolveDouble();
    DragBAboutA(150.0, 150, [] {});
    const EItem crossing = *List().StepPtr(5);
    ASSERT_EQ(crossing.parentA, 4) << "the crossing kept swaps the parents";
    QTemporaryDir dir;
    const QString dragged = dir.filePath(QStringLiteral("dragged.tsm"));
    ASSERT_TRUE(App()->DoSave(dragged));

    EList built;
    built.AddGiven(EObject(*List().StepPtr(1)->object.point));
    built.AddGiven(EObject(*List().StepPtr(2)->object.point));
    ASSERT_TRUE(built.AddStep(1, 2, kLine));
    ASSERT_TRUE(built.AddStep(2, 1, kCirc));
    ASSERT_TRUE(built.AddStep(crossing.parentA, crossing.parentB, kPoint));
    ASSERT_TRUE(built.StepPtr(5)->object.point->SameBits(*crossing.object.point));
    const QString fresh = dir.filePath(QStringLiteral("fresh.tsm"));
    {
        const std::vector<unsigned char> bytes = StoreConstruction(built);
        QFile file(fresh);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
    }

    const auto check = [](const QString& file) {
        QProcess cli;
        cli.start(QStringLiteral(TESMAR_CLI),
                  {QStringLiteral("check"), QStringLiteral("--csv"), Shipped("01-double"), file});
        EXPECT_TRUE(cli.waitForFinished());
        // The exercise and the file's name are the first fields of the row.
        QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'));
        return std::make_pair(cli.exitCode(), lines.value(1).section(QLatin1Char(','), 2));
    };
    const auto [draggedCode, draggedRow] = check(dragged);
    const auto [freshCode, freshRow] = check(fresh);
    EXPECT_FALSE(draggedRow.isEmpty());
    EXPECT_EQ(draggedCode, freshCode);
    EXPECT_EQ(draggedRow, freshRow);
}

TEST_F(ExerciseTest, HintDrawsTheNextObjectUntilTheNextChange)
{
    ASSERT_TRUE(Start({Shipped("05-midpoint")}));
    ASSERT_TRUE(Session()->IsActive());
    const QRgb black = qRgb(0, 0, 0);
    // (0, -1) lies on the circle about A through B, the reference's first
    // move, and on nothing the start holds.
    EXPECT_EQ(PixelAt(0, -1), black);
    QTest::mouseClick(ExercisePanel()->HintButton(), Qt::LeftButton);
    EXPECT_EQ(Session()->HintsUsed(), 1);
    EXPECT_EQ(ExercisePanel()->HintsLabel()->text(), "Hints used: 1");
    EXPECT_EQ(ExercisePanel()->HintTextLabel()->text(), "The perpendicular bisector of AB passes the midpoint.");
    EXPECT_TRUE(ExercisePanel()->HintTextLabel()->isVisible());
    EXPECT_NE(PixelAt(0, -1), black);
    EXPECT_EQ(PixelAt(0, 1.5), black);
    // Asked again with nothing changed: the same hint, not counted again.
    QTest::mouseClick(ExercisePanel()->HintButton(), Qt::LeftButton);
    EXPECT_EQ(Session()->HintsUsed(), 1);
    EXPECT_EQ(ExercisePanel()->HintsLabel()->text(), "Hints used: 1");
    EXPECT_NE(PixelAt(0, -1), black);

    // A change of the steps takes the hint away; the count stays.
    Click(0, 0);
    Click(1, 0);
    Click(0.5, 0);
    ASSERT_EQ(List().stepCount(), 3);
    EXPECT_EQ(PixelAt(0, -1), black);
    EXPECT_EQ(ExercisePanel()->HintsLabel()->text(), "Hints used: 1");
    EXPECT_FALSE(ExercisePanel()->HintTextLabel()->isVisible());

    // The next hint, with line AB made already, is still the first circle.
    Action(Cmd::kExerciseHint)->trigger();
    EXPECT_EQ(Session()->HintObject().kind, kCirc);
    EXPECT_NE(PixelAt(0, -1), black);
    EXPECT_EQ(ExercisePanel()->HintsLabel()->text(), "Hints used: 2");
}

TEST_F(ExerciseTest, TheStartIsKeptAndAStepAlreadyThereIsNotAdded)
{
    ASSERT_TRUE(Start({Shipped("05-midpoint")}));
    ASSERT_TRUE(Session()->IsActive());
    Activate();
    // Del on a given point, and on B: refused, nothing renamed, no history.
    for (const double x : {0.0, 1.0}) {
        SCOPED_TRACE(x);
        Click(x, 0);
        QTest::keyClick(View(), Qt::Key_Delete);
        EXPECT_EQ(List().stepCount(), 2);
        EXPECT_EQ(DisplayText(List().Label(2).Text()), "pB");
        EXPECT_EQ(Frame()->statusBar()->currentMessage(),
                  x == 0 ? "pA belongs to the exercise's start and cannot be deleted."
                         : "pB belongs to the exercise's start and cannot be deleted.");
        Action(Cmd::kPanelClear)->trigger();
    }
    EXPECT_FALSE(Doc()->CanUndo());

    // The circle about A through B, then the same circle again, and a step
    // of the start built once more (the line AB after it is there).
    const auto circleAB = [this] {
        Click(0, 0);
        Click(1, 0);
        Click(0, 0, Qt::RightButton);
        Click(0, -1);
    };
    circleAB();
    ASSERT_EQ(List().stepCount(), 3);
    EXPECT_EQ(Session()->Result().Moves(), 1);
    // The reason of the last refusal went with this change.
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), IdleStatusText());
    circleAB();
    EXPECT_EQ(List().stepCount(), 3);
    EXPECT_EQ(Session()->Result().Moves(), 1);
    EXPECT_EQ(Doc()->History().Count(), 1u);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), "Not added: the same as cAB, step 3.");
    // Typed, the bar gives the same reason.
    QLineEdit* typed = Frame()->InputBar()->Edit();
    typed->setFocus();
    QTest::keyClicks(typed, "Circ(pA,pB)");
    QTest::keyClick(typed, Qt::Key_Escape);
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(List().stepCount(), 3);
    EXPECT_EQ(Frame()->InputBar()->Message()->text(), "Not added: the same as cAB, step 3.");
    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(typed, Qt::Key_Backspace);
    View()->setFocus();
    // Deleting a step of one's own is still allowed.
    Click(0, -1);
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(List().stepCount(), 2);

    // Outside an exercise the same circle twice is two steps.
    answers = {QMessageBox::Discard};
    Action(Cmd::kFileNew)->trigger();
    circleAB();
    circleAB();
    EXPECT_EQ(List().stepCount(), 4);
}

// Answers the Save as Exercise dialog with keys and clicks, then the file
// dialog with `path`.
void AnswerSaveAsExercise(DialogQueue& queue, const QString& path, QList<int>* offered, bool relations = true)
{
    queue.Answer<CSaveExerciseDlg>([offered, relations](CSaveExerciseDlg& details) {
        ShowDialog(details);
        EXPECT_TRUE(details.RelationsBox()->isChecked());
        if (!relations)
            QTest::keyClick(details.RelationsBox(), Qt::Key_Space);
        for (int i = 0; i < details.GoalList()->count(); ++i)
            if (details.GoalList()->item(i)->checkState() == Qt::Checked)
                offered->append(details.GoalList()->item(i)->data(Qt::UserRole).toInt());
        QPushButton* ok = details.Buttons()->button(QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(details.TitleEdit(), "Halfway");
        QTest::keyClicks(details.StatementEdit(), "Construct the midpoint of AB.");
        QTest::keyClicks(details.HintsEdit(), "Two circles.");
        QTest::keyClick(details.HintsEdit(), Qt::Key_Return);
        QTest::keyClicks(details.HintsEdit(), "Their crossings.");
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        return details.result();
    });
    queue.File(path);
}

TEST_F(ExerciseTest, SaveAsExerciseWritesWhatOpensAndTheConstructionSolves)
{
    struct Row {
        const char* name;
        int playback;  // the playback position, 0 for none
        int startSteps;
        int par;
        bool relations = true;  // the relations panel offered
    } rows[] = {
        {"from the given points", 0, 2, 4},
        {"from the playback position, the relations panel kept closed", 4, 4, 2, false},
    };
    const int midpoint[][3] = {{1, 2, 3}, {2, 1, 3}, {3, 4, 1}, {4, 3, 1}, {5, 6, 2}, {1, 2, 2}, {7, 8, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The last run's exercise is gone with its folder: no reopening it.
        Settings().clear();
        ASSERT_TRUE(Start());
        for (const auto& r : midpoint)
            ASSERT_TRUE(Apply([&r](EList& l) { return l.AddStep(r[0], r[1], r[2]); }));
        std::vector<ERecord> built = RecordsOf(List());
        // The midpoint chosen: it is offered as the goal.
        Click(0.5, 0);
        if (row.playback > 0)
            View()->SetPlaybackStep(row.playback);
        QTemporaryDir dir;
        const QString path = dir.filePath("halfway.tsme");
        QList<int> offered;
        AnswerSaveAsExercise(dialogs, path, &offered, row.relations);
        Action(Cmd::kFileSaveAsExercise)->trigger();
        EXPECT_EQ(offered, QList<int>{9});
        EXPECT_TRUE(messages.empty());

        // It opens as a shipped one does, from its start; the steps it was
        // written from solve it at its par.
        ASSERT_TRUE(App()->OpenDocumentFile(path, false));
        ASSERT_TRUE(Session()->IsActive());
        EXPECT_EQ(ExercisePanel()->TitleLabel()->text(), "Halfway");
        EXPECT_EQ(Caption(), "Halfway - Tesmar");
        EXPECT_EQ(Session()->Exercise()->hints, (std::vector<std::string>{"Two circles.", "Their crossings."}));
        EXPECT_EQ(Session()->Exercise()->par, row.par);
        EXPECT_EQ(Session()->Exercise()->relations, row.relations);
        EXPECT_EQ(Action(Cmd::kViewRelations)->isVisible(), row.relations);
        ASSERT_EQ(List().stepCount(), row.startSteps);
        for (std::size_t n = static_cast<std::size_t>(row.startSteps); n < built.size(); ++n)
            ASSERT_TRUE(Apply([&](EList& l) { return l.AddStep(built[n].a, built[n].b, built[n].kind); }));
        EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Solved!");
        EXPECT_TRUE(ExercisePanel()->MarkLabel()->isVisible());
        App()->ExitInstance();
    }
}

TEST_F(ExerciseTest, SaveAsExerciseRefusesWhatCouldNotOpenAndWritesNothing)
{
    ASSERT_TRUE(Start());
    ConstructLineAB();
    ASSERT_TRUE(Apply([](EList& l) { return l.AddGiven(EObject(EPoint(0.5, 0.5))); }));
    CSaveExerciseDlg details(List(), CSaveExerciseDlg::StartOf(List(), 0), {}, Frame());
    QTest::keyClicks(details.TitleEdit(), "Late");
    QTest::keyClicks(details.StatementEdit(), "A point given late.");
    QTemporaryDir dir;
    EXPECT_FALSE(App()->SaveExerciseTo(dir.filePath("late.tsme"), details.Draft()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "This construction cannot be saved as an exercise: step 4 is a point given after a "
                                "constructed step; an exercise holds its given points first");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("late.tsme")));
}

TEST_F(ExerciseTest, HelpExercisesListsTheShippedOnesAndOpensOnDoubleClick)
{
    ASSERT_TRUE(Start());
    {
        QSettings settings = Settings();
        settings.setValue("Exercises/03-equilateral/solved", true);
        settings.setValue("Exercises/03-equilateral/best", 4);
    }
    Action(Cmd::kHelpExercises)->trigger();
    GExerciseList* dialog = App()->ExerciseList();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QAbstractItemModel* model = dialog->View()->model();
    ASSERT_GE(model->rowCount(), 24);
    EXPECT_EQ(model->index(0, CExerciseListModel::kTitle).data().toString(), "Double a segment");
    EXPECT_EQ(model->index(0, CExerciseListModel::kProgress).data().toString(), "Not solved");
    EXPECT_EQ(model->index(2, CExerciseListModel::kPar).data().toInt(), 4);
    EXPECT_EQ(model->index(2, CExerciseListModel::kProgress).data().toString(), "\u2605 Solved in 4");

    const QModelIndex row = model->index(4, 0);
    const QPoint centre = dialog->View()->visualRect(row).center();
    QTest::mouseClick(dialog->View()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(dialog->View()->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(Session()->IsActive());
    EXPECT_EQ(Session()->Key(), "05-midpoint");
    EXPECT_TRUE(dialog->isHidden());
    // The list offers the exercises the program finds beside itself.
    EXPECT_EQ(App()->RecentFiles().Entries().value(0),
              QFileInfo(QStringLiteral(TESMAR_DATA_DIR "/exercises/05-midpoint.tsme")).absoluteFilePath());

    // Opening a construction leaves the exercise.
    QTemporaryDir dir;
    ASSERT_TRUE(App()->DoSave(dir.filePath("start.tsm")));
    ASSERT_TRUE(App()->OpenDocumentFile(dir.filePath("start.tsm")));
    EXPECT_FALSE(Session()->IsActive());
}

TEST_F(ExerciseTest, AnExerciseIsChosenAndOpenedByKeysAlone)
{
    ASSERT_TRUE(Start());
    Activate();
    // Help > Exercises... through the menu's letters.
    QTest::keyClick(Frame(), Qt::Key_H, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_E);
    GExerciseList* dialog = App()->ExerciseList();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::focusWidget() == dialog->View(); }, 1000));
    QWidget* focus = dialog->View();
    // Typing the title's beginning finds the row; Enter opens it, once.
    QTest::keyClicks(focus, QStringLiteral("Mid"));
    EXPECT_EQ(dialog->View()->currentIndex().row(), 4);
    int opened = 0;
    QObject::connect(Doc(), &CTesmarDoc::DocumentReplaced, Doc(), [&opened] { ++opened; });
    QTest::keyClick(focus, Qt::Key_Return);
    ASSERT_TRUE(Session()->IsActive());
    EXPECT_EQ(Session()->Key(), "05-midpoint");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExerciseTest, ADroppedExerciseStartsAndTheNextRunReopensIt)
{
    ASSERT_TRUE(Start());
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Shipped("16-square"))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Frame(), &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Frame(), &drop);
    ASSERT_TRUE(Session()->IsActive());
    EXPECT_EQ(ExercisePanel()->TitleLabel()->text(), "Square on a segment");

    // With no file named, the most recent one comes back: the exercise.
    Restart();
    ASSERT_TRUE(Session()->IsActive());
    EXPECT_EQ(Session()->Key(), "16-square");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExerciseTest, ABrokenExerciseIsReportedAndChangesNothing)
{
    ASSERT_TRUE(Start());
    ConstructLineAB();
    QTemporaryDir dir;
    QFile file(dir.filePath("broken.tsme"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"version\": 1,\n \"title\": }");
    file.close();
    answers = {QMessageBox::Discard};
    EXPECT_FALSE(App()->OpenDocumentFile(file.fileName()));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Failed to open exercise: line 2, column 11: syntax error while parsing value - "
                                "unexpected '}'; expected '[', '{', or a literal");
    EXPECT_EQ(List().stepCount(), 3);
    EXPECT_FALSE(Session()->IsActive());
}

// Solving an exercise that unlocks a tool makes it available in the later
// exercises that allow it, for good; there a solution with the tool earns the
// par in moves beside the par in lines and circles.
TEST_F(ExerciseTest, SolvingUnlocksAToolThatEarnsTheParInMoves)
{
    ASSERT_TRUE(Start());
    CToolBox* tools = Frame()->ToolBox();
    ASSERT_NE(tools->Find("PerpBisector"), nullptr);
    const auto UseTool = [&](const char* name, std::vector<int32_t> inputs) {
        const ETool* tool = tools->Find(name);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(Apply([&](EList& l) { return ApplyTool(l, *tool, inputs).ok; }));
    };
    EXPECT_FALSE(tools->Allowed().has_value());

    // "Centre of a circle" allows the perpendicular bisector and the circle
    // through three points, both still locked.
    ASSERT_TRUE(App()->OpenDocumentFile(Shipped("19-centre-of-circle")));
    Paint();
    EXPECT_EQ(ExercisePanel()->ToolsLabel()->text(),
              "Tools allowed: Perpendicular bisector (locked), Circle through three points (locked)");
    EXPECT_EQ(ExercisePanel()->ParLabel()->text(), "par 6 L + C");
    EXPECT_TRUE(ExercisePanel()->ParMovesLabel()->isVisible());
    EXPECT_EQ(ExercisePanel()->ParMovesLabel()->text(), "par 1 move");
    EXPECT_FALSE(ExercisePanel()->UnlockLabel()->isVisible());
    EXPECT_EQ(tools->Allowed(), std::set<std::string>{});
    EXPECT_FALSE(tools->IsAvailable("PerpBisector"));
    EXPECT_FALSE(Frame()->ToolAction(QStringLiteral("PerpBisector"))->isEnabled());

    // "Perpendicular bisector" unlocks it, and allows no tool itself: the
    // window offers none there, and a tool used all the same (as a file
    // could bring one) leaves it unsolved and says why.
    ASSERT_TRUE(App()->OpenDocumentFile(Shipped("04-perpendicular-bisector")));
    Paint();
    EXPECT_EQ(ExercisePanel()->UnlockLabel()->text(), "Solving it unlocks the tool Perpendicular bisector.");
    EXPECT_FALSE(ExercisePanel()->ToolsLabel()->isVisible());
    EXPECT_FALSE(ExercisePanel()->ParMovesLabel()->isVisible());
    EXPECT_EQ(ExercisePanel()->ParLabel()->text(), "par 3");
    UseTool("PerpBisector", {1, 2});
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Not solved yet");
    EXPECT_EQ(ExercisePanel()->MissingLabel()->text(), "The tool PerpBisector is not allowed in this exercise.");
    EXPECT_FALSE(CExerciseSession::IsUnlocked("PerpBisector"));
    Action(Cmd::kEditUndo)->trigger();
    EXPECT_EQ(List().stepCount(), 2);
    const EExercise& bisector = *Session()->Exercise();
    for (std::size_t n = static_cast<std::size_t>(bisector.startCount); n < bisector.steps.size(); ++n) {
        const ERecord r = bisector.steps[n];
        ASSERT_TRUE(Apply([&](EList& l) { return l.AddStep(r.a, r.b, r.kind); }));
    }
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Solved!");
    EXPECT_EQ(ExercisePanel()->UnlockLabel()->text(), "The tool Perpendicular bisector is unlocked.");
    EXPECT_TRUE(CExerciseSession::IsUnlocked("PerpBisector"));

    // Kept in the settings: the next run has it too.
    answers = {QMessageBox::Discard};
    Restart();
    tools = Frame()->ToolBox();
    EXPECT_EQ(Settings().value("Tools/unlocked").toStringList(), QStringList{"PerpBisector"});
    ASSERT_TRUE(App()->OpenDocumentFile(Shipped("19-centre-of-circle")));
    Paint();
    EXPECT_EQ(ExercisePanel()->ToolsLabel()->text(),
              "Tools allowed: Perpendicular bisector, Circle through three points (locked)");
    EXPECT_EQ(tools->Allowed(), std::set<std::string>{"PerpBisector"});
    QAction* bisect = Frame()->ToolAction(QStringLiteral("PerpBisector"));
    ASSERT_NE(bisect, nullptr);
    EXPECT_TRUE(bisect->isEnabled());
    EXPECT_FALSE(Frame()->ToolAction(QStringLiteral("Midpoint"))->isEnabled());
    EXPECT_FALSE(ExercisePanel()->MarkLabel()->isVisible());
    EXPECT_FALSE(ExercisePanel()->MovesMarkLabel()->isVisible());

    // With the mouse: the bisectors of AB and BC, each chosen from the Tools
    // menu, its two points clicked and a press to construct it, then where
    // they meet. Two moves, six lines and circles: the star of the par in
    // lines and circles, not the one of the par in moves (the circle through
    // the three points, still locked here, makes the centre in one).
    bisect->trigger();
    Click(-0.6, 0.8);
    Click(0.8, 0.6);
    Click(-0.5, -0.5);
    EXPECT_EQ(ExercisePanel()->MovesLabel()->text(), "Moves so far: 1 move (1 L, 2 C)");
    bisect->trigger();
    Click(0.8, 0.6);
    Click(0.28, -0.96);
    Click(-0.5, -0.5);
    ASSERT_EQ(List().stepCount(), 13);
    Click(0, 0);
    Click(0, 0);
    ASSERT_EQ(List().stepCount(), 14);
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Solved!");
    EXPECT_EQ(ExercisePanel()->MovesLabel()->text(), "Moves so far: 2 moves (2 L, 4 C)");
    EXPECT_TRUE(ExercisePanel()->MarkLabel()->isVisible());
    EXPECT_FALSE(ExercisePanel()->MovesMarkLabel()->isVisible());
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), "Solved: Centre of a circle in 2 moves (2 L, 4 C).");
    EXPECT_EQ(CExerciseSession::BestMoves("19-centre-of-circle"), 2);
    EXPECT_EQ(CExerciseSession::BestCurves("19-centre-of-circle"), 6);

    // Leaving the exercise makes every tool available again.
    answers = {QMessageBox::Discard};
    Action(Cmd::kFileNew)->trigger();
    EXPECT_FALSE(Session()->IsActive());
    EXPECT_FALSE(tools->Allowed().has_value());
    EXPECT_TRUE(tools->IsAvailable("Midpoint"));
}

// The par in moves alone can be met: tools that save moves may cost more
// lines and circles than the reference.
TEST_F(ExerciseTest, EachParHasItsOwnStar)
{
    ASSERT_TRUE(Start());
    Settings().setValue("Tools/unlocked", QStringList{"Perpendicular"});
    ASSERT_TRUE(App()->OpenDocumentFile(Shipped("25-orthocentre")));
    const ETool* perpendicular = Frame()->ToolBox()->Find("Perpendicular");
    ASSERT_NE(perpendicular, nullptr);
    ASSERT_TRUE(Frame()->ToolBox()->IsAvailable("Perpendicular"));
    // The line AB (4), the perpendicular from C to it, the line BC, the
    // perpendicular from A to that, and where the two meet.
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kLine); }));
    ASSERT_TRUE(Apply([&](EList& l) { return ApplyTool(l, *perpendicular, std::vector<int32_t>{3, 4}).ok; }));
    const int32_t h1 = List().stepCount();
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(2, 3, kLine); }));
    const int32_t bc = List().stepCount();
    ASSERT_TRUE(Apply([&](EList& l) { return ApplyTool(l, *perpendicular, std::vector<int32_t>{1, bc}).ok; }));
    const int32_t h2 = List().stepCount();
    ASSERT_TRUE(Apply([&](EList& l) { return l.AddStep(h1, h2, kPoint); }));
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Solved!");
    EXPECT_EQ(ExercisePanel()->MovesLabel()->text(), "Moves so far: 4 moves (4 L, 4 C)");
    EXPECT_EQ(ExercisePanel()->ParLabel()->text(), "par 6 L + C");
    EXPECT_EQ(ExercisePanel()->ParMovesLabel()->text(), "par 4 moves");
    EXPECT_FALSE(ExercisePanel()->MarkLabel()->isVisible());
    EXPECT_TRUE(ExercisePanel()->MovesMarkLabel()->isVisible());
}

// A tool's hidden steps may repeat what the construction holds (the
// midpoint's circles are the bisector's): only what is shown must be new.
// Three moves are one more than the par in moves (the circle about the
// midpoint meets the bisector inside the Midpoint use).
TEST_F(ExerciseTest, AToolsHiddenStepsMayRepeatWhatIsThere)
{
    ASSERT_TRUE(Start());
    Settings().setValue("Tools/unlocked", QStringList{"PerpBisector", "Midpoint"});
    ASSERT_TRUE(App()->OpenDocumentFile(Shipped("17-square-on-diagonal")));
    CToolBox* tools = Frame()->ToolBox();
    const auto UseTool = [&](const char* name) {
        EXPECT_TRUE(tools->IsAvailable(name)) << name;
        return Apply([&](EList& l) { return ApplyTool(l, *tools->Find(name), std::vector<int32_t>{1, 2}).ok; });
    };
    ASSERT_TRUE(UseTool("PerpBisector"));
    const int32_t bisector = List().stepCount();
    ASSERT_TRUE(UseTool("Midpoint"));
    EXPECT_TRUE(messages.empty());
    const int32_t midpoint = List().stepCount();
    // The midpoint again is refused, as any step already there.
    EXPECT_FALSE(UseTool("Midpoint"));
    EXPECT_EQ(List().stepCount(), midpoint);
    ASSERT_TRUE(Apply([&](EList& l) { return l.AddStep(midpoint, 1, kCirc); }));
    ASSERT_TRUE(Apply([&](EList& l) { return l.AddStep(bisector, midpoint + 1, kPoint); }));
    ASSERT_TRUE(Apply([&](EList& l) { return l.AddStep(midpoint + 1, bisector, kPoint); }));
    EXPECT_EQ(ExercisePanel()->StateLabel()->text(), "Solved!");
    EXPECT_EQ(ExercisePanel()->MovesLabel()->text(), "Moves so far: 3 moves (3 L, 5 C)");
    EXPECT_FALSE(ExercisePanel()->MarkLabel()->isVisible());
    EXPECT_FALSE(ExercisePanel()->MovesMarkLabel()->isVisible());
}

// A construction made with a tool is saved as an exercise that allows the
// tool, with the moves it took as the par in moves.
TEST_F(ExerciseTest, SaveAsExerciseAllowsTheToolsTheConstructionUses)
{
    ASSERT_TRUE(Start());
    const ETool* bisector = Frame()->ToolBox()->Find("PerpBisector");
    ASSERT_NE(bisector, nullptr);
    ASSERT_TRUE(Apply([&](EList& l) { return ApplyTool(l, *bisector, std::vector<int32_t>{1, 2}).ok; }));
    ConstructLineAB();
    const int32_t ab = List().stepCount();
    ASSERT_TRUE(Apply([&](EList& l) { return l.AddStep(ab - 1, ab, kPoint); }));
    CSaveExerciseDlg details(List(), 2, {List().stepCount()}, Frame());
    QTest::keyClicks(details.TitleEdit(), "Halfway");
    QTest::keyClicks(details.StatementEdit(), "Construct the midpoint of AB.");
    EXPECT_EQ(details.ParEdit()->value(), 4);
    ASSERT_NE(details.ParMovesEdit(), nullptr);
    EXPECT_EQ(details.ParMovesEdit()->value(), 2);
    QTemporaryDir dir;
    // Through a link to /dev/null the exercise would be gone: refused.
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("null.tsme")));
    EXPECT_FALSE(App()->SaveExerciseTo(dir.filePath("null.tsme"), details.Draft()));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Failed to save exercise: Not a regular file.");
    ASSERT_TRUE(App()->SaveExerciseTo(dir.filePath("halfway.tsme"), details.Draft()));
    ASSERT_TRUE(App()->OpenDocumentFile(dir.filePath("halfway.tsme"), false));
    ASSERT_TRUE(Session()->IsActive());
    EXPECT_EQ(Session()->Exercise()->tools, std::vector<std::string>{"PerpBisector"});
    EXPECT_EQ(Session()->Exercise()->parMoves, 2);
    EXPECT_EQ(Session()->Exercise()->par, 4);
    EXPECT_EQ(ExercisePanel()->ParMovesLabel()->text(), "par 2 moves");
}

// The par offered is what the checked goal costs, not the whole
// construction, and the author's own par stays once set.
TEST_F(ExerciseTest, SaveAsExerciseOffersWhatTheGoalCostsAsPar)
{
    ASSERT_TRUE(Start());
    const int midpoint[][3] = {{1, 2, 3}, {2, 1, 3}, {3, 4, 1}, {4, 3, 1}, {5, 6, 2}, {1, 2, 2}, {7, 8, 1}};
    for (const auto& r : midpoint)
        ASSERT_TRUE(Apply([&r](EList& l) { return l.AddStep(r[0], r[1], r[2]); }));
    // The crossing of the two circles (step 5) is the goal: two circles.
    CSaveExerciseDlg details(List(), 2, {5}, Frame());
    EXPECT_EQ(details.ParMovesEdit(), nullptr);
    EXPECT_EQ(details.ParEdit()->value(), 2);
    QListWidgetItem* last = details.GoalList()->item(details.GoalList()->count() - 1);
    last->setCheckState(Qt::Checked);  // and the midpoint: all four
    EXPECT_EQ(details.ParEdit()->value(), 4);
    last->setCheckState(Qt::Unchecked);
    EXPECT_EQ(details.ParEdit()->value(), 2);
    details.ParEdit()->setFocus();
    QTest::keyClick(details.ParEdit(), Qt::Key_Up);
    EXPECT_EQ(details.ParEdit()->value(), 3);
    last->setCheckState(Qt::Checked);
    EXPECT_EQ(details.ParEdit()->value(), 3);
    EXPECT_EQ(details.Draft().par, 3);
}

// The panel counts the solver's moves as the dock does: the start's side
// lines are none of them.
TEST_F(ExerciseTest, PanelCountsTheMovesAfterTheStart)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(App()->OpenDocumentFile(Shipped("27-incircle")));
    EXPECT_EQ(Frame()->ObjectPanel()->StepListBox()->title(), "Constructed Objects: 0 moves (0 L, 0 C)");
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kCirc); }));
    EXPECT_EQ(Frame()->ObjectPanel()->StepListBox()->title(), "Constructed Objects: 1 move (0 L, 1 C)");
    EXPECT_EQ(ExercisePanel()->MovesLabel()->text(), "Moves so far: 1 move (0 L, 1 C)");
    // Outside the exercise every step counts again.
    answers = {QMessageBox::Discard};
    Action(Cmd::kFileNew)->trigger();
    ASSERT_FALSE(Session()->IsActive());
    EXPECT_EQ(Frame()->ObjectPanel()->StepListBox()->title(), "Constructed Objects: 0 moves (0 L, 0 C)");
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kLine); }));
    EXPECT_EQ(Frame()->ObjectPanel()->StepListBox()->title(), "Constructed Objects: 1 move (1 L, 0 C)");
}

// Long texts wrap and scroll inside the panel: neither opening the exercise
// nor its hints make the window taller, or push it past the screen.
TEST_F(ExerciseTest, LongTextsScrollInThePanelAndTheWindowKeepsItsSize)
{
    ASSERT_TRUE(Start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Frame()->setGeometry(QRect(screen.left() + 40, screen.top() + 20, 720, 533));
    QApplication::processEvents();
    const QSize before = Frame()->size();

    QFile shipped(Shipped("05-midpoint"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shipped.readAll());
    QString words;
    for (int i = 0; i < 120; ++i)
        words += QStringLiteral("Construct the midpoint of the segment AB with care. ");
    text.replace(QStringLiteral("Construct the midpoint of the segment AB."), words);
    QTemporaryDir dir;
    QFile file(dir.filePath("long.tsme"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();

    ASSERT_TRUE(App()->OpenDocumentFile(file.fileName(), false));
    for (int hint = 0; hint < 4; ++hint) {
        SCOPED_TRACE(hint);
        QApplication::processEvents();
        EXPECT_EQ(Frame()->size(), before);
        EXPECT_TRUE(screen.adjusted(-4, -4, 4, 4).contains(Frame()->geometry()));
        EXPECT_TRUE(ExercisePanel()->isVisible());
        Action(Cmd::kExerciseHint)->trigger();
    }
    // The statement is all there, to be scrolled to.
    EXPECT_TRUE(ExercisePanel()->StatementLabel()->text() == words);
    auto* scroll = ExercisePanel()->findChild<QScrollArea*>(QStringLiteral("ExerciseScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

// A screen 800 pixels high at 200 % is 400 logical pixels: the toolbars, the
// bars and both panels at their least heights are taller than that, so the
// panels' contents must give way and scroll rather than push the window's
// bottom below the screen. Run again at 150 % and 200 % on such a screen.
class SmallScreenTest : public ExerciseTest {};

TEST_F(SmallScreenTest, AnExerciseWithHintsKeepsTheWindowOnTheScreen)
{
    // Where a first start places it, and filling the screen.
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filling the screen" : "first start");
        ASSERT_TRUE(Start());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (filled)
            Frame()->setGeometry(screen);
        QApplication::processEvents();
        ASSERT_TRUE(App()->OpenDocumentFile(Shipped("05-midpoint"), false));
        // Whatever does not fit is in a scroll area that reaches all of it.
        const auto reachable = [](QWidget* panel, const char* what) {
            SCOPED_TRACE(what);
            auto* scroll = qobject_cast<QScrollArea*>(qobject_cast<QDockWidget*>(panel)->widget());
            ASSERT_NE(scroll, nullptr);
            QWidget* body = scroll->widget();
            EXPECT_GT(scroll->viewport()->height(), 0);
            EXPECT_GE(scroll->viewport()->height() + scroll->verticalScrollBar()->maximum(),
                      body->minimumSizeHint().height());
            EXPECT_GE(scroll->viewport()->width(), body->minimumSizeHint().width());
        };
        for (int hint = 0; hint < 4; ++hint) {
            SCOPED_TRACE(hint);
            QApplication::processEvents();
            EXPECT_TRUE(screen.adjusted(-4, -4, 4, 4).contains(Frame()->frameGeometry()))
                << Frame()->frameGeometry().width() << "x" << Frame()->frameGeometry().height() << " on "
                << screen.width() << "x" << screen.height();
            EXPECT_TRUE(ExercisePanel()->isVisible());
            EXPECT_TRUE(Frame()->ObjectPanel()->isVisible());
            reachable(Frame()->ObjectPanel(), "objects");
            reachable(ExercisePanel(), "exercise");
            Action(Cmd::kExerciseHint)->trigger();
        }
        EXPECT_GT(Session()->HintsUsed(), 0);
        if (!filled) {
            App()->ExitInstance();
            Settings().clear();
        }
    }
}

}  // namespace
