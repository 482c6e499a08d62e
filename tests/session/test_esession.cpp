// The session every front end works through: its rules and its change
// reports, without a window or a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CoreTexts.h"
#include "EScene.h"
#include "ESession.h"
#include "SessionFiles.h"

namespace {

const std::filesystem::path kData = TESMAR_TEST_DATA;
const std::filesystem::path kPack = TESMAR_EXERCISES;

EPoint PointOf(const ESession& s, int32_t n)
{
    return *s.List().StepPtr(n)->object.point;
}

bool Made(ESession& s, int32_t a, int32_t b, bool circle = false)
{
    return s.Choose(a).done && s.Choose(b).done && (!circle || s.Toggle().done) && s.Construct().done;
}

// A (0,0), B (1,0), C (0,1), D (1,2); 5 lAB, 6 lCD and 7 pE where they
// cross. With D at (1,1) the two lines would be parallel.
ESession Crossing()
{
    ESession s;
    EXPECT_TRUE(s.GivePoint(EPoint(0, 1)).done && s.GivePoint(EPoint(1, 2)).done);
    EXPECT_TRUE(Made(s, 1, 2) && Made(s, 3, 4) && Made(s, 5, 6));
    return s;
}

// Step `kind` of a and b as one change, the way any front end makes it.
EChange Step(ESession& s, int32_t a, int32_t b, int32_t kind)
{
    return s.Apply([=](EList& l) { return l.AddStep(a, b, kind); });
}

EChange OpenFromPack(ESession& s, const char* exercise)
{
    return s.OpenExercise(ReadBytes(kPack / (std::string(exercise) + ".tsme")), std::string(exercise) + ".tsme", "");
}

}  // namespace

// Each call says what it changed: the choice alone makes no entry, a step
// made is one entry from its number on.
TEST(ESession, BuildToggleAndConstructReportWhatChanged)
{
    ESession s;
    const EChange first = s.Choose(1);
    EXPECT_TRUE(first.done && first.choiceChanged);
    EXPECT_FALSE(first.StepsChanged() || first.historyChanged);
    ASSERT_TRUE(s.Choose(2).done);
    const EChange toggled = s.Toggle();
    EXPECT_TRUE(toggled.done && toggled.choiceChanged && !toggled.StepsChanged());
    const EChange made = s.Construct();
    EXPECT_TRUE(made.done && made.historyChanged && made.choiceChanged);
    EXPECT_EQ(made.stepsFrom, 3);
    EXPECT_EQ(s.UndoText(), "Construct Circ(pA,pB)");
    // Nothing to construct: nothing changes.
    const EChange none = s.Construct();
    EXPECT_FALSE(none.done || none.choiceChanged || none.StepsChanged() || none.historyChanged);

    // The bytes the window writes for the same steps.
    ESession file;
    ASSERT_TRUE(Made(file, 1, 2) && Made(file, 1, 2, true) && Made(file, 2, 1) && Made(file, 4, 5));
    EXPECT_TRUE(file.IsModified());
    EXPECT_EQ(file.Save(), ReadBytes(kData / "six_steps.tsm"));
    EXPECT_FALSE(file.IsModified());
}

TEST(ESession, PressesOfTheArrowChooseConstructAndArmADrag)
{
    ESession s;
    EXPECT_TRUE(s.PressAt(EPoint(0, 0)).done);
    EXPECT_TRUE(s.PressAt(EPoint(1, 0)).done);
    // On the pending line, away from both points: constructs it.
    const EChange made = s.PressAt(EPoint(3, 0));
    EXPECT_EQ(made.stepsFrom, 3);
    EXPECT_EQ(s.UndoText(), "Construct Line(pA,pB)");
    EXPECT_EQ(s.ArmedDrag(), 0);
    // A press on a given point chooses it and may go on to drag it.
    const EChange chosen = s.PressAt(EPoint(1, 0));
    EXPECT_TRUE(chosen.choiceChanged && !chosen.StepsChanged());
    EXPECT_EQ(s.ArmedDrag(), 2);
    EXPECT_EQ(s.List().Pending().first, 2);
    // Nothing there: the choice is cleared, and nothing to drag.
    EXPECT_TRUE(s.PressAt(EPoint(5, 5)).done);
    EXPECT_EQ(s.ArmedDrag(), 0);
    EXPECT_EQ(s.HoverText(EPoint(0.5, 0)), "lAB");
}

