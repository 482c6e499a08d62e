/*
 * Runs the search for relations off the panel's thread and shows the answer as list rows tied to a
 * highlight in the view. A change of steps raises the generation and starts the timer; Search
 * copies the records and posts them to the worker, whose answer comes back to TakeFound through
 * the event queue. The generation sent along tells whether the answer still fits. The counters,
 * rows and relations are touched only on the panel's thread, so they need no lock.
 */
#include "GRelationsPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "EList.h"
#include "RelationRows.h"

namespace {
// Long enough to gather the movements of one drag frame, short enough to
// be seen as following it.
constexpr int kGatherMilliseconds = 30;
}  // namespace

GRelationsPanel::GRelationsPanel(CTesmarDoc* document, CTesmarView* view, QWidget* parent)
    : QDockWidget(tr("Relations"), parent), m_pDocument(document), m_pView(view)
{
    setObjectName(QStringLiteral("RelationsPanel"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    m_pNote = new QLabel(body);
    m_pNote->setObjectName(QStringLiteral("RelationsNote"));
    m_pNote->setWordWrap(true);
    m_pNote->setTextFormat(Qt::PlainText);
    m_pList = new QListWidget(body);
    m_pList->setAccessibleName(tr("Relations found"));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setWordWrap(true);
    m_pList->setTextElideMode(Qt::ElideNone);
    layout->addWidget(m_pNote);
    layout->addWidget(m_pList, 1);
    setWidget(body);

    m_timer.setSingleShot(true);
    m_timer.setInterval(kGatherMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &GRelationsPanel::Search);
    connect(m_pList, &QListWidget::itemSelectionChanged, this, &GRelationsPanel::HighlightChosenRow);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            Schedule();
        else if (m_pView)
            m_pView->SetHighlightSteps({});
    });
    if (m_pDocument) {
        connect(m_pDocument, &CTesmarDoc::StepsChanged, this, &GRelationsPanel::StepsChanged);
        connect(m_pDocument, &CTesmarDoc::DocumentReplaced, this, &GRelationsPanel::StepsChanged);
    }
}

GRelationsPanel::~GRelationsPanel()
{
    // A search under way ends before the panel its answer is posted to.
    m_thread.quit();
    // Only after the thread has ended may the worker be deleted from here. If no search was ever
    // posted, the thread never ran and the worker is null, which both calls accept.
    m_thread.wait();
    delete m_pWorker;
}

void GRelationsPanel::StepsChanged()
{
    ++m_nGeneration;
    // The numbers of a highlight may name other steps now; the rows of the
    // new steps choose it again where its relation still holds.
    if (m_pView && m_pDocument && !m_pView->HighlightSteps().empty()) {
        const EList* list = m_pDocument->GetList();
        // One number past the end clears the whole highlight: with steps 2 and 7 chosen, going
        // back to 6 steps removes both.
        for (const int32_t n : m_pView->HighlightSteps())
            if (!list || n > list->stepCount()) {
                m_pView->SetHighlightSteps({});
                break;
            }
    }
    Schedule();
}

// A running timer is left alone rather than restarted, so changes at 0, 10 and 20 ms give one
// search at about 30 ms, and a long drag is still searched along the way.
void GRelationsPanel::Schedule()
{
    // Hidden, the panel costs nothing; it catches up when it is shown.
    if (isHidden() || IsCurrent() || m_timer.isActive())
        return;
    m_timer.start();
}

void GRelationsPanel::Search()
{
    const EList* list = m_pDocument ? m_pDocument->GetList() : nullptr;
    // One search at a time: the one under way, when it answers, starts the
    // next for the steps as they are then.
    if (!list || m_bSearching || isHidden() || IsCurrent())
        return;
    ERelationInput input = RelationInputOf(*list);
    const uint64_t generation = m_nGeneration;
    if (input.TooLarge()) {
        // Marked as shown before ShowNote, which clears the old rows and emits RowsShown only when
        // the panel is current.
        m_nShown = generation;
        ShowNote(QString::fromStdString(RelationsTooLargeText(input)));
        return;
    }
    if (!m_pWorker) {
        // Made without a parent, because moveToThread refuses an object that has one; the
        // destructor deletes it.
        m_pWorker = new QObject;
        m_pWorker->moveToThread(&m_thread);
        m_thread.setObjectName(QStringLiteral("Relations"));
        m_thread.start(QThread::LowPriority);
    }
    m_bSearching = true;
    // Old rows stay in sight during a search; this note appears only over an empty list.
    if (m_pList->count() == 0)
        ShowNote(tr("Looking for what holds…"));
    QMetaObject::invokeMethod(
        m_pWorker,
        [this, generation, input = std::move(input)] {
            // Runs on the worker's thread and uses only its own copies; the panel is merely the
            // address for the queued answer.
            std::vector<ERelation> found = FindRelations(input.records, input.visible);
            QMetaObject::invokeMethod(
                this,
                [this, generation, found = std::move(found)]() mutable { TakeFound(generation, std::move(found)); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void GRelationsPanel::TakeFound(uint64_t generation, std::vector<ERelation> found)
{
    // Cleared first, since Search returns at once while it is set, and a stale answer would then
    // start no new search.
    m_bSearching = false;
    const EList* list = m_pDocument ? m_pDocument->GetList() : nullptr;
    if (generation != m_nGeneration || !list) {
        Search();
        return;
    }
    // The row chosen stays chosen where its relation is still found.
    const int chosen = m_pList->currentRow();
    // A copy, as m_relations is replaced below before the comparison.
    const ERelation kept = chosen >= 0 && static_cast<std::size_t>(chosen) < m_relations.size()
                               ? m_relations[static_cast<std::size_t>(chosen)]
                               : ERelation{};
    // The rows and the text are made before found is moved from.
    const std::vector<ERelationRow> rows = RelationRows(found, *list);
    const std::string more = MoreRelationsText(found.size());
    m_relations = std::move(found);
    m_nShown = generation;
    {
        // Clearing and refilling would report selection changes midway; the highlight is set once
        // afterwards, by the call below.
        const QSignalBlocker quiet(m_pList);
        m_pList->clear();
        int again = -1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto* item = new QListWidgetItem(QString::fromStdString(rows[i].text), m_pList);
            if (!rows[i].always) {
                // A coincidence of this drawing: greyed and slanted, as
                // its words say.
                item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
            }
            const ERelation& r = m_relations[i];
            if (chosen >= 0 && r.kind == kept.kind && r.steps == kept.steps)
                again = static_cast<int>(i);
        }
        // -1 when the relation is gone, which leaves no row chosen.
        m_pList->setCurrentRow(again);
    }
    HighlightChosenRow();
    m_pNote->setText(QString::fromStdString(rows.empty() ? NoRelationsText() : more));
    m_pNote->setVisible(!m_pNote->text().isEmpty());
    emit RowsShown();
}

void GRelationsPanel::ShowNote(const QString& text)
{
    if (IsCurrent()) {
        m_pList->clear();
        m_relations.clear();
        if (m_pView)
            m_pView->SetHighlightSteps({});
    }
    m_pNote->setText(text);
    m_pNote->show();
    if (IsCurrent())
        emit RowsShown();
}

void GRelationsPanel::HighlightChosenRow()
{
    if (!m_pView)
        return;
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_pList->row(selected.first());
    // An empty selection gives row -1 and so an empty list, which clears the highlight.
    m_pView->SetHighlightSteps(row >= 0 && static_cast<std::size_t>(row) < m_relations.size()
                                   ? m_relations[static_cast<std::size_t>(row)].steps
                                   : std::vector<int32_t>{});
}
