// Writing an exercise from a construction: what is written opens, and the
// construction it was written from solves it.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "EExercise.h"
#include "EList.h"
#include "ETool.h"
#include "ExerciseCheck.h"
#include "ExerciseWriter.h"
#include "ToolFile.h"

namespace {

// The midpoint of AB built in the list: circles about A and B (3, 4), their
// crossings (5, 6), the line through them (7), the line AB (8) and the
// midpoint (9).
std::vector<ERecord> MidpointConstruction()
{
    EList list;
    list.Seed();
    for (const auto [a, b, code] :
         {std::array{1, 2, 3}, {2, 1, 3}, {3, 4, 1}, {4, 3, 1}, {5, 6, 2}, {1, 2, 2}, {7, 8, 1}})
        EXPECT_TRUE(list.AddStep(a, b, code));
    return RecordsOf(list);
}

EExerciseDraft MidpointDraft()
{
    EExerciseDraft draft;
    draft.title = "Halfway";
    draft.statement = "Construct the midpoint of the segment AB.";
    draft.hints = {"Two circles.", "Their crossings."};
    draft.records = MidpointConstruction();
    draft.startCount = 2;
    draft.goal = {9};
    draft.segments = {{1, 2}};
    return draft;
}

TEST(ExerciseWriter, WritesWhatOpensAndIsSolvedByItsConstruction)
{
    struct Row {
        const char* name;
        int32_t startCount;
        std::vector<int32_t> goal;
        int32_t par;    // what the goal costs: the construction's other steps are no part of it
        int32_t moves;  // the whole construction's
        int32_t authorsPar = 0;
    } rows[] = {
        {"from the given points", 2, {9}, 4, 4},
        // Playback stopped after the two circles: they are the start.
        {"from a played-back start", 4, {9}, 2, 2},
        {"two goals", 2, {7, 9}, 4, 4},
        {"a goal the two circles make", 2, {5}, 2, 4},
        {"the bisector without the line AB", 2, {7}, 3, 4},
        {"the author's par", 2, {9}, 6, 4, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EExerciseDraft draft = MidpointDraft();
        draft.startCount = row.startCount;
        draft.goal = row.goal;
        draft.par = row.authorsPar;
        EXPECT_EQ(GoalCost(draft).lines + GoalCost(draft).circles, row.authorsPar ? 4 : row.par);
        const EExerciseText written = WriteExercise(draft);
        ASSERT_TRUE(written.ok()) << written.error;
        const EExerciseLoad load = ParseExercise(written.text);
        ASSERT_TRUE(load.ok()) << load.error;
        const EExercise& e = *load.exercise;
        EXPECT_EQ(e.title, "Halfway");
        EXPECT_EQ(e.statement, draft.statement);
        EXPECT_EQ(e.hints, draft.hints);
        EXPECT_EQ(e.startCount, row.startCount);
        EXPECT_EQ(e.goal, row.goal);
        EXPECT_EQ(e.par, row.par);
        EXPECT_EQ(e.segments, draft.segments);
        const ECheckResult solved = CheckExercise(e, draft.records);
        EXPECT_TRUE(solved.solved) << solved.reason;
        EXPECT_EQ(solved.Moves(), row.moves);
        // The start alone does not solve it.
        const ECheckResult start =
            CheckExercise(e, std::span<const ERecord>(draft.records).first(static_cast<std::size_t>(row.startCount)));
        EXPECT_FALSE(start.solved);
    }
}

// The switch that keeps the relations panel closed: written only when it
// closes it, and read back as written.
TEST(ExerciseWriter, WritesTheRelationsSwitchOnlyWhereItClosesThePanel)
{
    for (const bool relations : {true, false}) {
        SCOPED_TRACE(relations);
        EExerciseDraft draft = MidpointDraft();
        draft.relations = relations;
        const EExerciseText written = WriteExercise(draft);
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_EQ(written.text.find("\"relations\"") != std::string::npos, !relations);
        const EExerciseLoad load = ParseExercise(written.text);
        ASSERT_TRUE(load.ok()) << load.error;
        EXPECT_EQ(load.exercise->relations, relations);
    }
}

TEST(ExerciseWriter, RefusesWhatCannotOpenWithTheParsersMessage)
{
    struct Row {
        const char* name;
        void (*change)(EExerciseDraft&);
        const char* error;
    } rows[] = {
        {"no goal", [](EExerciseDraft& d) { d.goal.clear(); }, "goal: no steps"},
        {"a goal in the start", [](EExerciseDraft& d) { d.startCount = 9; }, "the reference has no steps"},
        {"a goal the start holds", [](EExerciseDraft& d) { d.goal = {2}; }, "goal[0]: 2 is not between 3 and 9"},
        {"unlocking a tool it allows",
         [](EExerciseDraft& d) {
             d.records = MidpointConstruction();
             d.uses = {{3, 5, "PerpBisector"}};
             d.unlocks = "PerpBisector";
         },
         "unlocks: PerpBisector is one of the tools the exercise allows"},
        {"a point given late",
         [](EExerciseDraft& d) {
             ERecord free;
             free.at = EPoint(3.0, 1.0);
             d.records.insert(d.records.begin() + 4, free);
         },
         "step 5 is a point given after a constructed step"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EExerciseDraft draft = MidpointDraft();
        row.change(draft);
        const EExerciseText written = WriteExercise(draft);
        EXPECT_FALSE(written.ok());
        EXPECT_TRUE(written.text.empty());
        EXPECT_EQ(written.error.rfind(row.error, 0), 0u) << written.error;
    }
}

// A construction that uses tools names them as the tools allowed and gives
// its moves as the par in moves; the tool it unlocks is written when known.
TEST(ExerciseWriter, WritesTheToolsUsedAndTheirParInMoves)
{
    const EToolFolder builtIn = LoadToolFolder(TESMAR_TOOLS);
    EList list;
    list.Seed();
    // A circle drawn before playback's position, then the bisector of AB as
    // one use (8), the line AB and where they meet.
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    ASSERT_TRUE(ApplyTool(list, *builtIn.tools.Find("PerpBisector"), std::vector<int32_t>{1, 2}).ok);
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddStep(8, 9, kPoint));
    EExerciseDraft draft = MidpointDraft();
    draft.records = RecordsOf(list);
    draft.uses = ToolUsesOf(list);
    draft.startCount = 3;
    draft.goal = {10};
    draft.unlocks = "Midpoint";
    const EExerciseText written = WriteExercise(draft);
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_NE(written.text.find("\"tools\": [\"PerpBisector\"]"), std::string::npos) << written.text;
    const EExerciseLoad load = ParseExercise(written.text);
    ASSERT_TRUE(load.ok()) << load.error;
    const EExercise& e = *load.exercise;
    EXPECT_EQ(e.tools, std::vector<std::string>{"PerpBisector"});
    EXPECT_EQ(e.parMoves, 2);  // the use and the line AB
    EXPECT_EQ(e.par, 4);       // the bisector's two circles and line, and AB
    EXPECT_EQ(e.unlocks, "Midpoint");
    const ECheckResult solved = CheckExercise(e, list, &builtIn.tools);
    EXPECT_TRUE(solved.solved) << solved.reason;
    EXPECT_EQ(solved.Moves(), e.parMoves);
    EXPECT_EQ(solved.Curves(), e.par);

    // Without tools nothing of them is written.
    draft = MidpointDraft();
    const EExerciseText plain = WriteExercise(draft);
    ASSERT_TRUE(plain.ok()) << plain.error;
    for (const char* field : {"tools", "parMoves", "unlocks"})
        EXPECT_EQ(plain.text.find(field), std::string::npos) << field;
}

}  // namespace
