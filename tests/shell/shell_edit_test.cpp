// The Edit menu: undo and redo of every change of the steps through the real
// menu and keys, the modified mark following the history, the move count in
// the panel, and the step list on the clipboard.
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "CommandTable.h"
#include "ShellFixture.h"

namespace {
class ShellEditTest : public ShellTest {
protected:
    // What the user reads in the menu for a command: "&Undo Give Point\tCtrl+Z".
    QString Shown(int id) const
    {
        const QAction* action = Action(id);
        return action->text() + QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
    }

    // Opens the item's menu from the menu bar and clicks the item, as a user
    // does; a greyed item does nothing.
    void ClickMenuItem(int id)
    {
        QAction* action = Action(id);
        for (QAction* top : Frame()->menuBar()->actions()) {
            QMenu* menu = top->menu();
            if (!menu || !menu->actions().contains(action))
                continue;
            Frame()->menuBar()->setActiveAction(top);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            QApplication::processEvents();
            return;
        }
        FAIL() << "no menu holds command " << id;
    }

    // The keys go to the view, where the user works.
    void Key(QKeyCombination key)
    {
        View()->setFocus();
        QTest::keyClick(View(), key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }

    // Starts afresh with the history empty: the construction is saved and
    // opened again.
    void StartWith(const std::vector<std::function<bool(EList&)>>& steps)
    {
        ASSERT_TRUE(Start());
        for (const auto& step : steps)
            ASSERT_TRUE(Apply(step));
        if (!steps.empty()) {
            const QString path = m_dir.filePath(QStringLiteral("setup.tsm"));
            ASSERT_TRUE(App()->DoSave(path));
            ASSERT_TRUE(App()->OpenDocumentFile(path, false));
        }
        Activate();
        Paint();
    }

    QTemporaryDir m_dir;
};

// How a row undoes and redoes: through the Edit menu, or with a key.
struct Way {
    const char* name;
    QKeyCombination key;  // none: the menu
};
constexpr Way kMenu{"menu", QKeyCombination()};
constexpr Way kCtrlZ{"Ctrl+Z", QKeyCombination(Qt::ControlModifier, Qt::Key_Z)};
constexpr Way kCtrlShiftZ{"Ctrl+Shift+Z", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)};
constexpr Way kCtrlY{"Ctrl+Y", QKeyCombination(Qt::ControlModifier, Qt::Key_Y)};

struct UndoRow {
    const char* name;
    std::vector<std::function<bool(EList&)>> setup;
    // The change, made through the panel and the view.
    std::function<void(ShellEditTest&, CMainFrame*)> change;
    const char* changeName;
    Way undo;
    Way redo;
};

void ClickButton(QPushButton* button)
{
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void ChooseRows(GDialogBar* panel, std::initializer_list<int> rows)
{
    for (int row : rows) {
        DoubleClickRow(panel->StepList(), row);
        QApplication::processEvents();
    }
}

// Line AB, the circle about B through A, their far crossing C = (2,0), and the
// circle about A through C: the circle about B carries the last two.
const std::vector<std::function<bool(EList&)>> kCircleWithDependants = {
    [](EList& l) { return l.AddStep(1, 2, kLine); }, [](EList& l) { return l.AddStep(2, 1, kCirc); },
    [](EList& l) { return l.AddStep(3, 4, kPoint); }, [](EList& l) { return l.AddStep(1, 5, kCirc); }};

const UndoRow kUndoRows[] = {
    {"construct a line",
     {},
     [](ShellEditTest&, CMainFrame* frame) {
         ChooseRows(frame->ObjectPanel(), {0, 1});
         ClickButton(frame->ObjectPanel()->ConstructButton());
     },
     "Construct Line(pA,pB)",
     kCtrlZ,
     kMenu},
    {"delete a circle with the steps built on it", kCircleWithDependants,
     [](ShellEditTest&, CMainFrame* frame) {
         ChooseRows(frame->ObjectPanel(), {3});
         ClickButton(frame->ObjectPanel()->DeleteButton());
     },
     "Delete cBA", kMenu, kCtrlShiftZ},
    {"give a point", kCircleWithDependants,
     [](ShellEditTest&, CMainFrame* frame) {
         frame->Action(Cmd::kToolCross)->trigger();
         QTest::mouseDClick(frame->View(), Qt::LeftButton, {}, frame->View()->rect().center() + QPoint(77, -41));
         QApplication::processEvents();
     },
     "Give Point", kCtrlZ, kCtrlY},
};
}  // namespace

TEST_F(ShellEditTest, EveryChangeOfTheStepsIsUndoneAndRedoneExactly)
{
    for (const UndoRow& row : kUndoRows) {
        SCOPED_TRACE(row.name);
        StartWith(row.setup);
        const std::vector<StepRecord> before = StepRecords(List());
        const QStringList linesBefore = PanelLines();
        EXPECT_FALSE(Action(Cmd::kEditUndo)->isEnabled());
        EXPECT_EQ(Shown(Cmd::kEditUndo), QStringLiteral("&Undo\tCtrl+Z"));

        row.change(*this, Frame());
        const std::vector<StepRecord> after = StepRecords(List());
        const QStringList linesAfter = PanelLines();
        ASSERT_NE(after, before);
        const QString change = QString::fromLatin1(row.changeName);
        EXPECT_TRUE(Action(Cmd::kEditUndo)->isEnabled());
        EXPECT_EQ(Shown(Cmd::kEditUndo), QStringLiteral("&Undo %1\tCtrl+Z").arg(change));
        EXPECT_FALSE(Action(Cmd::kEditRedo)->isEnabled());
        EXPECT_EQ(Shown(Cmd::kEditRedo), QStringLiteral("&Redo\tCtrl+Shift+Z"));
        EXPECT_TRUE(Frame()->isWindowModified());

        // Before the undo, something is chosen: the undo empties the choice.
        Frame()->Action(Cmd::kToolArrow)->trigger();
        ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(1); }));
        SCOPED_TRACE(row.undo.name);
        row.undo.key == QKeyCombination() ? ClickMenuItem(Cmd::kEditUndo) : Key(row.undo.key);
        EXPECT_EQ(StepRecords(List()), before);
        EXPECT_TRUE(List().Pending().IsEmpty());
        EXPECT_EQ(PanelLines(), linesBefore);
        EXPECT_FALSE(Action(Cmd::kEditUndo)->isEnabled());
        EXPECT_EQ(Shown(Cmd::kEditUndo), QStringLiteral("&Undo\tCtrl+Z"));
        EXPECT_TRUE(Action(Cmd::kEditRedo)->isEnabled());
        EXPECT_EQ(Shown(Cmd::kEditRedo), QStringLiteral("&Redo %1\tCtrl+Shift+Z").arg(change));
        // Back where the construction was opened or started: unmodified.
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(Frame()->isWindowModified());

        ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(2); }));
        SCOPED_TRACE(row.redo.name);
        row.redo.key == QKeyCombination() ? ClickMenuItem(Cmd::kEditRedo) : Key(row.redo.key);
        EXPECT_EQ(StepRecords(List()), after);
        EXPECT_TRUE(List().Pending().IsEmpty());
        EXPECT_EQ(PanelLines(), linesAfter);
        EXPECT_EQ(Shown(Cmd::kEditUndo), QStringLiteral("&Undo %1\tCtrl+Z").arg(change));
        EXPECT_FALSE(Action(Cmd::kEditRedo)->isEnabled());
        EXPECT_TRUE(Frame()->isWindowModified());

        // Nothing more to redo: the greyed item and its keys do nothing.
        ClickMenuItem(Cmd::kEditRedo);
        Key(kCtrlY.key);
        EXPECT_EQ(StepRecords(List()), after);
        EXPECT_TRUE(messages.empty());
        App()->ExitInstance();
    }
}

