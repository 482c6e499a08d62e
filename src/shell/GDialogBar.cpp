#include "GDialogBar.h"
#include "DisplayText.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "CStepListDelegate.h"
#include "CStepListModel.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "CommandTable.h"
#include "EList.h"
#include "ETool.h"
#include "ShellReport.h"

namespace {
// Room for a typical list line (" 12) lAB  Line(pA,pB)") with some to spare.
constexpr int kListColumns = 26;
constexpr int kMostListColumns = 40;

// The step list's view. Its rows are all one size, so new texts in rows that
// stay (a point dragged, a step hidden) cannot move any row: they are only
// repainted. A plain list view would lay out every row again and measure
// each changed row for the region to repaint, and a drag in a long
// construction changes the texts of most rows on every move. A screen
// reader still hears of every changed row.
class CStepListView : public QListView {
public:
    using QListView::QListView;

protected:
    // The highlighted row is the chosen step. The keys move only the
    // keyboard's row; Space or Enter chooses it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override
    {
        if (event && event->type() == QEvent::KeyPress)
            return QItemSelectionModel::NoUpdate;
        return QListView::selectionCommand(index, event);
    }

    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override
    {
        if (topLeft == bottomRight || QAccessible::isActive())
            QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        else
            viewport()->update();
    }
};

// The panel's contents, scrolled where its side of the window is too short
// for them (a small screen at a large scale). It asks for the contents' own
// width and height, so that where there is room the panel is laid out as
// without it, but takes as little height as a few lines: a panel that
// insisted on its whole height would push the window's bottom off the screen.
class CPanelScroll : public QScrollArea {
public:
    explicit CPanelScroll(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("ObjectPanelScroll"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    void SetBody(QWidget* body)
    {
        setWidget(body);
        // The contents' least width changes with the list's rows.
        body->installEventFilter(this);
    }

    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }

    QSize minimumSizeHint() const override
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        constexpr int kLeastLines = 3;
        const QSize body = widget()->minimumSizeHint();
        // The scroll bar's room only while it is there.
        return {body.width() + (Scrolled() ? verticalScrollBar()->sizeHint().width() : 0),
                std::min(body.height(), kLeastLines * fontMetrics().height())};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        if (Scrolled() != m_bScrolled) {
            m_bScrolled = Scrolled();
            updateGeometry();
        }
    }

private:
    bool Scrolled() const { return widget() && height() < widget()->minimumSizeHint().height(); }

    bool m_bScrolled = false;
};

// What each button does, and the message of its failure.
struct ButtonOperation {
    int id;
    const char* failure;
    bool (*run)(EList&, int);
};
const ButtonOperation kButtonOperations[] = {
    {Cmd::kPanelConstruct, QT_TRANSLATE_NOOP("GDialogBar", "Failed to Construct"),
     [](EList& l, int) { return l.Pending().Construct(); }},
    {Cmd::kPanelToggle, QT_TRANSLATE_NOOP("GDialogBar", "Failed to Toggle"),
     [](EList& l, int) { return l.Pending().Toggle(); }},
    {Cmd::kPanelClear, QT_TRANSLATE_NOOP("GDialogBar", "Failed to Clear"),
     [](EList& l, int) { return l.Pending().Clear(); }},
    {Cmd::kPanelDelete, QT_TRANSLATE_NOOP("GDialogBar", "Failed to Delete"),
     [](EList& l, int) { return l.Pending().DeleteSelected(); }},
};

// A button of the command table: its text, with the command's prompts (the
// tooltip names its key).
QPushButton* MakeButton(int id, QWidget* parent)
{
    auto* button = new QPushButton(MenuText(id), parent);
    button->setToolTip(ToolTip(id));
    button->setStatusTip(StatusTip(id));
    // Hidden buttons keep their place, so Clear never moves.
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    return button;
}
}  // namespace

