#include "EDerive.h"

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
    if (rule.op == kPoint)
        return (rule.a < rule.b) == (rule.crossing == kLowerFirst);
    return true;
}

}  // namespace

bool DeriveStep(const EStepRule& rule, const EObject& pa, const EObject& pb, EObject& out)
{
    return TakesAFirst(rule) ? out.Derive(pa, pb, rule.op) : out.Derive(pb, pa, rule.op);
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
    // Both crossings at once; the one the rule names goes to `out`.
    const bool aFirst = TakesAFirst(rule);
    EPoint named, other;
    if (!EObject::Crossings(aFirst ? pa : pb, aFirst ? pb : pa, named, other))
        return DeriveStep(rule, pa, pb, out);  // one of them fails, so both do (Intersect.h)
    double kept = SquaredDistance(named, previous);
    double away = SquaredDistance(other, previous);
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
    if (rule.op == kLine || rule.op == kCirc)
        return pa.point && pb.point && *pa.point == *pb.point ? EWhyNot::kCoincide : EWhyNot::kBeyondNumbers;
    if (pa.kind == kLine && pb.kind == kLine && pa.line && pb.line) {
        EPoint x;
        return IntersectLines(*pa.line, *pb.line, x) ? EWhyNot::kBeyondNumbers : EWhyNot::kParallel;
    }
    // Curves that meet give a crossing unless it lies beyond the numbers.
    EPoint x;
    const bool meet = pa.kind == kLine   ? pb.circ && LineMeetsCircle(*pa.line, *pb.circ, x)
                      : pb.kind == kLine ? pa.circ && CircleMeetsLine(*pa.circ, *pb.line, x)
                                         : pa.circ && pb.circ && CircleMeetsCircle(*pa.circ, *pb.circ, x);
    return meet ? EWhyNot::kBeyondNumbers : EWhyNot::kApart;
}
