// What lies under a plane point.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "ListFixtures.h"

namespace {

// The unit circles about A (0,0) and B (1,0) cross at x = 0.5, where y is plus or minus the square
// root of 1 - 0.25.
constexpr double kHalfRoot3 = 0.8660254037844386;

// 1 A  2 B  3 lAB  4 cAB  5 cBA, then
// 6 C (2,1)  7 D (2,-1)  8 lCD (x = 2, through (2,0) with lAB and cBA)
// 9 E (25,0.1)  10 F (5,-0.1)  11 lEF (crossing lAB at (15,0) at a very
// small angle)
class PickingTest : public ::testing::Test {
protected:
    // The order of these calls fixes the step numbers that the tests write as literals, so a step
    // put in between would shift them. One added at the end still breaks the tests that expect the
    // next step to be 12.
    void SetUp() override
    {
        list.Seed();
        ASSERT_TRUE(list.AddStep(1, 2, kLine));
        ASSERT_TRUE(list.AddStep(1, 2, kCirc));
        ASSERT_TRUE(list.AddStep(2, 1, kCirc));
        list.AddGiven(EObject(EPoint(2.0, 1.0)));
        list.AddGiven(EObject(EPoint(2.0, -1.0)));
        ASSERT_TRUE(list.AddStep(6, 7, kLine));
        list.AddGiven(EObject(EPoint(25.0, 0.1)));
        list.AddGiven(EObject(EPoint(5.0, -0.1)));
        ASSERT_TRUE(list.AddStep(9, 10, kLine));
    }

