// Exercises with points on lines and circles: the checker slides them at
// every trial, so only a construction that holds wherever they lie solves.
#include <gtest/gtest.h>

#include <string>

#include "EExercise.h"
#include "EList.h"
#include "ExerciseCheck.h"
#include "ExerciseWriter.h"

namespace {

EExercise Shipped(const char* name)
{
    const EExerciseLoad load = LoadExerciseFile(std::string(TESMAR_EXERCISES) + "/" + name + ".tsme");
    EXPECT_TRUE(load.ok()) << load.error;
    return load.ok() ? *load.exercise : EExercise();
}

// The crossing of curves a and b that is not at `not_at`.
int32_t OtherCrossing(EList& list, int32_t a, int32_t b, int32_t notAt)
{
    const EPoint away = *list.StepPtr(notAt)->object.point;
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        EObject o;
        if (list.Derive(x, y, kPoint, o) && !(*o.point == away)) {
            EXPECT_TRUE(list.AddStep(x, y, kPoint));
            return list.stepCount();
        }
    }
    ADD_FAILURE() << "no other crossing";
    return 0;
}

// The perpendicular bisector of the points p and q: returns its line.
int32_t Bisector(EList& list, int32_t p, int32_t q)
{
    EXPECT_TRUE(list.AddStep(p, q, kCirc));
    const int32_t c1 = list.stepCount();
    EXPECT_TRUE(list.AddStep(q, p, kCirc));
    const int32_t c2 = list.stepCount();
    EXPECT_TRUE(list.AddStep(c1, c2, kPoint));
    EXPECT_TRUE(list.AddStep(c2, c1, kPoint));
    EXPECT_TRUE(list.AddStep(list.stepCount() - 1, list.stepCount(), kLine));
    return list.stepCount();
}

// "Perpendicular with points of your own": A, B, C, lAB. A point D of the
// solver's own on AB, the circle about C through D meeting AB again at E; the
// bisector of DE passes through C wherever D is.
TEST(ExerciseCheckOn, APointOfTheSolversOwnWorksWhereverItLies)
{
    const EExercise exercise = Shipped("30-perpendicular-own-point");
    for (const double along : {0.9, -0.4, 2.5}) {
        SCOPED_TRACE(along);
        EList list;
        BuildStart(exercise, list);
        ASSERT_TRUE(list.AddOn(4, along));
        const int32_t d = list.stepCount();
        ASSERT_TRUE(list.AddStep(3, d, kCirc));
        const int32_t e = OtherCrossing(list, 4, list.stepCount(), d);
        Bisector(list, d, e);
        const ECheckResult result = CheckExercise(exercise, list);
        EXPECT_TRUE(result.solved) << result.reason;
        EXPECT_EQ(result.Curves(), 4);
    }
}

// The same point put at C's foot by eye, and the line through C and it: the
// perpendicular only while the point stays where it was put.
TEST(ExerciseCheckOn, APointThatFitsOnlyWhereItWasPutDoesNotSolve)
{
    const EExercise exercise = Shipped("30-perpendicular-own-point");
    EList list;
    BuildStart(exercise, list);
    ASSERT_TRUE(list.AddOn(4, 0.3));
    ASSERT_TRUE(list.AddStep(3, list.stepCount(), kLine));
    const ECheckResult result = CheckExercise(exercise, list);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.reason, "the line through C perpendicular to AB is there only where the given points lie now")
        << result.reason;
}

// "Perpendicular at any point": the start's C on AB slides at every trial.
TEST(ExerciseCheckOn, TheStartsPointsSlideAtEveryTrial)
{
    const EExercise exercise = Shipped("29-perpendicular-anywhere");
    ASSERT_GT(exercise.trials.size(), 1u);
    const EPoint fixed = *exercise.trials.front().objects[3].point;
    for (std::size_t t = 1; t < exercise.trials.size(); ++t) {
        SCOPED_TRACE(t);
        const EPoint moved = *exercise.trials[t].objects[3].point;
        EXPECT_FALSE(moved == fixed);
        // Still on the line through the trial's A and B.
        const EPoint a = exercise.trials[t].given[0], b = exercise.trials[t].given[1];
        const double cross = (b.x.Value() - a.x.Value()) * (moved.y.Value() - a.y.Value()) -
                             (b.y.Value() - a.y.Value()) * (moved.x.Value() - a.x.Value());
        EXPECT_NEAR(cross, 0.0, 1e-12);
    }

    // Built on C, whatever the solver did to it, the perpendicular solves...
    EList list;
    BuildStart(exercise, list);
    ASSERT_TRUE(list.MoveOn(4, 0.35));
    ASSERT_TRUE(list.AddStep(4, 1, kCirc));
    const int32_t a2 = OtherCrossing(list, 3, list.stepCount(), 1);
    Bisector(list, 1, a2);
    const ECheckResult solved = CheckExercise(exercise, list);
    EXPECT_TRUE(solved.solved) << solved.reason;

    // ...and built on a point of the solver's own put where C is, it does not.
    EList copy;
    BuildStart(exercise, copy);
    ASSERT_TRUE(copy.AddOn(3, 0.7));
    const int32_t own = copy.stepCount();
    ASSERT_TRUE(copy.AddStep(own, 1, kCirc));
    const int32_t b2 = OtherCrossing(copy, 3, copy.stepCount(), 1);
    Bisector(copy, 1, b2);
    const ECheckResult unsolved = CheckExercise(exercise, copy);
    EXPECT_FALSE(unsolved.solved);
    EXPECT_NE(unsolved.reason.find("only where the given points lie now"), std::string::npos) << unsolved.reason;
}

// Saved as an exercise, a construction keeps its points on curves, their
// parameters bit for bit, and solves what it was saved as.
TEST(ExerciseCheckOn, AnExerciseWrittenFromAConstructionKeepsThem)
{
    EList list;
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddOn(3, 0.1 + 0.6));  // 4 pC, at 0.69999999999999996
    ASSERT_TRUE(list.AddStep(4, 1, kCirc));
    const int32_t a2 = OtherCrossing(list, 3, list.stepCount(), 1);
    const int32_t perpendicular = Bisector(list, 1, a2);
    EExerciseDraft draft;
    draft.title = "Upright";
    draft.statement = "Construct the perpendicular to AB at C.";
    draft.records = RecordsOf(list);
    draft.startCount = 4;
    draft.goal = {perpendicular};
    const EExerciseText written = WriteExercise(draft);
    ASSERT_TRUE(written.ok()) << written.error;
    const EExerciseLoad load = ParseExercise(written.text);
    ASSERT_TRUE(load.ok()) << load.error;
    ASSERT_TRUE(load.exercise->steps[3].IsOn());
    EXPECT_EQ(load.exercise->steps[3].along, 0.1 + 0.6);
    const ECheckResult solved = CheckExercise(*load.exercise, list);
    EXPECT_TRUE(solved.solved) << solved.reason;
}

}  // namespace
