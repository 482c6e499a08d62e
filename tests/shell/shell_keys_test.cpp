// The keyboard: the panel's four keys wherever the construction has the focus
// (the view, the step list, a focused button, the floating panel), each doing
// exactly what its button does and silent when that does nothing; the zoom
// keys; the keys named in the tooltips.
#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QWheelEvent>

#include "CommandTable.h"
#include "ShellFixture.h"

namespace {
using Operation = std::function<bool(EList&)>;

// Passes on the result of Select, so a setup step that chooses nothing makes the assertion in
// StartWith fail instead of leaving a test to run from the wrong state.
bool Pick(EList& list, int step)
{
    return list.Pending().Select(step);
}

// What the user can tell apart after a key or a click.
struct Outcome {
    std::vector<StepRecord> steps;
    // Steps count from 1, so 0 in first or second means that place of the pending pair is empty.
    int first = 0;
    int second = 0;
    unsigned variant = 0;
    bool modified = false;
    // The defaulted comparison goes member by member, so a field added here at once counts in the
    // tests that compare outcomes, and Now must then fill it.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints it when a comparison fails. It
// gives only the number of steps, so two outcomes that differ inside a step's record print alike.
void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << o.steps.size() << " steps, pending (" << o.first << ',' << o.second << ',' << o.variant << ')'
        << (o.modified ? " modified" : "");
}

// One key in one starting state. The setup operations run in order on a construction of A and B,
// and the key must then leave the same state as the command does.
struct KeyRow {
    const char* name;
    std::vector<Operation> setup;
    Qt::Key key;
    int command;          // the button the key stands for
    const char* failure;  // the button's message when its operation fails here; null when it succeeds
};

// A and B are steps 1 and 2 of a new construction. Picked in this order they make the pending pair
// (1,2), which is described first as Line(pA,pB) and after one toggle as Circ(pA,pB).
const std::vector<Operation> kPair = {[](EList& l) { return Pick(l, 1); }, [](EList& l) { return Pick(l, 2); }};
// Line AB, the circle about A through B, a crossing of the two, and the line
// chosen: deleting it takes the crossing with it.
const std::vector<Operation> kLineChosen = {
    [](EList& l) { return l.AddStep(1, 2, kLine); }, [](EList& l) { return l.AddStep(1, 2, kCirc); },
    [](EList& l) { return l.AddStep(3, 4, kPoint); }, [](EList& l) { return Pick(l, 3); }};

// The rows copy kPair and kLineChosen while this file's globals are being initialized, in order of
// definition, so both vectors must stay above this table.
const KeyRow kKeyRows[] = {
    {"Enter constructs the pending object", kPair, Qt::Key_Enter, Cmd::kPanelConstruct, nullptr},
    {"Return constructs too", kPair, Qt::Key_Return, Cmd::kPanelConstruct, nullptr},
    {"Space toggles", kPair, Qt::Key_Space, Cmd::kPanelToggle, nullptr},
    {"Esc clears the choice", {[](EList& l) { return Pick(l, 2); }}, Qt::Key_Escape, Cmd::kPanelClear, nullptr},
    {"Delete deletes the chosen step with its dependants", kLineChosen, Qt::Key_Delete, Cmd::kPanelDelete, nullptr},
    {"Enter with nothing chosen", {}, Qt::Key_Enter, Cmd::kPanelConstruct, "Failed to Construct"},
    {"Space with one step chosen",
     {[](EList& l) { return Pick(l, 1); }},
     Qt::Key_Space,
     Cmd::kPanelToggle,
     "Failed to Toggle"},
    {"Esc with nothing chosen", {}, Qt::Key_Escape, Cmd::kPanelClear, "Failed to Clear"},
    {"Delete with a pair chosen", kPair, Qt::Key_Delete, Cmd::kPanelDelete, "Failed to Delete"},
};

// Where the focus is when the key comes.
struct Place {
    // Used only to label a failure; the window is prepared by the function below, which may return
    // null when the place does not exist in the current state. The tests then skip it.
    const char* name;
    // Prepares the window and returns the widget to focus.
    QWidget* (*focus)(CMainFrame* frame);
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in Place.
// Each gets the frame of the current start and so must look its widgets up anew.
const Place kPlaces[] = {
    {"the view", [](CMainFrame* f) -> QWidget* { return f->View(); }},
    {"the step list", [](CMainFrame* f) -> QWidget* { return f->ObjectPanel()->StepList(); }},
    // A focused button must not also take the key as a click of its own.
    {"the focused Clear button", [](CMainFrame* f) -> QWidget* { return f->ObjectPanel()->ClearButton(); }},
    {"the focused Toggle button",
     [](CMainFrame* f) -> QWidget* {
         // The button cannot take the focus while it is hidden, so a state that does not show it
         // yields null and the place is passed over.
         QPushButton* toggle = f->ObjectPanel()->ToggleButton();
         return toggle->isVisible() ? toggle : nullptr;
     }},
    {"the view with the panel hidden",
     [](CMainFrame* f) -> QWidget* {
         f->Action(Cmd::kViewDialogBar)->trigger();
         return f->View();
     }},
    {"the list of the floating panel",
     [](CMainFrame* f) -> QWidget* {
         // A floating dock widget is a window of its own, so the key arrives outside the main
         // window and FocusOn has to activate the panel instead of the frame.
         f->ObjectPanel()->setFloating(true);
         return f->ObjectPanel()->StepList();
     }},
};

// A test calls StartWith to reach a known state, FocusOn and Press to act as a user at the
// keyboard, and Now to take a comparable copy of the result. A test that starts again calls
// ExitInstance on the application first.
class ShellKeysTest : public ShellTest {
protected:
    // The assertions in here return from this helper only; a caller goes on after a failed setup,
    // with the failure already recorded.
    void StartWith(const std::vector<Operation>& setup)
    {
        ASSERT_TRUE(Start());
        for (const Operation& operation : setup)
            ASSERT_TRUE(Apply(operation));
        // Setup steps may have marked the document as modified. Clearing the flag makes the
        // modified field of a later Outcome tell what the key or click under test did.
        Doc()->SetModifiedFlag(false);
        Paint();
    }

