#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "EList.h"

// Everything a list operation may change, for checking that a rejected
// operation changed nothing and that an accepted one changed what it should.
struct ListState {
    int32_t first = 0;
    int32_t second = 0;
    uint32_t variant = 0;
    int32_t steps = 0;
    int32_t points = 0;
    uint64_t revision = 0;
    // number, pointNo, parentA, parentB, kind of every step
    std::vector<std::array<int32_t, 5>> records;

    bool operator==(const ListState&) const = default;
};

// An object's geometry as plain numbers, for comparing objects bit for bit:
// x, y of a point; both points of a line; centre and radius of a circle.
inline std::vector<double> Coordinates(const EObject& o)
{
    if (o.point)
        return {o.point->x.Value(), o.point->y.Value()};
    if (o.line)
        return {o.line->p1.x.Value(), o.line->p1.y.Value(), o.line->p2.x.Value(), o.line->p2.y.Value()};
    if (o.circ)
        return {o.circ->cx.Value(), o.circ->cy.Value(), o.circ->radius.Value()};
    return {};
}

inline ListState StateOf(const EList& list)
{
    ListState s;
    const EPending& p = list.Pending();
    s.first = p.first;
    s.second = p.second;
    s.variant = p.variant;
    s.steps = list.stepCount();
    s.points = list.pointCount();
    s.revision = list.Revision();
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem item = list.GetStep(n);
        s.records.push_back({item.number, item.pointNo, item.parentA, item.parentB, item.kind});
    }
    return s;
}

inline void PrintTo(const ListState& s, std::ostream* os)
{
    *os << "pending (" << s.first << "," << s.second << "," << s.variant << "), " << s.steps << " steps, " << s.points
        << " points, revision " << s.revision;
}

// The example the model is usually explained with:
//   1 A (0,0)   2 B (1,0)   3 lAB   4 cAB (about A through B)
//   5 cBA (about B through A)   6 C = cAB x cBA, below AB   7 lAC
inline void BuildSevenSteps(EList& list)
{
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    ASSERT_TRUE(list.AddStep(2, 1, kCirc));
    ASSERT_TRUE(list.AddStep(4, 5, kPoint));
    ASSERT_TRUE(list.AddStep(1, 6, kLine));
}

// The seven steps, then D (0,1), E (1,1) and 10 lDE, parallel to lAB.
inline void BuildTenSteps(EList& list)
{
    BuildSevenSteps(list);
    list.AddGiven(EObject(EPoint(0.0, 1.0)));
    list.AddGiven(EObject(EPoint(1.0, 1.0)));
    ASSERT_TRUE(list.AddStep(8, 9, kLine));
}

inline ::testing::AssertionResult PendingIs(const EList& list, int32_t first, int32_t second, uint32_t variant)
{
    const EPending& p = list.Pending();
    if (p.first == first && p.second == second && p.variant == variant)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pending is (" << p.first << "," << p.second << "," << p.variant
                                         << "), expected (" << first << "," << second << "," << variant << ")";
}

// Builds the same random construction for the same seed: given points, lines
// and circles through them and intersection points of the curves, each made
// through AddGiven or AddStep as the user would.
inline void BuildRandom(EList& list, unsigned seed, int32_t steps)
{
    std::mt19937 rng(seed);
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto pick = [&](bool curves) {
        std::vector<int32_t> candidates;
        for (int32_t n = 1; n <= list.stepCount(); ++n)
            if ((list.KindOf(n) == kPoint) != curves)
                candidates.push_back(n);
        return candidates.empty() ? 0 : candidates[uniform(0, static_cast<int>(candidates.size()) - 1)];
    };
    list.Seed();
    while (list.stepCount() < steps) {
        const int op = uniform(0, 9);
        if (op == 0) {
            list.AddGiven(EObject(EPoint(uniform(-12, 12) / 4.0, uniform(-12, 12) / 4.0)));
        } else if (op <= 4) {
            list.AddStep(pick(false), pick(false), op <= 2 ? kLine : kCirc);
        } else {
            list.AddStep(pick(true), pick(true), kPoint);
        }
    }
}

// The two drags where the intersection rule flips its choice while a given
// point moves a little. "P across": the free point P (step 3) right of
// (-x0, 2), lAP (4), the circle about A through B (5) and their crossing (6),
// below A; where P crosses x = 0 the rule's crossing of the line and the
// circle goes from below A to above. "B about A": B at the angle pi/2 - a0 on
// the unit circle, lAB (3), the circle about B through A (4) and their
// crossing 2B (5); where AB turns through the vertical the rule's choice goes
// from 2B to A. Each builds into a seeded list and names the point it drags
// and the crossing that follows.
struct FlipDrag {
    const char* name;
    int32_t dragged;
    int32_t crossing;
    // Where the dragged point is after moving `t` plane units along its way.
    EPoint (*at)(double t, double start);
};

inline EPoint PAcross(double t, double start)
{
    return EPoint(-start + t, 2.0);
}

inline EPoint BAbout(double t, double start)
{
    const double angle = 1.5707963267948966 - start + t;
    return EPoint(std::cos(angle), std::sin(angle));
}

inline const FlipDrag kFlipDrags[] = {
    {"PAcross", 3, 6, PAcross},
    {"BAbout", 2, 5, BAbout},
};

inline void BuildFlipDrag(EList& list, const FlipDrag& drag, double start)
{
    list.Seed();
    if (drag.dragged == 3) {
        list.AddGiven(EObject(drag.at(0.0, start)));
        list.AddStep(1, 3, kLine);
        list.AddStep(1, 2, kCirc);
        list.AddStep(4, 5, kPoint);
    } else {
        list.MoveGiven(2, drag.at(0.0, start));
        list.AddStep(1, 2, kLine);
        list.AddStep(2, 1, kCirc);
        list.AddStep(3, 4, kPoint);
    }
}

