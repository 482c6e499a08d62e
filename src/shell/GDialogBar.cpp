#include "GDialogBar.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "EList.h"
#include "ShellReport.h"

namespace {
// A list line is fetched into a buffer of this size, the terminator included;
// ListLineInto cuts longer lines to fit.
constexpr std::size_t kLineBufferSize = 256;

// Room for a typical list line (" 12) lAB  Line(pA,pB)") with some to spare.
constexpr int kListColumns = 26;

QPushButton* MakeButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Hidden buttons keep their place, so Clear never moves.
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    return button;
}
}  // namespace

GDialogBar::GDialogBar(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("ObjectPanel"));
    setWindowTitle(QStringLiteral("Objects"));
    // A floating panel has no close button: the View menu hides it.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);

    auto* constructBox = new QGroupBox(QStringLiteral("Construct Object"), body);
    auto* constructLayout = new QGridLayout(constructBox);
    m_pDescription = new QLineEdit(constructBox);
    m_pDescription->setReadOnly(true);
    m_pDescription->setFocusPolicy(Qt::NoFocus);
    m_pConstruct = MakeButton(QStringLiteral("Construct"), constructBox);
    m_pConstruct->setDefault(true);
    m_pToggle = MakeButton(QStringLiteral("Toggle"), constructBox);
    m_pClear = MakeButton(QStringLiteral("Clear"), constructBox);
    m_pDelete = MakeButton(QStringLiteral("Delete"), constructBox);
    constructLayout->addWidget(m_pDescription, 0, 0, 1, 2);
    constructLayout->addWidget(m_pToggle, 1, 0);
    constructLayout->addWidget(m_pConstruct, 1, 1);
    constructLayout->addWidget(m_pClear, 2, 0);
    constructLayout->addWidget(m_pDelete, 2, 1);
    m_pConstruct->hide();
    m_pToggle->hide();
    m_pDelete->hide();

    auto* listBox = new QGroupBox(QStringLiteral("Constructed Objects"), body);
    auto* listLayout = new QVBoxLayout(listBox);
    m_pList = new QListWidget(listBox);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list lines are padded into columns that only a fixed-width font
    // lines up.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Some platform themes hand out their ordinary font here; the hints make
    // font matching pick a fixed-width face all the same.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    m_pList->setFont(fixed);
    m_pList->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(kListColumns, QLatin1Char('M'))));
    listLayout->addWidget(m_pList);

    layout->addWidget(constructBox);
    layout->addWidget(listBox, 1);
    setWidget(body);

    connect(m_pConstruct, &QPushButton::clicked, this, &GDialogBar::OnConstruct);
    connect(m_pToggle, &QPushButton::clicked, this, &GDialogBar::OnToggle);
    connect(m_pClear, &QPushButton::clicked, this, &GDialogBar::OnClear);
    connect(m_pDelete, &QPushButton::clicked, this, &GDialogBar::OnDelete);
    // Every double click counts, also one below the last line, as it does
    // for the drawing's own double click.
    m_pList->viewport()->installEventFilter(this);
}

bool GDialogBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnListDoubleClick();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

bool GDialogBar::UpdatePanel()
{
    CTesmarDoc* doc = AppLinks().m_pCurrentDoc;
    if (!doc)
        return true;
    const EList& list = *doc->GetList();
    const EPending& pending = list.Pending();

    m_pDescription->setText(QString::fromLatin1(pending.Describe().Text()));
    m_pDescription->setCursorPosition(0);

    const bool single = pending.first != 0 && pending.second == 0 && pending.variant == 0;
    const bool pair = pending.first != 0 && pending.second != 0 && pending.variant != 0;
    m_pDelete->setVisible(single);
    m_pConstruct->setVisible(pair);
    m_pToggle->setVisible(pair);

    m_pList->clear();
    char line[kLineBufferSize];
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        m_pList->addItem(QString::fromLatin1(list.ListLineInto(n, line, sizeof line)));

    const int32_t chosen = pending.second != 0 ? pending.second : pending.first;
    if (chosen > 0 && chosen <= m_pList->count()) {
        m_pList->setCurrentRow(chosen - 1);
        m_pList->scrollToItem(m_pList->item(chosen - 1));
    } else {
        m_pList->setCurrentRow(-1);
        m_pList->clearSelection();
    }
    return true;
}

void GDialogBar::RunOperation(bool (*operation)(EList&, int), int argument, const char* action)
{
    CTesmarDoc* doc = AppLinks().m_pCurrentDoc;
    if (!doc)
        return;
    if (doc->Apply([&](EList& list) { return operation(list, argument); })) {
        if (CTesmarView* view = AppLinks().m_pCurrentView)
            view->update();
        return;
    }
    Report(this, QMessageBox::Warning, QStringLiteral("Failed to %1").arg(QLatin1String(action)));
}

void GDialogBar::OnConstruct()
{
    RunOperation([](EList& l, int) { return l.Pending().Construct(); }, 0, "Construct");
}

void GDialogBar::OnToggle()
{
    RunOperation([](EList& l, int) { return l.Pending().Toggle(); }, 0, "Toggle");
}

void GDialogBar::OnClear()
{
    RunOperation([](EList& l, int) { return l.Pending().Clear(); }, 0, "Clear");
}

void GDialogBar::OnDelete()
{
    RunOperation([](EList& l, int) { return l.Pending().DeleteSelected(); }, 0, "Delete");
}

void GDialogBar::OnListDoubleClick()
{
    // The double click comes after its first click has moved the selection,
    // so the selected row is the clicked line (-1, hence step 0, for none).
    const QModelIndexList rows = m_pList->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    RunOperation([](EList& l, int n) { return l.Pending().Select(n); }, row + 1, "Select");
}
