// The rows a relations panel shows, and the size beyond which it says so
// instead of searching.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "EList.h"
#include "EScript.h"
#include "RelationRows.h"
#include "ToolFile.h"

namespace {

std::unique_ptr<EList> BuildFixture(const char* name)
{
    static const EToolFolder tools = LoadToolFolder(TESMAR_TOOLS);
    std::ifstream in(std::string(TESMAR_TEST_DATA) + "/relations/" + name + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    EScriptResult result = ReadScript(text.str(), &tools.tools);
    EXPECT_TRUE(result.ok()) << result.error.message;
    return std::move(result.list);
}

// A row carries the steps its words name, in their order, and its verdict.
TEST(RelationRows, RowsNameTheirStepsAndVerdicts)
{
    const std::unique_ptr<EList> list = BuildFixture("ninepoint");
    const ERelationInput input = RelationInputOf(*list);
    ASSERT_FALSE(input.TooLarge());
    EXPECT_EQ(input.records.size(), static_cast<std::size_t>(list->stepCount()));
    const std::vector<ERelationRow> rows = RelationRows(FindRelations(input.records, input.visible), *list);
    const auto circle = std::find_if(rows.begin(), rows.end(), [](const ERelationRow& r) {
        return r.text == "F, I, L, S, T, U, Y, \\ and _ lie on one circle — always";
    });
    ASSERT_NE(circle, rows.end());
    EXPECT_TRUE(circle->always);
    ASSERT_EQ(circle->steps.size(), 9u);
    std::string letters;
    for (const int32_t n : circle->steps)
        letters += static_cast<char>('A' + list->StepPtr(n)->pointNo - 1);
    EXPECT_EQ(letters, "FILSTUY\\_");

    const std::unique_ptr<EList> onlyHere = BuildFixture("only_here");
    const std::vector<ERelationRow> coincidences = RelationRows(FindRelations(*onlyHere), *onlyHere);
    ASSERT_FALSE(coincidences.empty());
    EXPECT_TRUE(std::any_of(coincidences.begin(), coincidences.end(),
                            [](const ERelationRow& r) { return !r.always && r.text.ends_with("— only here"); }));
}

// The count is of visible steps: hidden ones cost the search nothing. Past
// the bound no copy is made and the text says what to do.
TEST(RelationRows, TooManyVisibleStepsAreSaidNotSearched)
{
    EList list;
    while (list.stepCount() < kMostRelationSteps)
        ASSERT_TRUE(list.AddGiven(EObject(EPoint(0.001 * list.stepCount(), 0.5))));
    EXPECT_FALSE(RelationInputOf(list).TooLarge());
    ASSERT_TRUE(list.AddGiven(EObject(EPoint(-1.0, -1.0))));
    const ERelationInput large = RelationInputOf(list);
    EXPECT_TRUE(large.TooLarge());
    EXPECT_EQ(large.shown, kMostRelationSteps + 1);
    EXPECT_TRUE(large.records.empty());
    EXPECT_EQ(RelationsTooLargeText(large.shown),
              "2001 visible steps are too many to look for relations among (at most 2000): hide some to see what "
              "holds.");
    list.SetHidden(3, true);
    EXPECT_FALSE(RelationInputOf(list).TooLarge());
}

}  // namespace