GDialogBar::GDialogBar(CTesmarDoc* document, const CTesmarView* view, QWidget* parent)
    : QDockWidget(parent), m_pDocument(document), m_pView(view)
{
    setObjectName(QStringLiteral("ObjectPanel"));
    setWindowTitle(tr("Objects"));
    // A floating panel has no close button: the View menu hides it.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);

    auto* constructBox = new QGroupBox(tr("Construct Object"), body);
    auto* constructLayout = new QGridLayout(constructBox);
    m_pDescription = new QLineEdit(constructBox);
    m_pDescription->setReadOnly(true);
    m_pDescription->setFocusPolicy(Qt::NoFocus);
    m_pDescription->setAccessibleName(tr("Pending step"));
    m_pConstruct = MakeButton(Cmd::kPanelConstruct, constructBox);
    m_pConstruct->setDefault(true);
    m_pToggle = MakeButton(Cmd::kPanelToggle, constructBox);
    m_pClear = MakeButton(Cmd::kPanelClear, constructBox);
    m_pDelete = MakeButton(Cmd::kPanelDelete, constructBox);
    constructLayout->addWidget(m_pDescription, 0, 0, 1, 2);
    constructLayout->addWidget(m_pToggle, 1, 0);
    constructLayout->addWidget(m_pConstruct, 1, 1);
    constructLayout->addWidget(m_pClear, 2, 0);
    constructLayout->addWidget(m_pDelete, 2, 1);
    m_pConstruct->hide();
    m_pToggle->hide();
    m_pDelete->hide();

    m_pListBox = new QGroupBox(tr("Constructed Objects"), body);
    auto* listLayout = new QVBoxLayout(m_pListBox);
    m_pModel = new CStepListModel([document] { return document ? document->GetList() : nullptr; }, this);
    m_pList = new CStepListView(m_pListBox);
    // Rows of one height: the view places a row by arithmetic instead of
    // measuring every row of a long construction.
    m_pList->setUniformItemSizes(true);
    m_pList->setAccessibleName(tr("Constructed steps"));
    m_pList->setModel(m_pModel);
    auto* delegate = new CStepListDelegate(m_pList);
    m_pList->setItemDelegate(delegate);
    connect(m_pModel, &QAbstractItemModel::modelReset, delegate, &CStepListDelegate::ForgetWidth);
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
    const QFontMetrics columns(fixed);
    m_pList->setMinimumWidth(columns.horizontalAdvance(QString(kListColumns, QLatin1Char('M'))));
    // A wider row (a tool's steps under its open row, with their tags) widens
    // the list as far as a few more columns, so that it is read whole; past
    // that the list scrolls sideways.
    const auto fit = [this, delegate, columns] {
        const int base = columns.horizontalAdvance(QString(kListColumns, QLatin1Char('M')));
        const int most = columns.horizontalAdvance(QString(kMostListColumns, QLatin1Char('M')));
        const int needed =
            delegate->Widest() + 2 * m_pList->frameWidth() + m_pList->verticalScrollBar()->sizeHint().width();
        const int width = std::clamp(needed, base, most);
        if (width != m_pList->minimumWidth())
            m_pList->setMinimumWidth(width);
    };
    connect(delegate, &QAbstractItemDelegate::sizeHintChanged, this, fit);
    connect(m_pModel, &QAbstractItemModel::modelReset, this, fit);
    listLayout->addWidget(m_pList);

    layout->addWidget(constructBox);
    layout->addWidget(m_pListBox, 1);
    auto* scroll = new CPanelScroll(this);
    scroll->SetBody(body);
    m_pScroll = scroll;
    setWidget(scroll);

    connect(m_pConstruct, &QPushButton::clicked, this, &GDialogBar::OnConstruct);
    connect(m_pToggle, &QPushButton::clicked, this, &GDialogBar::OnToggle);
    connect(m_pClear, &QPushButton::clicked, this, &GDialogBar::OnClear);
    connect(m_pDelete, &QPushButton::clicked, this, &GDialogBar::OnDelete);
    // Every double click counts, also one below the last line, as it does
    // for the drawing's own double click.
    m_pList->viewport()->installEventFilter(this);
    m_pList->installEventFilter(this);

    if (m_pDocument) {
        connect(m_pDocument, &CTesmarDoc::StepsChanged, this, &GDialogBar::UpdatePanel);
        connect(m_pDocument, &CTesmarDoc::ChoiceChanged, this, [this] { UpdatePanel(0); });
        // Another list: the rows start afresh whatever the mark says.
        connect(m_pDocument, &CTesmarDoc::DocumentReplaced, this, [this] { UpdatePanel(1); });
    }
}

