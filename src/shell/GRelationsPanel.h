#pragma once

#include <QDockWidget>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "CTesmarView.h"
#include "Relations.h"

class CTesmarDoc;
class QLabel;
class QListWidget;

// The relations panel: what holds among the construction's visible objects,
// a row each in words ("A, E and B lie on one line — always"), the rows that
// hold only at the drawn positions greyed. It follows every change of the
// steps and every drag, while it is shown: the search runs on a thread of
// its own over a copy of the records, so that no press or drag frame waits
// for it, and a result for steps that have changed since is dropped for a
// search of the present ones. Choosing a row draws its objects as chosen
// steps in the view.
class GRelationsPanel : public QDockWidget {
    Q_OBJECT
public:
    GRelationsPanel(CTesmarDoc* document, CTesmarView* view, QWidget* parent = nullptr);
    ~GRelationsPanel() override;

    QListWidget* RelationList() const { return m_pList; }
    // Why there are no rows (nothing found, too large), or that the search
    // is on its way; hidden while rows answer.
    QLabel* NoteLabel() const { return m_pNote; }
    // The rows shown are those of the steps as they are now.
    bool IsCurrent() const { return m_nShown == m_nGeneration; }

signals:
    // Rows (or the note) for the present steps are shown.
    void RowsShown();

private:
    void StepsChanged();
    void Schedule();
    void Search();
    void TakeFound(uint64_t generation, std::vector<ERelation> found);
    void ShowNote(const QString& text);
    void HighlightChosenRow();

    CTesmarDoc* m_pDocument;
    // The frame may take the view down first.
    QPointer<CTesmarView> m_pView;
    QListWidget* m_pList;
    QLabel* m_pNote;
    // Changes coming faster than this (a drag) are searched together.
    QTimer m_timer;
    QThread m_thread;
    QObject* m_pWorker = nullptr;
    bool m_bSearching = false;
    // Counts the changes of the steps; m_nShown is the count the rows are of.
    uint64_t m_nGeneration = 0;
    uint64_t m_nShown = UINT64_MAX;
    // The relations of the rows, by row.
    std::vector<ERelation> m_relations;
};
