// Moving a given point: the steps that depend on it follow, all or nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "../StepBits.h"
#include "EArrow.h"
#include "EScript.h"
#include "ListFixtures.h"

namespace {

// One call the user made: a given point, or two steps and a code.
struct Call {
    int32_t a = 0, b = 0, code = 0;
    EPoint given;
};

// Replays the calls, with the given point of call `moved` (0-based) put at
// `to`. Returns the number of the first step that could not be made, 0 when
// all were.
int32_t Replay(EList& list, const std::vector<Call>& calls, std::size_t moved, const EPoint& to)
{
    list.Clear();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        const bool ok =
            c.code == 0 ? list.AddGiven(EObject(i == moved ? to : c.given)) : list.AddStep(c.a, c.b, c.code);
        if (!ok)
            return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

// A random construction as the user might make it, lines chosen in either
// order, with the calls that made it.
std::vector<Call> RandomCalls(unsigned seed, int32_t steps)
{
    std::mt19937 rng(seed);
    const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    EList list;
    std::vector<Call> calls = {{0, 0, 0, EPoint(0.0, 0.0)}, {0, 0, 0, EPoint(1.0, 0.0)}};
    Replay(list, calls, calls.size(), EPoint());
    std::vector<int32_t> points = {1, 2}, curves;
    while (list.stepCount() < steps) {
        const int op = uniform(0, 9);
        Call c;
        if (op == 0) {
            c.given = EPoint(uniform(-12, 12) / 4.0, uniform(-12, 12) / 4.0);
            list.AddGiven(EObject(c.given));
        } else {
            const bool curve = op > 4 && curves.size() >= 2;
            const std::vector<int32_t>& from = curve ? curves : points;
            c.a = from[static_cast<std::size_t>(uniform(0, int(from.size()) - 1))];
            c.b = from[static_cast<std::size_t>(uniform(0, int(from.size()) - 1))];
            c.code = curve ? kPoint : (op <= 2 ? kLine : kCirc);
            if (!list.AddStep(c.a, c.b, c.code))
                continue;
        }
        calls.push_back(c);
        (list.KindOf(list.stepCount()) == kPoint ? points : curves).push_back(list.stepCount());
    }
    return calls;
}

// The list made again from its own records, as reopening its file makes it:
// the given points where they are, the other steps from their parents in
// the order they now hold.
void Rebuild(const EList& from, EList& list)
{
    list.Clear();
    for (int32_t n = 1; n <= from.stepCount(); ++n) {
        const EItem& s = *from.StepPtr(n);
        if (s.parentA == 0)
            list.AddGiven(s.object);
        else
            list.AddStep(s.parentA, s.parentB, s.kind);
    }
}

// Moving a given point gives exactly the construction its records make when
// built again, parents in the order the move left them; where no crossing
// changed order, that is the construction the same choices make with the
// point placed there from the start. A move that cannot be made is refused,
// names a step after the point, and leaves every bit as it was.
TEST(ListMoveGiven, EqualsBuildingWhatItDrewOrChangesNothing)
{
    int plain = 0, swapping = 0, refusals = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::vector<Call> calls = RandomCalls(seed, 60);
        std::mt19937 rng(seed * 7919u);
        std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].code != 0)
                continue;
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", given point at step " << i + 1);
            EList list;
            ASSERT_EQ(Replay(list, calls, calls.size(), EPoint()), 0);
            list.Pending().Select(static_cast<int32_t>(i) + 1);
            const ListState before = StateOf(list);
            const std::vector<uint64_t> bitsBefore = StepBits(list);

            const EPoint to(coordinate(rng), coordinate(rng));
            EList expected;
            const int32_t fails = Replay(expected, calls, i, to);
            int32_t failed = -1;
            std::vector<int32_t> swapped;
            const bool ok = list.MoveGiven(static_cast<int32_t>(i) + 1, to, &failed, &swapped);
            if (ok) {
                EXPECT_EQ(failed, 0);
                EList rebuilt;
                Rebuild(list, rebuilt);
                EXPECT_EQ(StepBits(list), StepBits(rebuilt));
                for (int32_t n = 1; n <= list.stepCount(); ++n)
                    EXPECT_EQ(list.StepPtr(n)->crossing, rebuilt.StepPtr(n)->crossing) << "step " << n;
                if (swapped.empty()) {
                    ++plain;
                    EXPECT_EQ(fails, 0);
                    EXPECT_EQ(StepBits(list), StepBits(expected));
                } else {
                    ++swapping;
                }
                EXPECT_GT(list.Revision(), before.revision);
                EXPECT_TRUE(PendingIs(list, static_cast<int32_t>(i) + 1, 0, 0));
            } else {
                ++refusals;
                EXPECT_GT(failed, static_cast<int32_t>(i) + 1);
                EXPECT_EQ(StateOf(list), before);
                EXPECT_EQ(StepBits(list), bitsBefore);
            }
        }
    }
    // Every road was taken.
    EXPECT_GT(plain, 50);
    EXPECT_GT(swapping, 5);
    EXPECT_GT(refusals, 5);
}

