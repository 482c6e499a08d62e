// Deletion on random constructions, checked against a plain model of the
// recursive cascade and against the invariants of a construction; and a long
// dependency chain that a recursive deletion would have to follow step by step.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ListFixtures.h"

namespace {

// The list's numbers as plain records, deleted by the recursive cascade
// exactly as the operation is defined: dependants first, from the top down,
// then renumbering of everything above.
struct RefStep {
    int32_t origin;  // number in the list before any deletion
    int32_t pointNo, parentA, parentB, kind;
};

void RefDelete(std::vector<RefStep>& steps, int32_t n)
{
    const int32_t p = steps[n - 1].pointNo;
    for (int32_t i = static_cast<int32_t>(steps.size()); i > n; --i)
        if (steps[i - 1].parentA == n || steps[i - 1].parentB == n)
            RefDelete(steps, i);
    for (std::size_t k = static_cast<std::size_t>(n); k < steps.size(); ++k) {
        RefStep& s = steps[k];
        if (s.parentA > n)
            --s.parentA;
        if (s.parentB > n)
            --s.parentB;
        if (s.pointNo != 0 && p != 0)
            --s.pointNo;
    }
    steps.erase(steps.begin() + (n - 1));
}

std::vector<RefStep> RefOf(const EList& list)
{
    std::vector<RefStep> steps;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem s = list.GetStep(n);
        steps.push_back({n, s.pointNo, s.parentA, s.parentB, s.kind});
    }
    return steps;
}

bool SamePoint(const EPoint& p, const EPoint& q)
{
    return p.x.Value() == q.x.Value() && p.y.Value() == q.y.Value();
}

// Exact equality of the geometry. A line step names its lower parent first,
// so its defining points may come in either order.
bool SameObject(const EObject& a, const EObject& b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case kPoint: return SamePoint(*a.point, *b.point);
    case kLine:
        return (SamePoint(a.line->p1, b.line->p1) && SamePoint(a.line->p2, b.line->p2)) ||
               (SamePoint(a.line->p1, b.line->p2) && SamePoint(a.line->p2, b.line->p1));
    case kCirc:
        return a.circ->cx.Value() == b.circ->cx.Value() && a.circ->cy.Value() == b.circ->cy.Value() &&
               a.circ->radius.Value() == b.circ->radius.Value();
    default: return true;
    }
}

void ExpectConsistent(const EList& list)
{
    int32_t points = 0;
    int32_t lines = 0;
    int32_t circles = 0;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        SCOPED_TRACE(::testing::Message() << "step " << n);
        const EItem s = list.GetStep(n);
        ASSERT_EQ(s.number, n);
        ASSERT_EQ(s.pointNo, s.kind == kPoint ? ++points : 0);
        lines += s.kind == kLine;
        circles += s.kind == kCirc;
        if (s.parentA == 0 && s.parentB == 0)
            continue;  // a given step
        ASSERT_GE(s.parentA, 1);
        ASSERT_GE(s.parentB, 1);
        ASSERT_LT(s.parentA, n);
        ASSERT_LT(s.parentB, n);
        if (s.kind == kLine) {
            ASSERT_LT(s.parentA, s.parentB);
        }
        ASSERT_EQ(s.object.kind, s.kind);
        EObject again;
        ASSERT_TRUE(list.Derive(s.parentA, s.parentB, s.kind, again));
        ASSERT_TRUE(SameObject(again, s.object));
    }
    ASSERT_EQ(list.pointCount(), points);
    ASSERT_EQ(list.lineCount(), lines);
    ASSERT_EQ(list.circleCount(), circles);
}

void ExpectMatches(const EList& list, const std::vector<RefStep>& ref, const std::vector<EItem>& original)
{
    ASSERT_EQ(list.stepCount(), static_cast<int32_t>(ref.size()));
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        SCOPED_TRACE(::testing::Message() << "step " << n << ", formerly " << ref[n - 1].origin);
        const EItem s = list.GetStep(n);
        const RefStep& r = ref[n - 1];
        ASSERT_EQ(s.pointNo, r.pointNo);
        ASSERT_EQ(s.parentA, r.parentA);
        ASSERT_EQ(s.parentB, r.parentB);
        ASSERT_EQ(s.kind, r.kind);
        ASSERT_TRUE(SameObject(s.object, original[r.origin - 1].object));
    }
}

