// Restoring the end of a construction, as undo and redo do; what a change
// records for its undo entry; the mark of the first changed step that the
// panel's rows follow.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CoreTexts.h"
#include "EHistory.h"
#include "ListFixtures.h"

namespace {

// Copies the steps with their present numbers and parents, so the result still describes the old
// tail after the list has changed. It is empty when `first` is past the end.
std::vector<EItem> StepsFrom(const EList& list, int32_t first)
{
    std::vector<EItem> steps;
    for (int32_t n = first; n <= list.stepCount(); ++n)
        steps.push_back(list.GetStep(n));
    return steps;
}

TEST(ListSwapTail, UndoesADeletionExactly)
{
    EList list;
    BuildSevenSteps(list);
    const ListState whole = StateOf(list);
    // Deleting 4 also takes 6, which lies on it, and 7, which runs through 6, while 5 moves down
    // to 4. The saved tail therefore needs step 5 too, although it survives.
    const std::vector<EItem> tail = StepsFrom(list, 4);
    std::vector<std::string> lines;
    for (int32_t n = 1; n <= 7; ++n)
        lines.emplace_back(list.ListLine(n).Text());
    ASSERT_TRUE(list.DeleteStep(4));
    // The removed circle is still named as it was.
    EXPECT_STREQ(list.Label(tail[0]).Text(), "cAB");

    // A pair is chosen here so that the check for an empty pending state shows the swap clearing
    // it.
    list.Pending().Set(1, 2);
    const uint64_t revision = list.Revision();
    // SwapTail writes the steps it replaces into its argument, so a copy goes in and `tail` stays
    // as the standard to compare with.
    std::vector<EItem> swapped = tail;
    ASSERT_TRUE(list.SwapTail(3, swapped));
    const ListState restored = StateOf(list);
    // The revision goes on rising instead of returning to its old value, so the restored state is
    // compared field by field and not as a whole.
    EXPECT_GT(restored.revision, revision);
    EXPECT_TRUE(PendingIs(list, 0, 0, 0));
    EXPECT_EQ(restored.records, whole.records);
    EXPECT_EQ(restored.points, whole.points);
    for (int32_t n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(list.ListLine(n).Text(), lines[n - 1]);
    }
    EXPECT_TRUE(*list.GetStep(6).object.point == *tail[2].object.point);
}

TEST(ListSwapTail, RejectionChangesNothing)
{
    EList list;
    BuildSevenSteps(list);
    std::vector<EItem> selfParent = StepsFrom(list, 7);
    selfParent[0].parentB = 7;  // would not be earlier than itself at number 7
    struct Row {
        const char* name;
        int32_t keep;
        std::vector<EItem> tail;
    };
    // The list has 7 steps, so 8 is the first keep beyond it. In the last row the single tail step
    // would become number 7, and its parents must be below that.
    const Row rows[] = {
        {"negative keep", -1, {}},
        {"keep beyond the list", 8, {}},
        {"a parent not earlier", 6, selfParent},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ListState before = StateOf(list);
        std::vector<EItem> tail = row.tail;
        EXPECT_FALSE(list.SwapTail(row.keep, tail));
        EXPECT_EQ(StateOf(list), before);
    }
}

// Every step as the user and the file see it, geometry bit for bit.
struct StepImage {
    // ImageOf fills the struct by position, so the order here must match it. The numbers come from
    // the step itself, so a step taken out of the list can be compared too.
    int32_t number, pointNo, parentA, parentB, kind;
    std::vector<double> geometry;
    bool operator==(const StepImage&) const = default;
};

StepImage ImageOf(const EItem& s)
{
    return {s.number, s.pointNo, s.parentA, s.parentB, s.kind, Coordinates(s.object)};
}

std::vector<StepImage> ImageOf(const EList& list)
{
    std::vector<StepImage> image;
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        image.push_back(ImageOf(*list.StepPtr(n)));
    return image;
}

struct Counts {
    int32_t points, lines, circles;
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(const EList& list)
{
    return {list.pointCount(), list.lineCount(), list.circleCount()};
}

TEST(ListRecord, HoldsOnlyWhatTheChangeOverwrote)
{
    struct Row {
        const char* name;
        std::function<bool(EList&)> change;
        int32_t keep;
        std::vector<int32_t> removed;  // numbers of the saved steps, as they were
    };
    // keep counts the leading steps left alone. Deleting 4 saves 5 as well, because renumbering
    // rewrites it. Appending step 8 and then deleting 6 takes 7 along and saves 6 and 7, but not
    // 8, which was not there when the record began.
    const Row rows[] = {
        {"append", [](EList& l) { return l.AddStep(1, 6, kCirc); }, 7, {}},
        {"give a point", [](EList& l) { return l.AddGiven(EObject(EPoint(2.0, 3.0))); }, 7, {}},
        {"delete the last step", [](EList& l) { return l.DeleteStep(7); }, 6, {7}},
        {"delete with dependants", [](EList& l) { return l.DeleteStep(4); }, 3, {4, 5, 6, 7}},
        {"append, then delete before it",
         [](EList& l) { return l.AddStep(1, 2, kCirc) && l.DeleteStep(6); },
         5,
         {6, 7}},
        {"choose a pair and toggle",
         [](EList& l) { return l.Pending().Select(1) && l.Pending().Select(2) && l.Pending().Toggle(); },
         7,
         {}},
        {"a rejected step", [](EList& l) { return !l.AddStep(1, 1, kLine); }, 7, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        BuildSevenSteps(list);
        const std::vector<StepImage> before = ImageOf(list);
        list.StartRecord();
        // A change returns true when it went as its row intends, which is why the rejected step
        // negates the answer of AddStep.
        ASSERT_TRUE(row.change(list));
        const EList::Record record = list.TakeRecord();
        EXPECT_EQ(record.keep, row.keep);
        ASSERT_EQ(record.removed.size(), row.removed.size());
        // The image includes number and parents, so this also shows that steps are saved as they
        // were before renumbering: after deleting 4, the saved cBA still has number 5.
        for (std::size_t i = 0; i < row.removed.size(); ++i)
            EXPECT_EQ(ImageOf(record.removed[i]), before[static_cast<std::size_t>(row.removed[i] - 1)]);
        // A change after the record has ended is not recorded.
        list.DeleteStep(1);
        EXPECT_EQ(list.TakeRecord().removed.size(), 0u);
    }
}

TEST(ListSwapTail, UndoesAndRedoesEveryRandomChangeExactly)
{
    // Random appends and deletions on a random construction; each is undone
    // by swapping its recorded tail back, and redone by swapping again.
    EList list;
    BuildRandom(list, 7, 200);
    std::mt19937 rng(11);
    // Stopping at 2 steps keeps count / 2 at 1 or more, a valid step number for the deletion
    // below.
    for (int round = 0; round < 200 && list.stepCount() > 2; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const std::vector<StepImage> before = ImageOf(list);
        const Counts countsBefore = CountsOf(list);
        const int32_t count = list.stepCount();
        list.StartRecord();
        if (round % 3 == 0) {
            const int32_t a = std::uniform_int_distribution<int32_t>(1, count)(rng);
            const int32_t b = std::uniform_int_distribution<int32_t>(1, count)(rng);
            // The two steps may be the same or not go together, and AddStep then refuses. A given
            // point is added instead, because a round without a change would fail the check that
            // `after` differs from `before`.
            if (!list.AddStep(a, b, list.DefaultCode(a, b) != 0 ? kPoint : kCirc))
                list.AddGiven(EObject(EPoint(0.25 * round, -1.0)));
        } else {
            // Picking from the upper half limits the cascade. Dependants come after what they use,
            // so with 200 steps at least the first 99 stay.
            list.DeleteStep(std::uniform_int_distribution<int32_t>(count / 2, count)(rng));
        }
        EList::Record record = list.TakeRecord();
        const std::vector<StepImage> after = ImageOf(list);
        const Counts countsAfter = CountsOf(list);
        ASSERT_NE(after, before);

        // One vector serves both ways: the first swap leaves the changed steps in it and the
        // second puts them back. keep fits both times, as the steps up to it are the same before
        // and after the change.
        std::vector<EItem> tail = std::move(record.removed);
        ASSERT_TRUE(list.SwapTail(record.keep, tail));
        ASSERT_EQ(ImageOf(list), before);
        ASSERT_EQ(CountsOf(list), countsBefore);
        ASSERT_TRUE(list.SwapTail(record.keep, tail));
        ASSERT_EQ(ImageOf(list), after);
        ASSERT_EQ(CountsOf(list), countsAfter);
    }
}

TEST(ListChangedFrom, MarksTheFirstStepThatChanged)
{
    struct Row {
        const char* name;
        std::function<void(EList&)> change;
        int32_t from;  // 0: nothing changed
    };
    // The mark is the lowest number touched since it was last taken: appending 8 and then deleting
    // 6 gives 6. Cutting the list to 3 steps gives 4, though no step 4 is left.
    const Row rows[] = {
        {"nothing", [](EList&) {}, 0},
        {"choose, toggle and clear",
         [](EList& l) {
             l.Pending().Select(1);
             l.Pending().Select(2);
             l.Pending().Toggle();
             l.Pending().Clear();
         },
         0},
        {"append", [](EList& l) { l.AddStep(1, 2, kCirc); }, 8},
        {"delete", [](EList& l) { l.DeleteStep(5); }, 5},
        {"append, then delete",
         [](EList& l) {
             l.AddGiven(EObject(EPoint(3.0, 3.0)));
             l.DeleteStep(6);
         },
         6},
        {"swap a tail",
         [](EList& l) {
             std::vector<EItem> none;
             l.SwapTail(3, none);
         },
         4},
        {"move a given point", [](EList& l) { l.MoveGiven(2, EPoint(2.0, 0.0)); }, 2},
        {"clear", [](EList& l) { l.Clear(); }, 1},
        {"seed", [](EList& l) { l.Seed(); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        EXPECT_EQ(list.TakeChangedFrom(), 1);  // a new list is all news
        BuildSevenSteps(list);
        EXPECT_EQ(list.TakeChangedFrom(), 1);
        // Taking the mark resets it, so a second take gives 0 and the value checked after the
        // row's change comes from that change alone.
        EXPECT_EQ(list.TakeChangedFrom(), 0);
        row.change(list);
        EXPECT_EQ(list.TakeChangedFrom(), row.from);
    }
}

}  // namespace

// The history's entry names are the core's patterns, read in the user's
// language when the entry is made: a front end's translation reaches each
// one, with the label filled in where the translation puts it.
TEST(History, NamesEveryEntryThroughTheCoreTranslation)
{
    // The translation is global, so an object holds it and its destructor removes it. A failed
    // ASSERT leaves the test early, and later tests would otherwise still get the altered names.
    struct Installed {
        Installed()
        {
            SetCoreTranslation([](const char* context, const char* english, int) {
                const std::string pattern = english;
                // Texts of other contexts pass unchanged, so just the history's own patterns are
                // turned round.
                if (std::string(context) != "History")
                    return pattern;
                // The search includes the space, which drops it from the result: in "Move %1" it
                // is found at 4, and the first 4 characters are "Move". A pattern without a label,
                // such as "Give Point", gets brackets to show that it was translated too.
                const std::size_t gap = pattern.find(" %1");
                // "Move %1" reads "%1: Move", as a language with the verb last would have it.
                return gap == std::string::npos ? "[" + pattern + "]" : "%1: " + pattern.substr(0, gap);
            });
        }
        ~Installed() { SetCoreTranslation({}); }
    } installed;

    EList list;
    list.Seed();
    EHistory history;
    struct Row {
        const char* name;
        std::function<bool(EList&, EHistory&)> change;
        const char* text;
    };
    // Runs a plain list operation through EHistory::Apply, which makes the entry. The operation is
    // captured by copy because the returned function outlives this call.
    const auto apply = [](std::function<bool(EList&)> operation) {
        return [operation](EList& l, EHistory& h) { return h.Apply(l, operation).stepsChanged; };
    };
    // The rows share one list and one history and depend on their order: the first makes step 3,
    // lAB, which later rows hide, show and delete.
    const Row rows[] = {
        {"construct", apply([](EList& l) { return l.AddStep(1, 2, 2); }), "Line(pA,pB): Construct"},
        {"give", apply([](EList& l) { return l.AddGiven(EObject(EPoint(0.5, 2.0))); }), "[Give Point]"},
        {"hide", [](EList& l, EHistory& h) { return h.SetHidden(l, 3, true); }, "lAB: Hide"},
        {"show", [](EList& l, EHistory& h) { return h.SetHidden(l, 3, false); }, "lAB: Show"},
        {"move",
         [](EList& l, EHistory& h) {
             // The old place is copied before the move, since the step holds the new one
             // afterwards. RecordMove needs it together with the `swapped` list that MoveGiven
             // fills, and is skipped if the move is refused.
             const EPoint from = *l.StepPtr(2)->object.point;
             std::vector<int32_t> swapped;
             return l.MoveGiven(2, EPoint(1.0, 0.5), nullptr, &swapped) && h.RecordMove(l, 2, from, swapped);
         },
         "pB: Move"},
        {"delete", apply([](EList& l) { return l.DeleteStep(3); }), "lAB: Delete"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.change(list, history));
        EXPECT_EQ(history.UndoText(), row.text);
    }
    // An entry keeps the name it was made with: undone, it is the redo's.
    SetCoreTranslation({});
    // With the translation removed, a name put together on reading would come out in the English
    // pattern. The turned-round text below shows that the entry stored its name.
    ASSERT_TRUE(history.Undo(list));
    EXPECT_EQ(history.RedoText(), "lAB: Delete");
    EXPECT_EQ(history.UndoText(), "pB: Move");
}