// There and back gives every bit back, lines chosen from their higher point
// first included.
TEST(ListMoveGiven, ThereAndBackRestoresEveryBit)
{
    EList list;
    BuildSevenSteps(list);
    ASSERT_TRUE(list.AddStep(6, 2, kLine));   // 8 lBC, drawn from C
    ASSERT_TRUE(list.AddStep(8, 4, kPoint));  // 9, on lBC and cAB
    ASSERT_TRUE(list.AddStep(5, 8, kPoint));  // 10, on cBA and lBC
    const std::vector<uint64_t> original = StepBits(list);
    for (const int32_t n : {1, 2}) {
        SCOPED_TRACE(n);
        const EPoint home = *list.StepPtr(n)->object.point;
        ASSERT_TRUE(list.MoveGiven(n, EPoint(0.3 * n, -0.7)));
        EXPECT_NE(StepBits(list), original);
        ASSERT_TRUE(list.MoveGiven(n, home));
        EXPECT_EQ(StepBits(list), original);
    }
}

// What may not be moved, and moves that break a step: nothing changes.
TEST(ListMoveGiven, RefusalsChangeNothing)
{
    struct Row {
        const char* name;
        int32_t n;
        EPoint to;
        int32_t failed;
    };
    // Ten steps: A, B, lAB, cAB, cBA, C, lAC, D (0,1), E (1,1), lDE; then
    // 11 F (3,0), 12 cFE, 13 cAB x cFE.
    const Row rows[] = {
        {"no step 0", 0, EPoint(1.0, 1.0), 0},
        {"beyond the last step", 14, EPoint(1.0, 1.0), 0},
        {"a line", 3, EPoint(1.0, 1.0), 0},
        {"an intersection point", 6, EPoint(1.0, 1.0), 0},
        {"B onto A: no line AB", 2, EPoint(0.0, 0.0), 3},
        {"E onto D: no line DE", 9, EPoint(0.0, 1.0), 10},
        {"F away: the circles part", 11, EPoint(5.0, 5.0), 13},
        {"B within the tolerance of A", 2, EPoint(5e-7, 0.0), 3},
        {"B to an infinity", 2, EPoint(std::numeric_limits<double>::infinity(), 0.0), 0},
        {"E to NaN", 9, EPoint(1.0, std::numeric_limits<double>::quiet_NaN()), 0},
        {"F so far out that cFE's radius is no number", 11, EPoint(1e300, 0.0), 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        BuildTenSteps(list);
        list.AddGiven(EObject(EPoint(3.0, 0.0)));
        ASSERT_TRUE(list.AddStep(11, 9, kCirc));
        ASSERT_TRUE(list.AddStep(4, 12, kPoint));
        list.Pending().Select(7);
        const ListState before = StateOf(list);
        const std::vector<uint64_t> bits = StepBits(list);
        int32_t failed = -1;
        EXPECT_FALSE(list.MoveGiven(row.n, row.to, &failed));
        EXPECT_EQ(failed, row.failed);
        EXPECT_EQ(StateOf(list), before);
        EXPECT_EQ(StepBits(list), bits);
    }
}

// A moved point changes only what depends on it.
TEST(ListMoveGiven, LeavesIndependentStepsAlone)
{
    EList list;
    BuildTenSteps(list);
    const std::vector<uint64_t> before = StepBits(list);
    ASSERT_TRUE(list.MoveGiven(9, EPoint(2.0, 3.0)));
    const std::vector<uint64_t> after = StepBits(list);
    EList seven;
    BuildSevenSteps(seven);
    const std::size_t sevenBits = StepBits(seven).size();
    // Steps 1 to 8 are the same bits; E and lDE moved.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + std::ptrdiff_t(sevenBits) + 8, after.begin()));
    EXPECT_EQ(list.StepPtr(10)->object.line->p2.y.Value(), 3.0);
}

// The two drags of 200 moves of 0.001: no crossing moves more than five
// times as far as the point in one move, the crossing that follows takes
// the swapped order, and the list is what its records build again.
TEST(ListMoveGiven, CrossingsFollowThroughTheRulesFlip)
{
    constexpr double kStep = 0.001;
    for (const FlipDrag& drag : kFlipDrags) {
        SCOPED_TRACE(drag.name);
        EList list;
        BuildFlipDrag(list, drag, 100 * kStep);
        const EItem before = *list.StepPtr(drag.crossing);
        double farthest = 0.0;
        for (int k = 1; k <= 200; ++k) {
            const EPoint was = *list.StepPtr(drag.crossing)->object.point;
            ASSERT_TRUE(list.MoveGiven(drag.dragged, drag.at(k * kStep, 100 * kStep)));
            farthest = std::max(farthest, list.StepPtr(drag.crossing)->object.point->Distance(was).Value());
        }
        EXPECT_LE(farthest, 5 * kStep);
        EXPECT_EQ(list.StepPtr(drag.crossing)->parentA, before.parentB);
        EXPECT_EQ(list.StepPtr(drag.crossing)->parentB, before.parentA);
        EList rebuilt;
        Rebuild(list, rebuilt);
        EXPECT_EQ(StepBits(rebuilt), StepBits(list));
    }
}

// A move in one call as long as the whole drag is taken in stages: the
// crossing ends where the drag of small moves ends, not on the other side.
TEST(ListMoveGiven, OneLongMoveFollowsAsManySmallOnes)
{
    for (const FlipDrag& drag : kFlipDrags) {
        SCOPED_TRACE(drag.name);
        EList small, once;
        BuildFlipDrag(small, drag, 0.5);
        BuildFlipDrag(once, drag, 0.5);
        for (int k = 1; k <= 100; ++k)
            ASSERT_TRUE(small.MoveGiven(drag.dragged, drag.at(k * 0.01, 0.5)));
        ASSERT_TRUE(once.MoveGiven(drag.dragged, drag.at(1.0, 0.5)));
        EXPECT_LT(
            once.StepPtr(drag.crossing)->object.point->Distance(*small.StepPtr(drag.crossing)->object.point).Value(),
            1e-9);
        EXPECT_EQ(once.StepPtr(drag.crossing)->parentA, small.StepPtr(drag.crossing)->parentA);
    }
}

}  // namespace

