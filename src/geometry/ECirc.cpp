#include "ECirc.h"

#include <cmath>

bool ECirc::Set(const EPoint& centre, const EPoint& through)
{
    if (centre == through)
        return false;
    // A radius beyond the largest double (points more than about 1e154
    // apart) is no circle.
    const EReal r = centre.Distance(through);
    if (!std::isfinite(r.Value()))
        return false;
    cx = centre.x;
    cy = centre.y;
    radius = r;
    return true;
}

double ECirc::Distance(const EPoint& p) const
{
    const EReal dx = cx - p.x;
    const EReal dy = cy - p.y;
    return std::fabs((dx * dx + dy * dy).Sqrt().Value() - radius.Value());
}
