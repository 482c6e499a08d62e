// Restoring a part of the list exactly, for undo and redo.
#include "EList.h"

#include <algorithm>
#include <iterator>

namespace {
// Whether a group ends at `s` (or s is in none), so that a step outside it
// may follow.
bool EndsGroup(const EItem* s)
{
    return !s || !s->group || s->groupIndex == s->group->size - 1;
}

// Whether step s may follow step `previous` (null at the start): a group's
// steps follow one another in order, each group whole.
bool Follows(const EItem* previous, const EItem& s, int32_t number)
{
    if (!s.group)
        return EndsGroup(previous);
    if (s.groupIndex > 0)
        return previous && previous->group == s.group && previous->groupIndex == s.groupIndex - 1;
    return EndsGroup(previous) && s.group->size >= 1 &&
           std::all_of(s.group->inputs.begin(), s.group->inputs.end(), [&](int32_t i) { return i >= 1 && i < number; });
}

// Whether the tail may follow the first `keep` steps of `list`: each step's
// parents earlier than itself, each group whole and in order.
bool FitsAfter(const EList& list, int32_t keep, const std::vector<EItem>& tail)
{
    int32_t number = keep;
    const EItem* previous = list.StepPtr(keep);
    for (const EItem& s : tail) {
        ++number;
        if (s.parentA < 0 || s.parentB < 0 || s.parentA >= number || s.parentB >= number ||
            !Follows(previous, s, number))
            return false;
        previous = &s;
    }
    return EndsGroup(previous);
}
}  // namespace

bool EList::SwapTail(int32_t keep, std::vector<EItem>& tail)
{
    if (keep < 0 || keep > stepCount() || !FitsAfter(*this, keep, tail))
        return false;
    Touch(keep + 1);
    std::vector<EItem> removed(std::make_move_iterator(m_steps.begin() + keep), std::make_move_iterator(m_steps.end()));
    m_steps.resize(static_cast<std::size_t>(keep));
    for (const EItem& s : removed)
        Count(s, -1);
    m_steps.reserve(m_steps.size() + tail.size());
    for (EItem& s : tail)
        Append(std::move(s));
    tail = std::move(removed);
    // Appending counts as a change even for an empty tail.
    ++m_revision;
    pending.Empty();
    return true;
}
