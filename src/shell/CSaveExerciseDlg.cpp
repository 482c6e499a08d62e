#include "CSaveExerciseDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "DisplayText.h"
#include "EList.h"
#include "ExerciseCheck.h"

namespace {
int LeadingGivenPoints(const EList& list)
{
    int n = 0;
    while (n < list.stepCount() && list.StepPtr(n + 1)->IsGivenPoint())
        ++n;
    return n;
}
}  // namespace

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
    for (int n = startCount + 1; n <= list.stepCount(); ++n) {
        auto* item = new QListWidgetItem(DisplayText(list.ListLine(n).View()), m_pGoal);
        item->setData(Qt::UserRole, n);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool on = chosen.contains(n);
        anyChosen = anyChosen || on;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    if (!anyChosen && m_pGoal->count() > 0)
        m_pGoal->item(m_pGoal->count() - 1)->setCheckState(Qt::Checked);

    auto* form = new QFormLayout(this);
    //: The steps a new exercise starts from: its given points, and the steps up to the playback position.
    form->addRow(new QLabel(startCount == LeadingGivenPoints(list)
                                ? tr("It starts from the given points.")
                                : tr("It starts from steps 1 to %1.").arg(startCount),
                            this));
    form->addRow(tr("&Title:"), m_pTitle);
    form->addRow(tr("&Statement:"), m_pStatement);
    form->addRow(tr("&Hints, one a line:"), m_pHints);
    form->addRow(tr("&Goal:"), m_pGoal);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pTitle, &QLineEdit::textChanged, this, &CSaveExerciseDlg::UpdateOk);
    connect(m_pStatement, &QPlainTextEdit::textChanged, this, &CSaveExerciseDlg::UpdateOk);
    connect(m_pGoal, &QListWidget::itemChanged, this, &CSaveExerciseDlg::UpdateOk);
    UpdateOk();
}

void CSaveExerciseDlg::UpdateOk()
{
    bool goal = false;
    for (int i = 0; i < m_pGoal->count(); ++i)
        goal = goal || m_pGoal->item(i)->checkState() == Qt::Checked;
    m_pButtons->button(QDialogButtonBox::Ok)
        ->setEnabled(goal && !m_pTitle->text().trimmed().isEmpty() && !m_pStatement->toPlainText().trimmed().isEmpty());
}

EExerciseDraft CSaveExerciseDlg::Draft() const
{
    EExerciseDraft draft = m_draft;
    draft.title = m_pTitle->text().trimmed().toStdString();
    draft.statement = m_pStatement->toPlainText().trimmed().toStdString();
    for (const QString& line : m_pHints->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            draft.hints.push_back(line.trimmed().toStdString());
    for (int i = 0; i < m_pGoal->count(); ++i)
        if (m_pGoal->item(i)->checkState() == Qt::Checked)
            draft.goal.push_back(m_pGoal->item(i)->data(Qt::UserRole).toInt());
    return draft;
}
