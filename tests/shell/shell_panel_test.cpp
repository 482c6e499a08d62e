// The object panel: what it shows for each state of the pending step, and its
// buttons and double click driving the construction.
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>

#include "CStepListModel.h"
#include "CommandTable.h"
#include "ShellFixture.h"

namespace {
struct PanelRow {
    const char* name;
    std::vector<std::function<bool(EList&)>> operations;
    bool deleteShown;
    bool constructShown;  // Construct and Toggle go together
    const char* description;
    int selectedRow;  // -1 for none
    int lines;
};

bool Pick(EList& list, int step)
{
    return list.Pending().Select(step);
}

const PanelRow kPanelRows[] = {
    {"new construction", {}, false, false, "", -1, 2},
    {"single point", {[](EList& l) { return Pick(l, 2); }}, true, false, "pB", 1, 2},
    {"pair of points",
     {[](EList& l) { return Pick(l, 1); }, [](EList& l) { return Pick(l, 2); }},
     false,
     true,
     "Line(pA,pB)",
     1,
     2},
    {"pair toggled to a circle",
     {[](EList& l) { return Pick(l, 1); }, [](EList& l) { return Pick(l, 2); },
      [](EList& l) { return l.Pending().Toggle(); }},
     false,
     true,
     "Circ(pA,pB)",
     1,
     2},
    {"constructed",
     {[](EList& l) { return Pick(l, 1); }, [](EList& l) { return Pick(l, 2); },
      [](EList& l) { return l.Pending().Construct(); }},
     false,
     false,
     "",
     -1,
     3},
    {"single line after constructing",
     {[](EList& l) { return Pick(l, 1); }, [](EList& l) { return Pick(l, 2); },
      [](EList& l) { return l.Pending().Construct(); }, [](EList& l) { return Pick(l, 3); }},
     true,
     false,
     "lAB",
     2,
     3},
};

void ExpectPanel(GDialogBar* panel, bool deleteShown, bool constructShown, const QString& description, int selectedRow,
                 int lines)
{
    EXPECT_TRUE(panel->ClearButton()->isVisible());
    EXPECT_EQ(panel->DeleteButton()->isVisible(), deleteShown);
    EXPECT_EQ(panel->ConstructButton()->isVisible(), constructShown);
    EXPECT_EQ(panel->ToggleButton()->isVisible(), constructShown);
    EXPECT_EQ(panel->DescriptionBox()->text(), description);
    EXPECT_EQ(SelectedRow(panel->StepList()), selectedRow);
    EXPECT_EQ(RowCount(panel->StepList()), lines);
}

}  // namespace

TEST_F(ShellTest, PanelShowsEachStateOfThePendingStep)
{
    for (const PanelRow& row : kPanelRows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Start());
        for (const auto& operation : row.operations)
            ASSERT_TRUE(Apply(operation));
        Paint();
        ExpectPanel(Panel(), row.deleteShown, row.constructShown, QString::fromLatin1(row.description), row.selectedRow,
                    row.lines);
        App()->ExitInstance();
    }
}

TEST_F(ShellTest, PanelListsEveryStepInTheListTextsWithAFixedWidthFont)
{
    ASSERT_TRUE(Start());
    ConstructLineAB();
    QListView* list = Panel()->StepList();
    ASSERT_EQ(RowCount(list), 3);
    char line[256];
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(RowText(list, n - 1), QString::fromLatin1(List().ListLineInto(n, line, sizeof line)));
    const QFontMetrics metrics(list->font());
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
    // The buttons keep their places when others are hidden: Toggle and Clear
    // on the left, Construct and Delete on the right.
    ASSERT_TRUE(Apply([](EList& l) { return Pick(l, 1); }));
    Paint();
    EXPECT_LT(Panel()->ClearButton()->x(), Panel()->DeleteButton()->x());
    EXPECT_EQ(Panel()->ToggleButton()->x(), Panel()->ClearButton()->x());
    EXPECT_EQ(Panel()->ConstructButton()->x(), Panel()->DeleteButton()->x());
    EXPECT_LT(Panel()->ToggleButton()->y(), Panel()->ClearButton()->y());
}

