// The rules of the exercise being worked on, as every front end follows them:
// a construction changed through its history with the run's check, and
// checked again after every change, as the window and the page do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "CoreTexts.h"
#include "EExerciseRun.h"
#include "EHistory.h"
#include "EList.h"
#include "ETool.h"
#include "ToolFile.h"

namespace {

const std::filesystem::path kPack = TESMAR_EXERCISES;

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A construction worked on under an exercise of the pack.
struct Worked {
    EExerciseRun run;
    EList list;
    EHistory history;
    const EToolSet* tools = nullptr;
    int justSolved = 0;
    std::string refused;

    bool Open(const char* exercise, const std::string& language = {})
    {
        const EChange opened = run.Open(ReadBytes(kPack / (std::string(exercise) + ".tsme")),
                                        std::string(exercise) + ".tsme", language, list);
        EXPECT_TRUE(opened.done) << opened.refused;
        history.Clear();
        Heard(run.Recheck(list, tools));
        return opened.done;
    }
    void Heard(const EChange& change) { justSolved += change.justSolved; }
    bool Change(const std::function<bool(EList&)>& operation)
    {
        const EHistory::Applied applied = history.Apply(list, operation, run.ChangeCheck());
        refused = applied.refused;
        if (applied.stepsChanged)
            Heard(run.Recheck(list, tools));
        return applied.result;
    }
    bool Step(int32_t a, int32_t b, int32_t kind)
    {
        return Change([=](EList& l) { return l.AddStep(a, b, kind); });
    }
    bool Use(const char* name, std::vector<int32_t> inputs, int32_t* output = nullptr)
    {
        const ETool* tool = tools ? tools->Find(name) : nullptr;
        EXPECT_NE(tool, nullptr) << name;
        int32_t first = 0;
        const bool used = tool && Change([&](EList& l) {
                              const EToolApplied applied = ApplyTool(l, *tool, inputs);
                              first = applied.first;
                              return applied.ok;
                          });
        if (used && output)
            *output = first + tool->outputs.back();
        return used;
    }
    bool Undo()
    {
        const bool undone = history.Undo(list);
        if (undone)
            Heard(run.Recheck(list, tools));
        return undone;
    }
    bool Redo()
    {
        const bool redone = history.Redo(list);
        if (redone)
            Heard(run.Recheck(list, tools));
        return redone;
    }
    // The midpoint's reference: the circles about A and B, where they meet,
    // the line through those points and the line AB, and where the two lines
    // meet (step 9).
    void BuildMidpoint()
    {
        ASSERT_TRUE(Step(1, 2, kCirc) && Step(2, 1, kCirc) && Step(4, 3, kPoint) && Step(3, 4, kPoint));
        ASSERT_TRUE(Step(5, 6, kLine) && Step(1, 2, kLine) && Step(7, 8, kPoint));
    }
};

// Installs a translation for a test and takes it away again, passed or not.
class Translated {
public:
    explicit Translated(ECoreTranslation translation) { SetCoreTranslation(std::move(translation)); }
    ~Translated() { SetCoreTranslation({}); }
};

}  // namespace

// Two pars, two stars: one for lines and circles against the par, one for
// moves (a tool use is one) against the par in moves where there is one.
// The relations panel is kept closed only while an exercise that says so is
// open.
TEST(ExerciseRun, KeepsTheRelationsPanelClosedOnlyWhereTheExerciseSaysSo)
{
    const std::string closed = R"({"version": 1, "title": "T", "statement": "S",
        "start": {"given": [[0, 0], [1, 0]], "steps": []}, "reference": [[1, 2, 2]], "goal": [3],
        "relations": false})";
    EExerciseRun run;
    EList list;
    EXPECT_TRUE(run.RelationsAllowed()) << "no exercise";
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(closed.data()), closed.size());
    ASSERT_TRUE(run.Open(bytes, "closed.tsme", "", list).done);
    EXPECT_FALSE(run.RelationsAllowed());
    run.Leave();
    EXPECT_TRUE(run.RelationsAllowed());
    Worked open;
    ASSERT_TRUE(open.Open("01-double"));
    EXPECT_TRUE(open.run.RelationsAllowed());
}

