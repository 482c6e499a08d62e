// Compound tools in the list: a use appends one group, which stays whole
// through deletion, undo and renumbering, and counts as one move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ETool.h"
#include "ListFixtures.h"

namespace {

EToolInput PointInput(const char* name, EPoint at)
{
    EToolInput in;
    in.name = name;
    in.at[0] = at;
    return in;
}

// Parents a and b are slots of the tool, not step numbers of a list. The inputs take the slots
// from 1 on and the steps follow, so with two inputs the first step is slot 3.
EToolStep Step(const char* name, int32_t op, int32_t a, int32_t b)
{
    EToolStep s;
    s.name = name;
    s.op = op;
    s.a = a;
    s.b = b;
    return s;
}

// The perpendicular bisector of slots 1 and 2: circles 3 and 4, their
// crossings 5 and 6, the line 7.
ETool Bisector()
{
    ETool tool;
    tool.name = "Bisect";
    tool.inputs = {PointInput("A", EPoint(0.0, 0.0)), PointInput("B", EPoint(1.0, 0.0))};
    // X and Y have the same two circles as parents in opposite order. The order picks the
    // crossing, so m gets two different points to run through.
    tool.steps = {Step("cA", kCirc, 1, 2), Step("cB", kCirc, 2, 1), Step("X", kPoint, 3, 4), Step("Y", kPoint, 4, 3),
                  Step("m", kLine, 5, 6)};
    // Outputs count from 0 among the steps, not in slots: 4 is the fifth step, m, which is slot 7.
    tool.outputs = {4};
    return tool;
}

// Tests compare the bare pointer for identity: steps of one use hold the same EGroup object.
// Ownership stays with the steps, so the pointer must not outlive them. Null means that there is
// no such step or that it is in no group.
const EGroup* GroupAt(const EList& list, int32_t n)
{
    const EItem* s = list.StepPtr(n);
    return s ? s->group.get() : nullptr;
}

// A (0,0), B (1,0), C (0.3, 0.9), the bisector of A and B as steps 4..8.
void BuildBisected(EList& list)
{
    list.Seed();
    list.AddGiven(EObject(EPoint(0.3, 0.9)));
    // The inputs are steps 1 and 2. C already has number 3, so the tool's slots 3..7 become steps
    // 4..8.
    const int32_t inputs[] = {1, 2};
    ASSERT_TRUE(ApplyTool(list, Bisector(), inputs).ok);
}

TEST(ToolGroup, ApplyingAppendsTheStepsAsOneGroupWithOnlyTheOutputsShown)
{
    EList list;
    BuildBisected(list);
    ASSERT_EQ(list.stepCount(), 8);
    const EGroup* group = GroupAt(list, 4);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->tool, "Bisect");
    EXPECT_EQ(group->inputs, (std::vector<int32_t>{1, 2}));
    for (int32_t n = 4; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(GroupAt(list, n), group);
        EXPECT_EQ(list.GroupFirst(n), 4);
        // The output at position 4 is step 4 + 4 = 8; the other four are intermediates and stay
        // hidden.
        EXPECT_EQ(list.IsHidden(n), n != 8);
    }
    EXPECT_EQ(list.GroupFirst(3), 0);

    // The same records, bit for bit, as the steps made one by one.
    EList hand;
    hand.Seed();
    hand.AddGiven(EObject(EPoint(0.3, 0.9)));
    hand.AddStep(1, 2, kCirc);
    hand.AddStep(2, 1, kCirc);
    hand.AddStep(4, 5, kPoint);
    hand.AddStep(5, 4, kPoint);
    hand.AddStep(6, 7, kLine);
    for (int32_t n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(list.GetStep(n).Rule().a, hand.GetStep(n).Rule().a);
        EXPECT_EQ(list.GetStep(n).Rule().b, hand.GetStep(n).Rule().b);
        EXPECT_EQ(Coordinates(list.GetStep(n).object), Coordinates(hand.GetStep(n).object));
    }
    EXPECT_EQ(CountMoves(list), (EMoves{1, 1, 2}));
    EXPECT_EQ(MovesText(CountMoves(list)), "1 move (1 L, 2 C)");
    EXPECT_TRUE(GroupIsToolUse(list, 4, Bisector()));
}