// The panel, the title and the status bar hear of every change from the
// document at once: no paint runs (none is let through) between a change and
// the checks. A paint leaves what the user did to the list alone.
TEST_F(ShellTest, PanelTitleAndStatusFollowTheDocumentWithoutAPaint)
{
    ASSERT_TRUE(Start());
    View()->setUpdatesEnabled(false);
    QListView* list = Panel()->StepList();
    ASSERT_TRUE(Apply([](EList& l) { return Pick(l, 1); }));
    EXPECT_TRUE(Panel()->DeleteButton()->isVisibleTo(Panel()));
    EXPECT_EQ(Panel()->DescriptionBox()->text(), QStringLiteral("pA"));
    EXPECT_EQ(SelectedRow(list), 0);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), CTesmarView::FirstStepHint());

    ASSERT_TRUE(Apply([](EList& l) { return Pick(l, 2); }));
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Construct(); }));
    EXPECT_EQ(RowCount(list), 3);
    EXPECT_EQ(Panel()->StepListBox()->title(), QStringLiteral("Constructed Objects: 1 move (1 L, 0 C)"));
    EXPECT_TRUE(Frame()->isWindowModified());
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), IdleStatusText());

    Doc()->Undo();
    EXPECT_EQ(RowCount(list), 2);
    EXPECT_FALSE(Frame()->isWindowModified());

    ASSERT_TRUE(Doc()->OnOpenDocument(QStringLiteral(TESMAR_TEST_DATA "/six_steps.tsm")));
    EXPECT_EQ(RowCount(list), 6);
    EXPECT_EQ(Caption(), QStringLiteral("six_steps.tsm - Tesmar"));
    ASSERT_TRUE(Doc()->OnNewDocument());
    EXPECT_EQ(RowCount(list), 2);
    EXPECT_EQ(Caption(), QStringLiteral("Untitled - Tesmar"));
    EXPECT_EQ(Panel()->DescriptionBox()->text(), QString());

    View()->setUpdatesEnabled(true);
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    Paint();
    EXPECT_EQ(SelectedRow(list), 1);
}

TEST_F(ShellTest, PanelButtonsRunTheOperationAndThePanelFollows)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Apply([](EList& l) { return Pick(l, 1); }));
    ASSERT_TRUE(Apply([](EList& l) { return Pick(l, 2); }));
    Paint();

    QTest::mouseClick(Panel()->ToggleButton(), Qt::LeftButton);
    EXPECT_EQ(List().Pending().variant, 3u);
    QApplication::processEvents();
    EXPECT_EQ(Panel()->DescriptionBox()->text(), QStringLiteral("Circ(pA,pB)"));

    QTest::mouseClick(Panel()->ConstructButton(), Qt::LeftButton);
    EXPECT_EQ(List().stepCount(), 3);
    QApplication::processEvents();
    ExpectPanel(Panel(), false, false, QString(), -1, 3);
    EXPECT_TRUE(Doc()->IsModified());

    // Delete takes the chosen step with every step that depends on it.
    ASSERT_TRUE(Apply([](EList& l) { return Pick(l, 2); }));
    Paint();
    QTest::mouseClick(Panel()->DeleteButton(), Qt::LeftButton);
    QApplication::processEvents();
    ExpectPanel(Panel(), false, false, QString(), -1, 1);
    EXPECT_TRUE(messages.empty());
}

struct FailureRow {
    const char* name;
    std::vector<std::function<bool(EList&)>> setup;
    QPushButton* (GDialogBar::*button)() const;
    const char* message;
};

