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

// Points in a row, spaced evenly: every pair of them gives a distance that
// others share, the worst case for the search.
void PointsInARow(EList& list, int32_t count)
{
    list.Seed();
    while (list.stepCount() < count)
        ASSERT_TRUE(list.AddGiven(EObject(EPoint(0.001 * list.stepCount(), 0.5))));
}

// Too many visible steps, or points among them, are said, not searched:
// no copy is made. Hidden ones cost nothing.
TEST(RelationRows, TooManyVisibleStepsOrPointsAreSaidNotSearched)
{
    EList points;
    PointsInARow(points, kMostRelationPoints);
    EXPECT_FALSE(RelationInputOf(points).TooLarge());
    ASSERT_TRUE(points.AddGiven(EObject(EPoint(-1.0, -1.0))));
    const ERelationInput many = RelationInputOf(points);
    EXPECT_TRUE(many.TooLarge());
    EXPECT_TRUE(many.records.empty());
    EXPECT_EQ(RelationsTooLargeText(many),
              "401 visible points are too many to look for relations among (at most 400): hide some to see what "
              "holds.");
    ASSERT_TRUE(points.SetHidden(3, true));
    EXPECT_FALSE(RelationInputOf(points).TooLarge());

    EList lines;
    lines.Seed();
    while (lines.stepCount() <= kMostRelationSteps)
        ASSERT_TRUE(lines.AddStep(1, 2, kLine));
    const ERelationInput steps = RelationInputOf(lines);
    EXPECT_TRUE(steps.TooLarge());
    EXPECT_EQ(steps.points, 2);
    EXPECT_EQ(RelationsTooLargeText(steps),
              "2001 visible steps are too many to look for relations among (at most 2000): hide some to see what "
              "holds.");
}

// A panel lists the first rows and says how many more hold.
TEST(RelationRows, RowsStopAtTheirBoundAndSayHowManyMore)
{
    EList list;
    PointsInARow(list, 60);
    const std::vector<ERelation> found = FindRelations(list);
    ASSERT_GT(found.size(), kMostRelationRows);
    EXPECT_EQ(RelationRows(found, list).size(), kMostRelationRows);
    EXPECT_EQ(MoreRelationsText(found.size()),
              std::to_string(found.size() - kMostRelationRows) + " more relations hold and are not listed.");
    EXPECT_EQ(MoreRelationsText(kMostRelationRows), "");
}

}  // namespace
