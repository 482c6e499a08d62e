#include "CStepListModel.h"
#include "DisplayText.h"

#include <algorithm>
#include <utility>

#include <QFont>

#include "EList.h"

namespace {
// A list line is fetched into a buffer of this size, the terminator included;
// ListLineInto cuts longer lines to fit.
constexpr std::size_t kLineBufferSize = 256;
}  // namespace

CStepListModel::CStepListModel(ListSource source, QObject* parent)
    : QAbstractListModel(parent), m_source(std::move(source))
{}

int CStepListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nRows;
}

QVariant CStepListModel::data(const QModelIndex& index, int role) const
{
    // Rows the views were told of may outlive their steps until the next
    // refresh: they read as empty.
    const EList* list = index.isValid() ? m_source() : nullptr;
    if (!list || index.row() >= list->stepCount())
        return QVariant();
    const int32_t n = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole: {
        char line[kLineBufferSize];
        QString text = DisplayText(list->ListLineInto(n, line, sizeof line));
        // Hidden steps are marked in italics and by name.
        if (list->IsHidden(n))
            text += QStringLiteral("  ") + tr("hidden");
        return text;
    }
    case Qt::FontRole: {
        if (!list->IsHidden(n))
            return QVariant();
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    case Qt::ForegroundRole: return m_nShown > 0 && n > m_nShown ? QVariant(m_greyed) : QVariant();
    default: return QVariant();
    }
}

int CStepListModel::StepRows() const
{
    const EList* list = m_source();
    return list ? list->stepCount() : 0;
}

void CStepListModel::SetShownSteps(int32_t shown, const QColor& greyed)
{
    if (shown == m_nShown && greyed == m_greyed)
        return;
    const int before = m_nShown > 0 ? std::min<int>(m_nShown, m_nRows) : m_nRows;
    const int now = shown > 0 ? std::min<int>(shown, m_nRows) : m_nRows;
    const bool colour = greyed != m_greyed;
    m_nShown = shown;
    m_greyed = greyed;
    // The rows between the old and the new limit change their colour (all of
    // the left-out ones when the colour itself changed).
    const int first = std::min(before, now);
    const int last = (colour ? m_nRows : std::max(before, now)) - 1;
    if (first <= last)
        emit dataChanged(index(first), index(last), {Qt::ForegroundRole});
}

void CStepListModel::StepsChangedFrom(int32_t from)
{
    const int rows = StepRows();
    // Another construction (New, Open) starts afresh, scrolled to its top.
    const EList* list = m_source();
    if (list != m_pList) {
        beginResetModel();
        m_pList = list;
        m_nRows = rows;
        endResetModel();
        return;
    }
    if (from <= 0) {
        if (rows == m_nRows)
            return;
        from = std::min(rows, m_nRows) + 1;  // the count alone moved: be safe
    }
    const int first = from - 1;
    const int old = m_nRows;
    // Rows beyond the new count go from the end, new ones come at the end,
    // and the rows from `first` to the shorter count show new texts. Even a
    // change from the first step on (A dragged) keeps the rows, and with them
    // the view's place and selection.
    if (rows < old) {
        beginRemoveRows(QModelIndex(), rows, old - 1);
        m_nRows = rows;
        endRemoveRows();
    } else if (rows > old) {
        beginInsertRows(QModelIndex(), old, rows - 1);
        m_nRows = rows;
        endInsertRows();
    }
    const int last = std::min(rows, old) - 1;
    if (first <= last)
        emit dataChanged(index(first), index(last), {Qt::DisplayRole, Qt::FontRole});
}
