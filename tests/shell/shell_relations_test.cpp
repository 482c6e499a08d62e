// The relations panel: the nine-point circle's relations in words, following
// a change and a drag, a row highlighting its objects, and an exercise that
// keeps the panel closed.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "CExerciseSession.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "EScript.h"
#include "GRelationsPanel.h"
#include "RelationRows.h"
#include "ShellFixture.h"

namespace {

// Long enough for a loaded machine; a search of the nine-point circle
// takes a few milliseconds.
constexpr int kSearchMs = 10000;

class RelationsTest : public ShellTest {
protected:
    GRelationsPanel* Relations() const { return Frame()->RelationsPanel(); }

    void OpenFixture(const char* name, const std::string& replace = {}, const std::string& with = {})
    {
        std::ifstream in(std::string(TESMAR_TEST_DATA) + "/relations/" + name + ".txt");
        std::ostringstream text;
        text << in.rdbuf();
        std::string script = text.str();
        if (!replace.empty())
            script.replace(script.find(replace), replace.size(), with);
        EScriptResult built = ReadScript(script, &Frame()->ToolBox()->Tools());
        ASSERT_TRUE(built.ok()) << built.error.message;
        Doc()->OnNewDocumentFrom(std::move(built.list));
        Paint();
    }

    // The rows once the search of the present steps has answered.
    QStringList Rows()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return Relations()->IsCurrent(); }, kSearchMs));
        QStringList rows;
        for (int i = 0; i < Relations()->RelationList()->count(); ++i)
            rows.append(Relations()->RelationList()->item(i)->text());
        return rows;
    }

    QListWidgetItem* Row(const QString& text)
    {
        const QList<QListWidgetItem*> found = Relations()->RelationList()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Zoomed out until the fixture's triangle is in sight.
    void ShowTriangle()
    {
        for (int i = 0; i < 6 && !View()->rect().contains(At(4.0, 0.0).toPoint()); ++i)
            View()->OnZoomOut();
        ASSERT_TRUE(View()->rect().contains(At(4.0, 0.0).toPoint()));
    }

    QPointF At(double x, double y) const { return View()->Mapping().PlaneToDevice(EPoint(x, y)); }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, View()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(View(), &event);
    }
};

const QString kNineCircle = QStringLiteral("F, I, L, S, T, U, Y, \\ and _ lie on one circle — always");

// Shown from the View menu, the panel lists what holds; a change of the
// steps and every movement of a drag bring new rows, a coincidence greyed.
TEST_F(RelationsTest, RowsFollowAChangeAndADrag)
{
    ASSERT_TRUE(Start());
    OpenFixture("ninepoint");
    EXPECT_TRUE(Relations()->isHidden());
    Action(Cmd::kViewRelations)->trigger();
    ASSERT_FALSE(Relations()->isHidden());
    QStringList rows = Rows();
    EXPECT_TRUE(rows.contains(kNineCircle)) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("lMN, lOP and lQR pass through one point — always")));
    for (const QString& row : rows)
        EXPECT_FALSE(row.endsWith(QStringLiteral("only here"))) << row.toStdString();

    // Deleting the last midpoint takes its point off the circle.
    const int32_t last = List().stepCount();
    ASSERT_TRUE(Doc()->Apply([last](EList& l) { return l.Pending().Select(last) && l.Pending().DeleteSelected(); }));
    rows = Rows();
    EXPECT_FALSE(rows.contains(kNineCircle));
    EXPECT_TRUE(rows.contains(QStringLiteral("F, I, L, S, T, U, Y and \\ lie on one circle — always")));

    // C dragged above the middle of AB: the triangle is isosceles there only.
    ShowTriangle();
    ASSERT_TRUE(View()->rect().contains(At(1.1, 2.6).toPoint()));
    ASSERT_TRUE(View()->rect().contains(At(2.0, 2.6).toPoint()));
    Mouse(QEvent::MouseMove, At(1.1, 2.6), Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, At(1.1, 2.6), Qt::LeftButton);
    Mouse(QEvent::MouseMove, At(1.5, 2.6), Qt::LeftButton);
    Mouse(QEvent::MouseMove, At(2.0, 2.6), Qt::LeftButton);
    ASSERT_TRUE(View()->IsDraggingPoint());
    const QString isosceles = QStringLiteral("AC = BC — only here");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Relations()->IsCurrent() && Row(isosceles); }, kSearchMs))
        << Rows().join(QLatin1Char('\n')).toStdString();
    const QListWidgetItem* coincidence = Row(isosceles);
    const QListWidgetItem* always = Row(QStringLiteral("lMN, lOP and lQR pass through one point — always"));
    ASSERT_TRUE(coincidence && always) << Rows().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(coincidence->foreground().color(), always->foreground().color());
    EXPECT_TRUE(coincidence->font().italic());
    EXPECT_FALSE(always->font().italic());

    // Back where it was, the coincidence is gone.
    Mouse(QEvent::MouseMove, At(1.1, 2.6), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, At(1.1, 2.6), Qt::NoButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Relations()->IsCurrent() && !Row(isosceles); }, kSearchMs));
}

