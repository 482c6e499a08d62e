// Restoring a part of the list exactly, for undo and redo.
#include "EList.h"

#include <iterator>

namespace {
// Whether the tail may follow `keep` steps: each step's parents earlier than
// itself.
bool FitsAfter(int32_t keep, const std::vector<EItem>& tail)
{
    int32_t number = keep;
    for (const EItem& s : tail) {
        ++number;
        if (s.parentA < 0 || s.parentB < 0 || s.parentA >= number || s.parentB >= number)
            return false;
    }
    return true;
}
}  // namespace

bool EList::SwapTail(int32_t keep, std::vector<EItem>& tail)
{
    if (keep < 0 || keep > stepCount() || !FitsAfter(keep, tail))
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