TEST_F(ShellEditTest, ChangesOfTheChoiceAloneAreNotInTheHistory)
{
    StartWith({});
    ChooseRows(Panel(), {0, 1});
    Key(QKeyCombination(Qt::Key_Space));
    ASSERT_EQ(List().Pending().variant, unsigned(kCirc));
    EXPECT_FALSE(Action(Cmd::kEditUndo)->isEnabled());
    EXPECT_FALSE(Doc()->IsModified());

    Key(QKeyCombination(Qt::Key_Return));
    ASSERT_EQ(List().stepCount(), 3);
    ChooseRows(Panel(), {2});
    Key(QKeyCombination(Qt::Key_Escape));
    ASSERT_TRUE(List().Pending().IsEmpty());
    // One change, one undo, whatever was chosen meanwhile.
    EXPECT_EQ(Doc()->History().Count(), 1u);
    EXPECT_EQ(Action(Cmd::kEditUndo)->text(), QStringLiteral("&Undo Construct Circ(pA,pB)"));
}

TEST_F(ShellEditTest, TheModifiedMarkFollowsSaveAndUndo)
{
    StartWith({});
    ConstructLineAB();
    const QString path = m_dir.filePath(QStringLiteral("line.tsm"));
    ASSERT_TRUE(App()->DoSave(path));
    ASSERT_TRUE(Apply([](EList& l) { return l.AddGiven(EObject(EPoint(0.5, 2.0))); }));
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kCirc); }));

    // After the save: the given point, the circle. Each row is one key and the
    // mark the caption shows afterwards.
    struct Row {
        const char* name;
        QKeyCombination key;
        bool modified;
        int steps;
    };
    const Row rows[] = {
        {"undo the circle", kCtrlZ.key, true, 4},    {"undo the point: saved", kCtrlZ.key, false, 3},
        {"undo past the save", kCtrlZ.key, true, 2}, {"redo to the save", kCtrlShiftZ.key, false, 3},
        {"redo past the save", kCtrlY.key, true, 4}, {"undo to the save again", kCtrlZ.key, false, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Key(row.key);
        EXPECT_EQ(List().stepCount(), row.steps);
        EXPECT_EQ(Doc()->IsModified(), row.modified);
        EXPECT_EQ(Frame()->isWindowModified(), row.modified);
        EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("line.tsm[*] - Tesmar"));
    }

    // A new change once the saved state was undone leaves no way back to it.
    Key(kCtrlZ.key);
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kCirc); }));
    EXPECT_FALSE(Action(Cmd::kEditRedo)->isEnabled());
    Key(kCtrlZ.key);
    EXPECT_EQ(List().stepCount(), 2);
    EXPECT_TRUE(Frame()->isWindowModified());
}

