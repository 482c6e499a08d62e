// The benchmarks' family of distinct objects keeps what it promises: every
// point apart from the others and inside the bounds, no curve twice, every
// step near A and B, the same steps for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "../../bench/DistinctFamily.h"

namespace {

// Depths computed from the parents as stored, not from the generator's books.
std::vector<int> Depths(const EList& list)
{
    std::vector<int> depth(static_cast<std::size_t>(list.stepCount()) + 1, 0);
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        if (s.parentA != 0)
            depth[std::size_t(n)] = 1 + std::max(depth[std::size_t(s.parentA)], depth[std::size_t(s.parentB)]);
    }
    return depth;
}

// The least distance between two of the points (a sweep along x).
double LeastGap(std::vector<EPoint> points)
{
    std::sort(points.begin(), points.end(), [](const EPoint& a, const EPoint& b) { return a.x < b.x; });
    double least = INFINITY;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size() && (points[j].x - points[i].x).Value() < least; ++j)
            least = std::min(least, points[i].Distance(points[j]).Value());
    return least;
}

// Whether `b` stays within the gap of `a` on both sides of the bounds: at
// the points of b 7.1 (more than the bounds' half diagonal) either side of
// b's point nearest the origin.
bool Coincide(const ELine& a, const ELine& b)
{
    const EPoint p = b.P1(), q = b.P2();
    const double length = q.Distance(p).Value();
    const double ux = (q.x - p.x).Value() / length, uy = (q.y - p.y).Value() / length;
    const double along = p.x.Value() * ux + p.y.Value() * uy;
    const double fx = p.x.Value() - along * ux, fy = p.y.Value() - along * uy;
    return a.Distance(EPoint(fx + 7.1 * ux, fy + 7.1 * uy)) < kFamilyMinGap &&
           a.Distance(EPoint(fx - 7.1 * ux, fy - 7.1 * uy)) < kFamilyMinGap;
}

TEST(DistinctFamily, KeepsItsPromisesForSeveralSeeds)
{
    for (const uint64_t seed : {1u, 2u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        EList list;
        ASSERT_EQ(BuildDistinctFamily(list, 4000, seed), 4000);
        const std::vector<int> depth = Depths(list);
        std::vector<EPoint> points;
        std::vector<const ELine*> lines;
        std::vector<const ECirc*> circles;
        int deepest = 0;
        for (int32_t n = 1; n <= list.stepCount(); ++n) {
            const EItem& s = *list.StepPtr(n);
            deepest = std::max(deepest, depth[std::size_t(n)]);
            if (s.kind == kPoint) {
                const EPoint& p = *s.object.point;
                EXPECT_LE(std::fabs(p.x.Value()), kFamilyBound) << n;
                EXPECT_LE(std::fabs(p.y.Value()), kFamilyBound) << n;
                points.push_back(p);
            } else if (s.kind == kLine) {
                lines.push_back(s.object.line.get());
            } else {
                ASSERT_EQ(s.kind, kCirc) << n;
                circles.push_back(s.object.circ.get());
            }
        }
        EXPECT_LE(deepest, kFamilyMaxDepth);
        EXPECT_GE(deepest, 5);  // it does build on what it built
        EXPECT_GE(LeastGap(points), kFamilyMinGap);
        // Each kind well represented: a family of points alone would hide
        // what drawing curves costs.
        for (const std::size_t count : {points.size(), lines.size(), circles.size()})
            EXPECT_GT(count, 400u);
        // No two lines within the gap of each other all across the bounds (at
        // both ends of the stretch that crosses them), no two circles alike.
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                ASSERT_FALSE(Coincide(*lines[i], *lines[j])) << i << " " << j;
        for (std::size_t i = 0; i < circles.size(); ++i)
            for (std::size_t j = i + 1; j < circles.size(); ++j)
                ASSERT_FALSE(std::fabs((circles[i]->CentreX() - circles[j]->CentreX()).Value()) < kFamilyMinGap &&
                             std::fabs((circles[i]->CentreY() - circles[j]->CentreY()).Value()) < kFamilyMinGap &&
                             std::fabs((circles[i]->Radius() - circles[j]->Radius()).Value()) < kFamilyMinGap)
                    << i << " " << j;
    }
}

TEST(DistinctFamily, ASeedAlwaysGivesTheSameSteps)
{
    EList first, again, other;
    BuildDistinctFamily(first, 500, 3);
    BuildDistinctFamily(again, 500, 3);
    BuildDistinctFamily(other, 500, 4);
    int differ = 0;
    for (int32_t n = 1; n <= 500; ++n) {
        const EItem &a = *first.StepPtr(n), &b = *again.StepPtr(n), &c = *other.StepPtr(n);
        ASSERT_EQ(a.kind, b.kind) << n;
        ASSERT_EQ(a.parentA, b.parentA) << n;
        ASSERT_EQ(a.parentB, b.parentB) << n;
        if (a.kind == kPoint) {
            ASSERT_TRUE(a.object.point->SameBits(*b.object.point)) << n;
        }
        differ += a.kind != c.kind || a.parentA != c.parentA || a.parentB != c.parentB;
    }
    EXPECT_GT(differ, 100);
}

// Given points for the benchmarks to press on: the family keeps clear of them
// and never builds on them.
TEST(DistinctFamily, KeepsClearOfTheGivenPoints)
{
    const EPoint d(-3.0, 2.0), e(3.0, 2.0);
    EList list;
    ASSERT_EQ(BuildDistinctFamily(list, 20000, 1, {d, e}), 20000);
    for (int32_t n = 5; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        ASSERT_NE(s.parentA, 0) << n;
        for (const int32_t parent : {s.parentA, s.parentB})
            ASSERT_TRUE(parent != 3 && parent != 4) << n;
        for (const EPoint& g : {d, e}) {
            const double distance = s.kind == kPoint  ? s.object.point->Distance(g).Value()
                                    : s.kind == kLine ? s.object.line->Distance(g)
                                                      : s.object.circ->Distance(g);
            ASSERT_GE(distance, kFamilyClearance) << n;
        }
    }
}

// The largest size the benchmarks ask for is reached: the family does not run
// dry, and stays apart, when the rings have turned over many times.
TEST(DistinctFamily, ReachesAHundredThousandSteps)
{
    EList list;
    ASSERT_EQ(BuildDistinctFamily(list, 100000), 100000);
    std::vector<EPoint> points;
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        if (list.StepPtr(n)->kind == kPoint)
            points.push_back(*list.StepPtr(n)->object.point);
    EXPECT_GE(LeastGap(points), kFamilyMinGap);
    const std::vector<int> depth = Depths(list);
    EXPECT_LE(*std::max_element(depth.begin(), depth.end()), kFamilyMaxDepth);
}

}  // namespace
