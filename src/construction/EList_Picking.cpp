// What lies under a plane point: the view's hover test, clicks and the status
// bar's object readout. Points take precedence over lines and circles, and an
// ambiguous position yields nothing rather than a guess.
#include "EList.h"

int32_t EList::StepAt(const EPoint& pt) const
{
    for (const bool points : {true, false}) {
        int32_t hit = 0;
        for (const EItem& s : m_steps) {
            const bool candidate = points ? s.kind == kPoint : s.kind > kPoint;
            if (!candidate || !s.object.Hit(pt))
                continue;
            if (hit != 0)
                return 0;
            hit = s.number;
        }
        if (hit != 0)
            return hit;
    }
    return 0;
}

bool EList::PairAt(const EPoint& pt, int32_t& a, int32_t& b) const
{
    int32_t point = 0;
    for (const EItem& s : m_steps) {
        if (s.kind != kPoint || !s.object.Hit(pt))
            continue;
        if (point != 0)
            return false;
        point = s.number;
    }
    if (point != 0) {
        a = point;
        b = 0;
        return true;
    }

    int32_t c1 = 0, c2 = 0;
    for (const EItem& s : m_steps) {
        if (s.kind <= kPoint || !s.object.Hit(pt))
            continue;
        if (c1 == 0) {
            c1 = s.number;
        } else if (c2 == 0) {
            c2 = s.number;
        } else {
            a = 0;
            b = 0;
            return false;
        }
    }
    if (c1 == 0)
        return false;
    if (c2 == 0) {
        a = c1;
        b = 0;
        return true;
    }
    // Near a crossing: the order whose intersection point lies under the mouse.
    EObject x;
    if (Derive(c1, c2, kPoint, x) && x.Hit(pt)) {
        a = c1;
        b = c2;
        return true;
    }
    if (Derive(c2, c1, kPoint, x) && x.Hit(pt)) {
        a = c2;
        b = c1;
        return true;
    }
    return false;
}

bool EList::PendingAt(const EPoint& pt) const
{
    if (pending.first == 0 || pending.second == 0 || pending.variant == 0)
        return false;
    EObject o;
    return Derive(pending.first, pending.second, static_cast<int32_t>(pending.variant), o) && o.Hit(pt);
}

EString EList::HoverText(const EPoint& pt)
{
    if (PendingAt(pt))
        return pending.Describe();
    int32_t a = 0, b = 0;
    PairAt(pt, a, b);
    return PairText(a, b);
}

EString EList::PairText(int32_t a, int32_t b)
{
    if (a == 0)
        return EString("");
    if (b == 0)
        return Label(a);
    EPending probe;
    probe.Bind(this);
    if (!probe.Set(a, b))
        return EString("");
    return probe.Describe();
}
