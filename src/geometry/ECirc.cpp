#include "ECirc.h"

#include <cmath>

bool ECirc::Set(const EPoint& centre, const EPoint& through)
{
    if (centre == through)
        return false;
    cx = centre.x;
    cy = centre.y;
    radius = centre.Distance(through);
    return true;
}

double ECirc::Distance(const EPoint& p) const
{
    const EReal dx = cx - p.x;
    const EReal dy = cy - p.y;
    return std::fabs((dx * dx + dy * dy).Sqrt().Value() - radius.Value());
}
