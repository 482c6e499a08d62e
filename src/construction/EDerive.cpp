/*
 * Computes a step's object from its rule and its parents' objects, keeping no state between calls.
 * DeriveStep is the base: it places a point at its parameter through PointOnCurve or hands the
 * parents to EObject::Derive in a fixed order. FollowStep picks the crossing nearer to where the
 * point was before, and WhyNot derives again to name the cause of a failure. AlongNearest goes the
 * other way, from a place to the parameter on a curve.
 */
#include "EDerive.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "Intersect.h"

namespace {

bool IsCurve(const EObject& o)
{
    return (o.kind == kLine && o.line) || (o.kind == kCirc && o.circ);
}

double SquaredDistance(const EPoint& p, const EPoint& q)
{
    const double dx = p.x.Value() - q.x.Value();
    const double dy = p.y.Value() - q.y.Value();
    return dx * dx + dy * dy;
}

// Whether parent a goes first into the geometry. A line from its
// lower-numbered point: the file keeps only the parents, and a line running
// the other way would give crossings that differ in the last bits on
// reopening. A crossing: the order that names it.
bool TakesAFirst(const EStepRule& rule)
{
    if (rule.op == kLine)
        return rule.a < rule.b;
    // With a = 5 and b = 3, kLowerFirst compares false with true, so parent b, the lower number,
    // goes first; kHigherFirst compares false with false and puts a first. Naming the same parents
    // as 3 and 5 gives the same order.
    if (rule.op == kPoint)
        return (rule.a < rule.b) == (rule.crossing == kLowerFirst);
    return true;
}

}  // namespace

bool IsAllowedAlong(double along)
{
    return std::isfinite(along) && std::fabs(along) <= kMaxAlong;
}

bool PointOnCurve(const EObject& carrier, double along, EPoint& out)
{
    if (!IsAllowedAlong(along) || !IsCurve(carrier))
        return false;
    EPoint p;
    if (carrier.kind == kLine) {
        const EPoint p1 = carrier.line->P1(), p2 = carrier.line->P2();
        // An along of 0 is P1, 1 is P2, and values outside run on past them: from (2,0) to (6,0),
        // 0.25 gives (3,0).
        p = EPoint(p1.x.Value() + along * (p2.x.Value() - p1.x.Value()),
                   p1.y.Value() + along * (p2.y.Value() - p1.y.Value()));
    } else {
        const ECirc& c = *carrier.circ;
        p = EPoint(c.cx.Value() + c.radius.Value() * std::cos(along),
                   c.cy.Value() + c.radius.Value() * std::sin(along));
    }
    // An allowed parameter can still overflow with large coordinates; out then keeps its old
    // value.
    if (!p.IsFinite())
        return false;
    out = p;
    return true;
}

bool AlongNearest(const EObject& carrier, const EPoint& at, double near, double& along)
{
    if (!IsCurve(carrier) || !at.IsFinite())
        return false;
    double found = 0.0;
    if (carrier.kind == kLine) {
        const EPoint p1 = carrier.line->P1(), p2 = carrier.line->P2();
        const double dx = p2.x.Value() - p1.x.Value(), dy = p2.y.Value() - p1.y.Value();
        const double length2 = dx * dx + dy * dy;
        // Negated so that a NaN is refused along with a zero length.
        if (!(length2 > 0.0))
            return false;
        // The foot of the perpendicular as a fraction of the way from P1 to P2: for (0,0), (4,0)
        // and a place at (1,3) it is 4/16 = 0.25.
        found = ((at.x.Value() - p1.x.Value()) * dx + (at.y.Value() - p1.y.Value()) * dy) / length2;
    } else {
        const ECirc& c = *carrier.circ;
        const double dx = at.x.Value() - c.cx.Value(), dy = at.y.Value() - c.cy.Value();
        if (dx == 0.0 && dy == 0.0)
            return false;
        constexpr double kTurn = 2.0 * std::numbers::pi;
        found = std::atan2(dy, dx);
        // The remainder lies within half a turn either way, so the angle may run past a full turn
        // instead of jumping back: near 6.2 with an atan2 of 0.1 gives about 6.38.
        if (std::isfinite(near))
            found = near + std::remainder(found - near, kTurn);
    }
    if (!IsAllowedAlong(found))
        return false;
    along = found;
    return true;
}

