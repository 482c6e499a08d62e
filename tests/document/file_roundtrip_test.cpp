// Save then open: random constructions (given points included, fixed seeds)
// come back with the same steps, labels and coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ConstructionFile.h"
#include "EList.h"

namespace {

// Grows a construction the way a user does: mostly steps from two earlier
// steps, sometimes a free given point, sometimes a deletion (never of the
// first two points, which the file always reopens at (0,0) and (1,0)). A
// deletion takes one of the last steps, so its cascade stays small.
std::unique_ptr<EList> RandomConstruction(std::mt19937& rng, int32_t steps, bool withGivenPoints)
{
    auto list = std::make_unique<EList>();
    list->Seed();
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0);
    while (list->stepCount() < steps) {
        const int32_t count = list->stepCount();
        const unsigned roll = rng() % 20;
        if (roll == 0 && withGivenPoints) {
            list->AddGiven(EObject(EPoint(coordinate(rng), coordinate(rng))));
        } else if (roll == 1 && count > 12) {
            list->DeleteStep(count - static_cast<int32_t>(rng() % 10));
        } else {
            const auto pick = [&] { return 1 + static_cast<int32_t>(rng() % static_cast<unsigned>(count)); };
            const int32_t a = pick(), b = pick();
            list->AddStep(a, b, 1 + static_cast<int32_t>(rng() % 3));
        }
    }
    return list;
}

bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * (1.0 + std::fabs(a));
}

bool Near(const EPoint& a, const EPoint& b)
{
    return Near(a.x.Value(), b.x.Value()) && Near(a.y.Value(), b.y.Value());
}

// Same geometry. A line stored with its parents swapped comes back through
// its points in the other order, so its two points may trade places.
testing::AssertionResult SameGeometry(const EObject& a, const EObject& b)
{
    if (a.kind != b.kind)
        return testing::AssertionFailure() << "kind " << a.kind << " vs " << b.kind;
    if (a.point && b.point && Near(*a.point, *b.point))
        return testing::AssertionSuccess();
    if (a.line && b.line) {
        const EPoint a1 = a.line->P1(), a2 = a.line->P2(), b1 = b.line->P1(), b2 = b.line->P2();
        if ((Near(a1, b1) && Near(a2, b2)) || (Near(a1, b2) && Near(a2, b1)))
            return testing::AssertionSuccess();
    }
    if (a.circ && b.circ && Near(a.circ->CentreX().Value(), b.circ->CentreX().Value()) &&
        Near(a.circ->CentreY().Value(), b.circ->CentreY().Value()) &&
        Near(a.circ->Radius().Value(), b.circ->Radius().Value()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "different geometry";
}

void ExpectSameConstruction(const EList& saved, const EList& opened)
{
    ASSERT_EQ(opened.stepCount(), saved.stepCount());
    EXPECT_EQ(opened.pointCount(), saved.pointCount());
    for (int32_t n = 1; n <= saved.stepCount(); ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        const EItem& s = *saved.StepPtr(n);
        const EItem& o = *opened.StepPtr(n);
        EXPECT_EQ(o.number, s.number);
        EXPECT_EQ(o.pointNo, s.pointNo);
        EXPECT_EQ(o.parentA, s.parentA);
        EXPECT_EQ(o.parentB, s.parentB);
        EXPECT_EQ(o.kind, s.kind);
        EXPECT_STREQ(opened.ListLine(n).Text(), saved.ListLine(n).Text());
        EXPECT_TRUE(SameGeometry(o.object, s.object));
    }
}

struct Row {
    const char* name;
    unsigned seed;
    int32_t steps;
    bool withGivenPoints;
};

class RoundTrip : public testing::TestWithParam<Row> {};

TEST_P(RoundTrip, SaveThenOpenGivesTheSameConstruction)
{
    const Row& row = GetParam();
    std::mt19937 rng(row.seed);
    const std::unique_ptr<EList> saved = RandomConstruction(rng, row.steps, row.withGivenPoints);
    const std::vector<unsigned char> bytes = StoreConstruction(*saved);

    bool lateGiven = false;
    for (int32_t n = 3; n <= saved->stepCount(); ++n)
        lateGiven = lateGiven || saved->StepPtr(n)->parentA == 0;
    ASSERT_EQ(lateGiven, row.withGivenPoints) << "the construction does not test what its row says";
    if (!lateGiven) {
        EXPECT_EQ(bytes.size(), 4 + 12 * static_cast<std::size_t>(saved->stepCount())) << "plain format";
    }

    const ELoadResult opened = LoadConstruction(bytes);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.records, saved->stepCount());
    EXPECT_TRUE(opened.skipped.empty());
    ExpectSameConstruction(*saved, *opened.list);
    // And saving what was opened writes the very same bytes.
    EXPECT_EQ(StoreConstruction(*opened.list), bytes);
}

INSTANTIATE_TEST_SUITE_P(Random, RoundTrip,
                         testing::Values(Row{"Small", 1, 12, false}, Row{"Plain", 7, 300, false},
                                         Row{"PlainLarge", 11, 3000, false}, Row{"GivenSmall", 3, 12, true},
                                         Row{"Given", 5, 300, true}, Row{"GivenLarge", 13, 3000, true}),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
