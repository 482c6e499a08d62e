#include "CPlacePointDlg.h"
#include "DisplayText.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "EList.h"

namespace {

// The room a title bar takes beside its text: an icon and three buttons.
constexpr int kTitleBarControls = 140;
// The refusal's line length, in average characters.
constexpr int kReasonColumns = 44;

QLineEdit* NumberField(double value, QWidget* parent)
{
    auto* field = new QLineEdit(QString::number(value, 'g', 17), parent);
    // Plain C-locale numbers, as the status bar shows them: "1.5", "-2e3".
    auto* validator = new QDoubleValidator(field);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::ScientificNotation);
    field->setValidator(validator);
    return field;
}

}  // namespace

CPlacePointDlg::CPlacePointDlg(const QString& label, const EPoint& at, QWidget* parent)
    : QDialog(parent), m_pX(NumberField(at.x.Value(), this)), m_pY(NumberField(at.y.Value(), this)),
      m_pReason(new QLabel(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("Place Point %1").arg(label));
    m_pReason->setTextFormat(Qt::PlainText);
    auto* form = new QFormLayout;
    form->addRow(tr("&x:"), m_pX);
    form->addRow(tr("&y:"), m_pY);
    m_pReason->setWordWrap(true);
    m_pReason->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_pReason);
    layout->addWidget(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CPlacePointDlg::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CPlacePointDlg::reject);
    connect(m_pX, &QLineEdit::textChanged, this, &CPlacePointDlg::UpdateOk);
    connect(m_pY, &QLineEdit::textChanged, this, &CPlacePointDlg::UpdateOk);
    UpdateOk();
    // Wide enough for the title beside a window manager's icon and buttons
    // (which elide what does not fit), and for a refusal in a few lines.
    QFont title = font();
    title.setBold(true);
    setMinimumWidth(std::max(QFontMetrics(title).horizontalAdvance(windowTitle()) + kTitleBarControls,
                             fontMetrics().averageCharWidth() * kReasonColumns));
}

void CPlacePointDlg::UpdateOk()
{
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(m_pX->hasAcceptableInput() && m_pY->hasAcceptableInput());
}

void CPlacePointDlg::accept()
{
    if (!m_pX->hasAcceptableInput() || !m_pY->hasAcceptableInput())
        return;
    const EPoint to(QLocale::c().toDouble(m_pX->text()), QLocale::c().toDouble(m_pY->text()));
    const QString refusal = m_fnPlace ? m_fnPlace(to) : QString();
    if (refusal.isEmpty()) {
        QDialog::accept();
        return;
    }
    m_pReason->setText(refusal);
    m_pReason->show();
    // A wrapped label asks for its height at the width it gets: the window
    // grows to it, or the text is cut at the top and the bottom.
    layout()->activate();
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
    if (needed > height())
        resize(width(), needed);
}

namespace {
// A sentence naming the step that could not be made (%1 its number, %2 its
// label) and why (%3), as the list's last refusal says.
QString FailedStepText(const QString& sentence, const EList& list, int32_t failedStep)
{
    return sentence.arg(failedStep).arg(DisplayText(list.Label(failedStep).View()),
                                        CPlacePointDlg::WhyText(list.LastRefusal(), list.KindOf(failedStep)));
}
}  // namespace

QString CPlacePointDlg::RefusalText(const EList& list, int32_t failedStep)
{
    if (failedStep == 0)
        return tr("The point cannot be placed there.");
    return FailedStepText(tr("Not there: step %1, %2, could not be made (%3)."), list, failedStep);
}

QString CPlacePointDlg::StopText(const EList& list, int32_t failedStep)
{
    if (failedStep == 0)
        return tr("The point cannot go further there.");
    return FailedStepText(tr("Stopped: step %1, %2, could not be made further on (%3)."), list, failedStep);
}

QString CPlacePointDlg::WhyText(EWhyNot why, int32_t kind)
{
    if (why == EWhyNot::kBeyondNumbers && kind == kCirc)
        return tr("its radius would be beyond the largest number");
    switch (why) {
    case EWhyNot::kCoincide: return tr("its two points would coincide");
    case EWhyNot::kParallel: return tr("its two lines would be parallel");
    case EWhyNot::kApart: return tr("its two curves would not meet");
    case EWhyNot::kBeyondNumbers: return tr("it would lie beyond the largest number");
    case EWhyNot::kMade: break;
    }
    return tr("it could not be made");
}