TEST_F(ShellTest, PanelReportsAFailedOperationAndChangesNothing)
{
    const FailureRow rows[] = {
        {"clear with nothing chosen", {}, &GDialogBar::ClearButton, "Failed to Clear"},
        // Line AB, the circle about B through A, their far crossing C = (2,0),
        // the circles about A through B and through C: concentric, so the
        // pending intersection of the two circles does not exist.
        {"construct the crossing of concentric circles",
         {[](EList& l) { return l.AddStep(1, 2, 2); }, [](EList& l) { return l.AddStep(2, 1, 3); },
          [](EList& l) { return l.AddStep(3, 4, 1); }, [](EList& l) { return l.AddStep(1, 2, 3); },
          [](EList& l) { return l.AddStep(1, 5, 3); }, [](EList& l) { return Pick(l, 6); },
          [](EList& l) { return Pick(l, 7); }},
         &GDialogBar::ConstructButton,
         "Failed to Construct"},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        messages.clear();
        ASSERT_TRUE(Start());
        for (const auto& operation : row.setup)
            ASSERT_TRUE(Apply(operation));
        Doc()->SetModifiedFlag(false);
        Paint();
        const int steps = List().stepCount();
        QPushButton* button = (Panel()->*row.button)();
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromLatin1(row.message));
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
        EXPECT_EQ(List().stepCount(), steps);
        EXPECT_FALSE(Doc()->IsModified());
        App()->ExitInstance();
    }
}

TEST_F(ShellTest, DoubleClickOnAListLineChoosesThatStep)
{
    ASSERT_TRUE(Start());
    ConstructLineAB();
    QListView* list = Panel()->StepList();

    DoubleClickRow(list, 2);
    QApplication::processEvents();
    EXPECT_EQ(List().Pending().first, 3);
    EXPECT_EQ(List().Pending().second, 0);
    ExpectPanel(Panel(), true, false, QStringLiteral("lAB"), 2, 3);
    EXPECT_TRUE(messages.empty());

    // The step that is already the single choice cannot be chosen again.
    DoubleClickRow(list, 2);
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Failed to Select"));
    EXPECT_EQ(List().Pending().first, 3);
}

TEST_F(ShellTest, PanelTellsTheListOnlyWhatChangedAndKeepsItsPlace)
{
    ASSERT_TRUE(Start());
    // Two hundred given points and a line through the last two.
    for (int i = 0; i < 198; ++i)
        ASSERT_TRUE(Apply([i](EList& l) { return l.AddGiven(EObject(EPoint(0.01 * i, 2.0))); }));
    Paint();
    QListView* list = Panel()->StepList();
    QAbstractItemModel* model = list->model();
    ASSERT_EQ(RowCount(list), 200);

    int resets = 0, inserted = 0, removed = 0;
    std::vector<std::pair<int, int>> changedRows;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        changedRows.emplace_back(from.row(), to.row());
    });
    const auto expectRowsAreTheSteps = [&] {
        ASSERT_EQ(RowCount(list), List().stepCount());
        EXPECT_EQ(PanelLines().join(QLatin1Char('\n')), GDialogBar::StepListText(List()));
    };

    QScrollBar* bar = list->verticalScrollBar();
    QApplication::processEvents();  // the list lays its rows out later

    // Choosing (which scrolls to the chosen row) and toggling touch no row;
    // the line appended is one new row.
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(199); }));
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(200); }));
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Construct(); }));
    Paint();
    EXPECT_EQ(inserted, 1);
    EXPECT_TRUE(changedRows.empty());
    expectRowsAreTheSteps();
    EXPECT_EQ(bar->value(), place);

    // Deleting point 199 takes the line with it; point 200 closes up: one row
    // fewer, and the rows from 199 on read anew.
    ASSERT_TRUE(Apply([](EList& l) { return l.DeleteStep(199); }));
    Paint();
    EXPECT_EQ(removed, 2);
    ASSERT_EQ(changedRows.size(), 1u);
    EXPECT_EQ(changedRows[0], std::make_pair(198, 198));
    expectRowsAreTheSteps();
    EXPECT_EQ(bar->value(), place);

    // Undo brings both back the same way.
    Doc()->Undo();
    Paint();
    EXPECT_EQ(inserted, 3);
    expectRowsAreTheSteps();
    EXPECT_EQ(bar->value(), place);
    EXPECT_EQ(resets, 0);

    // Choosing a step far off scrolls its row into sight and selects it.
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(3); }));
    Paint();
    QApplication::processEvents();
    EXPECT_EQ(SelectedRow(list), 2);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(model->index(2, 0)).center()));
    EXPECT_EQ(resets, 0);

    // Moving A, on which the first row depends, and hiding it change texts
    // from the first row on: the rows stay, and so does the place.
    ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Clear(); }));
    Paint();
    bar->setValue(place);
    changedRows.clear();
    ASSERT_TRUE(Doc()->MoveGiven(1, EPoint(-0.5, 0.25)).done);
    Paint();
    expectRowsAreTheSteps();
    ASSERT_TRUE(Apply([](EList& l) { return l.SetHidden(1, true); }));
    Paint();
    EXPECT_TRUE(RowText(list, 0).endsWith(QStringLiteral("hidden")));
    EXPECT_EQ(resets, 0);
    ASSERT_EQ(changedRows.size(), 2u);
    EXPECT_EQ(changedRows[0].first, 0);
    EXPECT_EQ(changedRows[1].first, 0);
    EXPECT_EQ(bar->value(), place);

    // Another construction starts the list afresh.
    ASSERT_TRUE(Doc()->OnNewDocument());
    Paint();
    EXPECT_EQ(resets, 1);
    expectRowsAreTheSteps();
    EXPECT_EQ(bar->value(), 0);
}

