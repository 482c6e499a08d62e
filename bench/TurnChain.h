#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "EList.h"

// A chain in which every step depends on the one before, and all of them on
// A: 1 A (0,0), 2 B (1,0), then `givens` as further given points, the unit
// circle about A through B, and from B on the circle about the last point
// through A and its crossing with the unit circle, the next 60-degree turn
// (the one that does not lead back), until the chain has its steps.
inline void BuildTurnChain(EList& list, int32_t steps, std::initializer_list<EPoint> givens = {})
{
    list.Reserve(static_cast<std::size_t>(steps));
    list.Seed();
    for (const EPoint& p : givens)
        list.AddGiven(EObject(p));
    list.AddStep(1, 2, kCirc);
    const int32_t unit = list.stepCount();
    int32_t last = 2;  // B
    const EPoint* before = nullptr;
    while (list.stepCount() + 2 <= steps) {
        list.AddStep(last, 1, kCirc);
        const int32_t circle = list.stepCount();
        // The two crossings are the turns either way; take the one that is
        // not where the chain came from.
        EObject next;
        list.Derive(circle, unit, kPoint, next);
        const bool back = before && next.point->Distance(*before).Value() < 1e-6;
        list.AddStep(back ? unit : circle, back ? circle : unit, kPoint);
        before = list.StepPtr(last)->object.point.get();
        last = list.stepCount();
    }
    while (list.stepCount() < steps)
        list.AddStep(last, 1, kCirc);
}
