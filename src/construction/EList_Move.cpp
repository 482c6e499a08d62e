// Moving a given point, or sliding a point on a curve, and deriving again
// what depends on it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "EList.h"

bool EList::IsGivenPoint(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s && s->IsGivenPoint();
}

namespace {

// How large a line or circle is drawn: its two defining points apart, or its
// radius. 0 for anything else, which no size bound holds back.
double DrawnSize(const EObject& o)
{
    if (o.kind == kLine && o.line)
        return o.line->P1().Distance(o.line->P2()).Value();
    if (o.kind == kCirc && o.circ)
        return o.circ->Radius().Value();
    return 0.0;
}

}  // namespace

EStage EList::DeriveMoved(int32_t n, const EPoint& to, double reach, bool sure, int32_t* failedStep, double minSize)
{
    // The new objects are derived aside, so a failure leaves the steps
    // untouched. slot[k - n] is where step k's new object lies, -1 for a step
    // that does not depend on n. Parents are always earlier steps, so one
    // pass in step order meets every parent before its children.
    const int32_t count = stepCount();
    const std::size_t after = static_cast<std::size_t>(count - n) + 1;
    if (m_moveScratch.size() < after) {
        m_moveScratch.resize(after);
        m_moveCrossing.resize(after);
    }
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
    bool clear = true;
    for (int32_t k = n + 1; k <= count; ++k) {
        const EItem& s = m_steps[static_cast<std::size_t>(k - 1)];
        if (s.parentA == 0)
            continue;
        const EObject* ma = moved(s.parentA);
        const EObject* mb = moved(s.parentB);
        if (!ma && !mb)
            continue;
        const EObject& pa = ma ? *ma : m_steps[static_cast<std::size_t>(s.parentA - 1)].object;
        static const EObject kNone;
        const EObject& pb = mb ? *mb : s.parentB == 0 ? kNone : m_steps[static_cast<std::size_t>(s.parentB - 1)].object;
        EObject& out = m_moveScratch[static_cast<std::size_t>(used)];
        int8_t& taken = m_moveCrossing[static_cast<std::size_t>(used)];
        bool sureOfThis = true;
        const bool made = reach >= 0.0 && s.object.point
                              ? FollowStep(s.Rule(), pa, pb, *s.object.point, reach, out, &taken, &sureOfThis)
                              : (taken = s.crossing, DeriveStep(s.Rule(), pa, pb, out));
        // Only a step that shrinks is held back: one drawn that small
        // already may still grow.
        const bool tooSmall = made && minSize > 0.0 && (s.kind == kLine || s.kind == kCirc) &&
                              DrawnSize(out) < minSize && DrawnSize(out) < DrawnSize(s.object);
        if (!made || tooSmall) {
            m_lastRefusal = tooSmall ? EWhyNot::kCoincide : WhyNot(s.Rule(), pa, pb);
            if (failedStep)
                *failedStep = k;
            return EStage::kFailed;
        }
        clear = clear && sureOfThis;
        m_moveSlot[static_cast<std::size_t>(k - n)] = used++;
    }
    return clear || sure ? EStage::kMade : EStage::kUnclear;
}

void EList::KeepMoved(int32_t n, std::vector<int32_t>* swapped)
{
    // Swap the new objects in (the rows that show the steps from n on read
    // anew). The old ones stay in the scratch until the next pass.
    Touch(n);
    const int32_t count = stepCount();
    for (int32_t k = n; k <= count; ++k) {
        const int32_t slot = m_moveSlot[static_cast<std::size_t>(k - n)];
        if (slot < 0)
            continue;
        EItem& s = m_steps[static_cast<std::size_t>(k - 1)];
        swap(s.object, m_moveScratch[static_cast<std::size_t>(slot)]);
        if (k > n && m_moveCrossing[static_cast<std::size_t>(slot)] != s.crossing) {
            s.TakeOtherCrossing();
            if (swapped)
                swapped->push_back(k);
        }
    }
    ++m_revision;
}

