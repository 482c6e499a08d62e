#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <cstdint>
#include <functional>

class EList;

// The panel's list of steps: one row per step, its list line made when the
// view asks for it, so a construction of a hundred thousand steps costs only
// the rows in sight. The model keeps the number of rows it has announced,
// which list they were made for and the playback limit, and asks its source
// for the construction every time (the document replaces its list on New and
// Open). A refresh passes on what changed as appended, removed or changed
// rows, never as a rebuild, so the views keep their scroll position and
// selection.
class CStepListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using ListSource = std::function<EList*()>;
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

private:
    int StepRows() const;

    ListSource m_source;
    const EList* m_pList = nullptr;  // the list the rows were last made for
    int m_nRows = 0;
    int32_t m_nShown = 0;
    QColor m_greyed;
};
