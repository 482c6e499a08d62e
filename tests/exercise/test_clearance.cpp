// How near a construction comes to a degeneracy, and the trials kept clear of one.
#include <gtest/gtest.h>

#include <vector>

#include "EExercise.h"
#include "ExerciseCheck.h"
#include "TrialClearance.h"

namespace {

ERecord Given(double x, double y)
{
    ERecord r;
    r.at = EPoint(x, y);
    return r;
}

ERecord Step(int32_t a, int32_t b, int32_t kind)
{
    ERecord r;
    r.a = a;
    r.b = b;
    r.kind = kind;
    return r;
}

TEST(TrialClearance, MeasuresTheNearestDegeneracy)
{
    struct Row {
        const char* name;
        std::vector<ERecord> records;
        double least, most;
    } rows[] = {
        // The crossings lie sqrt(3) apart; the centres, 1.
        {"crossing circles", {Given(0, 0), Given(1, 0), Step(1, 2, 3), Step(2, 1, 3), Step(3, 4, 1)}, 0.99, 1.01},
        {"nearly tangent circles",
         {Given(0, 0), Given(1, 0), Given(1.99, 0), Step(1, 2, 3), Step(3, 2, 3), Step(4, 5, 1)},
         0, 0.05},
        {"nearly parallel lines",
         {Given(0, 0), Given(1, 0), Given(0, 1), Given(1, 1.01), Step(1, 2, 2), Step(3, 4, 2), Step(5, 6, 1)},
         0.005, 0.015},
        {"a line nearly touching a circle",
         {Given(0, 0), Given(1, 0), Given(-1, 0.999), Given(1, 0.999), Step(1, 2, 3), Step(3, 4, 2), Step(6, 5, 1)},
         0, 0.1},
        {"two points of a line nearly meeting", {Given(0, 0), Given(1, 0), Given(1.001, 0), Step(2, 3, 2)}, 0, 0.002},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<EPoint> given;
        for (const ERecord& r : row.records)
            if (r.IsGiven())
                given.push_back(r.at);
        const std::vector<EObject> objects = DeriveRecords(row.records, given);
        const double clearance = Clearance(row.records, objects, 1.0, {});
        EXPECT_GE(clearance, row.least);
        EXPECT_LE(clearance, row.most);
    }
}

// B crosses the perpendicular bisector of AC on the way from the drawn
// positions to these: the circles about P and Q through B touch there.
TEST(TrialClearance, APathAcrossATangencyIsNotClear)
{
    const EExerciseLoad load = LoadExerciseFile(std::string(TESMAR_EXERCISES) + "/10-copy-length.tsme");
    ASSERT_TRUE(load.ok()) << load.error;
    const EExercise& exercise = *load.exercise;
    const std::vector<EPoint> across{EPoint(0, 0), EPoint(0.8, -0.45), EPoint(1.6, -0.5)};
    const std::vector<EPoint> along{EPoint(0, 0), EPoint(0.8, 0.45), EPoint(1.6, -0.5)};
    const EExercise::Trial& fixed = exercise.trials.front();
    const double scale = GivenScale(fixed.given);
    EXPECT_FALSE(ClearPath(exercise.steps, fixed.objects, fixed.given, across, scale, {}));
    EXPECT_TRUE(ClearPath(exercise.steps, fixed.objects, fixed.given, along, scale, {}));
    // And every trial the exercise keeps is clear.
    ASSERT_EQ(exercise.trials.size(), 5u);
    for (std::size_t t = 1; t < exercise.trials.size(); ++t)
        EXPECT_TRUE(ClearPath(exercise.steps, fixed.objects, fixed.given, exercise.trials[t].given, scale, {}));
}

}  // namespace