int GDialogBar::WholeHeight() const
{
    return minimumSizeHint().height() - m_pScroll->minimumSizeHint().height() +
           m_pScroll->widget()->minimumSizeHint().height();
}

int GDialogBar::KeyChoiceStep(const QEvent* event) const
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool choosingKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!choosingKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    const QModelIndex current = m_pList->currentIndex();
    if (!current.isValid() || !m_pDocument)
        return 0;
    const EPending& pending = m_pDocument->GetList()->Pending();
    const int step = m_pModel->StepOfRow(current.row());
    return step == pending.first || step == pending.second ? 0 : step;
}

bool GDialogBar::OpenGroupKey(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int32_t group = m_pModel->GroupOfRow(m_pList->currentIndex().row());
    if (group == 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Right: return !m_pModel->IsGroupOpen(group);
    case Qt::Key_Left: return m_pModel->IsGroupOpen(group);
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return false;
    }
}

bool GDialogBar::SetGroupOpen(int32_t first, bool open)
{
    if (!m_pModel->SetGroupOpen(first, open))
        return false;
    m_pList->doItemsLayout();
    const int row = m_pModel->RowOfGroup(first);
    const QModelIndex index = m_pModel->index(row);
    m_pList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    return true;
}

bool GDialogBar::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a group row's mark opens or closes the group.
    if (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_pList->indexAt(at);
        const int32_t group = index.isValid() ? m_pModel->GroupOfRow(index.row()) : 0;
        if (group != 0 && at.x() - m_pList->visualRect(index).left() < m_pList->fontMetrics().height()) {
            SetGroupOpen(group, !m_pModel->IsGroupOpen(group));
            return true;
        }
    }
    // On a group's row, Right opens it, Left closes it, Enter does either.
    if (watched == m_pList && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        OpenGroupKey(event)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            const int32_t group = m_pModel->GroupOfRow(m_pList->currentIndex().row());
            SetGroupOpen(group, !m_pModel->IsGroupOpen(group));
        }
        return true;
    }
    if (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnListDoubleClick();
        return true;
    }
    // Space or Enter on a row whose step is not chosen chooses it, as the
    // double click does; on a chosen row they toggle and construct as
    // everywhere else. The key must come before the panel's shortcuts.
    if (watched == m_pList && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        if (const int step = KeyChoiceStep(event)) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                ChooseStep(step, nullptr, false);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void GDialogBar::UpdatePanel(int32_t from)
{
    if (!m_pDocument)
        return;
    const EList& list = *m_pDocument->GetList();
    const EPending& pending = list.Pending();

    m_pDescription->setText(DisplayText(pending.Describe().View()));
    m_pDescription->setCursorPosition(0);

    const bool single = pending.first != 0 && pending.second == 0 && pending.variant == 0;
    const bool pair = pending.first != 0 && pending.second != 0 && pending.variant != 0;
    m_pDelete->setVisible(single);
    m_pConstruct->setVisible(pair);
    m_pToggle->setVisible(pair);

    //: The panel's title with the moves of the construction: "Constructed Objects: 4 moves (3 L, 6 C)".
    m_pListBox->setTitle(tr("Constructed Objects: %1").arg(MoveCount(list, m_nStartSteps)));
    // Only the rows from the first changed step on are news to the view. Rows
    // of the steps that playback leaves out are greyed.
    m_pModel->SetShownSteps(m_pView ? m_pView->PlaybackStep() : 0, palette().color(QPalette::Disabled, QPalette::Text));
    const int rows = m_pModel->rowCount();
    // The keyboard's row may be moved by rows coming or going, and the view
    // scrolls to it; the rows in sight stay unless a chosen row must show.
    const int scrolled = m_pList->verticalScrollBar()->value();
    m_pModel->StepsChangedFrom(from);
    // Rows that came or went are laid out now rather than on the next pass
    // of the event loop, which would repaint the panel a second time.
    if (m_pModel->rowCount() != rows)
        m_pList->doItemsLayout();

    QItemSelectionModel* selection = m_pList->selectionModel();
    const int32_t chosen = pending.second != 0 ? pending.second : pending.first;
    if (const int chosenRow = m_pModel->RowOfStep(chosen); chosenRow >= 0) {
        const QModelIndex row = m_pModel->index(chosenRow);
        selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        m_pList->scrollTo(row);
    } else {
        // The keyboard's row stays where it was, for the next choice.
        selection->clearSelection();
        m_pList->verticalScrollBar()->setValue(scrolled);
    }
}

QString GDialogBar::StepListText(const EList& list)
{
    return QString::fromStdString(::StepListText(list));
}

void GDialogBar::SetStartSteps(int32_t kept)
{
    if (kept == m_nStartSteps)
        return;
    m_nStartSteps = kept;
    UpdatePanel();
}

QString GDialogBar::MoveCount(const EList& list, int32_t kept)
{
    return QString::fromStdString(MovesText(CountMoves(list, kept)));
}

bool GDialogBar::RunOperation(bool (*operation)(EList&, int), int argument, const char* failure, bool reportFailure)
{
    if (!m_pDocument)
        return false;
    if (m_pDocument->Apply([&](EList& list) { return operation(list, argument); }))
        return true;
    ReportFailure(failure, reportFailure);
    return false;
}

bool GDialogBar::ChooseStep(int32_t n, const char* failure, bool reportFailure)
{
    if (!m_pDocument)
        return false;
    const EChange chosen = m_pDocument->Choose(n);
    if (chosen.done)
        return true;
    if (chosen.refused.empty())
        ReportFailure(failure, reportFailure);
    return false;
}

void GDialogBar::ReportFailure(const char* failure, bool reportFailure)
{
    // Refused by playback's lock, the status bar says why (ChangeRefused).
    if (reportFailure && failure && !m_pDocument->IsPlaybackLimited())
        Report(this, QMessageBox::Warning, tr(failure));
}

bool GDialogBar::RunCommand(int id, bool reportFailure)
{
    for (const ButtonOperation& button : kButtonOperations) {
        if (button.id != id)
            continue;
        if (id != Cmd::kPanelClear)
            return RunOperation(button.run, 0, button.failure, reportFailure);
        // Letting the choice go changes no step: playback allows it.
        if (m_pDocument && m_pDocument->ClearChoice().done)
            return true;
        if (m_pDocument)
            ReportFailure(button.failure, reportFailure);
        return false;
    }
    return false;
}

void GDialogBar::OnConstruct()
{
    RunCommand(Cmd::kPanelConstruct, true);
}

void GDialogBar::OnToggle()
{
    RunCommand(Cmd::kPanelToggle, true);
}

void GDialogBar::OnClear()
{
    RunCommand(Cmd::kPanelClear, true);
}

void GDialogBar::OnDelete()
{
    RunCommand(Cmd::kPanelDelete, true);
}

void GDialogBar::OnListDoubleClick()
{
    // The double click comes after its first click has moved the selection,
    // so the selected row is the clicked line (-1, hence step 0, for none).
    const QModelIndexList rows = m_pList->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    ChooseStep(m_pModel->StepOfRow(row), QT_TR_NOOP("Failed to Select"));
}