// Choosing a row draws its objects as chosen steps; choosing none, or
// hiding the panel, takes the highlight away.
TEST_F(RelationsTest, AChosenRowHighlightsItsObjects)
{
    ASSERT_TRUE(Start());
    OpenFixture("ninepoint");
    Action(Cmd::kViewRelations)->trigger();
    Rows();
    ShowTriangle();
    QListWidgetItem* row = Row(kNineCircle);
    ASSERT_TRUE(row);
    // F, the midpoint of BC, the first on the circle.
    int32_t f = 1;
    while (f < List().stepCount() && List().StepPtr(f)->pointNo != 'F' - 'A' + 1)
        ++f;
    ASSERT_EQ(List().StepPtr(f)->kind, kPoint);
    const EPoint at = *List().StepPtr(f)->object.point;
    const auto pixel = [&] {
        Paint();
        return View()->grab().toImage().pixel(At(at.x.Value(), at.y.Value()).toPoint());
    };
    const QRgb plain = pixel();
    QListWidget* list = Relations()->RelationList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    ASSERT_EQ(View()->HighlightSteps().size(), 9u);
    std::string letters;
    for (const int32_t n : View()->HighlightSteps())
        letters += static_cast<char>('A' + List().StepPtr(n)->pointNo - 1);
    EXPECT_EQ(letters, "FILSTUY\\_");
    EXPECT_NE(pixel(), plain);

    Action(Cmd::kViewRelations)->trigger();
    EXPECT_TRUE(Relations()->isHidden());
    EXPECT_TRUE(View()->HighlightSteps().empty());
    EXPECT_EQ(pixel(), plain);
}

// Past the bound the panel says so at once instead of searching; a search
// that finds more than it lists says how many more.
TEST_F(RelationsTest, ATooLargeConstructionIsSaidNotSearched)
{
    ASSERT_TRUE(Start());
    // Points in a row, evenly spaced: every pair shares its distance with
    // others.
    const auto inARow = [](int32_t count) {
        auto list = std::make_unique<EList>();
        list->Seed();
        while (list->stepCount() < count)
            EXPECT_TRUE(list->AddGiven(EObject(EPoint(0.001 * list->stepCount(), 0.5))));
        return list;
    };
    Doc()->OnNewDocumentFrom(inARow(kMostRelationPoints + 1));
    Action(Cmd::kViewRelations)->trigger();
    EXPECT_TRUE(Rows().isEmpty());
    ERelationInput input;
    input.points = kMostRelationPoints + 1;
    EXPECT_EQ(Relations()->NoteLabel()->text().toStdString(), RelationsTooLargeText(input));
    EXPECT_TRUE(Relations()->NoteLabel()->isVisibleTo(Relations()));

    Doc()->OnNewDocumentFrom(inARow(60));
    EXPECT_EQ(Rows().size(), static_cast<qsizetype>(kMostRelationRows));
    EXPECT_TRUE(Relations()->NoteLabel()->text().endsWith(QStringLiteral(" more relations hold and are not listed.")))
        << Relations()->NoteLabel()->text().toStdString();
}

// An exercise that says "relations": false hides the panel and its View
// item while it is open; leaving it brings the panel back as it was. An
// exercise without the field shows it.
TEST_F(RelationsTest, AnExerciseCanKeepThePanelClosed)
{
    QFile shipped(QStringLiteral(TESMAR_EXERCISES "/05-midpoint.tsme"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    const qsizetype brace = text.lastIndexOf('}');
    ASSERT_GT(brace, 0);
    text.insert(brace, ", \"relations\": false\n");
    QTemporaryDir dir;
    const QString closed = dir.filePath(QStringLiteral("closed.tsme"));
    QFile out(closed);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();

    ASSERT_TRUE(Start());
    Action(Cmd::kViewRelations)->trigger();
    ASSERT_FALSE(Relations()->isHidden());
    ASSERT_TRUE(App()->OpenDocumentFile(closed));
    ASSERT_TRUE(App()->Exercise()->IsActive());
    EXPECT_TRUE(Relations()->isHidden());
    EXPECT_FALSE(Action(Cmd::kViewRelations)->isVisible());

    ASSERT_TRUE(App()->OpenDocumentFile(QStringLiteral(TESMAR_EXERCISES "/05-midpoint.tsme")));
    EXPECT_TRUE(Action(Cmd::kViewRelations)->isVisible());
    EXPECT_FALSE(Relations()->isHidden());
    // A and B alone: nothing to say, and the panel says so.
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Relations()->NoteLabel()->text(),
              QStringLiteral("Nothing holds here beyond what the steps are made to do."));
    EXPECT_TRUE(Relations()->NoteLabel()->isVisibleTo(Relations()));
}

}  // namespace
