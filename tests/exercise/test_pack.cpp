// The shipped exercises: each reads, and its own reference solves it at par.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EExercise.h"
#include "EList.h"
#include "ExerciseCheck.h"

namespace {

TEST(ExercisePack, EveryReferenceSolvesItsExerciseAtPar)
{
    const auto files = ShippedExercises({TESMAR_EXERCISES});
    EXPECT_GE(files.size(), 24u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const EExerciseLoad load = LoadExerciseFile(file);
        ASSERT_TRUE(load.ok()) << load.error;
        const EExercise& exercise = *load.exercise;
        // The given positions and all four moved ones keep the reference
        // derivable, so every check moves the givens four times.
        EXPECT_EQ(exercise.trials.size(), 5u);
        // The pack speaks German and French in full.
        for (const char* language : {"de", "fr"}) {
            SCOPED_TRACE(language);
            const auto texts = exercise.translations.find(language);
            ASSERT_NE(texts, exercise.translations.end());
            EXPECT_FALSE(texts->second.title.empty());
            EXPECT_FALSE(texts->second.statement.empty());
            EXPECT_EQ(texts->second.hints.size(), exercise.hints.size());
        }

        EList list;
        BuildReference(exercise, list);
        ASSERT_EQ(list.stepCount(), static_cast<int32_t>(exercise.steps.size()));
        const ECheckResult solved = CheckExercise(exercise, list);
        EXPECT_TRUE(solved.solved) << solved.reason;
        EXPECT_LE(solved.Moves(), exercise.par);

        // The start alone solves nothing, and a hint points into the reference.
        BuildStart(exercise, list);
        const ECheckResult start = CheckExercise(exercise, list);
        EXPECT_FALSE(start.solved);
        EXPECT_EQ(start.Moves(), 0);
        EObject hint;
        EXPECT_GT(HintStep(exercise, list, hint), exercise.startCount);
        EXPECT_NE(hint.kind, kVoid);
    }
}

// Only beside the program, or where TESMAR_DATA says: an installed program
// never reads the folders of the machine that built it.
TEST(ExercisePack, ShippedDataIsLookedForBesideTheProgramOnly)
{
    unsetenv("TESMAR_DATA");
    EXPECT_EQ(ExerciseFolders("/opt/t/bin"), std::vector<std::filesystem::path>{"/opt/t/bin/../share/tesmar/exercises"});
    setenv("TESMAR_DATA", "/srv/data", 1);
    EXPECT_EQ(ExerciseFolders("/opt/t/bin"), std::vector<std::filesystem::path>{"/srv/data/exercises"});
    unsetenv("TESMAR_DATA");
}

TEST(ExercisePack, FoldersAreSearchedInOrder)
{
    const auto files = ShippedExercises({"/nonexistent", TESMAR_EXERCISES});
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front().filename(), "01-double.tsme");
    EXPECT_TRUE(ShippedExercises({"/nonexistent"}).empty());
}

}  // namespace
