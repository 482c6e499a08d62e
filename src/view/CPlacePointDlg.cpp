#include "CPlacePointDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {

// The room a title bar takes beside its text: an icon and three buttons.
constexpr int kTitleBarControls = 140;
// The refusal's line length, in average characters.
constexpr int kReasonColumns = 44;

// Takes what CPlacePointDlg::ReadNumber reads; while typing, a text on the
// way to one ("-", "1e", "2,") is intermediate. Nothing is ever rewritten.
class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        double value = 0;
        if (CPlacePointDlg::ReadNumber(input, locale(), &value))
            return Acceptable;
        for (const QChar c : input)
            if (!c.isDigit() && !QStringLiteral(".,eE+- ").contains(c) && c != locale().negativeSign().front())
                return Invalid;
        return Intermediate;
    }
};

QLineEdit* NumberField(double value, QWidget* parent)
{
    auto* field = new QLineEdit(CPlacePointDlg::NumberText(value, parent->locale()), parent);
    auto* validator = new NumberValidator(field);
    validator->setLocale(parent->locale());
    field->setValidator(validator);
    return field;
}

}  // namespace

CPlacePointDlg::CPlacePointDlg(const QString& label, const EPoint& at, QWidget* parent)
    : QDialog(parent), m_ptStart(at), m_pX(NumberField(at.x.Value(), this)), m_pY(NumberField(at.y.Value(), this)),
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

ENumberFormat CPlacePointDlg::FormatOf(const QLocale& locale)
{
    ENumberFormat format;
    format.decimal = locale.decimalPoint().toStdString();
    format.minus = locale.negativeSign().toStdString();
    format.plus = locale.positiveSign().toStdString();
    format.exponent = locale.exponential().toLower().toStdString();
    return format;
}

bool CPlacePointDlg::ReadNumber(const QString& text, const QLocale& locale, double* value)
{
    return ReadTypedNumber(text.toStdString(), FormatOf(locale), value);
}

QString CPlacePointDlg::NumberText(double value, const QLocale& locale)
{
    return QString::fromStdString(TypedNumberText(value, FormatOf(locale)));
}

bool CPlacePointDlg::FieldValue(const QLineEdit* field, double start, double* value) const
{
    return TypedNumberValue(field->text().toStdString(), start, FormatOf(locale()), value);
}

void CPlacePointDlg::accept()
{
    double x = 0;
    double y = 0;
    if (!FieldValue(m_pX, m_ptStart.x.Value(), &x) || !FieldValue(m_pY, m_ptStart.y.Value(), &y))
        return;
    const EPoint to(x, y);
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