TEST(ToolGroup, AFailedUseChangesNothing)
{
    struct Row {
        const char* name;
        std::vector<int32_t> inputs;
        const char* error;
    };
    // The rows fail at different stages: the number of inputs, then their kinds, where a missing
    // step counts as no point, then the construction. With {2, 2} both inputs are points, but cA
    // would be a circle about B through B, without a radius.
    const Row rows[] = {
        {"too few inputs", {1}, "Bisect needs 2 inputs, not 1"},
        {"a line for a point", {1, 4}, "Bisect: input 2 must be a point"},
        {"no such step", {1, 99}, "Bisect: input 2 must be a point"},
        {"one point twice", {2, 2}, "Bisect: cA cannot be made from these inputs"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        list.Seed();
        list.AddGiven(EObject(EPoint(0.3, 0.9)));
        list.AddStep(1, 3, kLine);
        const ListState before = StateOf(list);
        const EToolApplied applied = ApplyTool(list, Bisector(), row.inputs);
        EXPECT_FALSE(applied.ok);
        EXPECT_EQ(applied.error, row.error);
        EXPECT_EQ(StateOf(list), before);
    }
}

// Steps 9..11 after the group: 9 cAC, 10 the crossing of the bisector (8)
// with it, 11 a circle about an intermediate crossing (6) through C.
void BuildWithDependents(EList& list)
{
    BuildBisected(list);
    ASSERT_TRUE(list.AddStep(1, 3, kCirc));
    ASSERT_TRUE(list.AddStep(8, 9, kPoint));
    ASSERT_TRUE(list.AddStep(6, 3, kCirc));
}

TEST(ToolGroup, DeletingAnyPartTakesTheWholeGroupAndWhatDependsOnIt)
{
    struct Row {
        const char* name;
        int32_t deleted;
        int32_t left;  // steps left
        bool grouped;  // whether the group is still there
    };
    // There are 11 steps. Losing any of 4..8 takes the whole group, step 10, which uses 8, and
    // step 11, which uses 6, so 4 stay. Deleting B takes B as well, leaving 3. Deleting C takes 9,
    // 10 and 11 but not the group, which stands on A and B, so 7 stay.
    const Row rows[] = {
        {"its first step", 4, 4, false},  // 1..3 and cAC
        {"an intermediate", 6, 4, false},
        {"its output", 8, 4, false},
        {"an input", 2, 3, false},  // A, C and cAC
        {"a step after it", 10, 10, true},
        {"a step using an intermediate", 11, 10, true},
        {"a step before it that it does not use", 3, 7, true},  // C takes cAC and its crossing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        BuildWithDependents(list);
        ASSERT_TRUE(list.DeleteStep(row.deleted));
        EXPECT_EQ(list.stepCount(), row.left);
        EXPECT_EQ(list.HasGroups(), row.grouped);
        EXPECT_EQ(list.groupCount(), row.grouped ? 1 : 0);
        // A group is one move however many curves it holds, and a curve outside groups is one
        // move. With step 10 deleted there are 1 group, 1 line and 4 circles, 3 of these curves in
        // the group: 1 + 5 - 3 = 3.
        EXPECT_EQ(CountMoves(list).moves,
                  list.groupCount() + list.lineCount() + list.circleCount() - list.groupedCurveCount());
    }
}

TEST(ToolGroup, RenumberingKeepsTheInputsAndTheToolUse)
{
    EList list;
    list.Seed();
    list.AddGiven(EObject(EPoint(0.3, 0.9)));
    list.AddGiven(EObject(EPoint(-0.4, 1.7)));
    const int32_t inputs[] = {3, 4};
    ASSERT_TRUE(ApplyTool(list, Bisector(), inputs).ok);
    ASSERT_TRUE(list.DeleteStep(1));
    ASSERT_EQ(list.GroupFirst(4), 4);
    // The group was built as steps 5..9 on 3 and 4. It keeps its inputs as list numbers, so
    // deleting step 1 has to rewrite them along with the parents.
    EXPECT_EQ(GroupAt(list, 4)->inputs, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(GroupAt(list, 8), GroupAt(list, 4));
    EXPECT_TRUE(GroupIsToolUse(list, 4, Bisector()));
    // A shown intermediate is no longer what the tool makes.
    list.SetHidden(5, false);
    EXPECT_FALSE(GroupIsToolUse(list, 4, Bisector()));
}

TEST(ToolGroup, OneUseIsOneUndoEntryAndUndoRestoresTheGroup)
{
    EList list;
    list.Seed();
    list.AddGiven(EObject(EPoint(0.3, 0.9)));
    const ListState before = StateOf(list);
    list.StartRecord();
    const int32_t inputs[] = {1, 2};
    ASSERT_TRUE(ApplyTool(list, Bisector(), inputs).ok);
    EList::Record record = list.TakeRecord();
    // Recording began with three steps in the list. Appending overwrites none of them, so there is
    // nothing to save.
    EXPECT_EQ(record.keep, 3);
    EXPECT_TRUE(record.removed.empty());

    std::vector<EItem> tail;  // undo
    // SwapTail exchanges the steps after keep with the vector. Given an empty one, it cuts the
    // list to 3 steps and hands back 4..8, which the redo puts in again.
    ASSERT_TRUE(list.SwapTail(record.keep, tail));
    EXPECT_EQ(StateOf(list).records, before.records);
    EXPECT_FALSE(list.HasGroups());
    ASSERT_TRUE(list.SwapTail(record.keep, tail));  // redo
    EXPECT_EQ(list.GroupFirst(8), 4);
    EXPECT_TRUE(GroupIsToolUse(list, 4, Bisector()));

    // Deleting an intermediate records the group from its first step on.
    list.StartRecord();
    ASSERT_TRUE(list.DeleteStep(6));
    record = list.TakeRecord();
    // Step 6 was named, but the deletion starts at the group's first step, 4, so the last
    // untouched step is 3 and not 5.
    EXPECT_EQ(record.keep, 3);
    ASSERT_TRUE(list.SwapTail(record.keep, record.removed));
    EXPECT_TRUE(GroupIsToolUse(list, 4, Bisector()));
    EXPECT_EQ(CountMoves(list), (EMoves{1, 1, 2}));
}

TEST(ToolGroup, UndoRefusesATailThatWouldSplitAGroup)
{
    EList list;
    BuildBisected(list);
    std::vector<EItem> whole;
    for (int32_t n = 4; n <= 8; ++n)
        whole.push_back(list.GetStep(n));
    struct Row {
        const char* name;
        int32_t keep;
        std::size_t from, to;  // the part of the group's steps in the tail
    };
    // The part is a half-open range of the five group steps: 0 to 3 is steps 4..6, 2 to 5 is steps
    // 6..8, and 3 to 4 is step 7 alone, placed after the kept steps 4 and 5.
    const Row rows[] = {
        {"the group's end cut off", 3, 0, 3},
        {"its start cut off", 3, 2, 5},
        {"after part of the group kept", 5, 3, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList copy;
        BuildBisected(copy);
        std::vector<EItem> tail(whole.begin() + row.from, whole.begin() + row.to);
        for (std::size_t i = 0; i < tail.size(); ++i)
            tail[i].parentA = tail[i].parentB = 1;  // parents fit anywhere; only the group is wrong
        const ListState before = StateOf(copy);
        EXPECT_FALSE(copy.SwapTail(row.keep, tail));
        EXPECT_EQ(StateOf(copy), before);
    }
}

TEST(ToolGroup, MakeGroupRefusesWhatIsNoGroup)
{
    EList list;
    BuildWithDependents(list);
    const auto Group = [](int32_t size, std::vector<int32_t> inputs, std::vector<int32_t> outputs) {
        auto g = std::make_shared<EGroup>();
        g->tool = "T";
        g->size = size;
        g->inputs = std::move(inputs);
        g->outputs = std::move(outputs);
        return g;
    };
    struct Row {
        const char* name;
        int32_t first;
        std::shared_ptr<EGroup> group;
    };
    // The list has 11 steps and a group at 4..8. Size 3 from step 10 would need a step 12, and
    // from step 7 would take in 7 and 8 of that group. Outputs are offsets from the first step, so
    // size 2 allows 0 and 1, and they must rise.
    const Row rows[] = {
        {"past the end", 10, Group(3, {1}, {0})},
        {"over a group", 7, Group(3, {1}, {0})},
        {"an input not before it", 9, Group(2, {9}, {0})},
        {"an output outside it", 9, Group(2, {1}, {2})},
        {"no output", 9, Group(2, {1}, {})},
        {"outputs out of order", 9, Group(3, {1}, {1, 0})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ListState before = StateOf(list);
        EXPECT_FALSE(list.MakeGroup(row.first, row.group));
        EXPECT_EQ(StateOf(list), before);
    }
    EXPECT_TRUE(list.MakeGroup(9, Group(3, {1, 3}, {1, 2})));
    // The line and circle counts include grouped curves: m, then cA, cB and steps 9 and 11. All
    // five lie in groups, so the moves are just the two groups.
    EXPECT_EQ(CountMoves(list), (EMoves{2, 1, 4}));
}

TEST(ToolCheck, RefusesAToolThatIsNotSound)
{
    struct Row {
        const char* name;
        void (*spoil)(ETool&);
        const char* error;
    };
    // To read the rows, the slots are A 1, B 2, cA 3, cB 4, X 5, Y 6 and m 7. So b = 5 makes cA
    // name the later X, and a = 1 gives X a point to cross. In the last row B falls on A and cA
    // has no radius.
    const Row rows[] = {
        {"an input no output uses",
         [](ETool& t) {
             // The new input takes slot 3, so cA moves to slot 4 and so on. The outputs are
             // positions among the steps and need no shift.
             t.inputs.push_back(PointInput("C", EPoint(2.0, 2.0)));
             for (EToolStep& s : t.steps) {  // the steps' slots move up by C's
                 s.a += s.a >= 3;
                 s.b += s.b >= 3;
             }
         },
         "Bisect: no output depends on the input C"},
        {"a parent after the step", [](ETool& t) { t.steps[0].b = 5; },
         "Bisect: cA names a step that is not before it"},
        {"a line of circles",
         [](ETool& t) {
             t.steps[4].a = 3;
             t.steps[4].b = 4;
         },
         "Bisect: m needs two points"},
        {"a crossing of points", [](ETool& t) { t.steps[2].a = 1; }, "Bisect: X needs two lines or circles"},
        {"a name twice", [](ETool& t) { t.steps[1].name = "cA"; }, "Bisect: the name cA is given twice"},
        {"no outputs", [](ETool& t) { t.outputs.clear(); }, "Bisect has no outputs"},
        {"not at its own positions", [](ETool& t) { t.inputs[1].at[0] = EPoint(0.0, 0.0); },
         "Bisect: cA cannot be made from these inputs (at the tool's own positions)"},
    };
    // An empty text means the tool is sound. This comes first so that a row's error can be put
    // down to its own change.
    EXPECT_EQ(CheckTool(Bisector()), "");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ETool tool = Bisector();
        row.spoil(tool);
        EXPECT_EQ(CheckTool(tool), row.error);
    }
}

}  // namespace
