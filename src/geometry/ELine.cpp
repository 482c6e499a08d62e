/*
 * Sets a line through two points and measures distances by a lazily cached normal form.
 */
#include "ELine.h"

#include <cmath>

bool ELine::Set(const EPoint& a, const EPoint& b)
{
    if (a == b) {
        // Failure leaves the x-axis, not the former line.
        Reset();
        return false;
    }
    p1 = a;
    p2 = b;
    // Without this, Distance would keep using the previous line's form.
    slope = 0.0;
    intercept = 0.0;
    ycoef = 0.0;
    return true;
}

void ELine::NormalForm() const
{
    if (HasNormalForm())
        return;
    if (p1.x == p2.x) {
        // A vertical line takes its position from p1 alone.
        ycoef = 0.0;
        slope = -1.0;
        intercept = p1.x;
    } else {
        ycoef = 1.0;
        slope = (p2.y - p1.y) / (p2.x - p1.x);
        intercept = p1.y - slope * p1.x;
    }
}

double ELine::Distance(const EPoint& p) const
{
    NormalForm();
    // Vertical x = 3, p (5, 0): |-5 + 3| / 1 = 2.
    const EReal num = slope * p.x - ycoef * p.y + intercept;
    return std::fabs(num.Value()) / (slope * slope + ycoef * ycoef).Sqrt().Value();
}