TEST_F(ShellEditTest, NewAndOpenStartAFreshHistory)
{
    StartWith({});
    ConstructLineAB();
    const QString path = m_dir.filePath(QStringLiteral("line.tsm"));
    ASSERT_TRUE(App()->DoSave(path));
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kCirc); }));
    Key(kCtrlZ.key);
    ASSERT_TRUE(Action(Cmd::kEditUndo)->isEnabled());
    ASSERT_TRUE(Action(Cmd::kEditRedo)->isEnabled());

    answers = {QMessageBox::Discard};
    ClickMenuItem(Cmd::kFileNew);
    ASSERT_EQ(List().stepCount(), 2);
    EXPECT_FALSE(Action(Cmd::kEditUndo)->isEnabled());
    EXPECT_FALSE(Action(Cmd::kEditRedo)->isEnabled());
    EXPECT_EQ(Action(Cmd::kEditUndo)->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(Action(Cmd::kEditRedo)->text(), QStringLiteral("&Redo"));
    Key(kCtrlZ.key);
    EXPECT_EQ(List().stepCount(), 2);

    ConstructLineAB();
    ASSERT_TRUE(Action(Cmd::kEditUndo)->isEnabled());
    answers = {QMessageBox::Discard};
    ASSERT_TRUE(App()->OpenDocumentFile(path));
    EXPECT_EQ(List().stepCount(), 3);
    EXPECT_FALSE(Action(Cmd::kEditUndo)->isEnabled());
    EXPECT_FALSE(Frame()->isWindowModified());
}