    EList list;
};

TEST_F(PickingTest, Positions)
{
    // A step of 0 stands both for nothing to pick and for a crossing, since StepAt can name just
    // one step; pair, a and b tell the two apart. A found pair with b = 0 means the single step a.
    struct Row {
        const char* name;
        EPoint pt;
        int32_t step;  // StepAt
        bool pair;     // PairAt
        int32_t a, b;
        const char* hover;
    };
    // The rows bracket a hit reach of 0.05. At (-0.0501, 0) A and cBA are both 0.0501 away, which
    // leaves lAB alone. At (18, 0.015) lAB and lEF, which is at y = 0.03 there, both lie about
    // 0.015 away, but they cross 3 units off at (15, 0), so there is no pair. Where two crossings
    // exist, the order of a and b says which is meant: 4, 5 is the lower one and 5, 4 the upper.
    const Row rows[] = {
        {"on A, which lies on lAB and cBA", {0.0, 0.0}, 1, true, 1, 0, "pA"},
        {"just inside A's reach", {0.0, 0.0499}, 1, true, 1, 0, "pA"},
        {"just outside A's reach", {-0.0501, 0.0}, 3, true, 3, 0, "lAB"},
        {"on B", {1.02, -0.01}, 2, true, 2, 0, "pB"},
        {"on lAB alone", {-6.0, 0.02}, 3, true, 3, 0, "lAB"},
        {"on cAB alone", {0.0, -1.0}, 4, true, 4, 0, "cAB"},
        {"on lCD alone", {2.0, 5.0}, 8, true, 8, 0, "lCD"},
        {"lower crossing of the circles", {0.5, -kHalfRoot3}, 0, true, 4, 5, "Point(cAB,cBA)"},
        {"upper crossing of the circles", {0.51, kHalfRoot3}, 0, true, 5, 4, "Point(cBA,cAB)"},
        {"where lAB leaves cAB", {-1.0, 0.01}, 0, true, 4, 3, "Point(cAB,lAB)"},
        {"near a crossing, far from where they meet", {18.0, 0.015}, 0, false, 0, 0, ""},
        {"three curves: lAB, cBA, lCD", {2.0, 0.0}, 0, false, 0, 0, ""},
        {"nothing", {5.0, 5.0}, 0, false, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.StepAt(row.pt), row.step);
        int32_t a = 0, b = 0;
        EXPECT_EQ(list.PairAt(row.pt, a, b), row.pair);
        EXPECT_EQ(a, row.a);
        EXPECT_EQ(b, row.b);
        EXPECT_STREQ(list.HoverText(row.pt).Text(), row.hover);
        // Nothing has been chosen in this test, so there is no pending object to hit, whatever
        // step lies at the place.
        EXPECT_FALSE(list.PendingAt(row.pt));
    }
}

TEST_F(PickingTest, PointsAtOnePlaceGiveNothing)
{
    // Step 12 lies 0.01 from A, so both points are in reach of the origin. Two points end the
    // search: it does not fall back to lAB and cBA, which also meet there.
    list.AddGiven(EObject(EPoint(0.01, 0.0)));
    int32_t a = 0, b = 0;
    EXPECT_EQ(list.StepAt(EPoint(0.0, 0.0)), 0);
    EXPECT_FALSE(list.PairAt(EPoint(0.0, 0.0), a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_STREQ(list.HoverText(EPoint(0.0, 0.0)).Text(), "");
}

TEST_F(PickingTest, ThreeCurvesClearBothOutputs)
{
    // Starting from -7 shows that PairAt itself writes the zeros; outputs that began at 0 would
    // pass even if left untouched.
    int32_t a = -7, b = -7;
    EXPECT_FALSE(list.PairAt(EPoint(2.0, 0.0), a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(PickingTest, AClickOnAPickedCrossingChoosesThenConstructsItsPoint)
{
    const EPoint upper(0.5, kHalfRoot3);
    int32_t a = 0, b = 0;
    ASSERT_TRUE(list.PairAt(upper, a, b));
    // The first click on the pair only chooses it, which gives a pending object but no step. The
    // same click again makes the step.
    ASSERT_TRUE(list.Pending().Click(a, b));
    EXPECT_TRUE(list.PendingAt(upper));
    // Both circles pass through the lower crossing as well, but the order 5, 4 stands for the
    // upper one alone.
    EXPECT_FALSE(list.PendingAt(EPoint(0.5, -kHalfRoot3)));
    ASSERT_TRUE(list.Pending().Click(a, b));
    ASSERT_EQ(list.stepCount(), 12);
    EXPECT_TRUE(list.GetStep(12).object.Hit(upper));
    // The new point lies on both circles, and a point wins over curves, so StepAt now answers 12
    // where the crossing alone gave 0.
    EXPECT_EQ(list.StepAt(upper), 12);
}

TEST_F(PickingTest, PendingObjectUnderTheMouse)
{
    EPending& p = list.Pending();
    ASSERT_TRUE(p.Select(6));
    EXPECT_FALSE(list.PendingAt(EPoint(2.0, 1.0)));  // a single choice has no object
    ASSERT_TRUE(p.Select(1));                        // circle about C through A
    const double r = std::sqrt(5.0);
    const EPoint onCircle(2.0 - r, 1.0);
    EXPECT_TRUE(list.PendingAt(onCircle));
    // This place, about (-0.236, 1), is 1.027 from A and so within reach of cAB too. The hover
    // text names the pending circle ahead of the step already drawn there.
    EXPECT_STREQ(list.HoverText(onCircle).Text(), "Circ(pC,pA)");
    EXPECT_FALSE(list.PendingAt(EPoint(2.0, 1.0)));
    // The centre is the root of 5 away from its own circle, so the pending object is not hit and
    // the text falls back to the step, C.
    EXPECT_STREQ(list.HoverText(EPoint(2.0, 1.0)).Text(), "pC");

    p.first = 3;  // parallel lines: no object, nothing to hit
    p.second = 11;
    p.variant = kPoint;
    EXPECT_FALSE(list.PendingAt(EPoint(0.0, 0.0)));
}

TEST_F(PickingTest, TheSamePlaceAfterAChangeOfTheSteps)
{
    // At first lAB is the one step in reach here. Each row changes that and asks at the very same
    // place, so an answer remembered from before the change would show.
    const EPoint at(-6.0, 0.02);
    struct Row {
        const char* name;
        void (*change)(EList&);
        bool pair;
        int32_t a, b;
    };
    const Row rows[] = {
        {"a point placed there", [](EList& l) { l.AddGiven(EObject(EPoint(-6.0, 0.0))); }, true, 12, 0},
        {"the line deleted", [](EList& l) { l.DeleteStep(3); }, false, 0, 0},
        {"a line crossing there",
         [](EList& l) {
             l.AddGiven(EObject(EPoint(-6.0, 1.0)));
             l.AddGiven(EObject(EPoint(-6.0, -1.0)));
             ASSERT_TRUE(l.AddStep(12, 13, kLine));
         },
         true, 3, 14},
        {"cleared", [](EList& l) { l.Clear(); }, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture has already run this once. Each row needs the eleven steps afresh, because
        // the row before has added or deleted some and the expected numbers 12 and 14 count from
        // eleven.
        SetUp();
        int32_t a = 0, b = 0;
        // This first query is part of the test: without it there would be no earlier answer to go
        // stale.
        ASSERT_TRUE(list.PairAt(at, a, b));
        ASSERT_EQ(a, 3);
        row.change(list);
        a = b = 0;
        EXPECT_EQ(list.PairAt(at, a, b), row.pair);
        EXPECT_EQ(a, row.a);
        EXPECT_EQ(b, row.b);
    }
}

TEST_F(PickingTest, DescribingAPairChangesNothing)
{
    const ListState before = StateOf(list);
    EXPECT_STREQ(list.PairText(4, 5).Text(), "Point(cAB,cBA)");
    EXPECT_EQ(StateOf(list), before);

    struct Row {
        int32_t a, b;
        const char* text;
    };
    // Only a pair with a first step and no second is described as a single step. No first step, a
    // point paired with a line, and a number past the last step all give empty text.
    const Row rows[] = {{0, 0, ""}, {0, 3, ""}, {3, 0, "lAB"}, {1, 3, ""}, {3, 99, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.a << "," << row.b);
        EXPECT_STREQ(list.PairText(row.a, row.b).Text(), row.text);
        EXPECT_EQ(StateOf(list), before);
    }
}

}  // namespace

namespace {

// PairAt exactly as the picking rule reads: a walk over the point steps, then
// one over the curves, then the two orders of a crossing.
bool ReferencePairAt(const EList& list, const EPoint& pt, int32_t& a, int32_t& b)
{
    // Neither walk asks whether a step is hidden, so the comparison holds only for lists without
    // hidden steps.
    int32_t point = 0;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem s = list.GetStep(n);
        if (s.kind != kPoint || !s.object.Hit(pt))
            continue;
        // A second point leaves a and b as the caller set them, unlike a third curve below, which
        // zeroes them. The property test starts from -7 and so holds PairAt to this difference.
        if (point != 0)
            return false;
        point = n;
    }
    if (point != 0) {
        a = point;
        b = 0;
        return true;
    }
    int32_t c1 = 0, c2 = 0;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem s = list.GetStep(n);
        if (s.kind <= kPoint || !s.object.Hit(pt))
            continue;
        if (c1 == 0) {
            c1 = n;
        } else if (c2 == 0) {
            c2 = n;
        } else {
            a = b = 0;
            return false;
        }
    }
    if (c1 == 0)
        return false;
    if (c2 == 0) {
        a = c1;
        b = 0;
        return true;
    }
    // The lower step number goes first, so if both orders give a point in reach, as two lines do,
    // the answer is the ascending pair. For circles 4 and 5 at the upper crossing, 4, 5 gives the
    // lower point and misses, then 5, 4 hits.
    for (const auto& [p, q] : {std::pair{c1, c2}, std::pair{c2, c1}}) {
        EObject x;
        if (list.Derive(p, q, kPoint, x) && x.Hit(pt)) {
            a = p;
            b = q;
            return true;
        }
    }
    return false;
}

TEST(PickingProperty, MatchesTheRuleOnARandomConstruction)
{
    EList list;
    BuildRandom(list, 99, 300);

    // Places where something is likely: at and beside every point step, on
    // crossings of curves, and anywhere.
    std::vector<EPoint> places;
    std::mt19937 rng(5);
    // An offset of up to 0.06 in each coordinate goes past the 0.05 reach, so places fall on both
    // sides of the edge.
    std::uniform_real_distribution<double> anywhere(-4.0, 4.0), beside(-0.06, 0.06);
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem s = list.GetStep(n);
        if (s.kind == kPoint) {
            places.push_back(*s.object.point);
            places.emplace_back(s.object.point->x + beside(rng), s.object.point->y + beside(rng));
        }
        EObject x;
        // x.point is read only after Derive has succeeded; pairs that give no crossing add no
        // place.
        if (s.kind > kPoint && n > 5 && list.Derive(n, n - 3, kPoint, x))
            places.emplace_back(x.point->x + beside(rng), x.point->y + beside(rng));
    }
    for (int i = 0; i < 1000; ++i)
        places.emplace_back(anywhere(rng), anywhere(rng));

    int outcomes[3] = {};  // a single step, a pair of curves, nothing
    for (const EPoint& pt : places) {
        SCOPED_TRACE(::testing::Message() << "at (" << pt.x.Value() << "," << pt.y.Value() << ")");
        int32_t a = -7, b = -7, ra = -7, rb = -7;
        const bool found = list.PairAt(pt, a, b);
        ASSERT_EQ(found, ReferencePairAt(list, pt, ra, rb));
        ASSERT_EQ(a, ra);
        ASSERT_EQ(b, rb);
        ++outcomes[!found ? 2 : b == 0 ? 0 : 1];
        // Asked again, as the hover text does, it answers the same.
        a = b = -7;
        // The outputs go back to -7 first, so a repeated answer must also leave them alone
        // wherever the first one did.
        ASSERT_EQ(list.PairAt(pt, a, b), found);
        ASSERT_EQ(a, ra);
        ASSERT_EQ(b, rb);
    }
    // These floors keep the test from passing on places that nearly all end the same way.
    EXPECT_GT(outcomes[0], 100);
    EXPECT_GT(outcomes[1], 10);
    EXPECT_GT(outcomes[2], 100);
}

}  // namespace

// A hidden step is not there to be picked: what lies under it is found as if
// it were gone, and showing it again brings it back. Hiding is a change of the
// steps (the picking memo must not answer from before it).
TEST_F(PickingTest, HiddenStepsAreNotPicked)
{
    const EPoint onA(0.0, 0.0);
    const EPoint onCircleOnly(0.0, -1.0);  // cAB, away from every other curve
    int32_t a = 0, b = 0;
    ASSERT_TRUE(list.PairAt(onA, a, b));
    EXPECT_EQ(a, 1);

    const uint64_t before = list.Revision();
    ASSERT_TRUE(list.SetHidden(1, true));
    EXPECT_GT(list.Revision(), before);
    EXPECT_FALSE(list.SetHidden(1, true)) << "already hidden: nothing to do";
    EXPECT_FALSE(list.SetHidden(99, true));
    // With A gone, lAB and cBA remain in reach; StepAt gives 0 for two curves, just as it does at
    // other crossings.
    EXPECT_EQ(list.StepAt(onA), 0) << "A hidden and the curves through it ambiguous";
    a = b = 0;
    list.PairAt(onA, a, b);
    EXPECT_NE(a, 1) << "the crossing of lAB and cBA at A, or nothing, but not A";

    EXPECT_EQ(list.StepAt(onCircleOnly), 4);
    ASSERT_TRUE(list.SetHidden(4, true));
    EXPECT_EQ(list.StepAt(onCircleOnly), 0);
    EXPECT_FALSE(list.PairAt(onCircleOnly, a, b));

    ASSERT_TRUE(list.SetHidden(1, false));
    ASSERT_TRUE(list.SetHidden(4, false));
    EXPECT_FALSE(list.HasHiddenSteps());
    EXPECT_EQ(list.StepAt(onA), 1);
    EXPECT_EQ(list.StepAt(onCircleOnly), 4);
}

// Hidden flags travel with their steps when a deletion closes up the list.
TEST_F(PickingTest, HiddenFlagsFollowTheirStepsThroughADeletion)
{
    ASSERT_TRUE(list.SetHidden(8, true));   // lCD
    ASSERT_TRUE(list.SetHidden(11, true));  // lEF
    ASSERT_TRUE(list.DeleteStep(7));        // D, and lCD with it
    // 9 E -> 7, 10 F -> 8, 11 lEF -> 9
    ASSERT_EQ(list.stepCount(), 9);
    // Step 11 moves down by two, for D and lCD. Flags kept by position would leave F, the new step
    // 8, hidden instead.
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        EXPECT_EQ(list.IsHidden(n), n == 9) << "step " << n;
}

// A coarse pointer's reach: the place found is one where the ordinary hit
// test picks what was meant.
TEST_F(PickingTest, ReachedPlaceTakesWhatTheFingerMeant)
{
    // Three times the ordinary reach of 0.05, so most of these places miss when asked directly and
    // hit only at the place found.
    constexpr double kReach = 0.15;
    struct Row {
        const char* name;
        EPoint pt;
        bool found;
        EPoint place;
        int32_t a, b;  // PairAt at the place
    };
    const Row rows[] = {
        {"near A, nearer lAB: the point wins", {0.1, 0.05}, true, {0.0, 0.0}, 1, 0},
        {"the nearer of two points", {0.9, 0.1}, true, {1.0, 0.0}, 2, 0},
        {"near the circles' lower crossing", {0.55, -0.8}, true, {0.5, -kHalfRoot3}, 4, 5},
        {"near the upper crossing, the other order", {0.45, 0.8}, true, {0.5, kHalfRoot3}, 5, 4},
        {"beside cAB alone", {0.0, -1.1}, true, {0.0, -1.0}, 4, 0},
        {"beside lAB between A and B", {0.5, 0.12}, true, {0.5, 0.0}, 3, 0},
        {"beyond the reach of all", {5.0, 5.0}, false, {0.0, 0.0}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The odd start value shows that a failed search leaves place untouched.
        EPoint place(-99.0, -99.0);
        ASSERT_EQ(list.ReachedPlace(row.pt, kReach, place), row.found);
        if (!row.found) {
            EXPECT_EQ(place.x.Value(), -99.0);
            continue;
        }
        EXPECT_NEAR(place.x.Value(), row.place.x.Value(), 1e-9);
        EXPECT_NEAR(place.y.Value(), row.place.y.Value(), 1e-9);
        int32_t a = 0, b = 0;
        // The place must work with the ordinary reach: (0.55, -0.8) is moved onto (0.5, -0.866),
        // where PairAt finds 4, 5.
        EXPECT_TRUE(list.PairAt(place, a, b));
        EXPECT_EQ(a, row.a);
        EXPECT_EQ(b, row.b);
    }
}

TEST_F(PickingTest, ReachedPlacePrefersThePendingObjectAndSkipsHiddenSteps)
{
    ASSERT_TRUE(list.Pending().Select(6));
    ASSERT_TRUE(list.Pending().Select(1));  // circle about C through A
    EPoint place;
    // A is 0.112 away and the pending circle 0.088, both within 0.15. The place found lies on the
    // circle and not at A, although a point wins over drawn curves.
    ASSERT_TRUE(list.ReachedPlace(EPoint(0.05, 0.1), 0.15, place));
    EXPECT_TRUE(list.PendingAt(place));
    EXPECT_GT(place.Distance(EPoint(0.0, 0.0)).Value(), 0.0);

    ASSERT_TRUE(list.Pending().Clear());
    list.AddGiven(EObject(EPoint(-3.0, 3.0)));
    EXPECT_TRUE(list.ReachedPlace(EPoint(-3.1, 3.0), 0.15, place));
    ASSERT_TRUE(list.SetHidden(12, true));
    // Step 12 was the only thing within 0.15 of this place, so hiding it leaves nothing to find.
    EXPECT_FALSE(list.ReachedPlace(EPoint(-3.1, 3.0), 0.15, place));
}

TEST_F(PickingTest, StepsNearComeNearestFirst)
{
    struct Row {
        const char* name;
        EPoint pt;
        std::vector<int32_t> steps;
    };
    // At A all three distances are 0 and the steps come in number order; lEF passes about 0.15
    // below, outside the reach of 0.1. Near B the distances are 0.054 to B, 0.02 to lAB and 0.0498
    // to cAB, yet B comes first.
    const std::vector<Row> rows = {
        {"on A, which lies on lAB and cBA", {0.0, 0.0}, {1, 3, 5}},
        // Points first, however near a curve passes.
        {"near B, nearer lAB and cAB", {0.95, 0.02}, {2, 3, 4}},
        {"nothing near", {-5.0, 5.0}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.StepsNear(row.pt, 0.1), row.steps);
    }
    ASSERT_TRUE(list.SetHidden(3, true));
    EXPECT_EQ(list.StepsNear(EPoint(0.0, 0.0), 0.1), (std::vector<int32_t>{1, 5}));
}