    // Returns values, not references into the document, so an outcome can still be compared after
    // ExitInstance and another start.
    Outcome Now() const
    {
        const EPending& p = List().Pending();
        return {StepRecords(List()), p.first, p.second, p.variant, Doc()->IsModified()};
    }

    // Gives the focus as the user would, in the window that is active.
    bool FocusOn(QWidget* widget)
    {
        // Lets events queued by the place's preparation, such as hiding or floating the panel, be
        // handled before the widget's window is looked up and activated.
        QApplication::processEvents();
        QWidget* window = widget->window();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        widget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // False when the widget did not accept the focus. Callers assert on it, since a key sent
        // to an unfocused widget would not test what the user meets.
        return QApplication::focusWidget() == widget;
    }

    // A plain Qt::Key converts to a QKeyCombination without modifiers, so callers pass either.
    // Events are processed before returning, so that queued reactions are done when the state is
    // read.
    void Press(QWidget* widget, QKeyCombination key)
    {
        QTest::keyClick(widget, key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }
};
}  // namespace

// For each row the command runs once to give a reference outcome, then the key is pressed from the
// same start in each place that exists and must give that outcome.
TEST_F(ShellKeysTest, EachPanelKeyDoesWhatItsButtonDoesAndIsSilentOnFailure)
{
    for (const KeyRow& row : kKeyRows) {
        SCOPED_TRACE(row.name);
        // What the button does in this state, reported failure included.
        StartWith(row.setup);
        const Outcome before = Now();
        Panel()->RunCommand(row.command, true);
        const Outcome expected = Now();
        // Checks the row itself first: a failing command reports one message and changes nothing,
        // a succeeding one changes something. Without this, a key that is ignored could match a
        // command that also did nothing.
        if (row.failure) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromLatin1(row.failure));
            EXPECT_EQ(expected, before);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_NE(expected, before);
        }
        // Taken before ExitInstance, while the panel still shows the result of the command.
        const QStringList expectedLines = PanelLines();
        App()->ExitInstance();
        // Drops the reference run's failure message; the runs below expect an empty list, because
        // the key stays silent where the button reports.
        messages.clear();

        for (const Place& place : kPlaces) {
            SCOPED_TRACE(place.name);
            StartWith(row.setup);
            QWidget* target = place.focus(Frame());
            if (!target) {
                // The start made for this place must be ended here too, because the next round of
                // the loop calls Start again.
                App()->ExitInstance();
                continue;
            }
            ASSERT_TRUE(FocusOn(target));
            // In the list, Space and Enter on a row not chosen choose it
            // (tested below); with the cursor on no row they are the buttons'.
            if (auto* list = qobject_cast<QListView*>(target); list && List().Pending().IsEmpty())
                list->selectionModel()->clearCurrentIndex();
            Press(target, row.key);
            // Catches a key that acts on the focused button as well. With the pair chosen and the
            // focus on Clear, Space must leave the toggled pair (1,2); a click on Clear would
            // leave (0,0).
            EXPECT_EQ(Now(), expected);
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(PanelLines(), expectedLines);
            App()->ExitInstance();
        }
    }
}

