// The checker: what solves an exercise and what only looks like it does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../StepBits.h"
#include "EExercise.h"
#include "EList.h"
#include "ETool.h"
#include "ExerciseCheck.h"
#include "ToolFile.h"
#include "TrialClearance.h"

namespace {

// The midpoint of AB: circles about A and B, the line through their
// crossings (7) and its meeting with AB (9).
constexpr const char* kMidpoint = R"({
  "version": 1, "title": "Midpoint", "statement": "Construct the midpoint of AB.",
  "start": {"given": [[0, 0], [1, 0]]},
  "reference": [[1, 2, 3], [2, 1, 3], [3, 4, 1], [4, 3, 1], [5, 6, 2], [1, 2, 2], [7, 8, 1]],
  "goal": [9]
})";

// The perpendicular bisector of AB, the line 7 alone.
constexpr const char* kBisector = R"({
  "version": 1, "title": "Perpendicular bisector", "statement": "Construct the perpendicular bisector of AB.",
  "start": {"given": [[0, 0], [1, 0]]},
  "reference": [[1, 2, 3], [2, 1, 3], [3, 4, 1], [4, 3, 1], [5, 6, 2]],
  "goal": [7]
})";

// The apex of the equilateral triangle on AB, above it.
constexpr const char* kApex = R"({
  "version": 1, "title": "Apex", "statement": "Construct C so that ABC is equilateral.",
  "start": {"given": [[0, 0], [1, 0]]},
  "reference": [[1, 2, 3], [2, 1, 3], [4, 3, 1]],
  "goal": [5]
})";

EExercise Load(const char* text)
{
    EExerciseLoad load = ParseExercise(text);
    EXPECT_TRUE(load.ok()) << load.error;
    return load.ok() ? std::move(*load.exercise) : EExercise{};
}

struct Step {
    double a, b;
    int32_t code;
};

// The exercise's start followed by `steps`; a step with code 0 is a free
// point at (a, b), as the cross tool places it.
void Build(const EExercise& exercise, EList& list, std::initializer_list<Step> steps)
{
    BuildStart(exercise, list);
    for (const Step& s : steps) {
        if (s.code == 0)
            ASSERT_TRUE(list.AddGiven(EObject(EPoint(s.a, s.b))));
        else
            ASSERT_TRUE(list.AddStep(int32_t(s.a), int32_t(s.b), s.code)) << s.a << "," << s.b << "," << s.code;
    }
}

