// Groups of steps a tool made, through the file: they come back whole, and
// the records before the blocks open on their own to the same steps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ConstructionFile.h"
#include "EList.h"

namespace {

std::shared_ptr<EGroup> Group(const char* tool, int32_t size, std::vector<int32_t> inputs, std::vector<int32_t> outputs)
{
    auto g = std::make_shared<EGroup>();
    g->tool = tool;
    g->size = size;
    g->inputs = std::move(inputs);
    g->outputs = std::move(outputs);
    return g;
}

// A and B, their perpendicular bisector as a group of five (3..7, only the
// line shown) and a group of one after it whose inputs are inside the first.
void BuildGrouped(EList& list)
{
    list.Seed();
    list.AddStep(1, 2, kCirc);
    list.AddStep(2, 1, kCirc);
    list.AddStep(3, 4, kPoint);
    list.AddStep(4, 3, kPoint);
    list.AddStep(5, 6, kLine);
    for (int32_t n = 3; n <= 6; ++n)
        list.SetHidden(n, true);
    ASSERT_TRUE(list.MakeGroup(3, Group("PerpBisector", 5, {1, 2}, {4})));
    list.AddStep(5, 6, kCirc);
    ASSERT_TRUE(list.MakeGroup(8, Group("Circle", 1, {5, 6}, {0})));
}

TEST(FileGroups, ComeBackWholeAndThePlainRecordsOpenAlone)
{
    EList list;
    BuildGrouped(list);
    const std::vector<unsigned char> bytes = StoreConstruction(list);
    const ELoadResult back = LoadConstruction(bytes);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.list->stepCount(), list.stepCount());
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        SCOPED_TRACE(n);
        const EItem& was = *list.StepPtr(n);
        const EItem& is = *back.list->StepPtr(n);
        EXPECT_EQ(is.hidden, was.hidden);
        EXPECT_EQ(is.groupIndex, was.groupIndex);
        ASSERT_EQ(is.group == nullptr, was.group == nullptr);
        if (was.group) {
            EXPECT_EQ(is.group->tool, was.group->tool);
            EXPECT_EQ(is.group->size, was.group->size);
            EXPECT_EQ(is.group->inputs, was.group->inputs);
            EXPECT_EQ(is.group->outputs, was.group->outputs);
        }
    }
    EXPECT_EQ(StoreConstruction(*back.list), bytes);

    // A reader of the plain format sees the records alone: the same steps.
    const std::size_t plain = 4 + 12 * static_cast<std::size_t>(list.stepCount());
    ASSERT_GT(bytes.size(), plain);
    const ELoadResult records = LoadConstruction(std::span(bytes).first(plain));
    ASSERT_TRUE(records.ok());
    ASSERT_EQ(records.list->stepCount(), list.stepCount());
    EXPECT_FALSE(records.list->HasGroups());
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        EXPECT_EQ(records.list->StepPtr(n)->Rule().b, list.StepPtr(n)->Rule().b);
}

TEST(FileGroups, ADeletionSavedKeepsTheOtherGroupRenumbered)
{
    EList list;
    BuildGrouped(list);
    list.AddGiven(EObject(EPoint(2.0, 3.0)));  // 9
    list.AddStep(1, 9, kLine);                 // 10
    ASSERT_TRUE(list.MakeGroup(10, Group("Line", 1, {1, 9}, {0})));
    ASSERT_TRUE(list.DeleteStep(8));  // the group of one goes alone
    const ELoadResult back = LoadConstruction(StoreConstruction(list));
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.list->stepCount(), 9);
    EXPECT_EQ(back.list->groupCount(), 2);
    EXPECT_EQ(back.list->GroupFirst(9), 9);
    EXPECT_EQ(back.list->StepPtr(9)->group->inputs, (std::vector<int32_t>{1, 8}));
}

}  // namespace
