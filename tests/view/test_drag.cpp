// Dragging a given point with the Arrow, nudging it with the arrow keys and
// placing it with Edit > Place Point: every step that depends on it follows,
// and the construction never breaks.

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <bit>
#include <cmath>
#include <functional>

#include "../StepBits.h"
#include "CPlacePointDlg.h"
#include "ConstructionFile.h"
#include "DisplayText.h"
#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

// A view whose dialogs a test answers.
class PlacingView : public CountingView {
public:
    using CountingView::CountingView;
    std::function<int(QDialog&)> answer;

protected:
    int ExecDialog(QDialog& dialog) override { return answer ? answer(dialog) : QDialog::Rejected; }
};

// The equilateral triangle on AB:
//   1 A  2 B  3 cAB  4 cBA  5 C = cAB x cBA  6 lAC  7 lBC
class ViewDrag : public ViewFixture {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        placing = new PlacingView(&doc);
        view.reset(placing);
        view->resize(800, 600);
        view->show();
        QApplication::processEvents();
        EList& list = List();
        ASSERT_TRUE(list.AddStep(1, 2, kCirc));
        ASSERT_TRUE(list.AddStep(2, 1, kCirc));
        ASSERT_TRUE(list.AddStep(3, 4, kPoint));
        ASSERT_TRUE(list.AddStep(1, 5, kLine));
        ASSERT_TRUE(list.AddStep(2, 5, kLine));
        list.Pending().Clear();
    }

    EPoint PointOf(int32_t n) { return *List().StepPtr(n)->object.point; }
    int Entries() const { return static_cast<int>(doc.History().Count()); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.get(), &press);
    }
    // Press on the point at `from`, then move with the button held through
    // each of `path`.
    void DragFrom(const EPoint& from, std::initializer_list<EPoint> path)
    {
        Move(At(from.x.Value(), from.y.Value()));
        Press(At(from.x.Value(), from.y.Value()));
        for (const EPoint& p : path)
            Move(At(p.x.Value(), p.y.Value()), Qt::LeftButton);
    }
    // One device pixel in plane units.
    double Pixel() const { return view->Mapping().PlanePerDevicePixel(); }

    PlacingView* placing = nullptr;
};

TEST_F(ViewDrag, DraggingBMovesTheTriangleAsOneUndoEntry)
{
    const std::vector<uint64_t> before = StepBits(List());
    DragFrom(EPoint(1.0, 0.0), {EPoint(1.5, 0.5), EPoint(2.0, 1.0)});
    EXPECT_TRUE(view->IsDraggingPoint());
    // Nothing is recorded while the button is held.
    EXPECT_EQ(Entries(), 0);
    Release(At(2.0, 1.0));
    EXPECT_FALSE(view->IsDraggingPoint());

    EXPECT_EQ(PointOf(2).x.Value(), 2.0);
    EXPECT_EQ(PointOf(2).y.Value(), 1.0);
    // The apex: B - A turned by -60 degrees about A (the rule picks the
    // crossing with the larger x here).
    const double c = 0.5, s = std::sqrt(3.0) / 2.0;
    const EPoint apex = PointOf(5);
    EXPECT_NEAR(apex.x.Value(), 2.0 * c + 1.0 * s, 1e-9);
    EXPECT_NEAR(apex.y.Value(), -2.0 * s + 1.0 * c, 1e-9);
    for (const int32_t line : {6, 7})
        EXPECT_LT(List().StepPtr(line)->object.line->Distance(apex), 1e-9) << "step " << line;
    EXPECT_STREQ(List().Describe(2).Text(), "Give(2.00,1.00)");

    ASSERT_EQ(Entries(), 1);
    EXPECT_EQ(doc.UndoText(), QStringLiteral("Move pB"));
    EXPECT_TRUE(doc.IsModified());
    const std::vector<uint64_t> moved = StepBits(List());
    doc.Undo();
    EXPECT_EQ(StepBits(List()), before);
    doc.Redo();
    EXPECT_EQ(StepBits(List()), moved);
}

