#pragma once

#include <cmath>
#include <cstdint>

#include "EList.h"

// A construction of `steps` given points, A and B first, the others spread
// evenly over 8 x 5 units about A in no order (the plane's additive
// recurrence), each in a place of its own, so that any run of them has lines
// every way: the worst case for the prospective objects.
inline void BuildFreePoints(EList& list, int64_t steps)
{
    list.Seed();
    for (int64_t i = 2; i < steps; ++i) {
        const double u = std::fmod(0.5 + double(i) * 0.7548776662466927, 1.0);
        const double v = std::fmod(0.5 + double(i) * 0.5698402909980532, 1.0);
        list.AddGiven(EObject(EPoint(-4.0 + 8.0 * u, -2.5 + 5.0 * v)));
    }
}
