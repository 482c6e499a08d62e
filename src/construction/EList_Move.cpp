// Moving a given point and deriving again what depends on it.
#include <cstdint>
#include <utility>

#include "EList.h"

bool EList::IsGivenPoint(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s && s->IsGivenPoint();
}

bool EList::MoveGiven(int32_t n, const EPoint& to, int32_t* failedStep)
{
    if (failedStep)
        *failedStep = 0;
    if (!IsGivenPoint(n) || !to.IsFinite())
        return false;

    // The new objects are derived aside, so a failure leaves the steps
    // untouched. slot[k - n] is where step k's new object lies, -1 for a step
    // that does not depend on n. Parents are always earlier steps, so one
    // pass in step order meets every parent before its children.
    const int32_t count = stepCount();
    const std::size_t after = static_cast<std::size_t>(count - n) + 1;
    if (m_moveScratch.size() < after)
        m_moveScratch.resize(after);
    m_moveSlot.assign(after, -1);
    m_moveScratch[0].SetPoint(to);
    m_moveSlot[0] = 0;
    int32_t used = 1;
    const auto moved = [&](int32_t parent) -> const EObject* {
        if (parent < n)
            return nullptr;
        const int32_t slot = m_moveSlot[static_cast<std::size_t>(parent - n)];
        return slot < 0 ? nullptr : &m_moveScratch[static_cast<std::size_t>(slot)];
    };
    for (int32_t k = n + 1; k <= count; ++k) {
        const EItem& s = m_steps[static_cast<std::size_t>(k - 1)];
        if (s.parentA == 0)
            continue;
        const EObject* ma = moved(s.parentA);
        const EObject* mb = moved(s.parentB);
        if (!ma && !mb)
            continue;
        // In the order AddStep derives, so the bits are those of a replay.
        const EObject& pa = ma ? *ma : m_steps[static_cast<std::size_t>(s.parentA - 1)].object;
        const EObject& pb = mb ? *mb : m_steps[static_cast<std::size_t>(s.parentB - 1)].object;
        EObject& out = m_moveScratch[static_cast<std::size_t>(used)];
        if (!out.Derive(pa, pb, s.kind)) {
            if (failedStep)
                *failedStep = k;
            return false;
        }
        m_moveSlot[static_cast<std::size_t>(k - n)] = used++;
    }

    // Every step derives: swap the new objects in (the rows that show the
    // steps from n on read anew). The old ones stay in the scratch until the
    // next move overwrites them.
    Touch(n);
    for (int32_t k = n; k <= count; ++k) {
        const int32_t slot = m_moveSlot[static_cast<std::size_t>(k - n)];
        if (slot >= 0)
            swap(m_steps[static_cast<std::size_t>(k - 1)].object, m_moveScratch[static_cast<std::size_t>(slot)]);
    }
    ++m_revision;
    changed = true;
    return true;
}
