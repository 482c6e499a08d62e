#include "CStepListModel.h"
#include "DisplayText.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QFont>

#include "EList.h"
#include "ETool.h"

namespace {
// The last step a row's text reads: a group's row reads all of its steps.
int32_t LastStepOfEntry(const EList& list, int32_t entry)
{
    if (entry > 0)
        return entry;
    const EItem* step = list.StepPtr(-entry);
    return step && step->group ? -entry + step->group->size - 1 : -entry;
}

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
    const int32_t entry = list ? EntryOfRow(index.row()) : 0;
    if (entry == 0 || std::abs(entry) > list->stepCount())
        return QVariant();
    const int32_t n = std::abs(entry);
    const EItem& step = *list->StepPtr(n);
    if (entry < 0) {
        // A group's own row: the tool and its inputs, with what it made.
        if (role == Qt::DisplayRole) {
            const EGroup& group = *step.group;
            QStringList outputs;
            for (const int32_t output : group.outputs)
                outputs.append(DisplayText(list->Label(n + output).View()));
            const QString mark = IsGroupOpen(n) ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 ");
            // Numbered as the step it made, whose label it shows: the number
            // a parent is typed or read by.
            const int32_t made = group.outputs.empty() ? n : n + group.outputs.front();
            return mark + QStringLiteral("%1) %2  %3")
                              .arg(made, 2)
                              .arg(outputs.join(u','), -3)
                              .arg(QString::fromStdString(list->UseText(group)));
        }
        if (role == Qt::ForegroundRole)
            return m_nShown > 0 && n > m_nShown ? QVariant(m_greyed) : QVariant();
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole: {
        char line[kLineBufferSize];
        QString text = DisplayText(list->ListLineInto(n, line, sizeof line));
        // A group's steps stand under its row.
        if (step.group)
            text.prepend(QStringLiteral("    "));
        // Hidden steps are marked in italics and by name.
        if (step.hidden)
            text += QStringLiteral("  ") + tr("hidden");
        return text;
    }
    case Qt::FontRole: {
        if (!step.hidden)
            return QVariant();
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    case Qt::ForegroundRole: return m_nShown > 0 && n > m_nShown ? QVariant(m_greyed) : QVariant();
    default: return QVariant();
    }
}

std::vector<int32_t> CStepListModel::RowsFor(const EList& list) const
{
    std::vector<int32_t> rows;
    if (!list.HasGroups())
        return rows;
    rows.reserve(static_cast<std::size_t>(list.stepCount()));
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& step = *list.StepPtr(n);
        if (!step.group) {
            rows.push_back(n);
            continue;
        }
        rows.push_back(-n);
        if (IsGroupOpen(n))
            for (int32_t i = 0; i < step.group->size; ++i)
                rows.push_back(n + i);
        n += step.group->size - 1;
    }
    return rows;
}

int32_t CStepListModel::EntryOfRow(int row) const
{
    if (row < 0 || row >= m_nRows)
        return 0;
    return m_rows.empty() ? row + 1 : m_rows[static_cast<std::size_t>(row)];
}

int32_t CStepListModel::StepOfRow(int row) const
{
    const int32_t entry = EntryOfRow(row);
    if (entry >= 0)
        return entry;
    const EList* list = m_source();
    const EItem* first = list ? list->StepPtr(-entry) : nullptr;
    if (!first || !first->group || first->group->outputs.empty())
        return -entry;
    return -entry + first->group->outputs.front();
}

int32_t CStepListModel::GroupOfRow(int row) const
{
    const int32_t entry = EntryOfRow(row);
    return entry < 0 ? -entry : 0;
}

int CStepListModel::RowOfStep(int32_t n) const
{
    if (n <= 0)
        return -1;
    if (m_rows.empty())
        return n <= m_nRows ? n - 1 : -1;
    const EList* list = m_source();
    const EItem* step = list ? list->StepPtr(n) : nullptr;
    if (!step)
        return -1;
    // A closed group shows its steps in its own row.
    const int32_t first = step->group ? step->GroupFirst() : 0;
    return RowOfEntry(first != 0 && !IsGroupOpen(first) ? -first : n);
}

