// The pending step: its outcomes and transitions on the ten-step figure
//   1 A  2 B  3 lAB  4 cAB  5 cBA  6 C  7 lAC  8 D  9 E  10 lDE (parallel to lAB)
// Every row starts from a known state, so that a false result can be checked
// to leave it exactly as it was.
#include <gtest/gtest.h>

#include "ListFixtures.h"

namespace {

// Holds the three public fields of a pending step as one literal. A zero `second` goes with
// variant 0 in every start used here. Rows that expect false leave the stored choice as {}, which
// ExpectOutcome then ignores.
struct Choice {
    int32_t first, second;
    uint32_t variant;
};

class PendingTest : public ::testing::Test {
protected:
    void SetUp() override { BuildTenSteps(list); }

    // Writes the fields directly rather than through Set or Select, so a start state doesn't
    // depend on the methods under test and may be a combination they would refuse or reorder.
    void Start(Choice c)
    {
        EPending& p = list.Pending();
        p.first = c.first;
        p.second = c.second;
        p.variant = c.variant;
    }

    // A true result must store `expected`; a false one must leave everything
    // as it was.
    void ExpectOutcome(bool result, bool expectedResult, Choice expected, const ListState& before)
    {
        // The call under test sits in the argument list, so it has finished before this body runs.
        // The fields and StateOf read here are those after the call, and `before` must be taken by
        // the caller ahead of it.
        EXPECT_EQ(result, expectedResult);
        if (expectedResult) {
            EXPECT_TRUE(PendingIs(list, expected.first, expected.second, expected.variant));
        } else {
            EXPECT_EQ(StateOf(list), before);
        }
    }

    EList list;
    // Refers to the pending step embedded in the list, so it must be declared after `list`:
    // members are initialised in declaration order. Start writes through list.Pending() and the
    // tests read through this reference, which works because both are the same object.
    EPending& pending = list.Pending();
};

TEST_F(PendingTest, SetOutcomes)
{
    struct Row {
        const char* name;
        int32_t a, b, code;
        bool result;
        Choice stored;
    };
    // With code 0, Set works out the variant from the kinds and the order. Steps 1 and 2 are
    // points in ascending order and give a line, while 2 and 1 give a circle about 2. Two curves
    // give a point. With a non-zero code the kinds are not checked, but a second step is still
    // required.
    const Row rows[] = {
        {"nothing", 0, 0, 0, true, {0, 0, 0}},
        {"second without first", 0, 1, 0, false, {}},
        {"single point", 1, 0, 0, true, {1, 0, 0}},
        {"single curve", 4, 0, 0, true, {4, 0, 0}},
        {"lower point first: line", 1, 2, 0, true, {1, 2, kLine}},
        {"same point twice: line", 2, 2, 0, true, {2, 2, kLine}},
        {"higher point first: circle", 2, 1, 0, true, {2, 1, kCirc}},
        {"derived point first: circle", 6, 1, 0, true, {6, 1, kCirc}},
        {"line and circle", 3, 4, 0, true, {3, 4, kPoint}},
        {"circle and line", 4, 3, 0, true, {4, 3, kPoint}},
        {"two circles", 5, 4, 0, true, {5, 4, kPoint}},
        {"parallel lines are a valid pair", 3, 10, 0, true, {3, 10, kPoint}},
        {"point then line", 1, 3, 0, false, {}},
        {"circle then point", 4, 6, 0, false, {}},
        {"first beyond the list", 11, 0, 0, false, {}},
        {"second beyond the list", 1, 11, 0, false, {}},
        {"negative first", -1, 0, 0, false, {}},
        {"negative second", 1, -1, 0, false, {}},
        {"code line puts the lower point first", 2, 1, kLine, true, {1, 2, kLine}},
        {"code circle keeps the order", 2, 1, kCirc, true, {2, 1, kCirc}},
        {"a code is stored whatever the kinds", 3, 4, kLine, true, {3, 4, kLine}},
        {"code without a second step", 1, 0, kLine, false, {}},
    };
    // An empty step, a single choice and a full pair. Set must give the same answer from each, as
    // it replaces the choice and doesn't build on it, and a refused call must not leave a
    // half-written one behind.
    for (const Choice start : {Choice{0, 0, 0}, Choice{9, 0, 0}, Choice{8, 9, kLine}}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << ", from (" << start.first << "," << start.second << ","
                                              << start.variant << ")");
            Start(start);
            const ListState before = StateOf(list);
            ExpectOutcome(pending.Set(row.a, row.b, row.code), row.result, row.stored, before);
        }
    }
}