bool DeriveStep(const EStepRule& rule, const EObject& pa, const EObject& pb, EObject& out)
{
    if (IsPointOnRule(rule)) {
        EPoint p;
        if (!PointOnCurve(pa, rule.along, p)) {
            out.Clear();
            return false;
        }
        out.SetPoint(p);
        return true;
    }
    return TakesAFirst(rule) ? out.Derive(pa, pb, rule.op) : out.Derive(pb, pa, rule.op);
}

bool HasTwoCrossings(const EObject& pa, const EObject& pb)
{
    return IsCurve(pa) && IsCurve(pb) && (pa.kind == kCirc || pb.kind == kCirc);
}

// taken and clear are written on every path and must not be null. clear turns false when the
// choice was close: with reach 1 and the kept crossing 0.5 from previous, the other must be more
// than 4 away.
bool FollowStep(const EStepRule& rule, const EObject& pa, const EObject& pb, const EPoint& previous, double reach,
                EObject& out, int8_t* taken, bool* clear)
{
    *taken = rule.crossing;
    *clear = true;
    if (rule.op != kPoint || !HasTwoCrossings(pa, pb))
        return DeriveStep(rule, pa, pb, out);
    // Both crossings at once; the one the rule names goes to `out`.
    const bool aFirst = TakesAFirst(rule);
    EPoint named, other;
    if (!EObject::Crossings(aFirst ? pa : pb, aFirst ? pb : pa, named, other))
        return DeriveStep(rule, pa, pb, out);  // one of them fails, so both do (Intersect.h)
    double kept = SquaredDistance(named, previous);
    double away = SquaredDistance(other, previous);
    // On a tie the crossing named by the rule stays. The distances swap with the points, so kept
    // still belongs to the point that goes to out.
    if (away < kept) {
        std::swap(named, other);
        std::swap(kept, away);
        *taken = rule.crossing == kLowerFirst ? kHigherFirst : kLowerFirst;
    }
    out.SetPoint(named);
    // Squared distances: four times as far is sixteen times the square.
    *clear = away > 16.0 * std::max(kept, reach * reach);
    return true;
}

EWhyNot WhyNot(const EStepRule& rule, const EObject& pa, const EObject& pb)
{
    EObject made;
    if (DeriveStep(rule, pa, pb, made))
        return EWhyNot::kMade;
    if (IsPointOnRule(rule))
        return EWhyNot::kBeyondNumbers;
    if (rule.op == kLine || rule.op == kCirc)
        return pa.point && pb.point && *pa.point == *pb.point ? EWhyNot::kCoincide : EWhyNot::kBeyondNumbers;
    if (pa.kind == kLine && pb.kind == kLine && pa.line && pb.line) {
        EPoint x;
        return IntersectLines(*pa.line, *pb.line, x) ? EWhyNot::kBeyondNumbers : EWhyNot::kParallel;
    }
    // Curves that meet give a crossing unless it lies beyond the numbers.
    EPoint x;
    // Only whether the curves meet counts; x is discarded. Circles of radius 3 and 4 with centres
    // 10 apart do not meet, which gives kApart.
    const bool meet = pa.kind == kLine   ? pb.circ && LineMeetsCircle(*pa.line, *pb.circ, x)
                      : pb.kind == kLine ? pa.circ && CircleMeetsLine(*pa.circ, *pb.line, x)
                                         : pa.circ && pb.circ && CircleMeetsCircle(*pa.circ, *pb.circ, x);
    return meet ? EWhyNot::kBeyondNumbers : EWhyNot::kApart;
}