TEST_F(ViewDrag, EscMidDragChangesNothing)
{
    const std::vector<uint64_t> before = StepBits(List());
    DragFrom(EPoint(1.0, 0.0), {EPoint(1.5, 0.5)});
    ASSERT_NE(StepBits(List()), before);
    Key(Qt::Key_Escape);
    EXPECT_EQ(StepBits(List()), before);
    EXPECT_FALSE(view->IsDraggingPoint());
    // The drag is over: moving on with the button held moves nothing.
    Move(At(2.0, 1.0), Qt::LeftButton);
    Release(At(2.0, 1.0));
    EXPECT_EQ(StepBits(List()), before);
    EXPECT_EQ(Entries(), 0);
}

TEST_F(ViewDrag, APressWithoutADragOnlyChooses)
{
    const std::vector<uint64_t> before = StepBits(List());
    // A movement shorter than the start-drag distance is no drag.
    const QPointF b = At(1.0, 0.0);
    Move(b);
    Press(b);
    Move(b + QPointF(1, 0), Qt::LeftButton);
    EXPECT_FALSE(view->IsDraggingPoint());
    Release(b + QPointF(1, 0));
    EXPECT_EQ(StepBits(List()), before);
    EXPECT_EQ(List().Pending().first, 2);
    EXPECT_EQ(Entries(), 0);
    // A press on a derived point chooses it and never drags it.
    Move(At(PointOf(5).x.Value(), PointOf(5).y.Value()));
    Press(At(PointOf(5).x.Value(), PointOf(5).y.Value()));
    Move(At(2.0, 2.0), Qt::LeftButton);
    Release(At(2.0, 2.0));
    EXPECT_EQ(StepBits(List()), before);
}

// cAB and a circle about C (2,0) through D (2,1.5) meet in point 7 while the
// radius AB is at least 0.5: dragging B toward A stops B at that edge, every
// step kept, and it follows again on the way back.
TEST_F(ViewDrag, DraggingSoThatCirclesPartStopsAtTheEdge)
{
    doc.OnNewDocument();
    EList& list = List();
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    list.AddGiven(EObject(EPoint(2.0, 0.0)));
    list.AddGiven(EObject(EPoint(2.0, 1.5)));
    ASSERT_TRUE(list.AddStep(4, 5, kCirc));
    ASSERT_TRUE(list.AddStep(3, 6, kPoint));

    DragFrom(EPoint(1.0, 0.0), {EPoint(0.8, 0.0), EPoint(0.25, 0.0)});
    EXPECT_EQ(list.stepCount(), 7);
    EXPECT_EQ(PointOf(2).y.Value(), 0.0);
    EXPECT_GT(PointOf(2).x.Value(), 0.5 - 1e-6);
    EXPECT_LT(PointOf(2).x.Value(), 0.5 + Pixel());
    const EPoint meet = PointOf(7);
    EXPECT_LT(list.StepPtr(3)->object.circ->Distance(meet), 1e-6);
    EXPECT_LT(list.StepPtr(6)->object.circ->Distance(meet), 1e-6);

    Move(At(1.5, 0.0), Qt::LeftButton);
    EXPECT_EQ(PointOf(2).x.Value(), 1.5);
    Release(At(1.5, 0.0));
    EXPECT_EQ(Entries(), 1);
}