// A double click on the row in one run gives the reference, and the key on the same row in a
// second run must match it. The five rows with three keys each make fifteen such comparisons.
TEST_F(ShellKeysTest, SpaceOrEnterOnAListRowChoosesItsStepAsTheDoubleClickDoes)
{
    // Line AB and the circle about A through B after A and B.
    const Operation line = [](EList& l) { return l.AddStep(1, 2, kLine); };
    const Operation circle = [](EList& l) { return l.AddStep(1, 2, kCirc); };
    const struct {
        const char* name;
        std::vector<Operation> setup;
        // Counted from 0 while steps count from 1: row 3 is step 4, the circle.
        int row;
        bool chooses;
    } rows[] = {
        {"nothing chosen: the row alone", {line, circle}, 0, true},
        {"A chosen, then B: the line", {line, circle, [](EList& l) { return Pick(l, 1); }}, 1, true},
        {"B chosen, then A: the circle about B", {line, circle, [](EList& l) { return Pick(l, 2); }}, 0, true},
        {"the line chosen, then the circle: their crossing",
         {line, circle, [](EList& l) { return Pick(l, 3); }},
         3,
         true},
        {"a pair of points chosen, then the line: nothing combines",
         {line, [](EList& l) { return Pick(l, 1); }, [](EList& l) { return Pick(l, 2); }},
         2,
         false},
    };
    for (const auto& row : rows) {
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(row.name) + ", key " + std::to_string(key));
            StartWith(row.setup);
            const Outcome before = Now();
            DoubleClickRow(Panel()->StepList(), row.row);
            QApplication::processEvents();
            const Outcome expected = Now();
            // Makes sure the reference is meaningful: the double click changes the outcome in
            // exactly the rows that say so.
            EXPECT_EQ(expected != before, row.chooses);
            App()->ExitInstance();
            messages.clear();

            StartWith(row.setup);
            // Looked up after StartWith, since the list used for the double click belonged to the
            // start that has ended.
            QListView* list = Panel()->StepList();
            ASSERT_TRUE(FocusOn(list));
            // The cursor to the row with the keys, without choosing.
            Press(list, Qt::Key_Home);
            // Home puts the cursor on row 0, so the row number is also the number of Down presses:
            // three for the circle in row 3.
            for (int down = 0; down < row.row; ++down)
                Press(list, Qt::Key_Down);
            ASSERT_EQ(list->currentIndex().row(), row.row);
            // Moving chooses nothing, nor looks as if it did.
            EXPECT_EQ(Now(), before);
            // The step chosen last: second if there is one, else first, else 0. The pair (1,2)
            // gives 2 and so row 1, A alone gives row 0, and nothing chosen gives -1, no selected
            // row.
            const int chosen = List().Pending().second ? List().Pending().second : List().Pending().first;
            EXPECT_EQ(SelectedRow(list), chosen - 1);
            Press(list, key);
            EXPECT_EQ(Now(), expected);
            EXPECT_TRUE(messages.empty());
            App()->ExitInstance();
        }
    }
}

