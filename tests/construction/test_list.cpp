// The construction list: appending, rejection without change, cascading
// deletion with renumbering, lookups and the revision.
#include <gtest/gtest.h>

#include "ListFixtures.h"

namespace {

TEST(ListSeed, GivesTwoGivenPoints)
{
    EList list;
    EXPECT_EQ(list.stepCount(), 0);
    // The pending choice points back to its list, and Clear must leave that link in place, as a
    // later test checks.
    EXPECT_EQ(list.Pending().list, &list);
    const uint64_t revision = list.Revision();

    list.Pending().first = 2;  // any stale choice is dropped
    EXPECT_TRUE(list.Seed());
    ASSERT_EQ(list.stepCount(), 2);
    EXPECT_EQ(list.pointCount(), 2);
    EXPECT_TRUE(PendingIs(list, 0, 0, 0));
    const EPoint expected[] = {EPoint(0.0, 0.0), EPoint(1.0, 0.0)};
    for (int32_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const EItem s = list.GetStep(n);
        EXPECT_EQ(s.number, n);
        EXPECT_EQ(s.pointNo, n);
        EXPECT_EQ(s.parentA, 0);
        EXPECT_EQ(s.parentB, 0);
        EXPECT_EQ(s.kind, kPoint);
        ASSERT_EQ(s.object.kind, kPoint);
        // The coordinates are stored as given and not computed, so exact comparison is right here.
        EXPECT_EQ(s.object.point->x.Value(), expected[n - 1].x.Value());
        EXPECT_EQ(s.object.point->y.Value(), expected[n - 1].y.Value());
    }
    EXPECT_GT(list.Revision(), revision);
}

// A line is the same from either end, so its parents are stored in ascending order: 2, 1 becomes
// 1, 2. For a circle the first parent is the centre, so swapping them would make a different
// circle.
TEST(ListAddStep, LineParentsAscendCircleParentsKeepTheirOrder)
{
    struct Row {
        const char* name;
        int32_t a, b, code;
        int32_t parentA, parentB, kind;
    };
    const Row rows[] = {
        {"line in order", 1, 2, kLine, 1, 2, kLine},
        {"line swapped", 2, 1, kLine, 1, 2, kLine},
        {"circle about A", 1, 2, kCirc, 1, 2, kCirc},
        {"circle about B", 2, 1, kCirc, 2, 1, kCirc},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        list.Seed();
        list.Pending().first = 1;
        ASSERT_TRUE(list.AddStep(row.a, row.b, row.code));
        const EItem s = list.GetStep(3);
        EXPECT_EQ(s.number, 3);
        EXPECT_EQ(s.parentA, row.parentA);
        EXPECT_EQ(s.parentB, row.parentB);
        EXPECT_EQ(s.kind, row.kind);
        EXPECT_EQ(s.object.kind, row.kind);
        // Only points take a pointNo; lines and circles hold 0 and leave pointCount as it was.
        EXPECT_EQ(s.pointNo, 0);
        EXPECT_EQ(list.pointCount(), 2);
        EXPECT_TRUE(PendingIs(list, 0, 0, 0));
    }
}

TEST(ListAddStep, CircleAboutTheFirstParent)
{
    EList list;
    list.Seed();
    // The centre is step 2 at (1, 0) and the circle passes through step 1 at (0, 0), which gives
    // radius 1.
    ASSERT_TRUE(list.AddStep(2, 1, kCirc));
    const EItem s = list.GetStep(3);
    ASSERT_EQ(s.object.kind, kCirc);
    EXPECT_EQ(s.object.circ->cx.Value(), 1.0);
    EXPECT_EQ(s.object.circ->cy.Value(), 0.0);
    EXPECT_EQ(s.object.circ->radius.Value(), 1.0);
}

TEST(ListAddStep, IntersectionPointTakesTheNextLetter)
{
    EList list;
    BuildSevenSteps(list);
    // Steps 4 and 5 are circles of radius 1 about (0, 0) and (1, 0). They meet at x = 0.5 and y =
    // ±0.866, and the parent order 4, 5 selects the lower point. It is the third point after A and
    // B, hence pointNo 3 although its step number is 6.
    const EItem c = list.GetStep(6);
    EXPECT_EQ(c.kind, kPoint);
    EXPECT_EQ(c.pointNo, 3);
    EXPECT_EQ(list.pointCount(), 3);
    ASSERT_EQ(c.object.kind, kPoint);
    // It lies on both parent circles, below AB for this order of the parents.
    EXPECT_TRUE(list.GetStep(4).object.circ->Distance(*c.object.point) < 1e-9);
    EXPECT_TRUE(list.GetStep(5).object.circ->Distance(*c.object.point) < 1e-9);
    EXPECT_LT(c.object.point->y.Value(), 0.0);
}

TEST(ListAddStep, RejectionChangesNothing)
{
    struct Row {
        const char* name;
        int32_t a, b, code;
    };
    // The list has ten steps, so 11 is the first number beyond it. Steps 3 and 10 are the lines y
    // = 0 and y = 1, which never meet. The other rows pair a code with parents of the wrong kind,
    // give points that coincide, or use a code that AddStep does not accept.
    const Row rows[] = {
        {"coincident points", 1, 1, kLine},
        {"circle of radius zero", 2, 2, kCirc},
        {"first number zero", 0, 1, kLine},
        {"second number zero", 1, 0, kLine},
        {"negative number", -1, 2, kLine},
        {"second beyond the list", 1, 11, kLine},
        {"first beyond the list", 11, 1, kLine},
        {"code zero", 1, 2, 0},
        {"two points as an intersection", 1, 2, kPoint},
        {"point with a line", 1, 3, kPoint},
        {"line with a point", 3, 1, kLine},
        {"parallel lines", 3, 10, kPoint},
        {"curves with code line", 4, 5, kLine},
        {"code diag", 1, 2, kDiag},
        {"code out of the table", 1, 2, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        BuildTenSteps(list);
        // An accepted step clears the choice, so one is set before the snapshot, while the call
        // under test is going to be refused.
        list.Pending().Set(4, 5);
        const ListState before = StateOf(list);
        EXPECT_FALSE(list.AddStep(row.a, row.b, row.code));
        EXPECT_EQ(StateOf(list), before);
    }
}

TEST(ListDeleteStep, SevenStepExample)
{
    struct Row {
        const char* name;
        int32_t n;
        // number, pointNo, parentA, parentB, kind of the steps that remain
        std::vector<std::array<int32_t, 5>> remaining;
        int32_t points;
    };
    // Deletion removes the step and whatever depends on it, directly or through other steps, then
    // closes the gaps in numbers, letters and parents. Without the line at 3, the point's parents
    // 4, 5 become 3, 4, and the last line's 1, 6 becomes 1, 5. Deleting step 1 leaves only B,
    // since the other steps are built on A.
    const Row rows[] = {
        {"circle with its dependants",
         4,
         {{1, 1, 0, 0, kPoint}, {2, 2, 0, 0, kPoint}, {3, 0, 1, 2, kLine}, {4, 0, 2, 1, kCirc}},
         2},
        {"first given point", 1, {{1, 1, 0, 0, kPoint}}, 1},
        {"last step only",
         7,
         {{1, 1, 0, 0, kPoint},
          {2, 2, 0, 0, kPoint},
          {3, 0, 1, 2, kLine},
          {4, 0, 1, 2, kCirc},
          {5, 0, 2, 1, kCirc},
          {6, 3, 4, 5, kPoint}},
         3},
        {"the intersection point",
         6,
         {{1, 1, 0, 0, kPoint},
          {2, 2, 0, 0, kPoint},
          {3, 0, 1, 2, kLine},
          {4, 0, 1, 2, kCirc},
          {5, 0, 2, 1, kCirc}},
         2},
        {"the line, nothing depends on it",
         3,
         {{1, 1, 0, 0, kPoint},
          {2, 2, 0, 0, kPoint},
          {3, 0, 1, 2, kCirc},
          {4, 0, 2, 1, kCirc},
          {5, 3, 3, 4, kPoint},
          {6, 0, 1, 5, kLine}},
         3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        BuildSevenSteps(list);
        ASSERT_EQ(list.pointCount(), 3);
        list.Pending().Set(1, 2);
        const uint64_t revision = list.Revision();
        ASSERT_TRUE(list.DeleteStep(row.n));
        const ListState after = StateOf(list);
        EXPECT_EQ(after.records, row.remaining);
        EXPECT_EQ(after.points, row.points);
        EXPECT_TRUE(PendingIs(list, 0, 0, 0));
        EXPECT_GT(after.revision, revision);
    }
}

TEST(ListDeleteStep, KeepsTheGeometryOfTheStepsThatCloseUp)
{
    EList list;
    BuildSevenSteps(list);
    // Copied by value before the deletion, because step 5 moves down to number 4 and the old
    // number then names another step or none.
    const EItem circle = list.GetStep(5);
    ASSERT_TRUE(list.DeleteStep(4));
    const EItem moved = list.GetStep(4);
    ASSERT_EQ(moved.object.kind, kCirc);
    EXPECT_EQ(moved.object.circ->cx.Value(), circle.object.circ->cx.Value());
    EXPECT_EQ(moved.object.circ->radius.Value(), circle.object.circ->radius.Value());

    // The given point B closes up to A's letter.
    ASSERT_TRUE(list.DeleteStep(1));
    // The remaining line and circle both have A as a parent and go with it. B keeps its place at x
    // = 1 and only its number and letter change.
    ASSERT_EQ(list.stepCount(), 1);
    const EItem b = list.GetStep(1);
    EXPECT_EQ(b.pointNo, 1);
    EXPECT_EQ(b.object.point->x.Value(), 1.0);
}

TEST(ListDeleteStep, OutOfRangeChangesNothing)
{
    EList list;
    BuildSevenSteps(list);
    list.Pending().Set(4, 5);
    const ListState before = StateOf(list);
    // Valid numbers run from 1 to 7, so 0 and 8 are the nearest ones outside.
    for (const int32_t n : {0, -1, 8, 1000}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(list.DeleteStep(n));
        EXPECT_EQ(StateOf(list), before);
    }
    EList empty;
    const uint64_t emptyRevision = empty.Revision();
    EXPECT_FALSE(empty.DeleteStep(1));
    EXPECT_EQ(empty.Revision(), emptyRevision);
}

TEST(ListLookup, NumbersThatNameNoStepGiveTheEmptyStep)
{
    EList list;
    BuildSevenSteps(list);
    for (const int32_t n : {0, -3, 8}) {
        SCOPED_TRACE(n);
        const EItem s = list.GetStep(n);
        EXPECT_EQ(s.object.kind, kVoid);
        EXPECT_EQ(s.kind, kVoid);
        EXPECT_EQ(s.number, 0);
        EXPECT_EQ(s.pointNo, 0);
        EXPECT_EQ(s.parentA, 0);
        EXPECT_EQ(s.parentB, 0);
        EXPECT_EQ(list.KindOf(n), kVoid);
        // GetStep answers a bad number with an empty step, but StepPtr returns null, so its
        // callers must check before they dereference.
        EXPECT_EQ(list.StepPtr(n), nullptr);
        // The output starts as a point, so finding kVoid afterwards shows that a failed Derive
        // empties it and does not leave the old object in place.
        EObject out(EPoint(3.0, 3.0));
        EXPECT_FALSE(list.Derive(n, 4, kPoint, out));
        EXPECT_EQ(out.kind, kVoid);
    }
    // StepAtIndex counts from 0 while GetStep counts from 1: index 6 is step 7.
    EXPECT_EQ(list.StepAtIndex(0).number, 1);
    EXPECT_EQ(list.StepAtIndex(6).number, 7);
}

TEST(ListLookup, DefaultCodeIsAnIntersectionForTwoCurvesOnly)
{
    EList list;
    BuildSevenSteps(list);
    struct Row {
        int32_t a, b, code;
    };
    // Code 0 means that the pair has no intersection to offer: two points, a point with a curve,
    // or a number outside 1 to 7. The order of two curves makes no difference to the code.
    const Row rows[] = {{3, 4, kPoint}, {4, 3, kPoint}, {4, 5, kPoint}, {3, 7, kPoint}, {1, 2, 0},
                        {1, 3, 0},      {4, 6, 0},      {0, 3, 0},      {3, 8, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.a << "," << row.b);
        EXPECT_EQ(list.DefaultCode(row.a, row.b), row.code);
    }
}

TEST(ListLookup, DeriveGivesBothIntersectionsByOrder)
{
    EList list;
    BuildSevenSteps(list);
    EObject below, above;
    ASSERT_TRUE(list.Derive(4, 5, kPoint, below));
    ASSERT_TRUE(list.Derive(5, 4, kPoint, above));
    // Step 6 was made from the same parents in the same order, so the result must be identical,
    // not just close. Reversing the parents gives the mirrored point, near (0.5, 0.866).
    EXPECT_TRUE(*below.point == *list.GetStep(6).object.point);
    EXPECT_NEAR(above.point->x.Value(), 0.5, 1e-12);
    EXPECT_NEAR(above.point->y.Value(), -below.point->y.Value(), 1e-12);
    EXPECT_GT(above.point->y.Value(), 0.8);
}

TEST(ListClear, RemovesEverythingAndClearsTheFlag)
{
    EList list;
    BuildSevenSteps(list);
    list.Pending().Set(4, 5);
    const uint64_t revision = list.Revision();
    list.Clear();
    EXPECT_EQ(list.stepCount(), 0);
    EXPECT_EQ(list.pointCount(), 0);
    EXPECT_TRUE(PendingIs(list, 0, 0, 0));
    EXPECT_EQ(list.Pending().list, &list);
    // Clearing counts as a change: the revision goes on rising and does not start over, so an
    // older revision cannot match the emptied list.
    EXPECT_GT(list.Revision(), revision);

    // A cleared list numbers and letters from the start again.
    list.AddGiven(EObject(EPoint(2.0, 3.0)));
    EXPECT_EQ(list.GetStep(1).number, 1);
    EXPECT_EQ(list.GetStep(1).pointNo, 1);
}

TEST(ListAddGiven, TakesTheObjectsKindAndNoParents)
{
    EList list;
    list.Seed();
    ELine l;
    ASSERT_TRUE(l.Set(EPoint(0.0, 2.0), EPoint(1.0, 3.0)));
    EObject line;
    line.SetLine(l);
    list.AddGiven(line);
    list.AddGiven(EObject(EPoint(5.0, 5.0)));
    const EItem s3 = list.GetStep(3);
    EXPECT_EQ(s3.kind, kLine);
    EXPECT_EQ(s3.pointNo, 0);
    EXPECT_EQ(s3.parentA, 0);
    // The line in step 3 took no letter, so this point follows A and B as number 3 although it is
    // step 4.
    EXPECT_EQ(list.GetStep(4).pointNo, 3);
    EXPECT_EQ(list.pointCount(), 3);
}

TEST(ListRevision, PendingChangesLeaveTheRevision)
{
    EList list;
    list.Seed();
    // Choosing a step alters only the pending choice, not the construction, so the revision must
    // stay equal here, whereas adding or deleting a step raises it.
    const uint64_t revision = list.Revision();
    EXPECT_TRUE(list.Pending().Select(1));
    EXPECT_EQ(list.Revision(), revision);
}

}  // namespace