// B with a derived point on it (lAB meets cAB at B), as every sixth point of
// the turning chain lies on B: a plain press there chooses nothing, a drag
// from there moves B and the point on it follows. Two given points at one
// place stay undraggable: which one is meant cannot be told.
TEST_F(ViewDrag, AGivenPointThatOthersSitOnCanBeDragged)
{
    doc.OnNewDocument();
    EList& list = List();
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    ASSERT_TRUE(list.AddStep(3, 4, kPoint));
    if (PointOf(5).Distance(PointOf(2)).Value() > 1e-9) {
        ASSERT_TRUE(list.DeleteStep(5));
        ASSERT_TRUE(list.AddStep(4, 3, kPoint));
    }
    ASSERT_LT(PointOf(5).Distance(PointOf(2)).Value(), 1e-9);
    list.Pending().Clear();

    DragFrom(EPoint(1.0, 0.0), {EPoint(1.0, 0.5), EPoint(0.0, 2.0)});
    EXPECT_TRUE(view->IsDraggingPoint());
    Release(At(0.0, 2.0));
    EXPECT_EQ(PointOf(2).x.Value(), 0.0);
    EXPECT_EQ(PointOf(2).y.Value(), 2.0);
    EXPECT_LT(PointOf(5).Distance(PointOf(2)).Value(), 1e-9);
    EXPECT_EQ(Entries(), 1);
    // The press itself still chose nothing.
    EXPECT_EQ(list.Pending().first, 0);

    // A third given point put on B: two given points there, no drag.
    list.AddGiven(EObject(PointOf(2)));
    const std::vector<uint64_t> before = StepBits(list);
    DragFrom(EPoint(0.0, 2.0), {EPoint(1.0, 1.0)});
    EXPECT_FALSE(view->IsDraggingPoint());
    Release(At(1.0, 1.0));
    EXPECT_EQ(StepBits(list), before);
}

TEST_F(ViewDrag, ArrowKeysNudgeTheChosenGivenPoint)
{
    // Nothing chosen: the keys move nothing.
    Key(Qt::Key_Right);
    EXPECT_EQ(Entries(), 0);
    Click(At(1.0, 0.0));
    ASSERT_EQ(view->ChosenGivenPoint(), 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(PointOf(2).x.Value(), 1.0 + Pixel());
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(PointOf(2).y.Value(), 10 * Pixel());
    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(doc.UndoText(), QStringLiteral("Move pB"));
    // The apex follows.
    EXPECT_LT(List().StepPtr(4)->object.circ->Distance(PointOf(5)), 1e-9);
}

TEST_F(ViewDrag, PlacePointTakesValidNumbersAndSaysWhyAPlaceIsRefused)
{
    Click(At(1.0, 0.0));
    const std::vector<uint64_t> before = StepBits(List());
    QString refusal;
    bool okWhileInvalid = true;
    placing->answer = [&](QDialog& dialog) {
        auto* place = qobject_cast<CPlacePointDlg*>(&dialog);
        if (!place)
            return int(QDialog::Rejected);
        QPushButton* ok = place->Buttons()->button(QDialogButtonBox::Ok);
        place->XField()->setText(QStringLiteral("two"));
        okWhileInvalid = ok->isEnabled();
        // B onto A: the circle about A through B cannot be made.
        place->XField()->setText(QStringLiteral("0"));
        place->YField()->setText(QStringLiteral("0"));
        ok->click();
        refusal = place->ReasonLabel()->isVisibleTo(place) ? place->ReasonLabel()->text() : QString();
        EXPECT_EQ(place->result(), QDialog::Rejected);
        EXPECT_EQ(StepBits(List()), before);
        place->XField()->setText(QStringLiteral("2"));
        place->YField()->setText(QStringLiteral("1"));
        ok->click();
        return place->result();
    };
    view->OnEditPlacePoint();
    EXPECT_FALSE(okWhileInvalid);
    EXPECT_EQ(refusal, QStringLiteral("Not there: step 3, cAB, could not be made (its two points would coincide)."));
    EXPECT_EQ(PointOf(2).x.Value(), 2.0);
    EXPECT_EQ(PointOf(2).y.Value(), 1.0);
    EXPECT_EQ(Entries(), 1);
}

// What a number field reads: the locale's decimal separator or either of
// '.' and ','; a text that could only be read by dropping a group separator
// is no number, so nothing is scaled by a thousand or ten.
TEST(PlacePointNumbers, EitherSeparatorAndNoGrouping)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale en = QLocale::c();
    const struct {
        const char* text;
        QLocale locale;
        bool read;
        double value;
    } rows[] = {
        {"1,5", de, true, 1.5},         {"1.5", de, true, 1.5},    {"0,5", fr, true, 0.5},
        {" -2,5e-1 ", fr, true, -0.25}, {"1,5", en, true, 1.5},    {"-3E2", en, true, -300},
        {"1.234,5", de, false, 0},      {"1,234.5", en, false, 0}, {"1\u202f234", fr, false, 0},
        {"1e400", en, false, 0},        {"inf", en, false, 0},     {"", de, false, 0},
        {"two", en, false, 0},
    };
    for (const auto& row : rows) {
        const QString text = QString::fromUtf8(row.text);
        SCOPED_TRACE(text.toStdString() + " in " + row.locale.name().toStdString());
        double value = 0;
        EXPECT_EQ(CPlacePointDlg::ReadNumber(text, row.locale, &value), row.read);
        if (row.read) {
            EXPECT_EQ(value, row.value);
        }
    }
}