int CStepListModel::RowOfEntry(int32_t wanted) const
{
    if (m_rows.empty())
        return wanted > 0 && wanted <= m_nRows ? wanted - 1 : -1;
    // The rows run in step order, a group's own row before its steps'.
    const auto key = [](int32_t entry) { return int64_t{std::abs(entry)} * 2 + (entry > 0 ? 1 : 0); };
    const auto end = m_rows.begin() + m_nRows;
    const auto it = std::lower_bound(m_rows.begin(), end, wanted,
                                     [&](int32_t entry, int32_t value) { return key(entry) < key(value); });
    return it != end && *it == wanted ? static_cast<int>(it - m_rows.begin()) : -1;
}

bool CStepListModel::SetGroupOpen(int32_t first, bool open)
{
    const EList* list = m_source();
    const EItem* step = list ? list->StepPtr(first) : nullptr;
    if (!step || !step->group || step->groupIndex != 0 || IsGroupOpen(first) == open)
        return false;
    if (open)
        m_open.insert(first);
    else
        m_open.erase(first);
    Refresh(first, true);
    return true;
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
    // the left-out ones when the colour itself changed); rows are steps only
    // without groups.
    const int first = m_rows.empty() ? std::min(before, now) : 0;
    const int last = (colour || !m_rows.empty() ? m_nRows : std::max(before, now)) - 1;
    if (first <= last)
        emit dataChanged(index(first), index(last), {Qt::ForegroundRole});
}

void CStepListModel::StepsChangedFrom(int32_t from)
{
    Refresh(from, false);
}

void CStepListModel::Refresh(int32_t from, bool regroup)
{
    const EList* list = m_source();
    std::vector<int32_t> rows = list ? RowsFor(*list) : std::vector<int32_t>();
    const int count = list ? (rows.empty() ? list->stepCount() : static_cast<int>(rows.size())) : 0;
    // Another construction (New, Open) starts afresh, scrolled to its top.
    if (list != m_pList) {
        beginResetModel();
        m_pList = list;
        m_open.clear();
        m_rows = list ? RowsFor(*list) : std::vector<int32_t>();
        m_nRows = list ? (m_rows.empty() ? list->stepCount() : static_cast<int>(m_rows.size())) : 0;
        endResetModel();
        return;
    }
    if (from <= 0 && !regroup && rows.empty() && m_rows.empty()) {
        if (count == m_nRows)
            return;
        from = std::min(count, m_nRows) + 1;  // the count alone moved: be safe
    }
    // The first row that shows another entry or a step from `from` on.
    int first = 0;
    if (rows.empty() && m_rows.empty()) {
        first = std::max(from, 1) - 1;
    } else {
        const int common = std::min(count, m_nRows);
        while (first < common) {
            const int32_t was = EntryOfRow(first);
            const int32_t is = rows.empty() ? first + 1 : rows[static_cast<std::size_t>(first)];
            if (was != is || (from > 0 && LastStepOfEntry(*list, is) >= from))
                break;
            ++first;
        }
        if (from <= 0 && first == common && count == m_nRows)
            first = 0;  // a group's texts may have changed in place
    }
    const int old = m_nRows;
    // Rows beyond the new count go from the end, new ones come at the end,
    // and the rows from `first` to the shorter count show new texts. Even a
    // change from the first step on (A dragged) keeps the rows, and with them
    // the view's place and selection.
    if (count < old) {
        beginRemoveRows(QModelIndex(), count, old - 1);
        m_rows = std::move(rows);
        m_nRows = count;
        endRemoveRows();
    } else if (count > old) {
        beginInsertRows(QModelIndex(), old, count - 1);
        m_rows = std::move(rows);
        m_nRows = count;
        endInsertRows();
    } else {
        m_rows = std::move(rows);
    }
    // Forget the groups that are gone.
    for (auto it = m_open.begin(); it != m_open.end();) {
        const EItem* step = list ? list->StepPtr(*it) : nullptr;
        it = step && step->group && step->groupIndex == 0 ? std::next(it) : m_open.erase(it);
    }
    const int last = std::min(count, old) - 1;
    if (first <= last)
        emit dataChanged(index(first), index(last), {Qt::DisplayRole, Qt::FontRole});
}
