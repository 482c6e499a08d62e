#pragma once

// The intersection formulas as they were before they were made numerically
// stable, operation for operation: slope-intercept lines, the quadratic's
// B² − 4AC, the chord as y = m·x + c. Kept only as the reference for which of
// two crossings each argument order picks, and to measure how far off their
// points were. Nothing in the program uses them.

#include "ECirc.h"
#include "ELine.h"

namespace original {

namespace detail {

// Where the line y = intercept + slope * x meets the circle about (cx, cy)
// with radius r: the larger x for side > 0, the smaller otherwise. False when
// the line misses the circle or only touches it within the tolerance.
inline bool MeetSlopedLine(EReal slope, EReal intercept, EReal cx, EReal cy, EReal r, int side, EReal& x, EReal& y)
{
    const EReal A = EReal(1.0) + slope * slope;
    const EReal B = EReal(2.0) * ((intercept - cy) * slope - cx);
    const EReal C = (intercept - cy) * (intercept - cy) + cx * cx - r * r;
    const EReal disc = B * B - C * (EReal(4.0) * A);
    if (disc == 0.0 || disc < 0.0)
        return false;
    const EReal root = disc.Sqrt();
    x = side > 0 ? (-B + root) / (EReal(2.0) * A) : (-B - root) / (EReal(2.0) * A);
    y = intercept + x * slope;
    return true;
}

}  // namespace detail

inline bool IntersectLines(ELine l1, ELine l2, EPoint& result)
{
    result.Clear();
    l1.NormalForm();
    l2.NormalForm();
    const EReal a1 = l1.slope, b1 = l1.intercept, k1 = l1.ycoef;
    const EReal a2 = l2.slope, b2 = l2.intercept, k2 = l2.ycoef;
    if (k1 == k2 && a1 == a2)
        return false;  // parallel or coincident (both vertical included)
    EReal x, y;
    if (k1 == 1.0 && k2 == 1.0) {
        x = (b2 - b1) / (a1 - a2);
        y = b1 + x * a1;
    } else if (k1 == 1.0 && k2 == 0.0) {
        x = b2;
        y = b1 + b2 * a1;
    } else if (k1 == 0.0 && k2 == 1.0) {
        x = b1;
        y = b2 + b1 * a2;
    }
    result = EPoint(x, y);
    return true;
}

inline bool IntersectLineCircle(ELine line, ECirc circle, int side, EPoint& result)
{
    result.Clear();
    line.NormalForm();
    const EReal a = line.slope, b = line.intercept, k = line.ycoef;
    const EReal cx = circle.cx, cy = circle.cy, r = circle.radius;
    EReal x, y;
    if (k == 1.0) {
        if (!detail::MeetSlopedLine(a, b, cx, cy, r, side, x, y))
            return false;
    } else {
        const EReal D = r * r - (cx - b) * (cx - b);
        if (D == 0.0 || D < 0.0)
            return false;
        const EReal root = D.Sqrt();
        x = b;
        y = side > 0 ? cy + root : cy - root;
    }
    result = EPoint(x, y);
    return true;
}

inline bool IntersectCircles(ECirc c1, ECirc c2, int side, EPoint& result)
{
    result.Clear();
    const EReal x1 = c1.cx, y1 = c1.cy, r1 = c1.radius;
    const EReal x2 = c2.cx, y2 = c2.cy, r2 = c2.radius;
    const EReal dx = x2 - x1;
    const EReal dy = y2 - y1;
    // The common chord lies on 2*dx*x + 2*dy*y = K.
    const EReal K = y2 * y2 + ((x2 * x2 + ((r1 * r1 - r2 * r2) - x1 * x1)) - y1 * y1);
    const EReal twoDx = EReal(2.0) * dx;
    const EReal twoDy = EReal(2.0) * dy;
    EReal x, y;
    if (twoDy != 0.0) {
        if (!detail::MeetSlopedLine(-twoDx / twoDy, K / twoDy, x2, y2, r2, side, x, y))
            return false;
    } else {
        if (twoDx == 0.0)
            return false;  // concentric
        x = K / twoDx;
        const EReal D = r2 * r2 - (x - x2) * (x - x2);
        if (D == 0.0 || D < 0.0)
            return false;
        EReal root = D.Sqrt();
        if (x1 < x2)
            root = -root;
        y = side > 0 ? y2 + root : y2 - root;
    }
    result = EPoint(x, y);
    return true;
}

inline bool LineMeetsCircle(ELine line, ECirc circle, EPoint& result)
{
    return original::IntersectLineCircle(line, circle, +1, result);
}

inline bool CircleMeetsLine(ECirc circle, ELine line, EPoint& result)
{
    return original::IntersectLineCircle(line, circle, -1, result);
}

inline bool CircleMeetsCircle(ECirc p, ECirc q, EPoint& result)
{
    if (p.cy > q.cy || (p.cy == q.cy && p.cx > q.cx))
        return original::IntersectCircles(q, p, -1, result);
    return original::IntersectCircles(p, q, +1, result);
}

}  // namespace original
