// Using a compound tool (inputs by kind, prompts, the preview, one change of
// the history) and which steps playback shows around a tool's use, with the
// built-in tools.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTexts.h"
#include "EHistory.h"
#include "EPlayback.h"
#include "EScript.h"
#include "EToolUseState.h"
#include "ToolFile.h"

namespace {

// Loaded on the first call and kept until the program ends, so the references that Tool() hands
// out stay valid across tests.
const EToolSet& BuiltIn()
{
    static const EToolFolder folder = LoadToolFolder(TESMAR_TOOLS);
    return folder.tools;
}

// Throws for an unknown name, which fails the calling test with that name instead of following a
// null pointer.
const ETool& Tool(const char* name)
{
    const ETool* tool = BuiltIn().Find(name);
    if (!tool)
        throw std::runtime_error(std::string("no built-in tool ") + name);
    return *tool;
}

// The built-in tools are passed along so that a script line such as PerpBisector(pA,pB) can be
// read as a use of that tool. A script error is thrown with its text; otherwise the caller owns
// the list.
std::unique_ptr<EList> Read(const char* script)
{
    EScriptResult read = ReadScript(script, &BuiltIn());
    if (!read.ok())
        throw std::runtime_error(read.error.Text());
    return std::move(read.list);
}

// A, B, C and the line AB (step 4).
constexpr const char* kThreePointsAndALine = "Give(0,0)\nGive(1,0)\nGive(0.3,0.8)\nLine(pA,pB)\n";

}  // namespace

TEST(ToolUse, PromptsNameTheNextInputByItsKindAndPlace)
{
    // A four-point tool has no word for its fourth point: it is counted.
    ETool fourPoints = Tool("Circle3");
    // Tool() returned a reference but fourPoints is a copy, so the new title and the extra input
    // don't reach the shared built-in Circle3.
    fourPoints.title = "Four";
    fourPoints.inputs.push_back(fourPoints.inputs.back());
    struct Row {
        const char* name;
        const ETool* tool;
        std::vector<int32_t> inputs;  // steps of kThreePointsAndALine, taken in order
        // One more than the inputs: prompts[0] is expected right after Start, and prompts[i + 1]
        // once inputs[i] is taken.
        std::vector<std::string> prompts;
    };
    // The first two rows give every input, so their last prompt offers to construct. The other two
    // stop one input short, which leaves the prompt for the third or fourth point as the last one.
    const Row rows[] = {
        {"two points",
         &Tool("PerpBisector"),
         {1, 2},
         {"Perpendicular bisector: choose the first point", "Perpendicular bisector: choose the second point",
          "Perpendicular bisector: click or press Enter to construct it, Esc to cancel"}},
        {"a point and a line",
         &Tool("Perpendicular"),
         {3, 4},
         {"Perpendicular: choose a point", "Perpendicular: choose a line",
          "Perpendicular: click or press Enter to construct it, Esc to cancel"}},
        {"three points",
         &Tool("Circle3"),
         {1, 2},
         {"Circle through three points: choose the first point", "Circle through three points: choose the second point",
          "Circle through three points: choose the third point"}},
        {"a fourth point",
         &fourPoints,
         {1, 2, 3},
         {"Four: choose the first point", "Four: choose the second point", "Four: choose the third point",
          "Four: choose point 4"}},
    };
    const std::unique_ptr<EList> owned = Read(kThreePointsAndALine);
    const EList& list = *owned;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EToolUseState use;
        EXPECT_EQ(use.Prompt(), "");
        const EChange started = use.Start(*row.tool);
        EXPECT_TRUE(started.done && started.choiceChanged);
        EXPECT_EQ(use.Prompt(), row.prompts[0]);
        for (std::size_t i = 0; i < row.inputs.size(); ++i) {
            // For inputs {3, 4}, the first pass takes the point C and expects "choose a line"; the
            // second takes the line AB and expects the prompt to construct.
            const EChange taken = use.Take(list, row.inputs[i]);
            EXPECT_TRUE(taken.done && taken.choiceChanged) << taken.refused;
            EXPECT_EQ(use.Prompt(), row.prompts[i + 1]);
        }
        EXPECT_EQ(use.Inputs(), row.inputs);
    }
}