TEST_F(ShellEditTest, TheListTitleCountsLineAndCircleMoves)
{
    StartWith({});
    QGroupBox* box = Panel()->StepListBox();
    EXPECT_EQ(box->title(), QStringLiteral("Constructed Objects: 0 moves (0 L, 0 C)"));

    // Each row: what the user does, then the title.
    struct Row {
        const char* name;
        std::function<void()> act;
        const char* title;
    };
    const Row rows[] = {
        {"construct line AB", [this] { ConstructLineAB(); }, "Constructed Objects: 1 move (1 L, 0 C)"},
        {"construct the circle about B through A",
         [this] {
             // With the line AB there, B then A offers the circle first.
             ChooseRows(Panel(), {1, 0});
             ASSERT_EQ(List().Pending().variant, unsigned(kCirc));
             Key(QKeyCombination(Qt::Key_Enter));
         },
         "Constructed Objects: 2 moves (1 L, 1 C)"},
        {"a crossing point is no move",
         [this] { ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(3, 4, kPoint); })); },
         "Constructed Objects: 2 moves (1 L, 1 C)"},
        {"delete the line, and the point with it",
         [this] {
             ChooseRows(Panel(), {2});
             Key(QKeyCombination(Qt::Key_Delete));
         },
         "Constructed Objects: 1 move (0 L, 1 C)"},
        {"undo the deletion", [this] { Key(kCtrlZ.key); }, "Constructed Objects: 2 moves (1 L, 1 C)"},
        {"undo twice more",
         [this] {
             Key(kCtrlZ.key);
             Key(kCtrlZ.key);
         },
         "Constructed Objects: 1 move (1 L, 0 C)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        QApplication::processEvents();
        EXPECT_EQ(box->title(), QString::fromLatin1(row.title));
    }
}

TEST_F(ShellEditTest, CopyStepListPutsTheListLinesOnTheClipboard)
{
    StartWith(kCircleWithDependants);
    // Beyond what the panel's line buffer holds: the clipboard has it whole.
    ASSERT_TRUE(Apply([](EList& l) { return l.AddGiven(EObject(EPoint(1e250, -1e250))); }));
    QGuiApplication::clipboard()->clear();
    ClickMenuItem(Cmd::kEditCopySteps);
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(copied.size(), List().stepCount());
    for (int n = 1; n <= List().stepCount(); ++n)
        EXPECT_EQ(copied[n - 1], QString::fromLatin1(List().ListLine(n).Text())) << n;
    const QStringList shown = PanelLines();
    EXPECT_EQ(copied.mid(0, 6), shown.mid(0, 6));
    EXPECT_GT(copied.last().size(), 255);
    EXPECT_TRUE(copied.last().startsWith(shown.last()));
}

TEST_F(ShellEditTest, LettersPastTheControlCodesReadAsWindows1252)
{
    // Points 64 to 96 have the letters of codes 0x80 to 0xA0: in Windows-1252
    // the euro sign, ..., Y with diaeresis, no-break space. Point n lies at
    // (n, 5); step 97 is the line through points 64 and 96.
    std::vector<std::function<bool(EList&)>> steps;
    for (int n = 3; n <= 96; ++n)
        steps.push_back([n](EList& l) { return l.AddGiven(EObject(EPoint(n, 5.0))); });
    steps.push_back([](EList& l) { return l.AddStep(96, 64, kLine); });
    StartWith(steps);

    const QStringList lines = PanelLines();
    ASSERT_EQ(lines.size(), 97);
    EXPECT_EQ(lines[63], QStringLiteral("64) p\u20AC   Give(64.00,5.00)"));
    EXPECT_EQ(lines[94], QStringLiteral("95) p\u0178   Give(95.00,5.00)"));
    EXPECT_EQ(lines[96], QStringLiteral("97) l\u20AC\u00A0  Line(p\u20AC,p\u00A0)"));

    ChooseRows(Panel(), {63, 95});
    EXPECT_EQ(Panel()->DescriptionBox()->text(), QStringLiteral("Line(p\u20AC,p\u00A0)"));

    QGuiApplication::clipboard()->clear();
    ClickMenuItem(Cmd::kEditCopySteps);
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')), lines);

    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Clear(); }));
    ChooseRows(Panel(), {94});
    ClickButton(Panel()->DeleteButton());
    EXPECT_EQ(Shown(Cmd::kEditUndo), QStringLiteral("&Undo Delete p\u0178\tCtrl+Z"));
}

