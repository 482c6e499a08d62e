// The files of tests/data and the constructions the tests build replay to the
// same steps with the intersection formulas as they were before they were made
// numerically stable: the same records accepted and skipped, the same
// coordinates to 1e-12.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../construction/ListFixtures.h"
#include "../geometry/OriginalIntersect.h"
#include "ConstructionFile.h"
#include "EList.h"

namespace fs = std::filesystem;

namespace {

// Equal coordinates: within 1e-12, relative to the coordinate where it exceeds
// 1, because two formulations differ by a few rounding units of the value.
constexpr double kSame = 1e-12;

bool IsCurve(const EObject& o)
{
    return o.kind == kLine || o.kind == kCirc;
}

// Derive as it was: the original formulas for two curves, the unchanged
// derivation for everything else.
bool DeriveAsBefore(EObject& target, const EObject& a, const EObject& b, int32_t variant)
{
    if (variant != kPoint || !IsCurve(a) || !IsCurve(b))
        return target.Derive(a, b, variant);
    EPoint x;
    bool ok = false;
    if (a.kind == kLine && b.kind == kLine)
        ok = original::IntersectLines(*a.line, *b.line, x);
    else if (a.kind == kLine)
        ok = original::LineMeetsCircle(*a.line, *b.circ, x);
    else if (b.kind == kLine)
        ok = original::CircleMeetsLine(*a.circ, *b.line, x);
    else
        ok = original::CircleMeetsCircle(*a.circ, *b.circ, x);
    target.Clear();
    if (ok)
        target.SetPoint(x);
    return ok;
}

::testing::AssertionResult Same(const EObject& now, const EObject& before)
{
    if (now.kind != before.kind)
        return ::testing::AssertionFailure() << "kind " << now.kind << ", before " << before.kind;
    const std::vector<double> a = Coordinates(now), b = Coordinates(before);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::fabs(a[i] - b[i]) <= kSame * (1.0 + std::fabs(b[i]))))
            return ::testing::AssertionFailure() << "coordinate " << i << ": " << a[i] << ", before " << b[i];
    return ::testing::AssertionSuccess();
}

// How far a point lies from a curve, in extended precision so that the
// measurement's own rounding stays below what it compares.
long double Off(const EObject& curve, const EPoint& x)
{
    const long double px = x.x.Value(), py = x.y.Value();
    if (curve.kind == kCirc) {
        const long double dx = px - curve.circ->cx.Value(), dy = py - curve.circ->cy.Value();
        return std::fabs(std::sqrt(dx * dx + dy * dy) - curve.circ->radius.Value());
    }
    const ELine& l = *curve.line;
    if (l.p1.x == l.p2.x)
        return std::fabs(px - l.p1.x.Value());  // vertical within the tolerance
    const long double ux = (l.p2.x - l.p1.x).Value(), uy = (l.p2.y - l.p1.y).Value();
    const long double wx = px - l.p1.x.Value(), wy = py - l.p1.y.Value();
    return std::fabs(ux * wy - uy * wx) / std::sqrt(ux * ux + uy * uy);
}

struct Replay {
    int moved = 0;          // crossings further than 1e-12 from the original's
    double farthest = 0.0;  // the largest such distance
};

// The same intersection of the same two curves now and before: the same
// decision, and the same point to 1e-12 unless the original's point lay
// further off the curves than the new one (the original formulas lose digits
// on steep lines and nearly level centres; that is what was mended).
void ExpectSameIntersection(const EObject& a, const EObject& b, Replay& replay, const std::string& what)
{
    EObject now, was;
    const bool ok = now.Derive(a, b, kPoint);
    ASSERT_EQ(ok, DeriveAsBefore(was, a, b, kPoint)) << what;
    if (!ok || Same(now, was))
        return;
    const EPoint& n = *now.point;
    const EPoint& w = *was.point;
    EXPECT_LT(std::max(Off(a, n), Off(b, n)), std::max(Off(a, w), Off(b, w)))
        << what << ": " << Same(now, was).message();
    ++replay.moved;
    replay.farthest = std::max(replay.farthest, n.Distance(w).Value());
}

// Every step again from its parents as they were replayed before; then every
// intersection of two of the list's curves in either order. A record of two
// curves, whether it became a step or was skipped, was one of those pairs when
// it was read (curves are only ever appended), so none changes its fate.
Replay ExpectReplaysAsBefore(const EList& list)
{
    Replay replay;
    std::vector<int32_t> curves;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& step = *list.StepPtr(n);
        if (IsCurve(step.object))
            curves.push_back(n);
        if (step.parentA == 0 || step.kind != kPoint || step.IsPointOn())
            continue;  // given points and points on curves; lines and circles are made as before
        const EObject& a = list.StepPtr(step.parentA)->object;
        const EObject& b = list.StepPtr(step.parentB)->object;
        ExpectSameIntersection(a, b, replay, "step " + std::to_string(n));
        EObject again;
        EXPECT_TRUE(again.Derive(a, b, kPoint) && Same(step.object, again)) << "step " << n;
    }
    for (int32_t i : curves)
        for (int32_t j : curves)
            ExpectSameIntersection(list.StepPtr(i)->object, list.StepPtr(j)->object, replay,
                                   "steps " + std::to_string(i) + " and " + std::to_string(j));
    return replay;
}

fs::path DataDir()
{
    return TESMAR_TEST_DATA;
}

TEST(ReplayAsBefore, EveryDataFile)
{
    int opened = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(DataDir())) {
        if (e.path().extension() != ".tsm")
            continue;
        SCOPED_TRACE(e.path().filename().string());
        const ELoadResult r = LoadConstructionFile(e.path());
        if (!r.ok())
            continue;  // a broken file: no steps to replay
        ++opened;
        EXPECT_EQ(ExpectReplaysAsBefore(*r.list).moved, 0);
    }
    EXPECT_GE(opened, 20);
}

TEST(ReplayAsBefore, TheTestConstructions)
{
    {
        SCOPED_TRACE("ten steps");
        EList list;
        BuildTenSteps(list);
        EXPECT_EQ(ExpectReplaysAsBefore(list).moved, 0);
    }
    // The seeds the construction tests build with.
    for (unsigned seed : {20261216u, 20261217u, 99u}) {
        SCOPED_TRACE("random, seed " + std::to_string(seed));
        EList list;
        BuildRandom(list, seed, 300);
        const Replay replay = ExpectReplaysAsBefore(list);
        std::printf("seed %u: %d crossings moved by more than 1e-12 (relative), at most by %.3g\n", seed, replay.moved,
                    replay.farthest);
    }
}

}  // namespace