// Three kinds of refusal: a step of the wrong kind, a step that doesn't exist, and a last input of
// the right kind from which nothing can be made. In each case the inputs taken before stay, and
// the same input is asked for again.
TEST(ToolUse, AnInputOfTheWrongKindOrInputsThatMakeNothingAreRefusedWithWhy)
{
    const std::unique_ptr<EList> owned = Read(kThreePointsAndALine);
    const EList& list = *owned;
    EToolUseState use;
    use.Start(Tool("Perpendicular"));
    EChange refused = use.Take(list, 4);  // the line where a point is asked
    EXPECT_FALSE(refused.done);
    EXPECT_FALSE(refused.choiceChanged);
    EXPECT_EQ(refused.refused, "Perpendicular needs a point here, not a line");
    // The refused line fills no place, so the point C can still be taken as the first input.
    EXPECT_TRUE(use.Inputs().empty());
    EXPECT_TRUE(use.Take(list, 3).done);
    EXPECT_EQ(use.Take(list, 2).refused, "Perpendicular needs a line here, not a point");
    // No step 9: nothing taken, nothing to say.
    refused = use.Take(list, 9);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.refused, "");
    EXPECT_EQ(use.Inputs(), std::vector<int32_t>{3});
    EXPECT_EQ(use.Prompt(), "Perpendicular: choose a line");

    // Two points at one place have no bisector: the last input is not kept.
    const std::unique_ptr<EList> twins = Read("Give(0,0)\nGive(0,0)\n");
    // Started over the unfinished Perpendicular without a Cancel. Its input, step 3, is dropped,
    // as the inputs {1} below show.
    use.Start(Tool("PerpBisector"));
    ASSERT_TRUE(use.Take(*twins, 1).done);
    // Step 2 is a point, as asked, so the refusal comes from the result: both points lie at (0,0).
    refused = use.Take(*twins, 2);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.refused, "Perpendicular bisector cannot be made from these inputs");
    EXPECT_EQ(use.Inputs(), std::vector<int32_t>{1});
    EXPECT_FALSE(use.IsComplete());
    EXPECT_TRUE(use.Preview().empty());
    EXPECT_EQ(use.Prompt(), "Perpendicular bisector: choose the second point");
}

