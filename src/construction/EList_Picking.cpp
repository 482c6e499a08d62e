// What lies under a plane point: the view's hover test, clicks and the status
// bar's object readout. Points take precedence over lines and circles, and an
// ambiguous position yields nothing rather than a guess. Hidden steps are not
// there to be picked.
#include "EList.h"

#include <algorithm>
#include <cmath>
#include <vector>

int32_t EList::StepAt(const EPoint& pt) const
{
    for (const bool points : {true, false}) {
        int32_t hit = 0;
        for (const EItem& s : m_steps) {
            const bool candidate = points ? s.kind == kPoint : s.kind > kPoint;
            if (!candidate || s.hidden || !s.object.Hit(pt))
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
    PickMemo& memo = m_pickMemo;
    if (!memo.valid || memo.revision != m_revision || memo.x != pt.x.Value() || memo.y != pt.y.Value()) {
        memo.pick = PickAt(pt);
        memo.revision = m_revision;
        memo.x = pt.x.Value();
        memo.y = pt.y.Value();
        memo.valid = true;
    }
    if (memo.pick.writes) {
        a = memo.pick.a;
        b = memo.pick.b;
    }
    return memo.pick.found;
}

EList::Pick EList::PickAt(const EPoint& pt) const
{
    // One walk for points and curves together: a point hit anywhere outranks
    // every curve, so curves are only tested while no point has been hit, and
    // not beyond the third, which already makes the place ambiguous.
    int32_t point = 0;
    int32_t curves[3] = {0, 0, 0};
    int curveHits = 0;
    for (const EItem& s : m_steps) {
        if (s.hidden)
            continue;
        if (s.kind == kPoint) {
            if (!s.object.Hit(pt))
                continue;
            if (point != 0)
                return {};  // two points at one place: nothing, outputs untouched
            point = s.number;
        } else if (s.kind > kPoint && point == 0 && curveHits < 3 && s.object.Hit(pt)) {
            curves[curveHits++] = s.number;
        }
    }
    if (point != 0)
        return {true, true, point, 0};
    if (curveHits == 3)
        return {false, true, 0, 0};
    if (curveHits == 0)
        return {};
    const int32_t c1 = curves[0], c2 = curves[1];
    if (curveHits == 1)
        return {true, true, c1, 0};
    // Near a crossing: the order whose intersection point lies under the mouse.
    EObject x;
    if (Derive(c1, c2, kPoint, x) && x.Hit(pt))
        return {true, true, c1, c2};
    if (Derive(c2, c1, kPoint, x) && x.Hit(pt))
        return {true, true, c2, c1};
    return {};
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

namespace {

// The place on a line or circle nearest to pt, and its distance.
bool NearestOn(const EObject& o, const EPoint& pt, EPoint& at, double& distance)
{
    const double x = pt.x.Value(), y = pt.y.Value();
    if (o.kind == kLine && o.line) {
        const double ax = o.line->p1.x.Value(), ay = o.line->p1.y.Value();
        const double dx = o.line->p2.x.Value() - ax, dy = o.line->p2.y.Value() - ay;
        const double length2 = dx * dx + dy * dy;
        if (!(length2 > 0.0) || !std::isfinite(length2))
            return false;
        const double t = ((x - ax) * dx + (y - ay) * dy) / length2;
        at = EPoint(ax + t * dx, ay + t * dy);
    } else if (o.kind == kCirc && o.circ) {
        const double cx = o.circ->cx.Value(), cy = o.circ->cy.Value(), r = o.circ->radius.Value();
        const double d = std::hypot(x - cx, y - cy);
        // From the centre every place is as near: any will do.
        at = d > 0.0 ? EPoint(cx + (x - cx) * r / d, cy + (y - cy) * r / d) : EPoint(cx + r, cy);
    } else {
        return false;
    }
    distance = std::hypot(at.x.Value() - x, at.y.Value() - y);
    return std::isfinite(distance);
}

}  // namespace

bool EList::ReachedPlace(const EPoint& pt, double reach, EPoint& place) const
{
    if (pending.first != 0 && pending.second != 0 && pending.variant != 0) {
        EObject o;
        if (Derive(pending.first, pending.second, static_cast<int32_t>(pending.variant), o)) {
            EPoint at;
            double d = 0.0;
            if (o.kind == kPoint && o.point) {
                at = *o.point;
                d = pt.Distance(at).Value();
            } else if (!NearestOn(o, pt, at, d)) {
                d = reach;
            }
            if (d < reach) {
                place = at;
                return true;
            }
        }
    }
    double best = reach;
    bool found = false;
    for (const EItem& s : m_steps) {
        if (s.hidden || s.kind != kPoint || !s.object.point)
            continue;
        const double d = pt.Distance(*s.object.point).Value();
        if (d < best) {
            best = d;
            place = *s.object.point;
            found = true;
        }
    }
    if (found)
        return true;
    // The curves within reach, nearest first; only the few nearest are
    // crossed with one another, so a crowded place costs no more than a few.
    struct Near {
        double distance;
        EPoint at;
        const EItem* step;
    };
    std::vector<Near> curves;
    for (const EItem& s : m_steps) {
        if (s.hidden || s.kind <= kPoint)
            continue;
        EPoint at;
        double d = 0.0;
        if (NearestOn(s.object, pt, at, d) && d < reach)
            curves.push_back({d, at, &s});
    }
    if (curves.empty())
        return false;
    constexpr std::size_t kCrossed = 8;
    const std::size_t kept = std::min(curves.size(), kCrossed);
    std::partial_sort(curves.begin(), curves.begin() + static_cast<std::ptrdiff_t>(kept), curves.end(),
                      [](const Near& a, const Near& b) { return a.distance < b.distance; });
    best = reach;
    for (std::size_t i = 0; i < kept; ++i) {
        for (std::size_t j = i + 1; j < kept; ++j) {
            for (const bool swapped : {false, true}) {
                EObject x;
                const EItem& a = swapped ? *curves[j].step : *curves[i].step;
                const EItem& b = swapped ? *curves[i].step : *curves[j].step;
                if (!x.Derive(a.object, b.object, kPoint) || !x.point)
                    continue;
                const double d = pt.Distance(*x.point).Value();
                if (d < best) {
                    best = d;
                    place = *x.point;
                    found = true;
                }
            }
        }
    }
    if (!found)
        place = curves.front().at;
    return true;
}

std::vector<int32_t> EList::StepsNear(const EPoint& pt, double reach) const
{
    struct Near {
        double distance;
        bool point;
        int32_t step;
    };
    std::vector<Near> near;
    for (const EItem& s : m_steps) {
        if (s.hidden || s.kind < kPoint || s.kind > kCirc)
            continue;
        double d = reach;
        if (s.kind == kPoint && s.object.point) {
            d = pt.Distance(*s.object.point).Value();
        } else {
            EPoint at;
            if (!NearestOn(s.object, pt, at, d))
                continue;
        }
        if (d < reach)
            near.push_back({d, s.kind == kPoint, s.number});
    }
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        return a.point != b.point ? a.point : a.distance < b.distance;
    });
    std::vector<int32_t> steps;
    steps.reserve(near.size());
    for (const Near& n : near)
        steps.push_back(n.step);
    return steps;
}