bool EList::MoveGiven(int32_t n, const EPoint& to, int32_t* failedStep, std::vector<int32_t>* swapped, double minSize)
{
    if (failedStep)
        *failedStep = 0;
    m_lastRefusal = EWhyNot::kMade;
    if (!IsGivenPoint(n) || !to.IsFinite())
        return false;

    const EPoint from = *m_steps[static_cast<std::size_t>(n - 1)].object.point;
    const uint64_t revision = m_revision;
    const int32_t changedFrom = m_changedFrom;
    const double dx = to.x.Value() - from.x.Value(), dy = to.y.Value() - from.y.Value();
    const double length = std::sqrt(dx * dx + dy * dy);
    std::vector<int32_t> flips;
    double done = 0.0;
    const bool made = FollowInStages(
        [&](double t, bool sure) {
            const EPoint at = t >= 1.0 ? to : EPoint(from.x.Value() + t * dx, from.y.Value() + t * dy);
            const EStage stage = DeriveMoved(n, at, (t - done) * length, sure, failedStep, minSize);
            if (stage == EStage::kMade) {
                KeepMoved(n, &flips);
                done = t;
            }
            return stage;
        },
        1);
    return EndMove(n, made, done > 0.0, from, flips, swapped, revision, changedFrom);
}

bool EList::EndMove(int32_t n, bool made, bool kept, const EPoint& start, const std::vector<int32_t>& flips,
                    std::vector<int32_t>* swapped, uint64_t revision, int32_t changedFrom)
{
    if (made) {
        if (swapped)
            swapped->insert(swapped->end(), flips.begin(), flips.end());
        return true;
    }
    if (kept) {
        // Back to the start: the plain derivation with the crossings as they
        // were gives every step its old bits.
        PlaceMovable(n, start, flips);
        m_revision = revision;
        m_changedFrom = changedFrom;
    }
    return false;
}

bool EList::PlaceGiven(int32_t n, const EPoint& to, const std::vector<int32_t>& swapped)
{
    return IsGivenPoint(n) && PlaceMovable(n, to, swapped);
}

bool EList::PlaceMovable(int32_t n, const EPoint& to, const std::vector<int32_t>& swapped)
{
    if (!to.IsFinite())
        return false;
    for (const int32_t k : swapped)
        if (k <= n || k > stepCount() || m_steps[static_cast<std::size_t>(k - 1)].kind != kPoint)
            return false;
    const auto swapAll = [&] {
        for (const int32_t k : swapped)
            m_steps[static_cast<std::size_t>(k - 1)].TakeOtherCrossing();
    };
    swapAll();
    if (DeriveMoved(n, to, -1.0, true, nullptr) != EStage::kMade) {
        swapAll();
        return false;
    }
    KeepMoved(n, nullptr);
    return true;
}

bool EList::IsPointOn(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s && s->IsPointOn();
}

bool EList::MoveOn(int32_t n, double along, int32_t* failedStep, std::vector<int32_t>* swapped, double minSize)
{
    if (failedStep)
        *failedStep = 0;
    m_lastRefusal = EWhyNot::kMade;
    if (!IsPointOn(n) || !IsAllowedAlong(along))
        return false;
    const EItem& s = m_steps[static_cast<std::size_t>(n - 1)];
    const EObject& carrier = m_steps[static_cast<std::size_t>(s.parentA - 1)].object;
    const double from = s.along;
    const uint64_t revision = m_revision;
    const int32_t changedFrom = m_changedFrom;
    const EPoint start = *s.object.point;
    EPoint last = start;
    std::vector<int32_t> flips;
    double done = 0.0;
    // Round a circle, a stage turns at most an eighth of a turn: the chord
    // would understate how far the point went.
    const int stages =
        carrier.kind == kCirc ? 1 + static_cast<int>(std::fabs(along - from) / (std::numbers::pi / 4.0)) : 1;
    const bool made = FollowInStages(
        [&](double t, bool sure) {
            const double at = t >= 1.0 ? along : from + t * (along - from);
            EPoint p;
            if (!PointOnCurve(carrier, at, p)) {
                m_lastRefusal = EWhyNot::kBeyondNumbers;
                if (failedStep)
                    *failedStep = n;
                return EStage::kFailed;
            }
            const EStage stage = DeriveMoved(n, p, p.Distance(last).Value(), sure, failedStep, minSize);
            if (stage == EStage::kMade) {
                KeepMoved(n, &flips);
                m_steps[static_cast<std::size_t>(n - 1)].along = at;
                last = p;
                done = t;
            }
            return stage;
        },
        std::min(stages, 64));
    if (!made)
        m_steps[static_cast<std::size_t>(n - 1)].along = from;
    return EndMove(n, made, done > 0.0, start, flips, swapped, revision, changedFrom);
}

bool EList::PlaceOn(int32_t n, double along, const std::vector<int32_t>& swapped)
{
    if (!IsPointOn(n))
        return false;
    EItem& s = m_steps[static_cast<std::size_t>(n - 1)];
    EPoint p;
    if (!PointOnCurve(m_steps[static_cast<std::size_t>(s.parentA - 1)].object, along, p) ||
        !PlaceMovable(n, p, swapped))
        return false;
    s.along = along;
    return true;
}
