/*
 * Turns ticked steps of a construction into a tool and refuses to close with OK until that tool
 * can be made, written and named. The constructor builds the lists and fields, then routes their
 * change signals to UpdateTool, which makes m_tool anew from the widgets each time. A change of
 * outputs goes through UpdateCurves first, because the curves on offer depend on the outputs and
 * UpdateTool reads the ticks of both lists. m_tool is either a tool that passed the checks or an
 * empty one, and accept goes by that before it calls the save callback.
 */
#include "CNewToolDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "DisplayText.h"
#include "EList.h"
#include "EScript.h"
#include "ToolFile.h"

namespace {

// The list owns the returned item. The step number goes into UserRole because a row's index is not
// its step: with given points 1 and 2 left out, row 0 may stand for step 3.
QListWidgetItem* AddStepRow(QListWidget* list, const QString& text, int n, bool checked)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, n);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Gives step numbers, not rows, in row order. With rows for steps 3, 4 and 5, ticks on the first
// and last give {3, 5}.
std::vector<int32_t> Ticked(const QListWidget* list)
{
    std::vector<int32_t> steps;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            steps.push_back(list->item(i)->data(Qt::UserRole).toInt());
    return steps;
}

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// The construction is held by reference, so it must outlive the dialog.
CNewToolDlg::CNewToolDlg(const EList& list, const QList<int>& chosen, ToolFolder::NameTaken taken,
                         std::function<QString(const ETool&)> save, QWidget* parent)
    : QDialog(parent), m_list(list), m_taken(std::move(taken)), m_save(std::move(save))
{
    setWindowTitle(tr("New Tool from Construction"));
    m_pOutputs = new QListWidget(this);
    for (int n = 1; n <= list.stepCount(); ++n)
        if (!list.StepPtr(n)->IsGivenPoint())
            AddStepRow(m_pOutputs, DisplayText(list.ListLine(n).View()), n, chosen.contains(n));
    m_pCurves = new QListWidget(this);
    m_pInputs = new QListWidget(this);
    // This list only shows what UpdateTool worked out, so it takes neither selection nor keyboard
    // focus.
    m_pInputs->setSelectionMode(QAbstractItemView::NoSelection);
    m_pInputs->setFocusPolicy(Qt::NoFocus);
    m_pName = new QLineEdit(this);
    //: A tool's name as the text language writes it: letters and digits, no spaces.
    m_pName->setPlaceholderText(tr("e.g. MyBisector"));
    m_pTitle = new QLineEdit(this);
    m_pDescription = new QPlainTextEdit(this);
    m_pDescription->setTabChangesFocus(true);
    m_pProblem = new QLabel(this);
    m_pProblem->setWordWrap(true);
    // Names and error texts are shown literally, even where they look like markup.
    m_pProblem->setTextFormat(Qt::PlainText);
    m_pProblem->setObjectName(QStringLiteral("problem"));

    auto* form = new QFormLayout(this);
    form->addRow(tr("&Makes (outputs):"), m_pOutputs);
    form->addRow(tr("Take whole as &inputs:"), m_pCurves);
    form->addRow(tr("Inputs, in order:"), m_pInputs);
    form->addRow(tr("&Name:"), m_pName);
    form->addRow(tr("&Title:"), m_pTitle);
    form->addRow(tr("&Description:"), m_pDescription);
    form->addRow(m_pProblem);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CNewToolDlg::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the output rows are filled, so that setting their first ticks does not run
    // the updates before the other widgets exist. UpdateTool is called here explicitly because
    // UpdateCurves blocks the signals of the curve list.
    connect(m_pOutputs, &QListWidget::itemChanged, this, [this] {
        UpdateCurves();
        UpdateTool();
    });
    connect(m_pCurves, &QListWidget::itemChanged, this, &CNewToolDlg::UpdateTool);
    connect(m_pName, &QLineEdit::textChanged, this, &CNewToolDlg::UpdateTool);
    connect(m_pTitle, &QLineEdit::textChanged, this, &CNewToolDlg::UpdateTool);
    connect(m_pDescription, &QPlainTextEdit::textChanged, this, &CNewToolDlg::UpdateTool);
    UpdateCurves();
    UpdateTool();
    // The chosen steps are ticked already: the name is what is left to give.
    for (int i = 0; i < m_pOutputs->count(); ++i)
        if (m_pOutputs->item(i)->checkState() == Qt::Checked) {
            // In a long construction the first ticked row may be out of sight.
            m_pOutputs->scrollToItem(m_pOutputs->item(i));
            break;
        }
    m_pName->setFocus();
}

