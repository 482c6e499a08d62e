// Restoring a part of the list exactly, for undo and redo.
#include "EList.h"

bool EList::ReplaceTail(int32_t keep, const std::vector<EItem>& tail)
{
    if (keep < 0 || keep > stepCount())
        return false;
    int32_t number = keep;
    for (const EItem& s : tail) {
        ++number;
        if (s.parentA < 0 || s.parentB < 0 || s.parentA >= number || s.parentB >= number)
            return false;
    }
    m_steps.resize(static_cast<std::size_t>(keep));
    m_pointCount = 0;
    for (const EItem& s : m_steps)
        if (s.pointNo != 0)
            ++m_pointCount;
    for (const EItem& s : tail) {
        EItem copy(s);
        copy.pointNo = 0;
        Append(std::move(copy));
    }
    // Appending counts as a change even for an empty tail.
    ++m_revision;
    changed = true;
    pending.Empty();
    return true;
}