TEST_F(PendingTest, SelectTransitions)
{
    struct Row {
        const char* name;
        Choice from;
        int32_t n;
        bool result;
        Choice to;
    };
    // From a pair, Select first moves the second choice to the front and then joins the new one to
    // it. So (1,2) with 6 gives (2,6), and 4 can be chosen again from (3,4), giving (4,4),
    // although choosing a single step twice is refused.
    const Row rows[] = {
        {"empty, a point", {0, 0, 0}, 1, true, {1, 0, 0}},
        {"empty, a curve", {0, 0, 0}, 4, true, {4, 0, 0}},
        {"empty, nothing", {0, 0, 0}, 0, true, {0, 0, 0}},
        {"empty, beyond the list", {0, 0, 0}, 11, false, {}},
        {"single, itself again", {1, 0, 0}, 1, false, {}},
        {"single, nothing", {1, 0, 0}, 0, true, {1, 0, 0}},
        {"single A, B: line", {1, 0, 0}, 2, true, {1, 2, kLine}},
        {"single B, A: circle about B", {2, 0, 0}, 1, true, {2, 1, kCirc}},
        {"single point, a line", {1, 0, 0}, 3, false, {}},
        {"single line, a point", {3, 0, 0}, 1, false, {}},
        {"single line, a circle", {3, 0, 0}, 4, true, {3, 4, kPoint}},
        {"pair, the older choice drops out", {1, 2, kLine}, 6, true, {2, 6, kLine}},
        {"pair, nothing: the second stays single", {1, 2, kLine}, 0, true, {2, 0, 0}},
        {"pair, not combinable with the second", {1, 2, kLine}, 3, false, {}},
        {"pair of curves, a third curve", {3, 4, kPoint}, 5, true, {4, 5, kPoint}},
        {"pair, its own second step", {3, 4, kPoint}, 4, true, {4, 4, kPoint}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.from);
        const ListState before = StateOf(list);
        ExpectOutcome(pending.Select(row.n), row.result, row.to, before);
    }
}

TEST_F(PendingTest, SelectingTwoPointsFromEmpty)
{
    // The first call stores (2,0,0). The second pairs 2 with the lower point 1, and since the
    // higher point comes first the result is the circle about B and not the line.
    Start({0, 0, 0});
    ASSERT_TRUE(pending.Select(2));
    ASSERT_TRUE(pending.Select(1));
    EXPECT_TRUE(PendingIs(list, 2, 1, kCirc));
}

