// The input bar: step texts typed with real keys construct through the
// document, preview the pending step, complete names and operations, show
// their errors in the bar and come back with Up and Down.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <set>
#include <string>

#include "CToolBox.h"
#include "CommandTable.h"
#include "GInputBar.h"
#include "ShellFixture.h"

namespace {

class ShellInputTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Start());
        Activate();
    }
    GInputBar* Bar() const { return Frame()->InputBar(); }
    QLineEdit* Edit() const { return Bar()->Edit(); }
    // Ctrl+L, then the text typed key by key.
    void Type(const QString& text)
    {
        QTest::keyClick(Frame(), Qt::Key_L, Qt::ControlModifier);
        ASSERT_TRUE(Edit()->hasFocus());
        QTest::keyClicks(Edit(), text);
        Bar()->Completer()->popup()->hide();
    }
    void Enter() { QTest::keyClick(Edit(), Qt::Key_Return); }
};

TEST_F(ShellInputTest, IsShownUnderTheDrawingAndToggledFromTheViewMenu)
{
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(Frame()->toolBarArea(Bar()), Qt::BottomToolBarArea);
    EXPECT_TRUE(Action(Cmd::kViewInputBar)->isChecked());
    Action(Cmd::kViewInputBar)->trigger();
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_FALSE(Action(Cmd::kViewInputBar)->isChecked());
    // Ctrl+L brings it back with the focus.
    QTest::keyClick(Frame(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_TRUE(Edit()->hasFocus());
}

TEST_F(ShellInputTest, ATypedStepIsPreviewedThenConstructedAsOneUndoEntry)
{
    Type(QStringLiteral("Circ(pA,pB"));
    EXPECT_TRUE(List().Pending().IsEmpty());
    EXPECT_EQ(Bar()->Message()->text(), QStringLiteral("Column 11: ')' expected"));
    QTest::keyClicks(Edit(), QStringLiteral(")"));
    EXPECT_TRUE(PendingIs(List(), 1, 2, kCirc));
    EXPECT_TRUE(Bar()->Message()->text().isEmpty());

    const std::size_t entries = Doc()->History().Count();
    Enter();
    ASSERT_EQ(List().stepCount(), 3);
    EXPECT_EQ(List().KindOf(3), kCirc);
    EXPECT_EQ(Doc()->History().Count(), entries + 1);
    EXPECT_EQ(Doc()->UndoText(), QStringLiteral("Construct Circ(pA,pB)"));
    EXPECT_TRUE(Edit()->text().isEmpty());
    EXPECT_EQ(Bar()->Message()->text(), QStringLiteral("Made cAB: Circ(pA,pB)"));
    EXPECT_TRUE(Doc()->IsModified());

    // A free point, hidden, in one entry; then both undone.
    QTest::keyClicks(Edit(), QStringLiteral("Give(0.5,-2) hidden"));
    Enter();
    ASSERT_EQ(List().stepCount(), 4);
    EXPECT_TRUE(List().IsGivenPoint(4));
    EXPECT_TRUE(List().IsHidden(4));
    EXPECT_EQ(Coordinates(List().StepPtr(4)->object), (std::vector<double>{0.5, -2.0}));
    Doc()->Undo();
    Doc()->Undo();
    EXPECT_EQ(List().stepCount(), 2);
}

// Ctrl+Z in the field undoes what is typed there; with nothing typed it
// undoes the last step, and the redo keys redo it.
TEST_F(ShellInputTest, CtrlZWithNothingTypedUndoesTheLastStep)
{
    Type(QStringLiteral("Circ(pA,pB)"));
    Enter();
    ASSERT_EQ(List().stepCount(), 3);
    ASSERT_TRUE(Edit()->hasFocus());
    QTest::keyClicks(Edit(), QStringLiteral("Li"));
    Bar()->Completer()->popup()->hide();
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(List().stepCount(), 3);
    EXPECT_TRUE(Edit()->text().isEmpty());
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(List().stepCount(), 2);
    EXPECT_TRUE(Edit()->hasFocus());
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(List().stepCount(), 3);
}

TEST_F(ShellInputTest, ErrorsAreShownInTheBarWithTheCursorAtTheirPlace)
{
    const struct {
        const char* text;
        const char* message;
        int cursor;
    } rows[] = {
        {"Point(cXY,lAB)", "Column 7: cXY is not a step yet", 6},
        {"Line(pA,pA)", "Column 1: pA and pA are at the same place", 0},
        {"Lines(pA,pB)", "Column 1: unknown operation Lines", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        Type(QString::fromUtf8(row.text));
        Enter();
        EXPECT_EQ(Bar()->Message()->text(), QString::fromUtf8(row.message));
        EXPECT_EQ(Edit()->cursorPosition(), row.cursor);
        EXPECT_EQ(Edit()->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(List().stepCount(), 2);
        Edit()->clear();
    }
}

TEST_F(ShellInputTest, CompletesOperationsAndNames)
{
    ConstructLineAB();
    QTest::keyClick(Frame(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClicks(Edit(), QStringLiteral("Ci"));
    QAbstractItemView* popup = Bar()->Completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(Edit()->text(), QStringLiteral("Circ("));
    QTest::keyClicks(Edit(), QStringLiteral("pA,p"));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(Bar()->Completer()->completionCount(), 2);  // pA, pB
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(Edit()->text(), QStringLiteral("Circ(pA,pB"));
    QTest::keyClicks(Edit(), QStringLiteral(")"));
    Enter();
    EXPECT_EQ(List().stepCount(), 4);
    QTest::keyClicks(Edit(), QStringLiteral("Point(l"));
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(Edit()->text(), QStringLiteral("Point(lAB"));
}

TEST_F(ShellInputTest, UpAndDownWalkThroughWhatWasEntered)
{
    Type(QStringLiteral("Line(pA,pB)"));
    Enter();
    QTest::keyClicks(Edit(), QStringLiteral("Circ(pB,pA)"));
    Enter();
    QTest::keyClicks(Edit(), QStringLiteral("Poi"));
    Bar()->Completer()->popup()->hide();
    QStringList seen;
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
        QTest::keyClick(Edit(), key);
        seen.append(Edit()->text());
    }
    EXPECT_EQ(seen, (QStringList{"Circ(pB,pA)", "Line(pA,pB)", "Line(pA,pB)", "Circ(pB,pA)", "Poi", "Poi"}));
    // A recalled step is previewed as if typed.
    QTest::keyClick(Edit(), Qt::Key_Up);
    EXPECT_TRUE(PendingIs(List(), 2, 1, kCirc));
}

TEST_F(ShellInputTest, NothingIsMadeWhilePlaybackShowsPartOfTheConstruction)
{
    ConstructLineAB();
    Action(Cmd::kViewPlayback)->trigger();
    Type(QStringLiteral("Circ(pA,pB)"));
    Enter();
    EXPECT_EQ(List().stepCount(), 3);
    EXPECT_EQ(Bar()->Message()->text(), QStringLiteral("Leave playback to add steps"));
}

TEST_F(ShellInputTest, TabCompletesAsFarAsTheCompletionsAgreeAndOtherwiseMovesOn)
{
    ConstructLineAB();
    const struct {
        const char* typed;
        const char* completed;  // after Tab with the list closed
        bool offered;           // the list is open for what is left to choose
        bool focusLeaves;       // nothing to complete: Tab goes to the next control
    } rows[] = {
        {"Ci", "Circ", true, false},  // Circ( and the tool Circle3(
        {"PerpB", "PerpBisector(", false, false},
        {"Point(l", "Point(lAB", false, false},
        {"Circ(p", "Circ(p", true, false},
        {"Line(pA,pB)", "Line(pA,pB)", false, true},
        {"Circ(pA,pB", "Circ(pA,pB", false, true},
        {"Line(1,", "Line(1,", false, true},
    };
    QAbstractItemView* popup = Bar()->Completer()->popup();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        QTest::keyClick(Frame(), Qt::Key_L, Qt::ControlModifier);
        Edit()->clear();
        QTest::keyClicks(Edit(), QString::fromLatin1(row.typed));
        // The list offered while typing is closed as a user would close it.
        if (popup->isVisible())
            QTest::keyClick(popup, Qt::Key_Escape);
        ASSERT_FALSE(popup->isVisible());
        QTest::keyClick(Edit(), Qt::Key_Tab);
        EXPECT_EQ(Edit()->text(), QString::fromLatin1(row.completed));
        EXPECT_EQ(popup->isVisible(), row.offered);
        EXPECT_EQ(Edit()->hasFocus(), !row.focusLeaves);
        if (popup->isVisible())
            QTest::keyClick(popup, Qt::Key_Escape);
    }
    // With the list open, Tab takes its current entry.
    QTest::keyClick(Frame(), Qt::Key_L, Qt::ControlModifier);
    Edit()->clear();
    QTest::keyClicks(Edit(), QStringLiteral("Circ(pA,p"));
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Tab);
    EXPECT_EQ(Edit()->text(), QStringLiteral("Circ(pA,pB"));
    EXPECT_TRUE(Edit()->hasFocus());
}

// What a screen reader reads as the name of a widget; a change of it is
// what the reader announces (through the bridge: the screen-reader test).
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
    return object ? object->text(QAccessible::Name) : QString();
}

TEST_F(ShellInputTest, WhatTheBarAndTheStatusBarSayIsTheirAccessibleName)
{
    QStatusBar* status = Frame()->statusBar();
    EXPECT_EQ(AccessibleName(status), CTesmarView::FirstStepHint());
    Type(QStringLiteral("Circ(pA,pB"));
    EXPECT_EQ(AccessibleName(Bar()->Message()), QStringLiteral("Column 11: ')' expected"));
    QTest::keyClicks(Edit(), QStringLiteral(")"));
    Enter();
    EXPECT_EQ(AccessibleName(Bar()->Message()), QStringLiteral("Made cAB: Circ(pA,pB)"));
    // The first step ends the hint of an empty construction.
    EXPECT_EQ(AccessibleName(status), QStringLiteral("Ready"));
    // A command's prompt, shown while its menu item is highlighted.
    status->showMessage(Action(Cmd::kViewInputBar)->statusTip());
    EXPECT_EQ(AccessibleName(status), Action(Cmd::kViewInputBar)->statusTip());
}

}  // namespace

// A tool use typed in the bar is made as one group and one undo entry; a tool
// the exercise does not allow is refused with the menu's reason.
// After two uses, the names of their insides are refused with the reason,
// and nothing is previewed or made from them; the offers leave them out.
TEST_F(ShellInputTest, ANameOfAToolUsesInsidesIsRefused)
{
    for (const char* use : {"PerpBisector(pA,pB)", "Midpoint(pA,pB)"}) {
        Type(QString::fromLatin1(use));
        Enter();
    }
    ASSERT_EQ(List().stepCount(), 14) << Bar()->Message()->text().toStdString();
    Type(QStringLiteral("Point(cAB,lAB)"));
    EXPECT_TRUE(List().Pending().IsEmpty());
    Enter();
    EXPECT_EQ(Bar()->Message()->text(),
              QStringLiteral("Column 7: cAB is hidden inside a tool's use (step 8): name it by its number"));
    EXPECT_EQ(List().stepCount(), 14);
    Edit()->clear();
    QTest::keyClicks(Edit(), QStringLiteral("Point(lCD,c"));
    // Every circle is inside a use: none is offered.
    EXPECT_EQ(Bar()->Completer()->completionCount(), 0);
    EXPECT_FALSE(Bar()->Completer()->popup()->isVisible());
}

TEST_F(ShellInputTest, ATypedToolUseIsOneEntryUnlessTheToolIsNotAllowed)
{
    ASSERT_NE(Frame()->ToolBox()->Find("PerpBisector"), nullptr);
    const std::size_t entries = Doc()->History().Count();
    Type(QStringLiteral("PerpBisector(pA,pB)"));
    Enter();
    ASSERT_EQ(List().stepCount(), 7) << Bar()->Message()->text().toStdString();
    EXPECT_EQ(List().groupCount(), 1);
    EXPECT_EQ(List().KindOf(7), kLine);
    const std::vector<double> line = Coordinates(List().StepPtr(7)->object);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_NEAR(line[0], 0.5, 1e-12);
    EXPECT_NEAR(line[2], 0.5, 1e-12);
    EXPECT_EQ(Doc()->History().Count(), entries + 1);
    Doc()->Undo();
    EXPECT_EQ(List().stepCount(), 2);

    Frame()->ToolBox()->SetAllowed(std::set<std::string>{"Midpoint"});
    QTest::keyClicks(Edit(), QStringLiteral("PerpBisector(pA,pB)"));
    Enter();
    EXPECT_EQ(List().stepCount(), 2);
    EXPECT_EQ(Bar()->Message()->text(), QStringLiteral("Perpendicular bisector: not allowed in this exercise"));
    Edit()->clear();
    QTest::keyClicks(Edit(), QStringLiteral("Midpoint(pA,pB)"));
    Enter();
    EXPECT_GT(List().stepCount(), 2) << Bar()->Message()->text().toStdString();
}