TEST(ExerciseCheck, AcceptsReferenceAndRoutesToTheSameGeometry)
{
    const EExercise midpoint = Load(kMidpoint);
    const EExercise bisector = Load(kBisector);
    struct Row {
        const char* name;
        const EExercise& exercise;
        std::initializer_list<Step> steps;
        int32_t lines, circles;
    } rows[] = {
        {"reference", midpoint, {{1, 2, 3}, {2, 1, 3}, {3, 4, 1}, {4, 3, 1}, {5, 6, 2}, {1, 2, 2}, {7, 8, 1}}, 2, 2},
        {"reference with extra steps",
         midpoint,
         {{1, 2, 2},
          {1, 2, 3},
          {2, 1, 3},
          {4, 5, 1},
          {4, 3, 1},
          {6, 1, 3},
          {5, 4, 1},
          {6, 9, 2},
          {10, 3, 1},
          {1, 6, 2}},
         3,
         3},
        // Line AB first, circles the other way round, crossings taken in the
        // other order, and the meeting as line-with-line the other way.
        {"another order",
         midpoint,
         {{1, 2, 2}, {2, 1, 3}, {1, 2, 3}, {5, 4, 1}, {4, 5, 1}, {6, 7, 2}, {8, 3, 1}},
         2,
         2},
        // Circles of radius 2 about A and B meet on the same bisector, at
        // other points.
        {"other points of the same line",
         bisector,
         {{1, 2, 2},
          {2, 1, 3},
          {3, 4, 1},
          {1, 5, 3},
          {1, 2, 3},
          {7, 3, 1},
          {2, 8, 3},
          {6, 9, 1},
          {9, 6, 1},
          {10, 11, 2}},
         2,
         4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        Build(row.exercise, list, row.steps);
        const ECheckResult result = CheckExercise(row.exercise, list);
        EXPECT_TRUE(result.solved) << result.reason;
        EXPECT_EQ(result.lines, row.lines);
        EXPECT_EQ(result.circles, row.circles);
        EXPECT_TRUE(result.reason.empty());
    }
}

TEST(ExerciseCheck, RejectsWhatOnlyLooksRight)
{
    const EExercise midpoint = Load(kMidpoint);
    const EExercise apex = Load(kApex);
    std::string twoGoals = kMidpoint;
    twoGoals.replace(twoGoals.find("\"goal\": [9]"), 11, "\"goal\": [9, 7]");
    const EExercise midpointThenBisector = Load(twoGoals.c_str());
    // The apex lifted by one unit: a circle of radius 1 about it passes the
    // apex, and meets the circle about A only while A and B stay near where
    // they are drawn.
    const double apexHigh = std::sqrt(3.0) / 2 + 1;
    struct Row {
        const char* name;
        const EExercise& exercise;
        std::initializer_list<Step> steps;
        const char* reason;
    } rows[] = {
        {"nothing yet", midpoint, {}, "the point of the line AB at (0.5, 0) is not there yet"},
        {"a near miss", midpoint, {{0.501, 0, 0}}, "is not there yet"},
        // Said at once: it never counts, whatever the trials say.
        {"a free point on the answer",
         midpoint,
         {{0.5, 0, 0}},
         "the point of the line AB at (0.5, 0) is only a point placed freely, which does not count"},
        // Not passed over for the goal after it.
        {"a free point on the first of two goals",
         midpointThenBisector,
         {{0.5, 0, 0}},
         "the point of the line AB at (0.5, 0) is only a point placed freely"},
        // The bisector through a free point placed on it, met with AB.
        {"a line through a free point on the answer",
         midpoint,
         {{0.5, 0.7, 0}, {1, 3, 3}, {2, 3, 3}, {4, 5, 1}, {5, 4, 1}, {6, 7, 2}, {1, 2, 2}, {8, 9, 1}},
         "is there only where the given points lie now"},
        {"a crossing that comes apart",
         apex,
         {{0.5, apexHigh, 0}, {0.5, apexHigh + 1, 0}, {3, 4, 3}, {1, 2, 3}, {6, 5, 1}},
         "cannot be made again when the given points move"},
        {"the start deleted", midpoint, {}, "does not begin with the exercise's start"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        Build(row.exercise, list, row.steps);
        if (std::string(row.name) == "the start deleted")
            list.DeleteStep(2);
        const ECheckResult result = CheckExercise(row.exercise, list);
        EXPECT_FALSE(result.solved);
        EXPECT_NE(result.reason.find(row.reason), std::string::npos) << result.reason;
    }
}

TEST(ExerciseCheck, HintIsTheFirstMissingObjectTheGoalRestsOn)
{
    const EExercise midpoint = Load(kMidpoint);
    EList list;
    EObject hint;
    Build(midpoint, list, {});
    EXPECT_EQ(HintStep(midpoint, list, hint), 3);
    ASSERT_TRUE(hint.circ);
    EXPECT_DOUBLE_EQ(hint.circ->radius.Value(), 1.0);
    // Holding the first circle and line AB (step 8, made early), the next
    // missing one is the circle about B.
    Build(midpoint, list, {{1, 2, 3}, {1, 2, 2}});
    EXPECT_EQ(HintStep(midpoint, list, hint), 4);
    Build(midpoint, list, {{1, 2, 3}, {2, 1, 3}, {3, 4, 1}, {4, 3, 1}, {5, 6, 2}, {1, 2, 2}, {7, 8, 1}});
    EXPECT_EQ(HintStep(midpoint, list, hint), 0);
    EXPECT_EQ(hint.kind, kVoid);
}

// The checker derives records exactly as the construction list does, lines
// named from their higher point included, so what the checker accepts the list
// builds, bit for bit.
TEST(ExerciseCheck, DerivesRecordsAsTheListDoes)
{
    // A, B and two free points C, D; lines 5 (C to A) and 6 (D to B) named
    // downwards, their crossing 7, the circle 8 about A through B, and its
    // meetings with line 5 in both orders.
    std::vector<ERecord> records = {{},
                                    {},
                                    {},
                                    {},
                                    {3, 1, kLine, {}},
                                    {4, 2, kLine, {}},
                                    {5, 6, kPoint, {}},
                                    {1, 2, kCirc, {}},
                                    {5, 8, kPoint, {}},
                                    {8, 5, kPoint, {}}};
    const std::vector<EPoint> given = {EPoint(0.0, 0.0), EPoint(1.0, 0.0)};
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    int compared = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        EList list;
        list.Seed();
        for (std::size_t i = 2; i < 4; ++i) {
            records[i].at = EPoint(coordinate(rng), coordinate(rng));
            list.AddGiven(EObject(records[i].at));
        }
        bool built = true;
        for (std::size_t i = 4; i < records.size() && built; ++i)
            built = list.AddStep(records[i].a, records[i].b, records[i].kind);
        if (!built)
            continue;
        ++compared;
        const std::vector<EObject> objects = DeriveRecords(records, given);
        for (int32_t n = 1; n <= list.stepCount(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(objects[n - 1].kind, list.StepPtr(n)->object.kind);
            EXPECT_EQ(ObjectBits(objects[n - 1]), ObjectBits(list.StepPtr(n)->object));
        }
    }
    EXPECT_GT(compared, 20);
}

// Euclid I.2 on the shipped "Copy a length": the equilateral triangle on AC,
// its side from D through A extended by AB, and the circle about C through
// the matching point of DC. A trial that carries B across the perpendicular
// bisector of AC, where the reference's mirroring turns over, must not be one
// the checker uses.
TEST(ExerciseCheck, AcceptsEuclidsOwnCopyOfALength)
{
    const EExerciseLoad load = LoadExerciseFile(std::string(TESMAR_EXERCISES) + "/10-copy-length.tsme");
    ASSERT_TRUE(load.ok()) << load.error;
    EList list;
    Build(*load.exercise, list,
          {{3, 1, 3},
           {1, 3, 3},
           {4, 5, 1},
           {6, 1, 2},
           {1, 2, 3},
           {8, 7, 1},
           {6, 9, 3},
           {6, 3, 2},
           {11, 10, 1},
           {3, 12, 3}});
    const ECheckResult result = CheckExercise(*load.exercise, list);
    EXPECT_TRUE(result.solved) << result.reason;
    EXPECT_EQ(result.Moves(), 7);
}

// A file that does not keep the start (here the centroid's two given sides)
// is credited with every line and circle it holds after what it keeps.
TEST(ExerciseCheck, CountsTheMovesAfterWhatIsKeptOfTheStart)
{
    const EExerciseLoad load = LoadExerciseFile(std::string(TESMAR_EXERCISES) + "/26-centroid.tsme");
    ASSERT_TRUE(load.ok()) << load.error;
    ASSERT_EQ(load.exercise->startCount, 5);
    std::vector<ERecord> records(load.exercise->steps.begin(), load.exercise->steps.begin() + 3);
    for (const auto& [a, b] : {std::pair{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}}) {
        ERecord r;
        r.a = a;
        r.b = b;
        r.kind = kCirc;
        records.push_back(r);
    }
    const ECheckResult result = CheckExercise(*load.exercise, records);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.circles, 5);
    EXPECT_EQ(result.lines, 0);
}

// What is missing is said in words, by the given points where it can be; the
// pack's own names for its goals come first.
TEST(ExerciseCheck, NamesWhatIsMissingInWords)
{
    struct Row {
        const char* exercise;
        const char* missing;
        const char* named;  // with the pack's goal names, where it has them
    } rows[] = {
        {"10-copy-length", "the circle about C with radius AB is not there yet", nullptr},
        {"06-perpendicular-from-point", "the line through C perpendicular to AB is not there yet", nullptr},
        {"09-parallel", "the line through C parallel to AB is not there yet", nullptr},
        {"03-equilateral", "the line through A and (0.5, 0.866) is not there yet (2 of 2 goals missing)",
         "the triangle's side at A is not there yet (2 of 2 goals missing)"},
        {"18-circumcircle", "the circle about (0.5, 0.235) through A is not there yet", nullptr},
        {"28-pentagon", "the point at (0.309, 0.9511) is not there yet (4 of 4 goals missing)",
         "the upper corner next to B is not there yet (4 of 4 goals missing)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.exercise);
        const EExerciseLoad load = LoadExerciseFile(std::string(TESMAR_EXERCISES) + "/" + row.exercise + ".tsme");
        ASSERT_TRUE(load.ok()) << load.error;
        EExercise exercise = *load.exercise;
        EList list;
        BuildStart(exercise, list);
        EXPECT_EQ(CheckExercise(exercise, list).reason, row.named ? row.named : row.missing);
        exercise.goalNames.clear();
        EXPECT_EQ(CheckExercise(exercise, list).reason, row.missing);
    }
}

// A goal the exercise names is told by its name, in the reader's language
// where the file has one.
TEST(ExerciseCheck, NamesAGoalAsTheExerciseNamesIt)
{
    std::string text = kMidpoint;
    text.replace(text.find("\"goal\": [9]"), 11,
                 "\"goal\": [9], \"goalNames\": [\"the midpoint M of AB\"],\n"
                 "  \"translations\": {\"de\": {\"goalNames\": [\"der Mittelpunkt M von AB\"]}}");
    EExercise exercise = Load(text.c_str());
    EList list;
    Build(exercise, list, {});
    EXPECT_EQ(CheckExercise(exercise, list).reason, "the midpoint M of AB is not there yet");
    exercise.UseLanguage("de_AT");
    EXPECT_EQ(ReasonWords(exercise, CheckExercise(exercise, list)), "der Mittelpunkt M von AB is not there yet");
}

// Appends to `list` the point of the line `line` between its points `from`
// (at 0) and `to` (at 1) nearest `value` with `digits` binary digits, each
// digit a midpoint (two circles, the line through their crossings, and its
// meeting with `line`). Returns its step.
int32_t HalvedTowards(EList& list, int32_t line, int32_t from, int32_t to, double value, int digits)
{
    // Horner's rule from the last digit: x <- (x + digit) / 2.
    int32_t x = from;
    const auto bits = static_cast<uint64_t>(std::llround(std::ldexp(value, digits)));
    for (int i = 0; i < digits; ++i) {
        const int32_t end = (bits >> i) & 1 ? to : from;
        if (end == x)
            continue;
        const int32_t c1 = list.stepCount() + 1;
        EXPECT_TRUE(list.AddStep(x, end, kCirc));
        EXPECT_TRUE(list.AddStep(end, x, kCirc));
        EXPECT_TRUE(list.AddStep(c1, c1 + 1, kPoint));
        EXPECT_TRUE(list.AddStep(c1 + 1, c1, kPoint));
        EXPECT_TRUE(list.AddStep(c1 + 2, c1 + 3, kLine));
        EXPECT_TRUE(list.AddStep(c1 + 4, line, kPoint));
        x = c1 + 5;
    }
    return x;
}

// Approximations come within the kernel's tolerance of the answer and still
// solve nothing; the hint points at the goal they only approach.
TEST(ExerciseCheck, RefusesApproximations)
{
    struct Row {
        const char* exercise;
        std::vector<double> values;  // of AD, where D is the second point below
        bool doubled;                // D is (2, 0), the mirror of A in B, or else B
    } rows[] = {
        {"23-trisect", {1.0 / 3, 2.0 / 3}, false},
        {"21-sqrt3", {std::sqrt(3.0) / 2}, true},
        {"24-golden-section", {(std::sqrt(5.0) - 1) / 2}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.exercise);
        const EExerciseLoad load = LoadExerciseFile(std::string(TESMAR_EXERCISES) + "/" + row.exercise + ".tsme");
        ASSERT_TRUE(load.ok()) << load.error;
        const EExercise& exercise = *load.exercise;
        EList list;
        BuildStart(exercise, list);
        ASSERT_TRUE(list.AddStep(1, 2, kLine));
        const int32_t line = list.stepCount();
        int32_t end = 2;
        if (row.doubled) {
            ASSERT_TRUE(list.AddStep(2, 1, kCirc));
            ASSERT_TRUE(list.AddStep(line, line + 1, kPoint));
            end = list.stepCount();
        }
        // 22 digits: a miss of some 1e-7, within the kernel's 1e-6.
        for (const double value : row.values) {
            const int32_t at = HalvedTowards(list, line, 1, end, value, 22);
            const double x = list.StepPtr(at)->object.point->x.Value();
            const double wanted = value * (row.doubled ? 2 : 1);
            EXPECT_GT(std::fabs(x - wanted), 1e-8);
            EXPECT_LT(std::fabs(x - wanted), 1e-6);
        }
        const ECheckResult result = CheckExercise(exercise, list);
        EXPECT_FALSE(result.solved);
        EXPECT_NE(result.reason.find("is not there yet"), std::string::npos) << result.reason;
        EObject hint;
        EXPECT_GT(HintStep(exercise, list, hint), exercise.startCount);
    }
}

// The copy of a length with Euclid's construction as the reference: one of
// its trials carries B across the perpendicular bisector of AC, where the
// route that mirrors B in that bisector comes near a tangency. That route is
// judged on the other trials and solves the exercise.
TEST(ExerciseCheck, ASolutionNearADegeneracyAtATrialIsJudgedOnTheOthers)
{
    const EExercise euclid = Load(R"json({
      "version": 1, "title": "Copy a length (Euclid I.2)", "statement": "Construct the circle about C with radius AB.",
      "start": {"given": [[0, 0], [0.8, 0.3], [1.6, -0.5]]},
      "reference": [[3, 1, 3], [1, 3, 3], [4, 5, 1], [6, 1, 2], [1, 2, 3], [8, 7, 1], [6, 9, 3], [6, 3, 2],
                    [11, 10, 1], [3, 12, 3]],
      "goal": [13]
    })json");
    ASSERT_EQ(euclid.trials.size(), 5u);
    EList list;
    Build(euclid, list, {{1, 3, 3}, {3, 1, 3}, {5, 4, 1}, {4, 5, 1}, {6, 2, 3}, {7, 2, 3}, {9, 8, 1}, {3, 10, 3}});
    const std::vector<ERecord> records = RecordsOf(list);
    const EExercise::Trial& fixed = euclid.trials.front();
    const std::vector<EObject> atGiven = DeriveRecords(records, fixed.given);
    int32_t near = 0;
    for (std::size_t t = 1; t < euclid.trials.size(); ++t)
        near += !ClearPath(records, atGiven, fixed.given, euclid.trials[t].given, GivenScale(fixed.given), {});
    ASSERT_GE(near, 1) << "no trial of this seed tells the rule";
    const ECheckResult result = CheckExercise(euclid, list);
    EXPECT_TRUE(result.solved) << result.reason;
}

// A tool use is one move and its lines and circles still count; a tool the
// exercise does not name makes the construction unsolved, whatever it makes.
TEST(ExerciseCheck, CountsAToolUseAsOneMoveAndRefusesToolsNotAllowed)
{
    const EToolFolder builtIn = LoadToolFolder(TESMAR_TOOLS);
    ASSERT_TRUE(builtIn.errors.empty());
    const auto Allowing = [](const std::string& tools) {
        std::string text = kMidpoint;
        text.replace(text.find("\"goal\": [9]"), 11, "\"goal\": [9], \"tools\": " + tools);
        return Load(text.c_str());
    };
    struct Use {
        const char* tool;
        std::vector<int32_t> inputs;
    };
    struct Row {
        const char* name;
        std::string tools;
        std::vector<Use> uses;
        std::initializer_list<Step> steps;  // after the uses
        bool solved;
        EMoves moves;
        const char* reason;
    } rows[] = {
        {"the midpoint tool allowed", R"(["Midpoint"])", {{"Midpoint", {1, 2}}}, {}, true, {1, 2, 2}, ""},
        {"no tools allowed",
         "[]",
         {{"Midpoint", {1, 2}}},
         {},
         false,
         {1, 2, 2},
         "the tool Midpoint is not allowed in this exercise"},
        {"another tool allowed",
         R"(["PerpBisector"])",
         {{"Midpoint", {1, 2}}},
         {},
         false,
         {1, 2, 2},
         "the tool Midpoint is not allowed in this exercise"},
        // The bisector (7), the line AB and where they meet.
        {"a tool and two steps",
         R"(["PerpBisector"])",
         {{"PerpBisector", {1, 2}}},
         {{1, 2, 2}, {7, 8, 1}},
         true,
         {2, 2, 2},
         ""},
        // Two uses: two moves, all their curves counted.
        {"a tool used twice",
         R"(["PerpBisector", "Midpoint"])",
         {{"PerpBisector", {1, 2}}, {"Midpoint", {1, 2}}},
         {},
         true,
         {2, 3, 4},
         ""},
        {"one of two tools not allowed",
         R"(["PerpBisector"])",
         {{"PerpBisector", {1, 2}}, {"Midpoint", {1, 2}}},
         {},
         false,
         {2, 3, 4},
         "the tool Midpoint is not allowed in this exercise"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const EExercise exercise = Allowing(row.tools);
        EList list;
        BuildStart(exercise, list);
        for (const Use& use : row.uses) {
            const ETool* tool = builtIn.tools.Find(use.tool);
            ASSERT_NE(tool, nullptr);
            ASSERT_TRUE(ApplyTool(list, *tool, use.inputs).ok);
        }
        for (const Step& s : row.steps)
            ASSERT_TRUE(list.AddStep(int32_t(s.a), int32_t(s.b), s.code));
        const ECheckResult result = CheckExercise(exercise, list, &builtIn.tools);
        EXPECT_EQ(result.solved, row.solved) << result.reason;
        EXPECT_EQ(result.reason, row.reason);
        EXPECT_EQ((EMoves{result.moves, result.lines, result.circles}), row.moves);
        EXPECT_TRUE(result.unproven.empty());
        // The same count as the panel's heading, the start holding no curve.
        EXPECT_EQ(CountMoves(list), row.moves);
    }
}

// A group is one move only when its steps are what its tool makes of its
// inputs; a group made by hand, or one whose tool is not known, counts its
// steps one by one and is named as such.
TEST(ExerciseCheck, CountsAGroupAsOneMoveOnlyWhenItIsAUseOfItsTool)
{
    const EToolFolder builtIn = LoadToolFolder(TESMAR_TOOLS);
    std::string text = kMidpoint;
    text.replace(text.find("\"goal\": [9]"), 11, R"("goal": [9], "tools": ["Midpoint"])");
    const EExercise exercise = Load(text.c_str());
    const ETool& midpoint = *builtIn.tools.Find("Midpoint");
    const auto Group = [](const char* tool, int32_t size, int32_t output) {
        auto group = std::make_shared<EGroup>();
        group->tool = tool;
        group->size = size;
        group->inputs = {1, 2};
        group->outputs = {output};
        return group;
    };
    struct Row {
        const char* name;
        std::function<void(EList&)> build;
        const EToolSet* tools;
        int32_t moves;
        int32_t unproven;
    } rows[] = {
        {"a use of the tool",
         [&](EList& l) {
             ApplyTool(l, midpoint, std::vector<int32_t>{1, 2});
         },
         &builtIn.tools, 1, 0},
        {"a use, with no tools known",
         [&](EList& l) {
             ApplyTool(l, midpoint, std::vector<int32_t>{1, 2});
         },
         nullptr, 4, 1},
        // The line AB first and a circle too many, made one "Midpoint".
        {"other steps under the tool's name",
         [&](EList& l) {
             for (const Step& s :
                  {Step{1, 2, 2}, {2, 1, 3}, {1, 2, 3}, {5, 4, 1}, {4, 5, 1}, {6, 1, 3}, {6, 7, 2}, {9, 3, 1}})
                 l.AddStep(int32_t(s.a), int32_t(s.b), s.code);
             for (int32_t n = 3; n < 10; ++n)
                 l.SetHidden(n, true);
             ASSERT_TRUE(l.MakeGroup(3, Group("Midpoint", 8, 7)));
         },
         &builtIn.tools, 5, 1},
        // The tool's own steps, but one it did not hide shown.
        {"the tool's steps with a hidden one shown",
         [&](EList& l) {
             ApplyTool(l, midpoint, std::vector<int32_t>{1, 2});
             l.SetHidden(5, false);
         },
         &builtIn.tools, 4, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        BuildStart(exercise, list);
        row.build(list);
        ASSERT_EQ(ToolUsesOf(list).size(), 1u);
        const ECheckResult result = CheckExercise(exercise, list, row.tools);
        EXPECT_TRUE(result.solved) << result.reason;
        EXPECT_EQ(result.Moves(), row.moves);
        EXPECT_EQ(static_cast<int32_t>(result.unproven.size()), row.unproven);
    }
}

}  // namespace
