#include "Intersect.h"

#include <cmath>

// Every crossing is computed as a foot point plus or minus a half-chord along a
// unit direction: the foot of the perpendicular from a circle's centre onto the
// line, or the foot of the radical line on the line of centres. Nothing divides
// by a slope and no square is subtracted from a nearly equal square, so the
// points stay on both curves however steep, level, large or far away they are.
//
// The decisions still follow the tolerance rules on the quantities the rules
// are stated in: a line is vertical when its two x coordinates are equal within
// the tolerance, lines are parallel when their slopes are, and curves touch when
// the discriminant of the substituted quadratic is within the tolerance of 0.
// That discriminant is 4·(1 + slope²)·h² for a half-chord h, which is how it is
// evaluated here, without the cancellation of B² − 4AC.

namespace {

struct Vec {
    double x;
    double y;
};

double Cross(Vec u, Vec v)
{
    return u.x * v.y - u.y * v.x;
}
double Dot(Vec u, Vec v)
{
    return u.x * v.x + u.y * v.y;
}

// r² − d² without the cancellation of subtracting the squares.
double DifferenceOfSquares(double r, double d)
{
    return (r - d) * (r + d);
}

// A discriminant within the tolerance of zero, or below it: the curves touch or
// miss. No half-chord at all fails whatever the scale factor (which may be inf).
bool TouchesOrMisses(double halfChordSquared, EReal disc)
{
    return !(halfChordSquared > 0.0) || disc == 0.0 || disc < 0.0;
}

// The two crossings are foot ± h·dir. Of the two, pick the one that lies further
// along `along` (side > 0) or the other one (side < 0); dir·along is never 0
// where this is called.
EPoint Crossing(Vec foot, Vec dir, double h, Vec along, int side)
{
    const double sign = (Dot(dir, along) > 0.0) == (side > 0) ? 1.0 : -1.0;
    return EPoint(foot.x + sign * h * dir.x, foot.y + sign * h * dir.y);
}

// The unit direction of a non-vertical line, oriented by the order of its points.
Vec UnitDirection(const ELine& line, double& length)
{
    const Vec u{(line.p2.x - line.p1.x).Value(), (line.p2.y - line.p1.y).Value()};
    length = std::sqrt(Dot(u, u));
    return {u.x / length, u.y / length};
}

Vec AsVec(const EPoint& p)
{
    return {p.x.Value(), p.y.Value()};
}

// Both crossings of a line and a circle are foot ± h·dir; `along` orders
// them (Crossing). side > 0: the crossing with the larger x (vertical line:
// the larger y), that is the one further along the line oriented to the
// right (vertical: upwards).
struct Chord {
    Vec foot;
    Vec dir;
    double h;
    Vec along;
    EPoint At(int side) const { return Crossing(foot, dir, h, along, side); }
};

bool LineCircleChord(ELine line, const ECirc& circle, Chord& chord)
{
    line.NormalForm();
    const Vec c{circle.cx.Value(), circle.cy.Value()};
    const double r = circle.radius.Value();
    if (!(line.ycoef == 1.0)) {
        // x = p1.x; the discriminant is r² − (cx − x)² itself.
        const double x = line.intercept.Value();
        const double h2 = DifferenceOfSquares(r, std::fabs(c.x - x));
        if (TouchesOrMisses(h2, h2))
            return false;
        chord = {{x, c.y}, {0.0, 1.0}, std::sqrt(h2), {0.0, 1.0}};
        return true;
    }
    double length = 0.0;
    const Vec e = UnitDirection(line, length);
    const Vec p = AsVec(line.p1);
    const Vec w{c.x - p.x, c.y - p.y};
    const double along = Dot(w, e);               // the foot of the perpendicular from the centre
    const double apart = std::fabs(Cross(e, w));  // its distance from the centre
    const double h2 = DifferenceOfSquares(r, apart);
    // 1 + slope² is (length / dx)²; divided first so that it cannot overflow early.
    const double secant = length / (line.p2.x - line.p1.x).Value();
    if (TouchesOrMisses(h2, 4.0 * h2 * secant * secant))
        return false;
    chord = {{p.x + along * e.x, p.y + along * e.y}, e, std::sqrt(h2), {1.0, 0.0}};
    return true;
}

bool CirclesChord(const ECirc& c1, const ECirc& c2, Chord& chord)
{
    const EReal dx = c2.cx - c1.cx, dy = c2.cy - c1.cy;
    const EReal twoDx = EReal(2.0) * dx, twoDy = EReal(2.0) * dy;
    const bool level = twoDy == 0.0;
    if (level && twoDx == 0.0)
        return false;  // concentric
    const double r1 = c1.radius.Value(), r2 = c2.radius.Value();
    const double d = std::sqrt(dx.Value() * dx.Value() + dy.Value() * dy.Value());
    const Vec e{dx.Value() / d, dy.Value() / d};
    const double spread = DifferenceOfSquares(r1, r2);
    const bool fromFirst = r1 <= r2;
    const double foot = fromFirst ? (d * d + spread) / (2.0 * d) : (d * d - spread) / (2.0 * d);
    const double h2 = DifferenceOfSquares(fromFirst ? r1 : r2, std::fabs(foot));
    // Level centres: the discriminant is r2² − (x − x2)², the half-chord squared;
    // otherwise it carries 1 + m² = (d / dy)² of the chord's slope m.
    const double secant = level ? 1.0 : d / dy.Value();
    if (TouchesOrMisses(h2, level ? h2 : 4.0 * h2 * secant * secant))
        return false;
    const Vec base = fromFirst ? Vec{c1.cx.Value(), c1.cy.Value()} : Vec{c2.cx.Value(), c2.cy.Value()};
    const double sign = fromFirst ? 1.0 : -1.0;
    const Vec mid{base.x + sign * foot * e.x, base.y + sign * foot * e.y};
    const Vec along = level ? Vec{0.0, c1.cx < c2.cx ? -1.0 : 1.0} : Vec{1.0, 0.0};
    chord = {mid, {-e.y, e.x}, std::sqrt(h2), along};
    return true;
}

}  // namespace