// In German the fields show and take decimal commas as typed, keep what is
// typed as it is, and show a point rounded for reading while an untouched
// field keeps every bit of it.
TEST_F(ViewDrag, PlacePointFollowsTheLocaleAndKeepsFullPrecision)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const EPoint odd(1.0 / 3.0, 0.1 + 0.2);
    ASSERT_TRUE(doc.Apply([&](EList& l) {
        l.AddGiven(EObject(odd));
        return l.Pending().Select(l.stepCount());
    }));
    const int32_t n = List().stepCount();
    QStringList shown;
    QStringList typed;
    placing->answer = [&](QDialog& dialog) {
        auto* place = qobject_cast<CPlacePointDlg*>(&dialog);
        if (!place)
            return int(QDialog::Rejected);
        shown = {place->XField()->text(), place->YField()->text()};
        place->XField()->selectAll();
        QTest::keyClicks(place->XField(), QStringLiteral("1,5"));
        typed.append(place->XField()->text());
        place->Buttons()->button(QDialogButtonBox::Ok)->click();
        return place->result();
    };
    view->OnEditPlacePoint();
    QLocale::setDefault(before);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0,3333333"), QStringLiteral("0,3")}));
    EXPECT_EQ(typed, QStringList{QStringLiteral("1,5")});
    EXPECT_EQ(PointOf(n).x.Value(), 1.5);
    EXPECT_EQ(std::bit_cast<uint64_t>(PointOf(n).y.Value()), std::bit_cast<uint64_t>(odd.y.Value()));

    // "0,5" typed into both fields is 0.5, and stays as typed.
    placing->answer = [&](QDialog& dialog) {
        auto* place = qobject_cast<CPlacePointDlg*>(&dialog);
        if (!place)
            return int(QDialog::Rejected);
        for (QLineEdit* field : {place->XField(), place->YField()}) {
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("0,5"));
            EXPECT_EQ(field->text(), QStringLiteral("0,5"));
            EXPECT_TRUE(field->hasAcceptableInput());
        }
        place->Buttons()->button(QDialogButtonBox::Ok)->click();
        return place->result();
    };
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    view->OnEditPlacePoint();
    QLocale::setDefault(before);
    EXPECT_EQ(PointOf(n).x.Value(), 0.5);
    EXPECT_EQ(PointOf(n).y.Value(), 0.5);
}