// Deleting a step takes every step built on it, as one entry; the second
// press of a double press deletes only the one step chosen, where it lies.
TEST(ESession, DeleteTakesTheDependantsAndTheSecondPressDeletesTheChosenStep)
{
    ESession s = Crossing();
    const std::vector<unsigned char> before = s.FileBytes();
    const EChange deleted = s.DeleteStep(4);  // D: lCD and pE go with it
    EXPECT_TRUE(deleted.done && deleted.historyChanged);
    EXPECT_EQ(deleted.stepsFrom, 4);
    EXPECT_EQ(s.List().stepCount(), 4);
    EXPECT_EQ(s.UndoText(), "Delete pD");
    ASSERT_TRUE(s.Undo().done);
    EXPECT_EQ(s.FileBytes(), before);

    // Nothing chosen, a pair chosen, or the press elsewhere: no delete.
    EXPECT_FALSE(s.SecondPressAt(EPoint(1, 2)).done);
    ASSERT_TRUE(s.Choose(4).done && s.Choose(3).done);
    EXPECT_FALSE(s.SecondPressAt(EPoint(1, 2)).done);
    ASSERT_TRUE(s.ClearChoice().done && s.Choose(4).done);
    EXPECT_FALSE(s.SecondPressAt(EPoint(3, 3)).done);
    EXPECT_EQ(s.List().stepCount(), 7);
    const EChange pressed = s.SecondPressAt(EPoint(1, 2));
    EXPECT_TRUE(pressed.done);
    EXPECT_EQ(s.List().stepCount(), 4);
    EXPECT_EQ(s.UndoText(), "Delete pD");
}

TEST(ESession, DragFollowsItsCurvesAndIsOneUndoEntry)
{
    ESession s;
    ASSERT_EQ(s.Open(ReadBytes(kData / "six_steps.tsm")).refused, "");
    const std::vector<unsigned char> saved = s.Save();
    const EPoint before = PointOf(s, 6);
    ASSERT_TRUE(s.BeginDrag(2).done);
    for (int i = 1; i <= 10; ++i) {
        const EChange moved = s.DragTo(EPoint(1.0 + 0.05 * i, 0.1 * i), 1e-4);
        EXPECT_TRUE(moved.done && moved.refused.empty());
        EXPECT_EQ(moved.stepsFrom, 2);
        EXPECT_FALSE(moved.historyChanged);
    }
    // C followed B: still the apex above AB, not the crossing below it.
    const EPoint after = PointOf(s, 6);
    EXPECT_GT(after.y.Value(), before.y.Value());
    const EChange ended = s.EndDrag();
    EXPECT_TRUE(ended.done && ended.historyChanged);
    EXPECT_EQ(s.UndoText(), "Move pB");
    EXPECT_TRUE(s.Undo().done);
    EXPECT_EQ(PointOf(s, 6), before);
    EXPECT_FALSE(s.IsModified());
    EXPECT_EQ(s.Save(), saved);
    EXPECT_TRUE(s.Redo().done);
    EXPECT_EQ(s.RedoText(), "");
    EXPECT_EQ(PointOf(s, 6), after);
    EXPECT_TRUE(s.IsModified());
}

// Dragged towards where AB turns parallel to CD, B goes most of the way and
// the report says where it stopped; a cancel puts every step back.
TEST(ESession, DragStopsBeforeADegeneratePlaceAndItsCancelPutsItBack)
{
    ESession s = Crossing();
    const std::vector<unsigned char> before = s.FileBytes();
    ASSERT_TRUE(s.BeginDrag(2).done);
    const EChange stopped = s.DragTo(EPoint(2, 2), 1e-4);
    EXPECT_TRUE(stopped.done);
    EXPECT_EQ(stopped.refused, "Stopped: step 7, pE, could not be made further on (its two lines would be parallel).");
    EXPECT_GT(PointOf(s, 2).y.Value(), 0.5);  // most of the way
    EXPECT_TRUE(s.CancelDrag().done);
    EXPECT_EQ(s.FileBytes(), before);
    EXPECT_FALSE(s.EndDrag().done);
    EXPECT_EQ(s.UndoText(), "Construct Point(lAB,lCD)");

    // Onto A, B stops where the circle about A through it is still a few
    // pixels wide.
    ESession c;
    ASSERT_TRUE(Made(c, 1, 2, true));
    ASSERT_TRUE(c.BeginDrag(2).done);
    const EChange shrunk = c.DragTo(EPoint(0, 0), 0.01);
    EXPECT_TRUE(shrunk.done);
    EXPECT_EQ(shrunk.refused, "Stopped: step 3, cAB, could not be made further on (its two points would coincide).");
    EXPECT_NEAR(PointOf(c, 2).x.Value(), 0.04, 0.01);
    EXPECT_TRUE(c.EndDrag().done);
}

