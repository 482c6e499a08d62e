// Save then open: random constructions (given points included, fixed seeds)
// come back with the same steps and labels, and every object bit for bit the
// one that was saved.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ConstructionFile.h"
#include "EList.h"

namespace {

// What a random construction holds, so that each row can show it tests what
// it says: lines chosen from their points in descending order, circles,
// intersection points and free given points (the Cross tool's).
struct Made {
    int descendingLines = 0;
    int circles = 0;
    int intersections = 0;
    int givenPoints = 0;
};

// Grows a construction the way a user does: mostly steps from two earlier
// steps in either order, sometimes a free given point, sometimes a deletion
// (never of the first two points, which the file always reopens at (0,0) and
// (1,0)). A deletion takes one of the last steps, so its cascade stays small.
std::unique_ptr<EList> RandomConstruction(std::mt19937& rng, int32_t steps, bool withGivenPoints, Made& made)
{
    auto list = std::make_unique<EList>();
    list->Seed();
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0);
    while (list->stepCount() < steps) {
        const int32_t count = list->stepCount();
        const unsigned roll = rng() % 20;
        if (roll == 0 && withGivenPoints) {
            list->AddGiven(EObject(EPoint(coordinate(rng), coordinate(rng))));
            ++made.givenPoints;
        } else if (roll == 1 && count > 12) {
            list->DeleteStep(count - static_cast<int32_t>(rng() % 10));
        } else {
            const auto pick = [&] { return 1 + static_cast<int32_t>(rng() % static_cast<unsigned>(count)); };
            const int32_t a = pick(), b = pick();
            const int32_t code = 1 + static_cast<int32_t>(rng() % 3);
            if (list->AddStep(a, b, code)) {
                made.descendingLines += code == kLine && a > b;
                made.circles += code == kCirc;
                made.intersections += code == kPoint;
            }
        }
    }
    return list;
}

// Bit for bit: a coordinate that differs in its last bit, or 0.0 against
// -0.0, is a different value.
bool SameBits(EReal a, EReal b)
{
    return __builtin_bit_cast(uint64_t, a.Value()) == __builtin_bit_cast(uint64_t, b.Value());
}

bool SameBits(const EPoint& a, const EPoint& b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

testing::AssertionResult SameObject(const EObject& a, const EObject& b)
{
    if (a.kind != b.kind)
        return testing::AssertionFailure() << "kind " << a.kind << " vs " << b.kind;
    if (bool(a.point) != bool(b.point) || bool(a.line) != bool(b.line) || bool(a.circ) != bool(b.circ))
        return testing::AssertionFailure() << "different geometry held";
    if (a.point && !SameBits(*a.point, *b.point))
        return testing::AssertionFailure() << "point (" << a.point->x.Value() << "," << a.point->y.Value() << ") vs ("
                                           << b.point->x.Value() << "," << b.point->y.Value() << ")";
    if (a.line) {
        // The normal form is a cache filled on first use, so it is compared
        // filled on both sides.
        a.line->NormalForm();
        b.line->NormalForm();
        if (!SameBits(a.line->p1, b.line->p1) || !SameBits(a.line->p2, b.line->p2) ||
            !SameBits(a.line->slope, b.line->slope) || !SameBits(a.line->intercept, b.line->intercept) ||
            !SameBits(a.line->ycoef, b.line->ycoef))
            return testing::AssertionFailure()
                   << "line through (" << a.line->p1.x.Value() << "," << a.line->p1.y.Value() << ") first vs ("
                   << b.line->p1.x.Value() << "," << b.line->p1.y.Value() << ")";
    }
    if (a.circ && (!SameBits(a.circ->cx, b.circ->cx) || !SameBits(a.circ->cy, b.circ->cy) ||
                   !SameBits(a.circ->radius, b.circ->radius)))
        return testing::AssertionFailure() << "circle";
    return testing::AssertionSuccess();
}

void ExpectSameConstruction(const EList& saved, const EList& opened)
{
    ASSERT_EQ(opened.stepCount(), saved.stepCount());
    EXPECT_EQ(opened.pointCount(), saved.pointCount());
    int different = 0;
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
        const testing::AssertionResult same = SameObject(o.object, s.object);
        // The first few differences tell the story; thousands would bury it.
        if (!same && ++different <= 5)
            ADD_FAILURE() << same.message();
    }
    EXPECT_EQ(different, 0) << "steps whose object is not bit-identical after reopening";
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
    Made made;
    const std::unique_ptr<EList> saved = RandomConstruction(rng, row.steps, row.withGivenPoints, made);
    if (row.steps >= 300) {
        // Small rows read easily when they fail; the others must hold every
        // kind of step that could come back different.
        EXPECT_GT(made.descendingLines, 0);
        EXPECT_GT(made.circles, 0);
        EXPECT_GT(made.intersections, 0);
    }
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