// Kinds other than line and circle show the bare name and ignore a and b, so callers may pass the
// two points for any input.
QString CNewToolDlg::InputText(int32_t kind, const QString& name, const QString& a, const QString& b)
{
    if (kind == kLine)
        return tr("%1, the line through %2 and %3").arg(name, a, b);
    if (kind == kCirc)
        return tr("%1, the circle about %2 through %3").arg(name, a, b);
    return name;
}

void CNewToolDlg::UpdateCurves()
{
    // The ticks must be read before clear() deletes the items that hold them.
    const std::vector<int32_t> ticked = Ticked(m_pCurves);
    // Without the blocker each row added below would set off UpdateTool on a half-filled list.
    const QSignalBlocker quiet(m_pCurves);
    m_pCurves->clear();
    for (const int32_t n : ToolCurveChoices(m_list, Ticked(m_pOutputs))) {
        const EItem& s = *m_list.StepPtr(n);
        const QString text = InputText(s.kind, Utf8(StepName(m_list, n)), Utf8(StepName(m_list, s.parentA)),
                                       Utf8(StepName(m_list, s.parentB)));
        // A curve keeps its tick while it is still offered. If 7 and 9 were ticked and the choices
        // are now 7 and 8, then 7 stays ticked, 8 starts clear and the tick on 9 is lost, even if
        // 9 is offered again later.
        AddStepRow(m_pCurves, text, n, std::find(ticked.begin(), ticked.end(), n) != ticked.end());
    }
    m_pCurves->setEnabled(m_pCurves->count() > 0);
}

void CNewToolDlg::UpdateTool()
{
    const QString name = m_pName->text().trimmed();
    const QString nameProblem = ToolFolder::NameProblem(name, m_taken);
    const std::vector<int32_t> outputs = Ticked(m_pOutputs);
    const std::vector<int32_t> curves = Ticked(m_pCurves);
    std::string error;
    const QString title = m_pTitle->text().trimmed();
    // The steps are checked whatever the name: the reader sees their
    // problem first. A name that will not do is only a stand-in meanwhile.
    m_tool = outputs.empty() ? ETool()
                             : ToolFromSteps(m_list, outputs, nameProblem.isEmpty() ? name.toStdString() : "NewTool",
                                             title.isEmpty() ? name.toStdString() : title.toStdString(), error, curves);
    // Filled before a failed tool is dropped below, so the inputs stay in view while, say, the
    // name is still missing.
    m_pInputs->clear();
    for (const EToolInput& in : m_tool.inputs) {
        m_pInputs->addItem(InputText(in.kind, Utf8(in.name), Utf8(in.points[0]), Utf8(in.points[1])));
    }
    // Set before WriteToolFile is tried, so that the trial covers the description too.
    m_tool.description = m_pDescription->toPlainText().trimmed().toStdString();
    // The first reason found is the one shown, and the name comes last: with nothing ticked and no
    // name, the reader is asked for the steps.
    QString problem;
    if (outputs.empty())
        problem = tr("Tick the steps the tool makes.");
    else if (!error.empty())
        problem = tr("These steps make no tool: %1").arg(Utf8(error));
    else if (const EToolText file = WriteToolFile(m_tool); !file.ok())
        //: %1 is why the tool reader would refuse the file ("a tool has at most 1000 steps; this one needs 1200").
        problem = tr("This tool cannot be kept in a tool file: %1").arg(Utf8(file.error));
    else
        problem = nameProblem;
    if (!problem.isEmpty())
        m_tool = ETool();
    m_pProblem->setText(problem);
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

void CNewToolDlg::accept()
{
    // accept is public and can be called while OK is disabled, so the tool is checked again here.
    UpdateTool();
    if (m_tool.name.empty())
        return;
    if (m_save) {
        // A reason from the callback keeps the dialog open with OK still enabled, so saving can be
        // tried again; the next edit replaces the message.
        if (const QString why = m_save(m_tool); !why.isEmpty()) {
            m_pProblem->setText(tr("The tool was not saved: %1").arg(why));
            return;
        }
    }
    QDialog::accept();
}