TEST(ExerciseRun, StarsForEachPar)
{
    const EToolFolder builtIn = LoadToolFolder(TESMAR_TOOLS);
    ASSERT_TRUE(builtIn.errors.empty());
    const struct {
        const char* name;
        const char* exercise;
        std::function<void(Worked&)> solve;
        bool starInCurves;
        bool starInMoves;
        const char* parText;
        const char* parMovesText;
    } rows[] = {
        {"midpoint by its reference", "05-midpoint", [](Worked& w) { w.BuildMidpoint(); }, true, false, "par 4", ""},
        // One circle more than the par, still solved.
        {"midpoint with a circle more", "05-midpoint",
         [](Worked& w) {
             w.BuildMidpoint();
             ASSERT_TRUE(w.Step(9, 1, kCirc));
         },
         false, false, "par 4", ""},
        // Plain steps: seven lines and circles are the par, seven moves are
        // more than three.
        {"circumcircle step by step", "18-circumcircle",
         [](Worked& w) {
             ASSERT_TRUE(w.Step(1, 2, kCirc) && w.Step(2, 1, kCirc) && w.Step(5, 4, kPoint) && w.Step(4, 5, kPoint));
             ASSERT_TRUE(w.Step(6, 7, kLine) && w.Step(1, 3, kCirc) && w.Step(3, 1, kCirc));
             ASSERT_TRUE(w.Step(10, 9, kPoint) && w.Step(9, 10, kPoint) && w.Step(11, 12, kLine));
             ASSERT_TRUE(w.Step(8, 13, kPoint) && w.Step(14, 1, kCirc));
         },
         true, false, "par 7 L + C", "par 3 moves"},
        // Two uses of the perpendicular bisector and the circle: three moves.
        {"circumcircle with the tool", "18-circumcircle",
         [](Worked& w) {
             int32_t ab = 0, ac = 0;
             ASSERT_TRUE(w.Use("PerpBisector", {1, 2}, &ab) && w.Use("PerpBisector", {1, 3}, &ac));
             ASSERT_TRUE(w.Step(ab, ac, kPoint) && w.Step(w.list.stepCount(), 1, kCirc));
         },
         true, true, "par 7 L + C", "par 3 moves"},
        // A tool that saves moves may cost lines and circles: four moves
        // are the par in moves, eight lines and circles more than six.
        {"orthocentre with the perpendicular", "25-orthocentre",
         [](Worked& w) {
             int32_t h1 = 0, h2 = 0;
             ASSERT_TRUE(w.Step(1, 2, kLine) && w.Use("Perpendicular", {3, w.list.stepCount()}, &h1));
             ASSERT_TRUE(w.Step(2, 3, kLine) && w.Use("Perpendicular", {1, w.list.stepCount()}, &h2));
             ASSERT_TRUE(w.Step(h1, h2, kPoint));
         },
         false, true, "par 6 L + C", "par 4 moves"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Worked w;
        w.tools = &builtIn.tools;
        ASSERT_TRUE(w.Open(row.exercise));
        EXPECT_FALSE(w.run.StarInCurves() || w.run.StarInMoves());  // unsolved: none
        row.solve(w);
        ASSERT_TRUE(w.run.Result().solved) << w.run.MissingText();
        EXPECT_EQ(w.run.StarInCurves(), row.starInCurves);
        EXPECT_EQ(w.run.StarInMoves(), row.starInMoves);
        EXPECT_EQ(w.run.ParText(), row.parText);
        EXPECT_EQ(w.run.ParMovesText(), row.parMovesText);
        EXPECT_EQ(w.run.HasParInMoves(), *row.parMovesText != '\0');
    }
}

// The run's words go through the translation a front end installed: the
// panel's patterns with their plurals, what is missing (its first letter made
// a capital, "ü" too), why a change is refused, and the exercise's own texts
// in the language it was opened in.
TEST(ExerciseRun, SaysItsWordsInTheUsersLanguage)
{
    const std::map<std::string, std::string> german = {
        {"Not solved yet", "Noch nicht gelöst"},
        {"Moves so far: %1", "Bisher: %1"},
        {"par %1 L + C", "Par %1 G + K"},
        {"par %n moves", "Par %n Züge"},
        {"Hints used: %1", "Verwendete Tipps: %1"},
        {"At or under par in moves", "Auf oder unter Par in Zügen"},
        {"%1 belongs to the exercise's start and cannot be deleted.",
         "%1 gehört zum Anfang der Aufgabe und kann nicht gelöscht werden."},
    };
    std::vector<std::string> asked;
    const Translated translated([&](const char* context, const char* english, int) {
        asked.push_back(std::string(context) + "|" + english);
        if (std::string(context) == "GoalWords" && std::string(english) == "%1 is not there yet")
            return std::string("überhaupt fehlt %1");
        const auto found = german.find(english);
        return found != german.end() ? found->second : std::string(english);
    });
    Worked w;
    ASSERT_TRUE(w.Open("18-circumcircle", "de"));
    EXPECT_EQ(w.run.StateText(), "Noch nicht gelöst");
    EXPECT_EQ(w.run.MovesText(), "Bisher: " + MovesText(EMoves{}));
    EXPECT_EQ(w.run.ParText(), "Par 7 G + K");
    EXPECT_EQ(w.run.ParMovesText(), "Par 3 Züge");
    EXPECT_EQ(w.run.StarMovesText(), "Auf oder unter Par in Zügen");
    EXPECT_EQ(w.run.MissingText().rfind("Überhaupt fehlt ", 0), 0u) << w.run.MissingText();
    EXPECT_EQ(w.run.MissingText().back(), '.');
    ASSERT_TRUE(w.run.ShowHint(w.list).done);
    EXPECT_EQ(w.run.HintsText(), "Verwendete Tipps: 1");
    EXPECT_EQ(w.run.HintText(), "Sein Mittelpunkt ist von A und B gleich weit entfernt, und ebenso von A und C.");
    EXPECT_FALSE(w.Change([](EList& l) { return l.DeleteStep(2); }));
    EXPECT_EQ(w.refused, "pB gehört zum Anfang der Aufgabe und kann nicht gelöscht werden.");
    // Each pattern is asked for in the context it is marked with.
    for (const char* pattern : {"Exercise|Not solved yet", "Exercise|par %n moves", "GoalWords|%1 is not there yet",
                                "CExerciseSession|%1 belongs to the exercise's start and cannot be deleted."})
        EXPECT_NE(std::find(asked.begin(), asked.end(), pattern), asked.end()) << pattern;
}
