// Restoring the end of a construction, as undo and redo do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListFixtures.h"

namespace {

std::vector<EItem> StepsFrom(const EList& list, int32_t first)
{
    std::vector<EItem> steps;
    for (int32_t n = first; n <= list.stepCount(); ++n)
        steps.push_back(list.GetStep(n));
    return steps;
}

TEST(ListReplaceTail, UndoesADeletionExactly)
{
    EList list;
    BuildSevenSteps(list);
    const ListState whole = StateOf(list);
    const std::vector<EItem> tail = StepsFrom(list, 4);
    std::vector<std::string> lines;
    for (int32_t n = 1; n <= 7; ++n)
        lines.emplace_back(list.ListLine(n).Text());
    ASSERT_TRUE(list.DeleteStep(4));
    // The removed circle is still named as it was.
    EXPECT_STREQ(list.Label(tail[0]).Text(), "cAB");

    list.Pending().Set(1, 2);
    list.SetChanged(false);
    ASSERT_TRUE(list.ReplaceTail(3, tail));
    const ListState restored = StateOf(list);
    EXPECT_TRUE(restored.changed);
    EXPECT_TRUE(PendingIs(list, 0, 0, 0));
    EXPECT_EQ(restored.records, whole.records);
    EXPECT_EQ(restored.points, whole.points);
    for (int32_t n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(list.ListLine(n).Text(), lines[n - 1]);
    }
    EXPECT_TRUE(*list.GetStep(6).object.point == *tail[2].object.point);
}

TEST(ListReplaceTail, RejectionChangesNothing)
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
    const Row rows[] = {
        {"negative keep", -1, {}},
        {"keep beyond the list", 8, {}},
        {"a parent not earlier", 6, selfParent},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list.SetChanged(false);
        const ListState before = StateOf(list);
        EXPECT_FALSE(list.ReplaceTail(row.keep, row.tail));
        EXPECT_EQ(StateOf(list), before);
    }
}

}  // namespace
