/*
 * Gathers the texts, goal steps and pars of an exercise made from a construction. The constructor
 * puts the parts that no widget edits into m_draft, and Draft merges a copy of it with what the
 * widgets hold at that moment. Each change of a goal tick runs UpdateOk, which decides whether OK
 * is enabled, and FollowGoal, which works out the pars again. The m_bFollowing flag lets the spin
 * boxes' handlers tell FollowGoal's changes from the author's, whose own values are then left
 * alone.
 */
#include "CSaveExerciseDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "DisplayText.h"
#include "EList.h"
#include "ExerciseCheck.h"

namespace {
// Stops at the first step that is not a given point, so given points made later do not count:
// given, given, line, given yields 2. An empty list yields 0.
int LeadingGivenPoints(const EList& list)
{
    int n = 0;
    while (n < list.stepCount() && list.StepPtr(n + 1)->IsGivenPoint())
        ++n;
    return n;
}
}  // namespace

// With 10 steps of which the first 3 are given, a position of 6 starts at 6, while 0 or 10 starts
// at 3. Taking all the steps as the start would leave none for the goal.
int CSaveExerciseDlg::StartOf(const EList& list, int shown)
{
    return shown > 0 && shown < list.stepCount() ? shown : LeadingGivenPoints(list);
}

CSaveExerciseDlg::CSaveExerciseDlg(const EList& list, int startCount, const QList<int>& chosen, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Save as Exercise"));
    m_draft.records = RecordsOf(list);
    m_draft.uses = ToolUsesOf(list);  // named as the tools the exercise allows
    m_draft.startCount = startCount;

    m_pTitle = new QLineEdit(this);
    m_pStatement = new QPlainTextEdit(this);
    m_pStatement->setTabChangesFocus(true);
    m_pHints = new QPlainTextEdit(this);
    m_pHints->setTabChangesFocus(true);
    m_pGoal = new QListWidget(this);
    bool anyChosen = false;
    // Rows begin after the start, so with startCount 4 row 0 is step 5. Chosen steps inside the
    // start have no row and do not count as chosen.
    for (int n = startCount + 1; n <= list.stepCount(); ++n) {
        auto* item = new QListWidgetItem(DisplayText(list.ListLine(n).View()), m_pGoal);
        item->setData(Qt::UserRole, n);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool on = chosen.contains(n);
        anyChosen = anyChosen || on;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // The list is empty when the start covers the whole construction; then nothing can be ticked
    // and OK stays disabled.
    if (!anyChosen && m_pGoal->count() > 0)
        m_pGoal->item(m_pGoal->count() - 1)->setCheckState(Qt::Checked);

    auto* form = new QFormLayout(this);
    //: The steps a new exercise starts from: its given points, and the steps up to the playback position.
    auto* start =
        new QLabel(startCount == LeadingGivenPoints(list) ? tr("It starts from the given points.")
                                                          : tr("It starts from steps 1 to %1.").arg(startCount),
                   this);
    start->setTextFormat(Qt::PlainText);
    form->addRow(start);
    form->addRow(tr("&Title:"), m_pTitle);
    form->addRow(tr("&Statement:"), m_pStatement);
    form->addRow(tr("&Hints, one a line:"), m_pHints);
    form->addRow(tr("&Goal:"), m_pGoal);
    m_pPar = new QSpinBox(this);
    // setValue pulls a value outside this range to its nearest end, so a goal that costs no lines
    // or circles shows a par of 1.
    m_pPar->setRange(1, kMaxExercisePar);
    m_pPar->setSuffix(tr(" lines and circles"));
    //: The par of an exercise: the lines and circles a good solution needs.
    form->addRow(tr("&Par:"), m_pPar);
    // Connected after setRange, which moves the box from its default 0 to 1; that change must not
    // count as the author's. Once set, the flag stays set.
    connect(m_pPar, &QSpinBox::valueChanged, this, [this] { m_bParSet = m_bParSet || !m_bFollowing; });
    // The par in moves is offered only if some tool use begins after the start. Otherwise
    // m_pParMoves stays null, and its users must test for that.
    if (std::any_of(m_draft.uses.begin(), m_draft.uses.end(),
                    [startCount](const EToolUse& use) { return use.first > startCount; })) {
        m_pParMoves = new QSpinBox(this);
        m_pParMoves->setRange(1, kMaxExercisePar);
        m_pParMoves->setSuffix(tr(" moves"));
        //: The par counting a use of a compound tool as one move.
        form->addRow(tr("Par in &moves:"), m_pParMoves);
        connect(m_pParMoves, &QSpinBox::valueChanged, this,
                [this] { m_bParMovesSet = m_bParMovesSet || !m_bFollowing; });
    }
    // Off, the solver cannot read the answer off the relations panel.
    m_pRelations = new QCheckBox(tr("Offer the &relations panel"), this);
    m_pRelations->setChecked(true);
    form->addRow(m_pRelations);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pTitle, &QLineEdit::textChanged, this, &CSaveExerciseDlg::UpdateOk);
    connect(m_pStatement, &QPlainTextEdit::textChanged, this, &CSaveExerciseDlg::UpdateOk);
    connect(m_pGoal, &QListWidget::itemChanged, this, &CSaveExerciseDlg::UpdateOk);
    connect(m_pGoal, &QListWidget::itemChanged, this, &CSaveExerciseDlg::FollowGoal);
    // The ticks were set before the signals were connected, so both updates are run once by hand.
    FollowGoal();
    UpdateOk();
}

