// Moving a given point and deriving again what depends on it.
#include <bit>
#include <cstdint>
#include <utility>

#include "EList.h"

namespace {

bool SameBits(const EPoint& a, const EPoint& b)
{
    return std::bit_cast<uint64_t>(a.x.Value()) == std::bit_cast<uint64_t>(b.x.Value()) &&
           std::bit_cast<uint64_t>(a.y.Value()) == std::bit_cast<uint64_t>(b.y.Value());
}

// A line step stores its lower-numbered point first, but the line itself
// runs the way it was first derived: from the point chosen first. Its normal
// form (and through it every intersection with it) is computed from its first
// point, so a line derived again must run the same way, or moving a point
// there and back would not give the construction back bit for bit.
bool RunsBackwards(const EObject& line, const EObject& a, const EObject& b)
{
    if (!line.line || !a.point || !b.point)
        return false;
    return !SameBits(line.line->p1, *a.point) && SameBits(line.line->p1, *b.point);
}

// Exchanges what two objects hold, without the emptying a move does.
void Exchange(EObject& a, EObject& b)
{
    std::swap(a.kind, b.kind);
    a.point.swap(b.point);
    a.line.swap(b.line);
    a.circ.swap(b.circ);
}

}  // namespace

bool EList::IsGivenPoint(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s && s->kind == kPoint && s->parentA == 0 && s->parentB == 0 && s->object.point;
}

bool EList::MoveGiven(int32_t n, const EPoint& to, int32_t* failedStep)
{
    if (failedStep)
        *failedStep = 0;
    if (!IsGivenPoint(n))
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
        const EObject& oldA = m_steps[static_cast<std::size_t>(s.parentA - 1)].object;
        const EObject& oldB = m_steps[static_cast<std::size_t>(s.parentB - 1)].object;
        const EObject& pa = ma ? *ma : oldA;
        const EObject& pb = mb ? *mb : oldB;
        EObject& out = m_moveScratch[static_cast<std::size_t>(used)];
        const bool ok = s.kind == kLine && RunsBackwards(s.object, oldA, oldB) ? out.Derive(pb, pa, s.kind)
                                                                               : out.Derive(pa, pb, s.kind);
        if (!ok) {
            if (failedStep)
                *failedStep = k;
            return false;
        }
        m_moveSlot[static_cast<std::size_t>(k - n)] = used++;
    }

    // Every step derives: swap the new objects in. The old ones stay in the
    // scratch until the next move overwrites them.
    for (int32_t k = n; k <= count; ++k) {
        const int32_t slot = m_moveSlot[static_cast<std::size_t>(k - n)];
        if (slot >= 0)
            Exchange(m_steps[static_cast<std::size_t>(k - 1)].object, m_moveScratch[static_cast<std::size_t>(slot)]);
    }
    ++m_revision;
    changed = true;
    return true;
}