bool IntersectLines(ELine l1, ELine l2, EPoint& result)
{
    result.Clear();
    l1.NormalForm();
    l2.NormalForm();
    // Parallel by the tolerant slopes (both vertical included), as the rule says.
    if (l1.ycoef == l2.ycoef && l1.slope == l2.slope)
        return false;
    const bool vertical1 = !(l1.ycoef == 1.0), vertical2 = !(l2.ycoef == 1.0);
    if (vertical1 || vertical2) {
        // The vertical line is x = its p1.x; walk the other line from its p1.
        const ELine& sloped = vertical1 ? l2 : l1;
        const double x = (vertical1 ? l1 : l2).intercept.Value();
        const Vec s = AsVec(sloped.p1);
        const double dxs = (sloped.p2.x - sloped.p1.x).Value(), dys = (sloped.p2.y - sloped.p1.y).Value();
        result = EPoint(x, s.y + (x - s.x) * (dys / dxs));
        return true;
    }
    // p + t·u on l2: t = ((q − p) × v) / (u × v), with the directions unscaled.
    const Vec p = AsVec(l1.p1), q = AsVec(l2.p1);
    const Vec u{(l1.p2.x - l1.p1.x).Value(), (l1.p2.y - l1.p1.y).Value()};
    const Vec v{(l2.p2.x - l2.p1.x).Value(), (l2.p2.y - l2.p1.y).Value()};
    const double t = Cross({q.x - p.x, q.y - p.y}, v) / Cross(u, v);
    result = EPoint(p.x + t * u.x, p.y + t * u.y);
    return true;
}

// The radical line is perpendicular to the line of centres, at signed distance
// (d² + r1² − r2²) / 2d from c1 along it. The half-chord is taken from the
// smaller circle, whose foot distance is the better conditioned of the two.
//
// side > 0: the crossing with the larger x when the centres are at different
// heights (2·dy outside the tolerance); when they are level, the lower crossing
// if c1 lies left of c2 (by the tolerance) and the upper one otherwise. That is
// what the slope-based arithmetic this replaces picked, and files rely on it.
bool IntersectCircles(ECirc c1, ECirc c2, int side, EPoint& result)
{
    result.Clear();
    Chord chord;
    if (!CirclesChord(c1, c2, chord))
        return false;
    result = chord.At(side);
    return true;
}

bool IntersectLineCircle(ELine line, ECirc circle, int side, EPoint& result)
{
    result.Clear();
    Chord chord;
    if (!LineCircleChord(line, circle, chord))
        return false;
    result = chord.At(side);
    return true;
}

bool LineCircleCrossings(const ELine& line, const ECirc& circle, EPoint& plus, EPoint& minus)
{
    Chord chord;
    if (!LineCircleChord(line, circle, chord))
        return false;
    plus = chord.At(+1);
    minus = chord.At(-1);
    return true;
}

bool CircleCrossings(const ECirc& p, const ECirc& q, EPoint& pq, EPoint& qp)
{
    // The order CircleMeetsCircle puts them in; where the tolerant
    // comparisons do not mirror each other, each is computed on its own.
    const bool swapped = p.cy > q.cy || (p.cy == q.cy && p.cx > q.cx);
    if (swapped == (q.cy > p.cy || (q.cy == p.cy && q.cx > p.cx))) {
        EPoint a, b;
        if (!CircleMeetsCircle(p, q, a) || !CircleMeetsCircle(q, p, b))
            return false;
        pq = a;
        qp = b;
        return true;
    }
    Chord chord;
    if (!CirclesChord(swapped ? q : p, swapped ? p : q, chord))
        return false;
    pq = chord.At(swapped ? -1 : +1);
    qp = chord.At(swapped ? +1 : -1);
    return true;
}

bool LineMeetsCircle(ELine line, ECirc circle, EPoint& result)
{
    return IntersectLineCircle(line, circle, +1, result);
}

bool CircleMeetsLine(ECirc circle, ELine line, EPoint& result)
{
    return IntersectLineCircle(line, circle, -1, result);
}

// In effect: the crossing on the right of the directed line from p's centre to
// q's (y up), and CircleMeetsCircle(q, p) the other one. The exception is a
// band of centre heights differing by 5e-7 up to 1e-6, level for this ordering
// test but not for the chord test of IntersectCircles: there the choice is by x
// and can be the left crossing. It is kept so that files replay the same.
bool CircleMeetsCircle(ECirc p, ECirc q, EPoint& result)
{
    if (p.cy > q.cy || (p.cy == q.cy && p.cx > q.cx))
        return IntersectCircles(q, p, -1, result);
    return IntersectCircles(p, q, +1, result);
}