// Step numbers in ascending order, as the rows were added.
std::vector<int32_t> CSaveExerciseDlg::CheckedGoal() const
{
    std::vector<int32_t> goal;
    for (int i = 0; i < m_pGoal->count(); ++i)
        if (m_pGoal->item(i)->checkState() == Qt::Checked)
            goal.push_back(m_pGoal->item(i)->data(Qt::UserRole).toInt());
    return goal;
}

void CSaveExerciseDlg::FollowGoal()
{
    EExerciseDraft draft = m_draft;
    draft.goal = CheckedGoal();
    // With no goal there is nothing to cost, so the pars keep their last values.
    if (draft.goal.empty())
        return;
    const EMoves cost = GoalCost(draft);
    // setValue calls the valueChanged handlers before it returns, so the flag must be up around
    // both calls.
    m_bFollowing = true;
    // Each par stops following on its own. For 3 lines, 2 circles and 4 moves the boxes show 5 and
    // 4; if the author then types 6 in the first, later ticks change only the moves.
    if (!m_bParSet)
        m_pPar->setValue(cost.lines + cost.circles);
    if (m_pParMoves && !m_bParMovesSet)
        m_pParMoves->setValue(cost.moves);
    m_bFollowing = false;
}

// Texts are trimmed as in Draft, so a title or statement of spaces alone counts as missing.
void CSaveExerciseDlg::UpdateOk()
{
    const bool goal = !CheckedGoal().empty();
    m_pButtons->button(QDialogButtonBox::Ok)
        ->setEnabled(goal && !m_pTitle->text().trimmed().isEmpty() && !m_pStatement->toPlainText().trimmed().isEmpty());
}

EExerciseDraft CSaveExerciseDlg::Draft() const
{
    EExerciseDraft draft = m_draft;
    draft.title = m_pTitle->text().trimmed().toStdString();
    draft.statement = m_pStatement->toPlainText().trimmed().toStdString();
    // The hints "a", an empty line and " b " become {"a", "b"}. m_draft itself holds no hints, so
    // repeated calls do not pile them up.
    for (const QString& line : m_pHints->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            draft.hints.push_back(line.trimmed().toStdString());
    draft.goal = CheckedGoal();
    draft.par = m_pPar->value();
    // 0 means there is no par in moves; the box itself cannot give it, as its range starts at 1.
    draft.parMoves = m_pParMoves ? m_pParMoves->value() : 0;
    draft.relations = m_pRelations->isChecked();
    return draft;
}
