#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class EList;

// The panel's list of steps: one row per step, its list line made when the
// view asks for it, but a group (a tool's use) is one row of its own that
// opens to the rows of its steps, so a construction of a hundred thousand steps costs only
// the rows in sight. The model keeps the number of rows it has announced,
// which list they were made for and the playback limit, and asks its source
// for the construction every time (the document replaces its list on New and
// Open). A refresh passes on what changed as appended, removed or changed
// rows, never as a rebuild, so the views keep their scroll position and
// selection.
class CStepListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using ListSource = std::function<const EList*()>;
    explicit CStepListModel(ListSource source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Playback shows steps 1..shown only (0: all); the rows of the others
    // are drawn in `greyed`.
    void SetShownSteps(int32_t shown, const QColor& greyed);
    // The steps from number `from` on may have changed, gone or come since
    // the views were last told; those before it are as they were; 0 means
    // nothing changed. A list other than the one last shown (New, Open)
    // starts the rows afresh.
    void StepsChangedFrom(int32_t from);

    // The step a row stands for: its own, or for a group's row the group's
    // first output. 0 for no row.
    int32_t StepOfRow(int row) const;
    // The first step of the group a row heads; 0 for a step's row.
    int32_t GroupOfRow(int row) const;
    // The row that shows step n: its own, or its group's while the group is
    // closed. -1 for none.
    int RowOfStep(int32_t n) const;
    // The row of a group whose first step is `first`; -1 for none.
    int RowOfGroup(int32_t first) const { return RowOfEntry(-first); }
    // Opens or closes the group whose first step is `first`; false when it
    // is already so or there is no such group.
    bool SetGroupOpen(int32_t first, bool open);
    bool IsGroupOpen(int32_t first) const { return m_open.count(first) > 0; }

private:
    // What each row shows, made anew when the list has groups: a step's
    // number, or minus the first step of a group's own row. Empty while the
    // list has no groups: then row r is step r + 1.
    std::vector<int32_t> RowsFor(const EList& list) const;
    int32_t EntryOfRow(int row) const;
    int RowOfEntry(int32_t entry) const;
    void Refresh(int32_t from, bool regroup);

    ListSource m_source;
    const EList* m_pList = nullptr;  // the list the rows were last made for
    int m_nRows = 0;
    std::vector<int32_t> m_rows;
    std::set<int32_t> m_open;  // the groups opened, by their first steps
    int32_t m_nShown = 0;
    QColor m_greyed;
};