TEST(ToolUse, ThePreviewIsWhatConstructingMakesAsOneEntryOfTheHistory)
{
    const std::unique_ptr<EList> owned = Read("Give(0,0)\nGive(1,0)\n");
    EList& list = *owned;
    EHistory history;
    EToolUseState use;
    use.Start(Tool("PerpBisector"));
    ASSERT_TRUE(use.Take(list, 1).done);
    EXPECT_TRUE(use.Preview().empty());
    EXPECT_FALSE(use.IsComplete());
    // An empty function is returned while an input is missing, and the use goes on, so the second
    // point can still be taken.
    EXPECT_FALSE(use.Construct()) << "nothing to construct before every input is there";
    EXPECT_TRUE(use.IsActive());
    ASSERT_TRUE(use.Take(list, 2).done);
    ASSERT_TRUE(use.IsComplete());
    ASSERT_EQ(use.Preview().size(), 1u);
    // Copied, because Construct() ends the use and empties the preview before the two lines are
    // compared.
    const EObject preview = use.Preview()[0];
    EXPECT_EQ(list.stepCount(), 2) << "the preview changes nothing";
    EXPECT_FALSE(use.Take(list, 1).done) << "no input beyond the tool's";

    // Construct() takes no list. It returns the operation, which history.Apply then runs on the
    // list, and that is how the whole use becomes one entry to undo.
    const std::function<bool(EList&)> construct = use.Construct();
    ASSERT_TRUE(construct);
    EXPECT_FALSE(use.IsActive());
    EXPECT_TRUE(use.Preview().empty());
    EXPECT_EQ(use.Prompt(), "");
    const EHistory::Applied applied = history.Apply(list, construct);
    EXPECT_TRUE(applied.result);
    EXPECT_TRUE(applied.stepsChanged);
    // Named as the use's row shows it, not by its first hidden step.
    EXPECT_EQ(history.UndoText(), "Construct PerpBisector(pA,pB)");
    // Two given points and the five steps of the bisector make 7. The group starts at step 3, and
    // its last step carries the tool's name and its inputs.
    ASSERT_EQ(list.stepCount(), 7);
    EXPECT_EQ(list.GroupFirst(7), 3);
    EXPECT_EQ(list.StepPtr(7)->group->tool, "PerpBisector");
    EXPECT_EQ(list.StepPtr(7)->group->inputs, (std::vector<int32_t>{1, 2}));
    // A reference into the list, so it is read before the undo below takes step 7 away.
    const EObject& made = list.StepPtr(7)->object;
    ASSERT_EQ(made.kind, kLine);
    ASSERT_TRUE(preview.line && made.line);
    // Both ends of the previewed line must lie on the constructed one. This compares the lines
    // themselves and doesn't require them to be stored with the same two points.
    for (const EPoint& end : {preview.line->p1, preview.line->p2})
        EXPECT_NEAR(made.line->Distance(end), 0.0, 1e-9);

    // One entry: one undo takes the whole use back, one redo brings it.
    ASSERT_TRUE(history.Undo(list));
    EXPECT_EQ(list.stepCount(), 2);
    // Nothing is left to undo after a single undo, so the five steps were one entry.
    EXPECT_FALSE(history.CanUndo());
    ASSERT_TRUE(history.Redo(list));
    EXPECT_EQ(list.stepCount(), 7);
}

TEST(ToolUse, CancelEndsTheUseAndStartingAnotherToolBeginsAfresh)
{
    const std::unique_ptr<EList> owned = Read(kThreePointsAndALine);
    const EList& list = *owned;
    EToolUseState use;
    EXPECT_FALSE(use.Cancel().done) << "no use to end";
    use.Start(Tool("Midpoint"));
    ASSERT_TRUE(use.Take(list, 1).done);
    // Midpoint still holds step 1 here. Starting Reflect replaces the tool and clears that input.
    use.Start(Tool("Reflect"));
    EXPECT_EQ(use.Tool()->name, "Reflect");
    EXPECT_TRUE(use.Inputs().empty());
    ASSERT_TRUE(use.Take(list, 3).done);
    ASSERT_TRUE(use.Take(list, 4).done);
    ASSERT_TRUE(use.IsComplete());
    // Cancelled with every input taken but nothing constructed: even a complete use is dropped,
    // and Construct() afterwards returns an empty function.
    const EChange cancelled = use.Cancel();
    EXPECT_TRUE(cancelled.done && cancelled.choiceChanged);
    EXPECT_FALSE(use.IsActive());
    EXPECT_EQ(use.Tool(), nullptr);
    EXPECT_TRUE(use.Inputs().empty());
    EXPECT_TRUE(use.Preview().empty());
    EXPECT_EQ(use.Prompt(), "");
    EXPECT_FALSE(use.Construct());
}

TEST(ToolUse, ItsSentencesAndTheToolsTitleAreTranslated)
{
    // Every text marked with its context, as a translation would find it.
    SetCoreTranslation(
        [](const char* context, const char* english, int) { return "[" + std::string(context) + "]" + english; });
    const std::unique_ptr<EList> owned = Read(kThreePointsAndALine);
    const EList& list = *owned;
    EToolUseState use;
    use.Start(Tool("Perpendicular"));
    // Both texts are kept as strings while the marking translation is set, because they are
    // compared only after it has been removed.
    const std::string prompt = use.Prompt();
    const std::string refused = use.Take(list, 4).refused;
    // The translation isn't tied to this test's objects, so it is taken off before the checks to
    // keep the marks out of later tests.
    SetCoreTranslation({});
    // The title is translated in its own context and then put into the translated sentence, hence
    // two marks in a row.
    EXPECT_EQ(prompt, "[ToolUse][ToolTexts]Perpendicular: choose a point");
    // The kinds are translated apart from the sentence too, so "a point" and "a line" each carry
    // their own mark.
    EXPECT_EQ(refused, "[ToolUse][ToolTexts]Perpendicular needs [ToolUse]a point here, not [ToolUse]a line");
}