// A drag stops where a line or circle that depends on the dragged point would
// shrink out of sight, a few pixels of the view's scale short, and says which.
TEST(DragGivenTowards, StopsWhereEveryStepIsStillDrawnApart)
{
    struct Row {
        const char* name;
        const char* steps;
        EPoint target;
        double pixel;
        EPoint stopsNear;  // where B should end, to within a pixel
        int32_t refused;   // the step told, -1: nothing told
    };
    const Row rows[] = {
        {"B onto A with cAB: stops 4 pixels off", "Circ(pA,pB)", EPoint(0.0, 0.0), 0.01, EPoint(0.04, 0.0), 3},
        {"B onto A with lAB", "Line(pA,pB)", EPoint(0.0, 0.0), 0.01, EPoint(0.04, 0.0), 3},
        {"finer view, nearer", "Circ(pA,pB)", EPoint(0.0, 0.0), 0.001, EPoint(0.004, 0.0), 3},
        {"cBA shrinks with B too", "Circ(pB,pA)", EPoint(0.0, 0.0), 0.01, EPoint(0.04, 0.0), 3},
        {"nothing built on A and B: B goes onto A", "Give(0,0)\nGive(1,0)", EPoint(0.0, 0.0), 0.01, EPoint(0.0, 0.0),
         -1},
        {"a move that keeps everything large goes all the way", "Circ(pA,pB)", EPoint(0.5, 0.0), 0.01, EPoint(0.5, 0.0),
         -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const EScriptResult built = ReadScript(row.steps);
        ASSERT_TRUE(built.ok()) << built.error.message;
        EList& list = *built.list;
        ASSERT_TRUE(list.IsGivenPoint(2));
        int32_t told = -1;
        EWhyNot why = EWhyNot::kMade;
        DragGivenTowards(list, 2, row.target, row.pixel, nullptr, [&](int32_t failed) {
            told = failed;
            why = list.LastRefusal();
        });
        const EPoint b = *list.StepPtr(2)->object.point;
        EXPECT_NEAR(b.x.Value(), row.stopsNear.x.Value(), row.pixel);
        EXPECT_NEAR(b.y.Value(), row.stopsNear.y.Value(), row.pixel);
        EXPECT_EQ(told, row.refused);
        if (row.refused > 0) {
            EXPECT_EQ(why, EWhyNot::kCoincide);
            EXPECT_GE(b.Distance(EPoint(0.0, 0.0)).Value(), kDrawablePixels * row.pixel);
        }
    }
}

// What is drawn small already (zoomed far out, or placed so) may grow, and is
// not pushed smaller.
TEST(DragGivenTowards, AStepAlreadySmallMayGrowButNotShrink)
{
    const EScriptResult built = ReadScript("Circ(pA,pB)");
    ASSERT_TRUE(built.ok());
    EList& list = *built.list;
    ASSERT_TRUE(list.MoveGiven(2, EPoint(0.01, 0.0)));
    EXPECT_FALSE(DragGivenTowards(list, 2, EPoint(0.005, 0.0), 0.01, nullptr));
    EXPECT_EQ(list.StepPtr(2)->object.point->x.Value(), 0.01);
    EXPECT_TRUE(DragGivenTowards(list, 2, EPoint(0.02, 0.0), 0.01, nullptr));
    EXPECT_EQ(list.StepPtr(2)->object.point->x.Value(), 0.02);
}
