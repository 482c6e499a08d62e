// The shipped exercises: each reads, and its own reference solves it at par.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EExercise.h"
#include "EList.h"
#include "ETool.h"
#include "ExerciseCheck.h"
#include "ToolFile.h"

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
            EXPECT_EQ(texts->second.goalNames.size(), exercise.goalNames.size());
        }
        // Where a statement asks for several things, the solver is told which
        // of them is missing in the statement's words, not by coordinates.
        if (exercise.goal.size() > 1) {
            ASSERT_EQ(exercise.goalNames.size(), exercise.goal.size());
            const std::set<std::string> distinct(exercise.goalNames.begin(), exercise.goalNames.end());
            EXPECT_EQ(distinct.size(), exercise.goal.size());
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

// The pars are the shortest solutions known, not merely the references' first
// drafts: these were once a move or more above them.
TEST(ExercisePack, ParsAreTheShortestSolutionsKnown)
{
    const struct Row {
        const char* exercise;
        int32_t par;
        int32_t parMoves;
    } rows[] = {
        {"16-square", 5, 3},   {"17-square-on-diagonal", 5, 2}, {"20-tangents", 6, 4}, {"23-trisect", 6, 0},
        {"26-centroid", 7, 4}, {"27-incircle", 9, 4},           {"28-pentagon", 7, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.exercise);
        const EExerciseLoad load = LoadExerciseFile(std::string(TESMAR_EXERCISES) + "/" + row.exercise + ".tsme");
        ASSERT_TRUE(load.ok()) << load.error;
        EXPECT_EQ(load.exercise->par, row.par);
        EXPECT_EQ(load.exercise->ReferenceMoves(), row.par);
        EXPECT_EQ(load.exercise->parMoves, row.parMoves);
    }
}

// Only beside the program, or where TESMAR_DATA says: an installed program
// never reads the folders of the machine that built it.
TEST(ExercisePack, ShippedDataIsLookedForBesideTheProgramOnly)
{
    unsetenv("TESMAR_DATA");
    EXPECT_EQ(ExerciseFolders("/opt/t/bin"),
              std::vector<std::filesystem::path>{"/opt/t/bin/../share/tesmar/exercises"});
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

// Builds a solution with tools: each use gives its output's step number.
class ToolSolver {
public:
    ToolSolver(EList& list, const EToolSet& tools) : m_list(list), m_tools(tools) {}
    int32_t Use(const char* name, std::vector<int32_t> inputs)
    {
        const ETool* tool = m_tools.Find(name);
        EXPECT_NE(tool, nullptr) << name;
        if (!tool)
            return 0;
        const EToolApplied applied = ApplyTool(m_list, *tool, inputs);
        EXPECT_TRUE(applied.ok) << name << ": " << applied.error;
        return applied.first + tool->outputs.back();
    }
    int32_t Step(int32_t a, int32_t b, int32_t code)
    {
        EXPECT_TRUE(m_list.AddStep(a, b, code)) << a << "," << b << "," << code;
        return m_list.stepCount();
    }

private:
    EList& m_list;
    const EToolSet& m_tools;
};

// Every tool an exercise allows is a built-in one that an earlier exercise of
// the pack unlocks, so the pack can be worked through in order; and a
// solution with those tools reaches the par in moves.
TEST(ExercisePack, ToolsAreUnlockedBeforeUseAndTheParInMovesIsReached)
{
    const EToolFolder builtIn = LoadToolFolder(TESMAR_TOOLS);
    ASSERT_TRUE(builtIn.errors.empty());
    // Step numbers: the given points A, B, C, then the start's steps.
    // A use's hidden steps serve as parents as any step does: a tool's
    // output less the positions between them in the tool's steps.
    const std::map<std::string, std::function<void(ToolSolver&)>> solutions = {
        // The start holds the circle about A through B (3).
        {"12-tangent-at-point",
         [](ToolSolver& s) {
             s.Use("PerpAt", {2, s.Step(1, 2, kLine)});
         }},
        // D above A on the perpendicular and its circle of radius AB, which
        // meets the circle about B through A (PerpAt's second circle) at C.
        {"16-square",
         [](ToolSolver& s) {
             const int32_t m = s.Use("PerpAt", {1, s.Step(1, 2, kLine)});
             const int32_t d = s.Step(m, m - 10, kPoint);
             s.Step(m - 9, s.Use("Compass", {1, 2, d}), kPoint);
         }},
        // The circle about the midpoint through A meets the bisector inside
        // the Midpoint use at the corners.
        {"17-square-on-diagonal",
         [](ToolSolver& s) {
             const int32_t m = s.Use("Midpoint", {1, 2});
             const int32_t c = s.Step(m, 1, kCirc);
             s.Step(m - 2, c, kPoint);
             s.Step(c, m - 2, kPoint);
         }},
        {"18-circumcircle",
         [](ToolSolver& s) {
             const int32_t o = s.Step(s.Use("PerpBisector", {1, 2}), s.Use("PerpBisector", {1, 3}), kPoint);
             s.Step(o, 1, kCirc);
         }},
        // The circle through the three points is made about its centre.
        {"19-centre-of-circle",
         [](ToolSolver& s) {
             s.Use("Circle3", {1, 2, 3});
         }},
        // The start holds the circle about A through B (4).
        {"20-tangents",
         [](ToolSolver& s) {
             const int32_t c = s.Step(s.Use("Midpoint", {1, 3}), 1, kCirc);
             s.Step(3, s.Step(4, c, kPoint), kLine);
             s.Step(3, s.Step(c, 4, kPoint), kLine);
         }},
        {"25-orthocentre",
         [](ToolSolver& s) {
             const int32_t h1 = s.Use("Perpendicular", {3, s.Step(1, 2, kLine)});
             const int32_t h2 = s.Use("Perpendicular", {1, s.Step(2, 3, kLine)});
             s.Step(h1, h2, kPoint);
         }},
        // The start holds the lines AB (4) and BC (5).
        {"26-centroid",
         [](ToolSolver& s) {
             const int32_t d1 = s.Step(3, s.Use("Midpoint", {1, 2}), kLine);
             const int32_t d2 = s.Step(1, s.Use("Midpoint", {2, 3}), kLine);
             s.Step(d1, d2, kPoint);
         }},
        // The start holds the lines AB (4), BC (5) and AC (6).
        {"27-incircle",
         [](ToolSolver& s) {
             const int32_t i = s.Step(s.Use("AngleBisector", {2, 1, 3}), s.Use("AngleBisector", {1, 2, 3}), kPoint);
             const int32_t f = s.Step(s.Use("Perpendicular", {i, 4}), 4, kPoint);
             s.Step(i, f, kCirc);
         }},
    };
    std::set<std::string> unlocked, allowed;
    std::size_t solvedWithTools = 0;
    for (const auto& file : ShippedExercises({TESMAR_EXERCISES})) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        const EExerciseLoad load = LoadExerciseFile(file);
        ASSERT_TRUE(load.ok()) << load.error;
        const EExercise& exercise = *load.exercise;
        for (const std::string& tool : exercise.tools) {
            allowed.insert(tool);
            EXPECT_NE(builtIn.tools.Find(tool), nullptr) << tool;
            EXPECT_TRUE(unlocked.count(tool)) << tool << " is not unlocked by an earlier exercise";
        }
        if (!exercise.unlocks.empty()) {
            EXPECT_NE(builtIn.tools.Find(exercise.unlocks), nullptr) << exercise.unlocks;
            EXPECT_TRUE(unlocked.insert(exercise.unlocks).second) << exercise.unlocks << " is unlocked twice";
        }
        // The par in moves is given exactly where tools are allowed.
        EXPECT_EQ(exercise.parMoves > 0, !exercise.tools.empty());
        const auto solution = solutions.find(name);
        if (exercise.tools.empty()) {
            EXPECT_EQ(solution, solutions.end());
            continue;
        }
        ASSERT_NE(solution, solutions.end()) << "no solution with its tools";
        EList list;
        BuildStart(exercise, list);
        ToolSolver solver(list, builtIn.tools);
        solution->second(solver);
        const ECheckResult result = CheckExercise(exercise, list, &builtIn.tools);
        EXPECT_TRUE(result.solved) << result.reason;
        EXPECT_EQ(result.Moves(), exercise.parMoves);
        // Fewer moves than the reference, each tool use costing its lines
        // and circles.
        EXPECT_LT(result.Moves(), exercise.ReferenceMoves());
        EXPECT_GT(result.Curves(), result.Moves());
        ++solvedWithTools;
    }
    EXPECT_EQ(solvedWithTools, solutions.size());
    EXPECT_EQ(unlocked.size(), builtIn.tools.size()) << "a built-in tool no exercise unlocks";
    // An unlock no later exercise allows would reward nothing.
    for (const std::string& tool : unlocked)
        EXPECT_TRUE(allowed.count(tool)) << tool << " is allowed by no exercise";
}

}  // namespace