namespace {
// A, B, a perpendicular bisector (steps 3..7), a midpoint of A and B (its
// use right after), then the line AB.
constexpr const char* kTwoUses = "Give(0,0)\nGive(1,0)\nPerpBisector(pA,pB)\nMidpoint(pA,pB)\nLine(pA,pB)\n";
}  // namespace

TEST(Playback, AToolsUseComesAndGoesWhole)
{
    const std::unique_ptr<EList> owned = Read(kTwoUses);
    const EList& list = *owned;
    const int32_t bisector = 7;  // the bisector's last step
    ASSERT_EQ(list.GroupFirst(bisector), 3);
    // The line AB is the single step after the midpoint, so the midpoint's last step is the one
    // before the end.
    const int32_t midpoint = list.stepCount() - 1;
    ASSERT_EQ(list.GroupFirst(midpoint), bisector + 1);
    const int32_t line = list.stepCount();
    // GroupFirst gives 0 for a step that belongs to no tool's use.
    ASSERT_EQ(list.GroupFirst(line), 0);

    // Forward and back, one shown step at a time (a walk that sticks stops
    // after as many steps as there are).
    std::vector<int32_t> forward{PlaybackFirst(list)};
    // From step 2 the walk goes straight to 7, passing over steps 3 to 6 of the bisector. The
    // bound on the size ends the loop if PlaybackNext keeps returning the same step, and the
    // comparison below then fails.
    while (forward.back() != PlaybackLast(list) && std::ssize(forward) <= list.stepCount())
        forward.push_back(PlaybackNext(list, forward.back()));
    EXPECT_EQ(forward, (std::vector<int32_t>{1, 2, bisector, midpoint, line}));
    std::vector<int32_t> back{PlaybackLast(list)};
    while (back.back() != PlaybackFirst(list) && std::ssize(back) <= list.stepCount())
        back.push_back(PlaybackPrevious(list, back.back()));
    EXPECT_EQ(back, (std::vector<int32_t>{line, midpoint, bisector, 2, 1}));
    // At either end the walk stays where it is instead of leaving the list.
    EXPECT_EQ(PlaybackNext(list, line), line);
    EXPECT_EQ(PlaybackPrevious(list, 1), 1);

    // Jumps, as the slider makes them: into a use from before it shows it
    // whole, from after it shows the step before it.
    struct Row {
        const char* name;
        int32_t step;
        // The step shown before the jump; it gives the direction, which decides the result when
        // the target lies inside a use.
        int32_t from;
        int32_t shown;
    };
    // Step 5 lies inside the bisector, steps 3 to 7: coming from 1 it shows 7, coming from the
    // last line it shows 2. Step 8 starts the midpoint, so from after it the step before is 7, the
    // bisector shown whole. Targets outside the list, 0 and 99, end at the first and last step.
    const Row rows[] = {
        {"into the bisector from before", 5, 1, bisector},
        {"into the bisector from after", 5, line, 2},
        {"onto the bisector's last step", bisector, line, bisector},
        {"into the midpoint from after", bisector + 1, line, bisector},
        {"into the midpoint from before", bisector + 1, 2, midpoint},
        {"before the first step", 0, 3, 1},
        {"past the last step", 99, 1, line},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlaybackStep(list, row.step, row.from), row.shown);
    }
}

// Steps count from 1, so 0 stands for no step, and moving on or back from 0 stays there.
TEST(Playback, AnEmptyConstructionShowsNoStep)
{
    const EList empty;
    EXPECT_EQ(PlaybackFirst(empty), 0);
    EXPECT_EQ(PlaybackLast(empty), 0);
    EXPECT_EQ(PlaybackNext(empty, 0), 0);
    EXPECT_EQ(PlaybackPrevious(empty, 0), 0);
}
