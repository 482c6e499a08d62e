#pragma once

#include <cstddef>
#include <cstdint>

#include "EList.h"

// 1 A (0,0)  2 B (1,0)  3 cAB, then a chain round cAB: the circle about the
// last point through A, and the point where it meets cAB, the next 60 degree
// turn. Every step depends on the one before, and all of them on A.
inline void BuildTurnChain(EList& list, int32_t steps)
{
    list.Seed();
    list.Reserve(static_cast<std::size_t>(steps));
    list.AddStep(1, 2, kCirc);
    int32_t last = 2;
    while (list.stepCount() + 2 <= steps) {
        list.AddStep(last, 1, kCirc);
        list.AddStep(3, list.stepCount(), kPoint);
        last = list.stepCount();
    }
}