namespace {
// Dragging B in the main window: the panel and the Edit menu follow; Esc,
// which is also the panel's Clear key, ends the drag and keeps the choice.
TEST_F(ShellEditTest, DraggingAGivenPointReachesThePanelAndTheHistory)
{
    ASSERT_TRUE(Start());
    Activate();
    Frame()->UpdateCommandUI();
    EXPECT_FALSE(Action(Cmd::kEditPlacePoint)->isEnabled());
    const auto at = [this](double x, double y) { return View()->Mapping().PlaneToDevice(EPoint(x, y)); };
    // Moves go as events of their own: QTest::mouseMove sends no buttons
    // and skips a place it thinks the mouse is at already.
    const auto move = [this](QPointF to, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, to, View()->mapToGlobal(to), Qt::NoButton, held, {});
        QApplication::sendEvent(View(), &event);
    };
    const auto drag = [&move](QPointF to) { move(to, Qt::LeftButton); };
    View()->setFocus();
    move(at(1.0, 0.0), Qt::NoButton);
    QTest::mousePress(View(), Qt::LeftButton, {}, at(1.0, 0.0).toPoint());
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Action(Cmd::kEditPlacePoint)->isEnabled());
    drag(at(1.5, 0.5));
    ASSERT_TRUE(View()->IsDraggingPoint());
    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_FALSE(View()->IsDraggingPoint());
    EXPECT_EQ(List().Pending().first, 2);
    EXPECT_EQ(List().StepPtr(2)->object.point->x.Value(), 1.0);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, at(1.5, 0.5).toPoint());
    EXPECT_FALSE(Action(Cmd::kEditUndo)->isEnabled());

    move(at(1.0, 0.0), Qt::NoButton);
    QTest::mousePress(View(), Qt::LeftButton, {}, at(1.0, 0.0).toPoint());
    drag(at(1.5, 0.5));
    drag(at(2.0, 1.0));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, at(2.0, 1.0).toPoint());
    EXPECT_EQ(PanelLines().value(1), QStringLiteral(" 2) pB   Give(2.00,1.00)"));
    EXPECT_EQ(Shown(Cmd::kEditUndo), QStringLiteral("&Undo Move pB\tCtrl+Z"));
    EXPECT_TRUE(Doc()->IsModified());
}

// Dragging B onto A with the circle about A through B: B stops a few pixels
// off, where the circle is still drawn, and the reason, longer than the
// status bar's field, is there whole in its tooltip.
TEST_F(ShellEditTest, DraggingBOntoAStopsWhereTheCircleIsStillDrawn)
{
    ASSERT_TRUE(Start());
    Activate();
    ASSERT_TRUE(Apply([](EList& l) { return l.AddStep(1, 2, kCirc); }));
    Paint();
    const auto at = [this](double x, double y) { return View()->Mapping().PlaneToDevice(EPoint(x, y)); };
    const auto move = [this](QPointF to, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, to, View()->mapToGlobal(to), Qt::NoButton, held, {});
        QApplication::sendEvent(View(), &event);
    };
    View()->setFocus();
    move(at(1.0, 0.0), Qt::NoButton);
    QTest::mousePress(View(), Qt::LeftButton, {}, at(1.0, 0.0).toPoint());
    move(at(0.5, 0.0), Qt::LeftButton);
    move(at(0.0, 0.0), Qt::LeftButton);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, at(0.0, 0.0).toPoint());
    const QPointF b = View()->Mapping().PlaneToDevice(*List().StepPtr(2)->object.point);
    const double apart = QLineF(b, at(0.0, 0.0)).length();
    EXPECT_GE(apart, 3.9);
    EXPECT_LE(apart, 5.0);
    const QString why = QStringLiteral("Stopped: step 3, cAB, could not be made further on (its two points would "
                                       "coincide).");
    QStatusBar* status = Frame()->statusBar();
    EXPECT_EQ(status->currentMessage(), why);
    EXPECT_EQ(status->toolTip(), why);
    // Wider than the field the message gets beside the readouts: cut there.
    int field = status->width();
    for (const QLabel* pane : status->findChildren<QLabel*>())
        if (pane->isVisible())
            field -= pane->width();
    EXPECT_GT(status->fontMetrics().horizontalAdvance(why), field);
}
}  // namespace