// The rows share one running window, and each continues from the state the one before left, so
// they cannot be reordered or run singly. The second Space toggles instead of choosing because the
// cursor is still on B, which is already chosen. Return then makes step 3, and the last row
// deletes it again.
TEST_F(ShellKeysTest, AStepIsChosenToggledConstructedAndClearedFromTheListByKeysAlone)
{
    StartWith({});
    QListView* list = Panel()->StepList();
    ASSERT_TRUE(FocusOn(list));
    const struct {
        std::vector<Qt::Key> keys;
        const char* pending;  // what the panel describes afterwards
        int steps;
    } rows[] = {
        {{Qt::Key_Home, Qt::Key_Enter}, "pA", 2},
        {{Qt::Key_Down, Qt::Key_Space}, "Line(pA,pB)", 2},
        {{Qt::Key_Space}, "Circ(pA,pB)", 2},
        {{Qt::Key_Return}, "", 3},
        {{Qt::Key_End, Qt::Key_Space}, "cAB", 3},
        {{Qt::Key_Escape}, "", 3},
        {{Qt::Key_End, Qt::Key_Enter, Qt::Key_Delete}, "", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pending);
        for (const Qt::Key key : row.keys)
            Press(list, key);
        // The description is compared only after a repaint has brought the panel up to date.
        Paint();
        EXPECT_EQ(Panel()->DescriptionBox()->text(), QString::fromLatin1(row.pending));
        EXPECT_EQ(List().stepCount(), row.steps);
        // Constructing and deleting change the rows of the list, yet the focus must stay there for
        // a user who goes on by keys alone.
        EXPECT_EQ(QApplication::focusWidget(), list);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShellKeysTest, TheCrossPlacesAPointFromTheKeyboard)
{
    const QKeyCombination right(Qt::Key_Right);
    const struct {
        const char* name;
        std::vector<Operation> setup;
        std::vector<QKeyCombination> keys;
        bool gives;
        // Counted downwards in y, as on the screen. The first arrow only shows the point and does
        // not move it, so in the second row Shift+Right, Up, Left, Up add up to (10 - 1, -1 - 1) =
        // (9, -2).
        QPointF offset;  // from the middle of the view, in pixels
    } rows[] = {
        {"an arrow shows the point in the middle, Enter gives it", {}, {right, Qt::Key_Enter}, true, {0, 0}},
        {"the arrows move it by a pixel, ten with Shift",
         {},
         {right, QKeyCombination(Qt::ShiftModifier, Qt::Key_Right), Qt::Key_Up, Qt::Key_Left, Qt::Key_Up,
          Qt::Key_Return},
         true,
         {9, -2}},
        {"Esc takes it away and Enter then has nothing to give", {}, {right, Qt::Key_Escape, Qt::Key_Enter}, false, {}},
        {"with a given point chosen the arrows move the Cross's point, not the chosen one",
         {[](EList& l) { return Pick(l, 2); }},
         {Qt::Key_Left, Qt::Key_Down, Qt::Key_Enter},
         true,
         {0, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartWith(row.setup);
        Action(Cmd::kToolCross)->trigger();
        ASSERT_TRUE(FocusOn(View()));
        const std::vector<StepRecord> before = StepRecords(List());
        const std::size_t entries = Doc()->History().Count();
        // The pixels as the arrow keys nudge a given point: in the plane.
        const double pixel = View()->Mapping().PlanePerDevicePixel();
        // Pixels run from 0 to width - 1, so the middle is half of that: 200 for a width of 401,
        // 199.5 for 400.
        const EPoint middle =
            View()->Mapping().DeviceToPlane(QPointF((View()->width() - 1) / 2.0, (View()->height() - 1) / 2.0));
        // The plane's y grows upwards and the offset's downwards, hence the minus: an offset of -2
        // lies two pixels' worth above the middle.
        const EPoint expected(middle.x + row.offset.x() * pixel, middle.y - row.offset.y() * pixel);
        for (const QKeyCombination key : row.keys)
            Press(View(), key);
        const std::vector<StepRecord> after = StepRecords(List());
        // Must stay an assertion and come before std::equal, which reads as many records from
        // after as before holds.
        ASSERT_EQ(after.size(), before.size() + (row.gives ? 1 : 0));
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
        // A given point costs one undo entry, and showing, moving or dismissing it costs none.
        EXPECT_EQ(Doc()->History().Count(), entries + (row.gives ? 1 : 0));
        if (row.gives) {
            const int n = List().stepCount();
            ASSERT_TRUE(List().IsGivenPoint(n));
            // A reference into the list's own step, to be used before ExitInstance below.
            const EPoint& at = *List().StepPtr(n)->object.point;
            // A hundredth of a pixel allows for rounding in the mapping but not for a point that
            // is off by a whole pixel.
            EXPECT_NEAR(at.x.Value(), expected.x.Value(), pixel / 100);
            EXPECT_NEAR(at.y.Value(), expected.y.Value(), pixel / 100);
        }
        EXPECT_TRUE(messages.empty());
        App()->ExitInstance();
    }
}

TEST_F(ShellKeysTest, TheKeyboardsCrossPointStaysInTheViewAndGoesWithTheTool)
{
    StartWith({});
    Action(Cmd::kToolCross)->trigger();
    ASSERT_TRUE(FocusOn(View()));
    // A hundred presses of ten pixels ask for far more than the way from the middle to the bottom
    // of a test window, so the point has to be stopped by the edge.
    for (int i = 0; i < 100; ++i)
        Press(View(), QKeyCombination(Qt::ShiftModifier, Qt::Key_Down));
    // Stops the test before the next line dereferences the given point, which is there to read
    // while the view is giving one.
    ASSERT_TRUE(View()->IsGiving());
    const QPointF shown = View()->Mapping().PlaneToDevice(*View()->DrawOptions().pGivenPoint->point);
    // At the bottom edge, to the view's rounding to its logical units.
    EXPECT_LT(shown.y(), View()->height());
    EXPECT_GT(shown.y(), View()->height() - 2);
    Action(Cmd::kToolArrow)->trigger();
    EXPECT_FALSE(View()->IsGiving());
    Action(Cmd::kToolCross)->trigger();
    // Coming back to the Cross does not revive the earlier point, so Enter has nothing to give and
    // A and B remain the only steps.
    Press(View(), Qt::Key_Enter);
    EXPECT_EQ(List().stepCount(), 2);
}

TEST_F(ShellKeysTest, ZoomKeysWorkInTheViewAndThePanel)
{
    // From the window's first zoom and pan, the comfortable ones of its view.
    struct Row {
        const char* name;
        QKeyCombination key;
        // Maps the zoom before the key to the zoom expected after it. Returning its argument
        // unchanged marks the row of Ctrl+0.
        int (*zoom)(int first);
    };
    const Row rows[] = {
        {"Ctrl++ zooms in", QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), CTesmarView::ZoomedIn},
        {"Ctrl+= zooms in", QKeyCombination(Qt::ControlModifier, Qt::Key_Equal), CTesmarView::ZoomedIn},
        {"Ctrl+- zooms out", QKeyCombination(Qt::ControlModifier, Qt::Key_Minus), CTesmarView::ZoomedOut},
        {"Ctrl+0 returns to the first zoom and pan", QKeyCombination(Qt::ControlModifier, Qt::Key_0),
         [](int first) { return first; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const Place& place : kPlaces) {
            SCOPED_TRACE(place.name);
            StartWith(kPair);
            QWidget* target = place.focus(Frame());
            if (!target) {
                App()->ExitInstance();
                continue;
            }
            const QPoint firstPan = View()->HomePan();
            ASSERT_EQ(View()->Zoom(), View()->HomeZoom());
            // Somewhere else first, so that Ctrl+0 has something to undo.
            const bool reset = row.zoom(View()->Zoom()) == View()->Zoom();
            // Only a row whose function leaves the zoom as it is gets here. The view is moved away
            // first; otherwise Ctrl+0 would pass without doing anything.
            if (reset) {
                View()->SetTool(CTesmarView::kHand);
                // An angle delta of 240 is two notches of a common mouse wheel, at 120 each.
                QWheelEvent wheel(QPointF(50, 50), View()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 240),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(View(), &wheel);
                View()->OnZoomOut();
                // Confirms that the pan really left its first value, so the comparison after the
                // key proves that it was restored.
                ASSERT_NE(View()->Pan(), firstPan);
            }
            const Outcome construction = Now();
            ASSERT_TRUE(FocusOn(target));
            // Read after the view was moved away, so it is the zoom that the key itself starts
            // from.
            const int before = View()->Zoom();
            Press(target, row.key);
            EXPECT_EQ(View()->Zoom(), reset ? View()->HomeZoom() : row.zoom(before));
            // Holds for the zoom keys as well: they change the zoom and leave the pan where it
            // was.
            EXPECT_EQ(View()->Pan(), firstPan);
            // Zooming is no edit: steps, pending choice and modified flag stay as they were.
            EXPECT_EQ(Now(), construction);
            App()->ExitInstance();
        }
    }
}

TEST_F(ShellKeysTest, TooltipsNameTheKeys)
{
    ASSERT_TRUE(Start());
    const std::pair<QPushButton*, const char*> buttons[] = {{Panel()->ConstructButton(), "Construct (Enter)"},
                                                            {Panel()->ToggleButton(), "Toggle (Space)"},
                                                            {Panel()->ClearButton(), "Clear (Esc)"},
                                                            {Panel()->DeleteButton(), "Delete (Del)"}};
    for (const auto& [button, tip] : buttons)
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(tip));
    EXPECT_EQ(Action(Cmd::kZoomIn)->toolTip(), QStringLiteral("Zoom In (Ctrl++)"));

    // A key a tooltip names is a key of that command.
    int named = 0;
    // Goes through the whole command table, so a command added with a key in its tooltip is
    // checked without a change to the loop.
    for (const CommandDef& command : Commands()) {
        const QString tip = ToolTip(command.id);
        if (!tip.endsWith(QLatin1Char(')')))
            continue;
        ++named;
        // Takes what stands between the last opening parenthesis and the final closing one: "Zoom
        // In (Ctrl++)" gives "Ctrl++)" and then "Ctrl++".
        const QString key = tip.mid(tip.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
        EXPECT_TRUE(Shortcuts(command.id).contains(QKeySequence(key, QKeySequence::PortableText))) << tip.toStdString();
    }
    // Keeps the loop from passing because tooltips stopped naming keys. Adding or removing a key
    // in a tooltip means changing this number.
    EXPECT_EQ(named, 12);
}