// The moved points are kept by the file to the last bit; moved back, the file
// is the plain one again.
TEST_F(ViewDrag, SaveAfterADragAndReopenGivesEveryBit)
{
    const std::vector<unsigned char> plain = StoreConstruction(List());
    ASSERT_EQ(plain.size(), 4u + 12u * 7u);
    DragFrom(EPoint(0.0, 0.0), {EPoint(-0.3, 0.2), EPoint(-0.37, 0.21)});
    Release(At(-0.37, 0.21));
    DragFrom(EPoint(1.0, 0.0), {EPoint(1.2, -0.4)});
    Release(At(1.2, -0.4));
    ASSERT_EQ(Entries(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moved.tsm"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CTesmarDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(StepBits(*reopened.GetList()), StepBits(List()));

    doc.Undo();
    doc.Undo();
    EXPECT_EQ(StoreConstruction(List()), plain);
}

}  // namespace

// Why a given point cannot go where it is sent, the same for Edit > Place
// Point and for a drag that stops short: the first step that cannot be made
// and its reason, which is "its two points would coincide" only when they
// would. The construction:
//   1 A (0,0)  2 B (1,0)  3 cAB  4 C (1.2,0)  5 D (1.7,0)  6 cCD
//   7 cAB x cCD  8 (0,1)  9 (1,2)  10 the line of 8 and 9  11 lAB
//   12 lAB x line 10
TEST_F(ViewDrag, AStopSaysWhichStepCouldNotBeMadeAndWhy)
{
    struct Row {
        const char* name;
        int32_t n;
        EPoint to;
        bool drag;  // the target can be reached with the mouse
        int32_t step;
        QString why;
    };
    const Row rows[] = {
        {"B onto A", 2, EPoint(0.0, 0.0), true, 3, QStringLiteral("its two points would coincide")},
        {"C away: the circles part", 4, EPoint(3.0, 0.0), true, 7, QStringLiteral("its two curves would not meet")},
        {"9 level with 8: the lines are parallel", 9, EPoint(1.0, 1.0), true, 12,
         QStringLiteral("its two lines would be parallel")},
        {"D out to 1e300: the radius is no number", 5, EPoint(1e300, 0.0), false, 6,
         QStringLiteral("its radius would be beyond the largest number")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc.OnNewDocument();
        EList& list = List();
        ASSERT_TRUE(list.AddStep(1, 2, kCirc));
        list.AddGiven(EObject(EPoint(1.2, 0.0)));
        list.AddGiven(EObject(EPoint(1.7, 0.0)));
        ASSERT_TRUE(list.AddStep(4, 5, kCirc));
        ASSERT_TRUE(list.AddStep(3, 6, kPoint));
        list.AddGiven(EObject(EPoint(0.0, 1.0)));
        list.AddGiven(EObject(EPoint(1.0, 2.0)));
        ASSERT_TRUE(list.AddStep(8, 9, kLine));
        ASSERT_TRUE(list.AddStep(1, 2, kLine));
        ASSERT_TRUE(list.AddStep(11, 10, kPoint));
        list.Pending().Clear();
        const std::vector<uint64_t> before = StepBits(list);
        const QString label = DisplayText(list.Label(row.step).Text());

        ASSERT_TRUE(doc.Apply([&row](EList& l) { return l.Pending().Select(row.n); }));
        QString refusal;
        placing->answer = [&](QDialog& dialog) {
            auto* place = qobject_cast<CPlacePointDlg*>(&dialog);
            if (!place)
                return int(QDialog::Rejected);
            place->XField()->setText(QString::number(row.to.x.Value(), 'g', 17));
            place->YField()->setText(QString::number(row.to.y.Value(), 'g', 17));
            place->Buttons()->button(QDialogButtonBox::Ok)->click();
            refusal = place->ReasonLabel()->text();
            return place->result();
        };
        view->OnEditPlacePoint();
        EXPECT_EQ(refusal,
                  QStringLiteral("Not there: step %1, %2, could not be made (%3).").arg(row.step).arg(label, row.why));
        EXPECT_EQ(StepBits(List()), before);
        if (!row.drag)
            continue;

        QStringList notices;
        const QMetaObject::Connection heard = QObject::connect(
            view.get(), &CTesmarView::Notice, [&notices](const QString& text) { notices.append(text); });
        const EPoint from = PointOf(row.n);
        DragFrom(from, {row.to});
        ASSERT_TRUE(view->IsDraggingPoint());
        Release(At(row.to.x.Value(), row.to.y.Value()));
        QObject::disconnect(heard);
        // Stopped on the way, short of the target.
        EXPECT_FALSE(PointOf(row.n).SameBits(row.to));
        EXPECT_LT(PointOf(row.n).Distance(row.to).Value(), from.Distance(row.to).Value());
        // Said where it stopped, once: keeping the move changes no step, so
        // nothing puts the status bar's idle text back over it.
        const QString stopped = QStringLiteral("Stopped: step %1, %2, could not be made further on (%3).")
                                    .arg(row.step)
                                    .arg(label, row.why);
        EXPECT_EQ(notices, (QStringList{stopped}));
    }
}