TEST_F(PendingTest, ToggleCycles)
{
    struct Row {
        const char* name;
        std::vector<Choice> cycle;  // each toggles to the next, the last to the first
    };
    // Two points have three states because a line is the same in either order, while a circle
    // changes with its centre. Two curves have only their two orders, and parallel lines still
    // toggle although neither order has a crossing.
    const Row rows[] = {
        {"two points", {{1, 2, kLine}, {1, 2, kCirc}, {2, 1, kCirc}}},
        {"two circles", {{4, 5, kPoint}, {5, 4, kPoint}}},
        {"line and circle", {{3, 4, kPoint}, {4, 3, kPoint}}},
        {"parallel lines", {{3, 10, kPoint}, {10, 3, kPoint}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.cycle.front());
        // Runs up to and including the size so that the modulo wraps. With three entries the
        // expected indexes are 1, 2, 0, and the last toggle must come back to the start. Nothing
        // is reset in between, so each toggle works on the result of the one before.
        for (std::size_t i = 1; i <= row.cycle.size(); ++i) {
            const Choice& next = row.cycle[i % row.cycle.size()];
            ASSERT_TRUE(pending.Toggle());
            EXPECT_TRUE(PendingIs(list, next.first, next.second, next.variant));
        }
    }
}

TEST_F(PendingTest, ToggleOfTwoCirclesGivesTheOtherIntersection)
{
    Start({4, 5, kPoint});
    const EObject first = pending.Object();
    ASSERT_TRUE(pending.Toggle());
    const EObject second = pending.Object();
    // The kinds are asserted first because the lines below dereference `point`, which needs a
    // point object. A failed assertion ends the test before that happens.
    ASSERT_EQ(first.kind, kPoint);
    ASSERT_EQ(second.kind, kPoint);
    EXPECT_TRUE(*first.point == *list.GetStep(6).object.point);
    EXPECT_FALSE(*first.point == *second.point);
    // The two crossings of the circles mirror each other across the x axis, so toggling keeps the
    // size of y and turns its sign.
    EXPECT_NEAR(second.point->y.Value(), -first.point->y.Value(), 1e-12);
}

TEST_F(PendingTest, ToggleAndSwapNeedTwoChoices)
{
    // All three starts have a zero `second`: nothing chosen, a single point and a single curve.
    // Neither call has a partner to exchange, so both return false and leave the state alone.
    for (const Choice start : {Choice{0, 0, 0}, Choice{1, 0, 0}, Choice{4, 0, 0}}) {
        SCOPED_TRACE(start.first);
        Start(start);
        const ListState before = StateOf(list);
        EXPECT_FALSE(pending.Toggle());
        EXPECT_FALSE(pending.Swap());
        EXPECT_EQ(StateOf(list), before);
    }
}

TEST_F(PendingTest, ClickTransitions)
{
    struct Row {
        const char* name;
        Choice from;
        int32_t a, b;
        bool result;
        Choice to;
        int32_t steps;  // after the click
    };
    // Clicking the current pair in the same order constructs it, and clicking it in the other
    // order only chooses that order. From (5,4), a click on (5,4) appends step 11 and empties the
    // choice, while from (4,5) it would only store (5,4).
    const Row rows[] = {
        {"nothing on empty", {0, 0, 0}, 0, 0, false, {}, 10},
        {"nothing clears a choice", {4, 0, 0}, 0, 0, true, {0, 0, 0}, 10},
        {"one curve selects it", {0, 0, 0}, 4, 0, true, {4, 0, 0}, 10},
        {"one curve joins a single curve", {3, 0, 0}, 4, 0, true, {3, 4, kPoint}, 10},
        {"a crossing chooses the pair", {0, 0, 0}, 4, 5, true, {4, 5, kPoint}, 10},
        {"the other order of the current pair", {4, 5, kPoint}, 5, 4, true, {5, 4, kPoint}, 10},
        {"the current pair constructs it", {5, 4, kPoint}, 5, 4, true, {0, 0, 0}, 11},
        {"the current pair that cannot be made", {3, 10, kPoint}, 3, 10, false, {}, 10},
        {"a point with a curve", {0, 0, 0}, 1, 3, false, {}, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh list because the constructing row leaves eleven steps. The
        // rebuild has to come before Start, since changing the steps empties the pending step.
        BuildTenSteps(list);
        Start(row.from);
        const ListState before = StateOf(list);
        ExpectOutcome(pending.Click(row.a, row.b), row.result, row.to, before);
        EXPECT_EQ(list.stepCount(), row.steps);
    }
}

TEST_F(PendingTest, ConstructAppendsThePendingObject)
{
    Start({5, 4, kPoint});
    // Taken before Construct, because a successful Construct empties the choice and the object
    // could no longer be derived from it.
    const EObject expected = pending.Object();
    ASSERT_TRUE(pending.Construct());
    ASSERT_EQ(list.stepCount(), 11);
    const EItem s = list.GetStep(11);
    // The parents must keep the pending order 5, 4. Stored as 4, 5 they would mean the other
    // crossing of the same two circles.
    EXPECT_EQ(s.parentA, 5);
    EXPECT_EQ(s.parentB, 4);
    EXPECT_EQ(s.kind, kPoint);
    EXPECT_TRUE(*s.object.point == *expected.point);
    EXPECT_TRUE(PendingIs(list, 0, 0, 0));
}

TEST_F(PendingTest, ConstructThatCannotBeMadeKeepsThePair)
{
    // Four ways to have no object: parallel lines without a crossing, no choice at all, a single
    // choice, and a line variant over a line and a circle. The failed call must keep the choice
    // and add no step.
    for (const Choice start : {Choice{3, 10, kPoint}, Choice{0, 0, 0}, Choice{4, 0, 0}, Choice{3, 4, kLine}}) {
        SCOPED_TRACE(::testing::Message() << start.first << "," << start.second << "," << start.variant);
        Start(start);
        const ListState before = StateOf(list);
        EXPECT_FALSE(pending.Construct());
        EXPECT_EQ(StateOf(list), before);
        EXPECT_EQ(pending.Object().kind, kVoid);
    }
}

TEST_F(PendingTest, DeleteSelectedNeedsASingleChoice)
{
    // Two pairs and an empty choice are refused, because a deletion needs exactly one chosen step
    // to say what goes.
    for (const Choice start : {Choice{4, 5, kPoint}, Choice{1, 2, kLine}, Choice{0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << start.first << "," << start.second << "," << start.variant);
        Start(start);
        const ListState before = StateOf(list);
        EXPECT_FALSE(pending.DeleteSelected());
        EXPECT_EQ(StateOf(list), before);
    }

    Start({4, 0, 0});
    ASSERT_TRUE(pending.DeleteSelected());
    // cAB goes with C (on it) and lAC (through C): 1 2 3 5 8 9 10 remain.
    EXPECT_EQ(list.stepCount(), 7);
    // Closing up the gaps turns old steps 5, 8, 9, 10 into 4, 5, 6, 7. So cBA is now step 4, and
    // lDE is step 7 with its parent D renumbered from 8 to 5.
    EXPECT_EQ(list.KindOf(4), kCirc);
    EXPECT_EQ(list.GetStep(7).parentA, 5);
    EXPECT_TRUE(PendingIs(list, 0, 0, 0));
}

TEST_F(PendingTest, ClearEmptiesAnyChoice)
{
    Start({0, 0, 0});
    const ListState before = StateOf(list);
    // Clear reports whether there was something to empty, so it returns false here and true for
    // every start in the loop below. The steps themselves stay in either case.
    EXPECT_FALSE(pending.Clear());
    EXPECT_EQ(StateOf(list), before);
    for (const Choice start : {Choice{1, 0, 0}, Choice{4, 5, kPoint}, Choice{3, 10, kPoint}}) {
        SCOPED_TRACE(start.first);
        Start(start);
        EXPECT_TRUE(pending.Clear());
        EXPECT_TRUE(PendingIs(list, 0, 0, 0));
        EXPECT_EQ(list.stepCount(), 10);
    }
}

TEST_F(PendingTest, ListChangesEmptyThePendingStep)
{
    Start({4, 5, kPoint});
    list.AddGiven(EObject(EPoint(7.0, 7.0)));
    EXPECT_TRUE(PendingIs(list, 0, 0, 0));
    Start({4, 5, kPoint});
    // Step 11 is the point just added, so nothing is built on it and the deletion takes no other
    // step along. The choice had to be set again first, as the addition had already emptied it.
    ASSERT_TRUE(list.DeleteStep(11));
    EXPECT_TRUE(PendingIs(list, 0, 0, 0));
}

TEST(PendingUnbound, DoesNothing)
{
    EPending p;
    // Clearing to nothing succeeds on a bound step, so false here shows that the missing list
    // alone makes Set refuse.
    EXPECT_FALSE(p.Set(0, 0));
    EXPECT_FALSE(p.Select(1));
    EXPECT_FALSE(p.Construct());
    EXPECT_FALSE(p.DeleteSelected());
    EXPECT_TRUE(p.IsEmpty());
    // Filled in by hand so that Toggle and Swap have two choices and lack only the list. `first`
    // still being 1 afterwards shows that nothing was exchanged.
    p.first = 1;
    p.second = 2;
    p.variant = kLine;
    EXPECT_FALSE(p.Toggle());
    EXPECT_FALSE(p.Swap());
    EXPECT_EQ(p.first, 1);
    EXPECT_EQ(p.Object().kind, kVoid);
}

TEST(PendingTemporary, SetChangesNothingInTheList)
{
    EList list;
    list.Seed();
    const ListState before = StateOf(list);
    // A second pending step on the same list. It reads the list's steps to check the pair but
    // keeps its choice in its own fields, so the list's embedded choice stays empty.
    EPending probe;
    EXPECT_TRUE(probe.Bind(&list));
    ASSERT_TRUE(probe.Set(1, 2));
    EXPECT_EQ(StateOf(list), before);  // the embedded one is untouched
    // Reset also drops the binding, so the probe is back to the unbound state and must be bound
    // again before use.
    probe.Reset();
    EXPECT_EQ(probe.list, nullptr);
    EXPECT_TRUE(probe.IsEmpty());
}

}  // namespace
