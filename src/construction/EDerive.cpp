#include "EDerive.h"

#include <utility>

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

}  // namespace

bool DeriveStep(const EStepRule& rule, const EObject& pa, const EObject& pb, EObject& out)
{
    // Which parent goes first into the geometry. A line from its lower-numbered
    // point: the file keeps only the parents, and a line running the other
    // way would give crossings that differ in the last bits on reopening.
    bool aFirst = true;
    if (rule.op == kLine)
        aFirst = rule.a < rule.b;
    else if (rule.op == kPoint)
        aFirst = (rule.a < rule.b) == (rule.crossing == kLowerFirst);
    return aFirst ? out.Derive(pa, pb, rule.op) : out.Derive(pb, pa, rule.op);
}

bool HasTwoCrossings(const EObject& pa, const EObject& pb)
{
    return IsCurve(pa) && IsCurve(pb) && (pa.kind == kCirc || pb.kind == kCirc);
}

bool FollowStep(const EStepRule& rule, const EObject& pa, const EObject& pb, const EPoint& previous, double reach,
                EObject& out, int8_t* taken, bool* clear)
{
    *taken = rule.crossing;
    *clear = true;
    if (rule.op != kPoint || !HasTwoCrossings(pa, pb))
        return DeriveStep(rule, pa, pb, out);
    EStepRule other = rule;
    other.crossing = rule.crossing == kLowerFirst ? kHigherFirst : kLowerFirst;
    EObject second;
    // `out` may be a parent: the other crossing is derived first.
    const bool hasOther = DeriveStep(other, pa, pb, second);
    if (!DeriveStep(rule, pa, pb, out))
        return false;  // both exist or neither (Intersect.h)
    if (!hasOther)
        return true;
    double kept = SquaredDistance(*out.point, previous);
    double away = SquaredDistance(*second.point, previous);
    if (away < kept) {
        swap(out, second);
        std::swap(kept, away);
        *taken = other.crossing;
    }
    // Squared distances: four times as far is sixteen times the square.
    *clear = away > 16.0 * std::max(kept, reach * reach);
    return true;
}