constexpr unsigned kSeed = 20261216;
constexpr int32_t kSteps = 300;

TEST(DeleteProperty, RandomConstructionIsConsistent)
{
    EList list;
    BuildRandom(list, kSeed, kSteps);
    ASSERT_EQ(list.stepCount(), kSteps);
    // The construction must be varied enough to mean something.
    int32_t kinds[4] = {};
    int32_t derivedPoints = 0;
    for (int32_t n = 1; n <= kSteps; ++n) {
        const EItem s = list.GetStep(n);
        ++kinds[s.kind];
        derivedPoints += s.kind == kPoint && s.parentA != 0;
    }
    EXPECT_GT(derivedPoints, 30);
    EXPECT_GT(kinds[kLine], 30);
    EXPECT_GT(kinds[kCirc], 30);
    ExpectConsistent(list);
}

TEST(DeleteProperty, EveryStepMatchesTheRecursiveCascade)
{
    EList reference;
    BuildRandom(reference, kSeed, kSteps);
    std::vector<EItem> original;
    for (int32_t n = 1; n <= kSteps; ++n)
        original.push_back(reference.GetStep(n));

    bool cascaded = false;
    for (int32_t n = 1; n <= kSteps; ++n) {
        SCOPED_TRACE(::testing::Message() << "deleting step " << n);
        EList list;
        BuildRandom(list, kSeed, kSteps);
        std::vector<RefStep> ref = RefOf(list);
        RefDelete(ref, n);
        ASSERT_TRUE(list.DeleteStep(n));
        cascaded = cascaded || list.stepCount() < kSteps - 1;
        ExpectMatches(list, ref, original);
        ExpectConsistent(list);
    }
    EXPECT_TRUE(cascaded);
}

TEST(DeleteProperty, SuccessiveDeletionsMatchTheRecursiveCascade)
{
    EList list;
    BuildRandom(list, kSeed + 1, kSteps);
    std::vector<EItem> original;
    for (int32_t n = 1; n <= kSteps; ++n)
        original.push_back(list.GetStep(n));
    std::vector<RefStep> ref = RefOf(list);

    std::mt19937 rng(kSeed);
    while (list.stepCount() > 0) {
        const int32_t n = std::uniform_int_distribution<int32_t>(1, list.stepCount())(rng);
        SCOPED_TRACE(::testing::Message() << "deleting step " << n << " of " << list.stepCount());
        RefDelete(ref, n);
        ASSERT_TRUE(list.DeleteStep(n));
        ExpectMatches(list, ref, original);
        ExpectConsistent(list);
    }
    EXPECT_EQ(list.pointCount(), 0);
}

TEST(DeleteChain, HundredThousandStepsDeleteFromTheFirst)
{
    // 1 A  2 B  3 Q (0,2)  4 R (-1,1)  5 S (1,1)  6 lRS, then a chain in which
    // every step depends on the one before: the line through the last point
    // and Q, the point where it meets lRS, the line through that point and Q...
    constexpr int32_t kChain = 100000;
    EList list;
    list.Seed();
    list.AddGiven(EObject(EPoint(0.0, 2.0)));
    list.AddGiven(EObject(EPoint(-1.0, 1.0)));
    list.AddGiven(EObject(EPoint(1.0, 1.0)));
    ASSERT_TRUE(list.AddStep(4, 5, kLine));
    int32_t last = 1;
    while (list.stepCount() < kChain) {
        ASSERT_TRUE(list.AddStep(last, 3, kLine));
        ASSERT_TRUE(list.AddStep(list.stepCount(), 6, kPoint));
        last = list.stepCount();
    }
    ASSERT_TRUE(list.DeleteStep(1));
    ASSERT_EQ(list.stepCount(), 5);
    EXPECT_EQ(list.pointCount(), 4);
    EXPECT_STREQ(list.ListLine(5).Text(), " 5) lCD  Line(pC,pD)");
    ExpectConsistent(list);
}

}  // namespace