namespace {
// The colours found in one row of the list as drawn.
QSet<QRgb> RowColours(QListView* list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const QImage image = list->viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours;
}

QImage RowImage(QListView* list, int row)
{
    return list->viewport()->grab(list->visualRect(list->model()->index(row, 0))).toImage();
}
}  // namespace

// Every row is drawn with its current text and in its state's colours: the
// chosen row highlighted, rows left out by playback greyed, the others in the
// text colour; a row whose text changes is drawn anew.
TEST_F(ShellTest, PanelDrawsEachRowWithItsTextAndColours)
{
    ASSERT_TRUE(Start());
    ConstructLineAB();
    QListView* list = Panel()->StepList();
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    palette.setColor(QPalette::HighlightedText, QColor(0, 255, 0));
    list->setPalette(palette);
    auto* model = qobject_cast<CStepListModel*>(list->model());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(Apply([](EList& l) { return Pick(l, 2); }));
    Paint();
    ASSERT_EQ(SelectedRow(list), 1);
    // As playback at step 2 greys them (the panel sets this on its refresh).
    model->SetShownSteps(2, QColor(255, 0, 0));

    const QSet<QRgb> given = RowColours(list, 0);
    const QSet<QRgb> chosen = RowColours(list, 1);
    const QSet<QRgb> greyed = RowColours(list, 2);
    EXPECT_TRUE(given.contains(qRgb(0, 0, 255)));
    EXPECT_FALSE(given.contains(qRgb(255, 0, 0)));
    EXPECT_TRUE(chosen.contains(qRgb(0, 255, 0)));
    EXPECT_TRUE(greyed.contains(qRgb(255, 0, 0)));
    EXPECT_FALSE(greyed.contains(qRgb(0, 0, 255)));

    const QImage before = RowImage(list, 0);
    ASSERT_TRUE(Doc()->MoveGiven(1, EPoint(2.0, 0.0)).done);
    Paint();
    EXPECT_EQ(RowText(list, 0).simplified(), QStringLiteral("1) pA Give(2.00,0.00)"));
    EXPECT_NE(RowImage(list, 0), before);
}

// The rows are one size, taken from one row; a wider row further up is not
// cut short: once drawn it widens the rows, and the list scrolls sideways to
// show all of it.
TEST_F(ShellTest, PanelRowsWidenForTheWidestRowShown)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Apply([](EList& l) { return l.AddGiven(EObject(EPoint(-12345678.0, 87654321.0))); }));
    ConstructLineAB();
    QListView* list = Panel()->StepList();
    ASSERT_EQ(RowCount(list), 4);
    const QString wide = RowText(list, 2);
    const int needed = QFontMetrics(list->font()).horizontalAdvance(wide);
    ASSERT_GT(needed, QFontMetrics(list->font()).horizontalAdvance(RowText(list, 3)));
    ASSERT_GT(needed, list->viewport()->width()) << "the row should not fit the panel";

    list->viewport()->grab();  // draws the rows in sight
    QApplication::processEvents();
    EXPECT_GE(list->visualRect(list->model()->index(2, 0)).width(), needed);
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
}