// A nudge or Place Point into a place where a step cannot be made moves
// nothing and records nothing: the point does not go part of the way.
TEST(ESession, AMoveIntoAParallelPlaceIsRefusedWhole)
{
    struct Row {
        ESession::MoveSaying saying;
        const char* why;
    } rows[] = {
        {ESession::MoveSaying::kNudge,
         "Stopped: step 7, pE, could not be made further on (its two lines would be parallel)."},
        {ESession::MoveSaying::kPlace, "Not there: step 7, pE, could not be made (its two lines would be parallel)."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ESession s = Crossing();
        const std::vector<unsigned char> before = s.FileBytes();
        const EChange refused = s.MoveGiven(4, EPoint(1, 1), row.saying);
        EXPECT_FALSE(refused.done || refused.StepsChanged() || refused.historyChanged);
        EXPECT_EQ(refused.refused, row.why);
        EXPECT_EQ(s.FileBytes(), before);
        EXPECT_EQ(s.UndoText(), "Construct Point(lAB,lCD)");

        const EChange moved = s.MoveGiven(4, EPoint(1, 3), row.saying);
        EXPECT_TRUE(moved.done && moved.historyChanged && moved.refused.empty());
        EXPECT_EQ(moved.stepsFrom, 4);
        EXPECT_EQ(s.UndoText(), "Move pD");
        EXPECT_EQ(s.LastMove().step, 4);
        ASSERT_TRUE(s.Undo().done);
        EXPECT_EQ(s.FileBytes(), before);
    }
    // Only a given point moves.
    ESession s = Crossing();
    EXPECT_FALSE(s.MoveGiven(7, EPoint(3, 3)).done);
}

TEST(ESession, UndoAndRedoNameEveryKindOfEntry)
{
    ESession s;
    ASSERT_TRUE(Made(s, 1, 2));
    ASSERT_TRUE(s.SetHidden(3, true).done);
    EXPECT_TRUE(s.List().StepPtr(3)->hidden);
    ASSERT_TRUE(s.GivePoint(EPoint(2, 3)).done);
    ASSERT_TRUE(s.MoveGiven(4, EPoint(2, 4)).done);
    ASSERT_TRUE(s.DeleteStep(1).done);
    EXPECT_EQ(s.List().stepCount(), 2);  // B, the point given and moved
    const char* names[] = {"Delete pA", "Move pC", "Give Point", "Hide lAB", "Construct Line(pA,pB)"};
    for (const char* name : names) {
        EXPECT_EQ(s.UndoText(), name);
        const EChange undone = s.Undo();
        EXPECT_TRUE(undone.done && undone.historyChanged && undone.StepsChanged());
    }
    EXPECT_FALSE(s.CanUndo());
    EXPECT_FALSE(s.Undo().done);
    EXPECT_FALSE(s.IsModified());
    for (auto name = std::rbegin(names); name != std::rend(names); ++name) {
        EXPECT_EQ(s.RedoText(), *name);
        ASSERT_TRUE(s.Redo().done);
    }
    EXPECT_FALSE(s.CanRedo());
    EXPECT_EQ(s.List().stepCount(), 2);
    EXPECT_TRUE(s.IsModified());
}

TEST(ESession, PlaybackLocksEveryChangeButLettingTheChoiceGo)
{
    ESession s;
    ASSERT_TRUE(Made(s, 1, 2) && Made(s, 1, 2, true));  // 3 lAB, 4 cAB
    ASSERT_TRUE(s.PressAt(EPoint(0, 0)).done);
    ASSERT_EQ(s.ArmedDrag(), 1);
    EXPECT_TRUE(s.SetPlayback(3).done);
    EXPECT_TRUE(s.IsPlaybackLimited());
    EXPECT_EQ(s.ArmedDrag(), 0);
    const std::string lock = "Not while playback leaves steps out: go to the last step.";
    EXPECT_EQ(s.LockText(), lock);
    const std::vector<unsigned char> before = s.FileBytes();
    const std::pair<const char*, std::function<EChange()>> locked[] = {
        {"construct", [&s] { return s.Construct(); }},
        {"toggle", [&s] { return s.Toggle(); }},
        {"choose", [&s] { return s.Choose(1); }},
        {"delete", [&s] { return s.DeleteStep(3); }},
        {"second press", [&s] { return s.SecondPressAt(EPoint(0, 0)); }},
        {"hide", [&s] { return s.SetHidden(3, true); }},
        {"give", [&s] { return s.GivePoint(EPoint(3, 3)); }},
        {"press", [&s] { return s.PressAt(EPoint(0, 0)); }},
        {"drag", [&s] { return s.BeginDrag(2); }},
        {"move", [&s] { return s.MoveGiven(2, EPoint(2, 0), ESession::MoveSaying::kNudge); }},
    };
    for (const auto& [name, change] : locked) {
        SCOPED_TRACE(name);
        const EChange refused = change();
        EXPECT_FALSE(refused.done);
        EXPECT_EQ(refused.refused, lock);
    }
    EXPECT_EQ(s.FileBytes(), before);
    EXPECT_EQ(s.UndoText(), "Construct Circ(pA,pB)");
    EXPECT_TRUE(s.ClearChoice().done);
    // The last step is every step: nothing locked.
    s.SetPlayback(4);
    EXPECT_EQ(s.Playback(), 0);
    EXPECT_EQ(s.LockText(), "");
    EXPECT_TRUE(Made(s, 4, 3));
    // Undo below the step shown ends the playback.
    s.SetPlayback(4);
    ASSERT_TRUE(s.IsPlaybackLimited());
    ASSERT_TRUE(s.Undo().done);
    EXPECT_FALSE(s.IsPlaybackLimited());
}

// Whoever must judge a change (an open exercise) refuses it through the
// check, and hears of every change of the steps through the hook.
TEST(ESession, TheChangeCheckRefusesAndTheHookHearsEveryChangeOfTheSteps)
{
    ESession s;
    s.SetChangeCheck([](const EList&, int32_t keep, const std::vector<EItem>& removed) {
        return keep < 2 || !removed.empty() ? std::string("Not that one.") : std::string();
    });
    std::vector<int32_t> heard;
    s.SetAfterChange([&heard](EChange& change) {
        heard.push_back(change.stepsFrom);
        change.justSolved = change.stepsFrom == 4;
    });
    ASSERT_TRUE(Made(s, 1, 2));
    EXPECT_EQ(heard, std::vector<int32_t>{3});
    const EChange refused = s.DeleteStep(1);
    EXPECT_FALSE(refused.done || refused.StepsChanged());
    EXPECT_EQ(refused.refused, "Not that one.");
    EXPECT_EQ(s.List().stepCount(), 3);
    EXPECT_EQ(s.UndoText(), "Construct Line(pA,pB)");
    ASSERT_TRUE(s.Choose(1).done && s.Choose(2).done && s.Toggle().done);
    EXPECT_TRUE(s.Construct().justSolved);
    ASSERT_TRUE(s.BeginDrag(2).done);
    ASSERT_TRUE(s.DragTo(EPoint(1, 1), 1e-4).done);
    ASSERT_TRUE(s.CancelDrag().done);
    EXPECT_TRUE(s.Undo().done);
    EXPECT_EQ(heard, (std::vector<int32_t>{3, 4, 2, 2, 4}));
}

// The session's sentences are the core's patterns: a front end's
// translation reaches every one of them.
TEST(ESession, ItsSentencesGoThroughTheCoresTranslation)
{
    SetCoreTranslation(
        [](const char* context, const char* english, int) { return std::string("[") + context + "] " + english; });
    ESession s = Crossing();
    const std::string nudge = s.MoveGiven(4, EPoint(1, 1), ESession::MoveSaying::kNudge).refused;
    s.SetPlayback(3);
    const std::string lock = s.LockText();
    SetCoreTranslation({});
    EXPECT_EQ(nudge, "[Session] Stopped: step 7, pE, could not be made further on ([Session] its two lines would be "
                     "parallel).");
    EXPECT_EQ(lock, "[Session] Not while playback leaves steps out: go to the last step.");
}

TEST(ESession, AFileThatCannotBeReadChangesNothing)
{
    ESession s;
    ASSERT_TRUE(Made(s, 1, 2));
    const EChange failed = s.Open(ReadBytes(kData / "huge_n.tsm"));
    EXPECT_FALSE(failed.done || failed.replaced);
    EXPECT_FALSE(failed.refused.empty());
    EXPECT_EQ(s.List().stepCount(), 3);
    EXPECT_TRUE(s.CanUndo());
    const EChange opened = s.Open(ReadBytes(kData / "six_steps.tsm"));
    EXPECT_TRUE(opened.done && opened.replaced && opened.historyChanged);
    EXPECT_EQ(opened.stepsFrom, 1);
    EXPECT_FALSE(s.CanUndo() || s.IsModified());
}

// The session checks the exercise after every change itself: the change that
// solves says so once, a hint shown twice for one state counts once, and its
// start is protected while it is open and only then.
TEST(ESession, AnExerciseIsSolvedThroughTheSessionWithAHint)
{
    ESession s;
    ASSERT_TRUE(Made(s, 1, 2));
    const EChange opened = OpenFromPack(s, "05-midpoint");
    ASSERT_TRUE(opened.done) << opened.refused;
    EXPECT_TRUE(opened.replaced && opened.exerciseChanged && !opened.justSolved);
    EXPECT_EQ(s.List().stepCount(), 2);
    EXPECT_FALSE(s.CanUndo());
    EXPECT_EQ(s.Exercise().Name(), "05-midpoint.tsme");
    EXPECT_EQ(s.Exercise().StateText(), "Not solved yet");
    EXPECT_EQ(s.Exercise().MissingText(), "The point of the line AB at (0.5, 0) is not there yet.");
    EXPECT_EQ(s.Exercise().HintText(), "");

    const EChange hint = s.Hint();
    EXPECT_TRUE(hint.done && hint.exerciseChanged);
    EXPECT_EQ(s.Exercise().HintObject().kind, kCirc);  // the circle about A through B comes first
    const EChange again = s.Hint();
    EXPECT_TRUE(again.done && !again.exerciseChanged);
    EXPECT_EQ(s.Exercise().HintsUsed(), 1);
    EXPECT_EQ(s.Exercise().HintsText(), "Hints used: 1");
    EXPECT_EQ(s.Exercise().HintText(), "The perpendicular bisector of AB passes the midpoint.");
    // A new state of the construction: the hint goes, and is counted again.
    ASSERT_TRUE(Step(s, 1, 2, kCirc).done);
    EXPECT_FALSE(s.Exercise().HintShown());
    EXPECT_EQ(s.Exercise().HintText(), "");
    ASSERT_TRUE(s.Hint().done);
    EXPECT_EQ(s.Exercise().HintsUsed(), 2);
    ASSERT_TRUE(s.Undo().done);

    // The midpoint's reference, one change at a time; every report carries
    // the exercise's, and only the last is just solved.
    const int32_t steps[][3] = {{1, 2, kCirc}, {2, 1, kCirc}, {4, 3, kPoint}, {3, 4, kPoint},
                                {5, 6, kLine}, {1, 2, kLine}, {7, 8, kPoint}};
    int solvedReports = 0;
    for (const auto& [a, b, kind] : steps) {
        const EChange made = Step(s, a, b, kind);
        ASSERT_TRUE(made.done) << made.refused;
        EXPECT_TRUE(made.exerciseChanged);
        solvedReports += made.justSolved;
    }
    EXPECT_EQ(solvedReports, 1);
    EXPECT_TRUE(s.Exercise().Result().solved);
    EXPECT_EQ(s.Exercise().StateText(), "Solved!");
    EXPECT_EQ(s.Exercise().MissingText(), "");
    EXPECT_EQ(s.Exercise().MovesText(), "Moves so far: " + MovesText(EMoves{4, 2, 2}));
    // Nothing lacking: no hint, and the count stays.
    EXPECT_FALSE(s.Hint().done);
    EXPECT_EQ(s.Exercise().HintsUsed(), 2);
    EXPECT_FALSE(Step(s, 9, 1, kCirc).justSolved) << "still solved is not just solved";
    // Undone below the solution and done again: solved anew.
    ASSERT_TRUE(s.Undo().done);
    EXPECT_FALSE(s.Undo().justSolved);
    EXPECT_FALSE(s.Exercise().Result().solved);
    EXPECT_TRUE(s.Redo().justSolved);
}

TEST(ESession, AnExercisesStartAndItsStepsAreProtectedWhileItIsOpen)
{
    ESession s;
    ASSERT_TRUE(OpenFromPack(s, "05-midpoint").done);
    ASSERT_TRUE(Made(s, 1, 2));
    const struct {
        const char* name;
        std::function<EChange(ESession&)> call;
        const char* why;
    } rows[] = {
        {"delete a given point", [](ESession& t) { return t.DeleteStep(1); },
         "pA belongs to the exercise's start and cannot be deleted."},
        {"double press on a given point",
         [](ESession& t) {
             t.Choose(2);
             return t.SecondPressAt(EPoint(1, 0));
         },
         "pB belongs to the exercise's start and cannot be deleted."},
        {"the same line again", [](ESession& t) { return Step(t, 2, 1, kLine); },
         "Not added: the same as lAB, step 3."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const EChange refused = row.call(s);
        EXPECT_FALSE(refused.done || refused.StepsChanged() || refused.historyChanged);
        EXPECT_EQ(refused.refused, row.why);
        EXPECT_EQ(s.List().stepCount(), 3);
    }
    EXPECT_TRUE(s.DeleteStep(3).done) << "a step of the solver's own can go";

    // An exercise that cannot be read changes nothing.
    const std::string broken = "{\"version\":1,";
    const EChange failed = s.OpenExercise(std::vector<unsigned char>(broken.begin(), broken.end()), "broken", "");
    EXPECT_FALSE(failed.done || failed.replaced);
    EXPECT_NE(failed.refused, "");
    EXPECT_EQ(s.Exercise().Name(), "05-midpoint.tsme");

    // Left (or replaced by a new construction), it protects nothing.
    EXPECT_TRUE(s.LeaveExercise().exerciseChanged);
    EXPECT_FALSE(s.LeaveExercise().done);
    EXPECT_TRUE(Step(s, 1, 2, kLine).done && Step(s, 2, 1, kLine).done);
    EXPECT_TRUE(s.DeleteStep(1).done);
    EXPECT_EQ(s.List().stepCount(), 1);
    ASSERT_TRUE(OpenFromPack(s, "05-midpoint").done);
    EXPECT_TRUE(s.New().exerciseChanged);
    EXPECT_FALSE(s.Exercise().IsActive());
    EXPECT_TRUE(s.DeleteStep(1).done);
}

// A use of a compound tool through the session: presses and choices give it
// its inputs, it is made as one entry, and anything that changes the steps
// ends it.
TEST(ESession, AToolIsUsedThroughThePressesAndIsOneUndoEntry)
{
    ESession s;
    const ETool& bisector = *BuiltIn().Find("PerpBisector");
    const EChange started = s.StartTool(bisector);
    EXPECT_TRUE(started.done && started.choiceChanged);
    EXPECT_TRUE(s.IsUsingTool());
    EXPECT_EQ(s.ToolPrompt(), "Perpendicular bisector: choose the first point");

    const EChange first = s.PressAt(EPoint(0, 0));
    EXPECT_TRUE(first.done && first.choiceChanged && !first.historyChanged);
    EXPECT_EQ(s.List().Pending().first, 0) << "the press went to the use, not to the Arrow";
    EXPECT_EQ(s.ArmedDrag(), 0);
    const EChange nothing = s.PressAt(EPoint(5, 5));
    EXPECT_FALSE(nothing.done);
    ASSERT_TRUE(s.Choose(2).done);
    EXPECT_EQ(s.ToolUse().Inputs(), (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(s.ToolPreview().size(), 1u);
    EXPECT_EQ(s.List().stepCount(), 2) << "the preview changes nothing";

    // Complete, a press anywhere constructs it.
    const EChange made = s.PressAt(EPoint(5, 5));
    EXPECT_TRUE(made.done && made.historyChanged && made.choiceChanged);
    EXPECT_EQ(made.stepsFrom, 3);
    EXPECT_FALSE(s.IsUsingTool());
    ASSERT_EQ(s.List().stepCount(), 7);
    EXPECT_EQ(s.List().StepPtr(7)->group->tool, "PerpBisector");
    EXPECT_EQ(s.UndoText(), "Construct PerpBisector(pA,pB)");
    ASSERT_TRUE(s.Undo().done);
    EXPECT_EQ(s.List().stepCount(), 2);
    EXPECT_FALSE(s.CanUndo()) << "the whole use was one entry";
    ASSERT_TRUE(s.Redo().done);
    EXPECT_EQ(s.List().stepCount(), 7);

    // An input of the wrong kind is refused with why; Esc's clearing of the
    // choice cancels the use; a change of the steps ends it too.
    ASSERT_TRUE(s.StartTool(*BuiltIn().Find("PerpAt")).done);
    const EChange wrong = s.Choose(7);
    EXPECT_FALSE(wrong.done);
    EXPECT_EQ(wrong.refused, "Perpendicular at a point needs a point here, not a line");
    const EChange cancelled = s.ClearChoice();
    EXPECT_TRUE(cancelled.done && cancelled.choiceChanged && !s.IsUsingTool());
    EXPECT_FALSE(s.ConstructToolUse().done);
    ASSERT_TRUE(s.StartTool(bisector).done && s.Choose(1).done);
    const EChange undone = s.Undo();
    EXPECT_TRUE(undone.done && undone.choiceChanged);
    EXPECT_FALSE(s.IsUsingTool()) << "its inputs were step numbers of the steps before";
}

// The exercise decides which tools may be used, with what the front end
// keeps locked, and counts a use of a tool the session was given as one move.
TEST(ESession, AnExerciseOffersItsToolsAndCountsAUseAsOneMove)
{
    ESession s;
    EXPECT_FALSE(s.SetTools(BuiltIn()).done) << "no exercise to recheck";
    ASSERT_TRUE(OpenFromPack(s, "12-tangent-at-point").done);
    const EChange refused = s.StartTool(*BuiltIn().Find("PerpBisector"));
    EXPECT_FALSE(refused.done || s.IsUsingTool());
    EXPECT_EQ(refused.refused, "Perpendicular bisector is not one of this exercise's tools.");
    EXPECT_FALSE(s.ToolAllowed("PerpBisector"));
    EXPECT_TRUE(s.ToolAllowed("PerpAt"));
    s.SetLockedTools([](const std::string& tool) { return tool == "PerpAt"; });
    EXPECT_FALSE(s.StartTool(*BuiltIn().Find("PerpAt")).done);
    EXPECT_FALSE(s.ToolAllowed("PerpAt")) << "locked";
    s.SetLockedTools({});

    ASSERT_TRUE(Step(s, 1, 2, kLine).done);  // step 4, the line AB
    ASSERT_TRUE(s.StartTool(*BuiltIn().Find("PerpAt")).done);
    ASSERT_TRUE(s.Choose(2).done && s.Choose(4).done);
    const EChange made = s.ConstructToolUse();
    ASSERT_TRUE(made.done) << made.refused;
    EXPECT_TRUE(made.justSolved && made.exerciseChanged);
    EXPECT_EQ(s.Exercise().Result().moves, 2);
    EXPECT_TRUE(s.Exercise().StarInMoves());

    // Not known as a tool here, the group counts its steps one by one.
    EXPECT_TRUE(s.SetTools(EToolSet()).exerciseChanged);
    EXPECT_GT(s.Exercise().Result().moves, 2);
    EXPECT_FALSE(s.Exercise().StarInMoves());
}

// A scene of the session shows what the session holds beyond the steps: the
// open exercise's segments, the hint once shown, playback's limit and a tool
// use's inputs, whichever front end asks.
TEST(ESession, ItsScenesShowTheExerciseTheHintPlaybackAndAToolUse)
{
    // Items of `shape` (-1: any) in the scene.
    const auto count = [](const ESession& s, ESceneOptions options, int shape) {
        s.AddSceneParts(options);
        EScene scene;
        BuildScene(s.List(), options, scene);
        return std::count_if(scene.items.begin(), scene.items.end(),
                             [&](const ESceneItem& item) { return shape < 0 || item.shape == shape; });
    };
    ESceneOptions all;
    ESession s;
    EXPECT_EQ(count(s, all, ESceneItem::kSegment), 0);
    ASSERT_TRUE(OpenFromPack(s, "05-midpoint").done);
    const auto segments = std::ptrdiff_t(s.Exercise().Exercise()->segments.size());
    ASSERT_GT(segments, 0);
    EXPECT_EQ(count(s, all, ESceneItem::kSegment), segments);
    const auto withoutHint = count(s, all, -1);
    ASSERT_TRUE(s.Hint().done);
    EXPECT_EQ(count(s, all, -1), withoutHint + 1);

    ASSERT_TRUE(Made(s, 1, 2));
    ASSERT_TRUE(s.PlaybackTo(2).done);
    ESceneOptions parts;
    s.AddSceneParts(parts);
    EXPECT_EQ(parts.nUpTo, 2);
    ESceneOptions upToOne;
    upToOne.nUpTo = 1;
    s.AddSceneParts(upToOne);
    EXPECT_EQ(upToOne.nUpTo, 1) << "a limit asked for holds";

    ESession t;
    t.SetTools(BuiltIn());
    ASSERT_TRUE(t.StartTool(*BuiltIn().Find("PerpBisector")).done && t.Choose(1).done);
    ESceneOptions tool;
    t.AddSceneParts(tool);
    ASSERT_NE(tool.pToolInputs, nullptr);
    EXPECT_EQ(*tool.pToolInputs, std::vector<int32_t>{1});
    t.CancelToolUse();
    ESceneOptions none;
    t.AddSceneParts(none);
    EXPECT_EQ(none.pToolInputs, nullptr);
    EXPECT_EQ(none.pHint, nullptr);
    EXPECT_EQ(none.pSegments, nullptr);
}

// A tool is added under a name no other tool has; a second of that name is
// refused, saying so, and leaves the tools as they were.
TEST(ESession, AddsAToolUnderANewNameOnly)
{
    ESession s;
    const auto perpAt = std::make_shared<const ETool>(*BuiltIn().Find("PerpAt"));
    ASSERT_TRUE(s.AddTool(perpAt).done);
    ASSERT_EQ(s.Tools().All().size(), 1u);
    const EChange again = s.AddTool(perpAt);
    EXPECT_FALSE(again.done);
    EXPECT_EQ(again.refused, "PerpAt: a tool has that name");
    EXPECT_EQ(s.Tools().All().size(), 1u);
    EXPECT_FALSE(s.AddTool(nullptr).done);
    EXPECT_TRUE(s.StartTool(*s.Tools().Find("PerpAt")).done);
}

// Playback's steps show a tool's use whole, and while they leave steps out
// no use can begin.
TEST(ESession, PlaybackStepsOverAToolsUseWhole)
{
    ESession s;
    ASSERT_TRUE(s.StartTool(*BuiltIn().Find("PerpBisector")).done);
    ASSERT_TRUE(s.Choose(1).done && s.Choose(2).done && s.ConstructToolUse().done);
    ASSERT_TRUE(Made(s, 1, 2));  // step 8, the line AB
    using Move = ESession::PlaybackMove;
    const struct {
        Move move;
        int32_t shown;
    } walk[] = {{Move::kBack, 7},    {Move::kBack, 2},    {Move::kBack, 1},  {Move::kBack, 1}, {Move::kForward, 2},
                {Move::kForward, 7}, {Move::kForward, 8}, {Move::kFirst, 1}, {Move::kLast, 8}};
    for (const auto& [move, shown] : walk) {
        SCOPED_TRACE(shown);
        s.StepPlayback(move);
        EXPECT_EQ(s.PlaybackShown(), shown);
    }
    EXPECT_FALSE(s.IsPlaybackLimited()) << "the last step shows every step";
    // A jump into the use from before shows it whole, from after the step
    // before it.
    s.PlaybackTo(2);
    EXPECT_EQ(s.PlaybackTo(4).done, true);
    EXPECT_EQ(s.Playback(), 7);
    s.PlaybackTo(0);
    s.PlaybackTo(5);
    EXPECT_EQ(s.Playback(), 2);

    const EChange locked = s.StartTool(*BuiltIn().Find("Midpoint"));
    EXPECT_FALSE(locked.done || s.IsUsingTool());
    EXPECT_EQ(locked.refused, s.LockText());
    // A use under way ends when playback leaves its steps out.
    s.PlaybackTo(0);
    ASSERT_TRUE(s.StartTool(*BuiltIn().Find("Midpoint")).done && s.Choose(1).done);
    EXPECT_TRUE(s.StepPlayback(Move::kBack).choiceChanged);
    EXPECT_FALSE(s.IsUsingTool());
}
