#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GeometryBuilders.h"

namespace {

void ExpectForm(const ELine& l, double ycoef, double slope, double intercept)
{
    EXPECT_DOUBLE_EQ(l.ycoef.Value(), ycoef);
    EXPECT_DOUBLE_EQ(l.slope.Value(), slope);
    EXPECT_DOUBLE_EQ(l.intercept.Value(), intercept);
}

void ExpectFormUnset(const ELine& l) { ExpectForm(l, 0.0, 0.0, 0.0); }

void ExpectXAxis(const ELine& l)
{
    EXPECT_EQ(l.p1.x.Value(), 0.0);
    EXPECT_EQ(l.p1.y.Value(), 0.0);
    EXPECT_EQ(l.p2.x.Value(), 1.0);
    EXPECT_EQ(l.p2.y.Value(), 0.0);
    ExpectForm(l, 1.0, 0.0, 0.0);
}

struct FormRow {
    const char* name;
    EPoint p1;
    EPoint p2;
    double ycoef;
    double slope;
    double intercept;
    EPoint probe;
    double distance;
};

// A vertical line reads 0 = -x + p1.x; slope -1 alone does not mean vertical.
const FormRow kFormRows[] = {
    {"vertical within the tolerance", {2, 3}, {2.0000005, 7}, 0, -1, 2, {5, 100}, 3},
    {"vertical takes its position from p1", {2.0000009, 0}, {2, 1}, 0, -1, 2.0000009, {5, 0}, 2.9999991},
    {"rising diagonal", {0, 0}, {1, 1}, 1, 1, 0, {1, 0}, std::numbers::sqrt2 / 2},
    {"slope -1 is not vertical", {0, 0}, {1, -1}, 1, -1, 0, {1, 0}, std::numbers::sqrt2 / 2},
    {"horizontal", {-3, 2}, {5, 2}, 1, 0, 2, {0, -1}, 3},
    {"points given right to left", {4, 5}, {2, 1}, 1, 2, -3, {0, -3}, 0},
    {"steep but not vertical", {0, 0}, {2e-06, 1}, 1, 500000, 0, {1, 0}, 1},
};

TEST(ELineTest, NormalFormIsComputedOnFirstUseAndKept)
{
    for (const FormRow& row : kFormRows) {
        SCOPED_TRACE(row.name);
        ELine line;
        ASSERT_TRUE(line.Set(row.p1, row.p2));
        ExpectFormUnset(line);
        const ELine copyBefore = line;

        EXPECT_NEAR(line.Distance(row.probe), row.distance, 1e-9);
        ExpectForm(line, row.ycoef, row.slope, row.intercept);

        // The copy carries the unset form and computes its own on demand.
        ExpectFormUnset(copyBefore);
        ELine copy = copyBefore;
        copy.NormalForm();
        ExpectForm(copy, row.ycoef, row.slope, row.intercept);

        // Once present (horizontal lines included: slope 0, ycoef 1) the form
        // is not recomputed, even if the points are changed behind its back.
        line.p1 = EPoint(10, 10);
        line.p2 = EPoint(11, 13);
        line.NormalForm();
        ExpectForm(line, row.ycoef, row.slope, row.intercept);
    }
}

TEST(ELineTest, SetOfCoincidingPointsResetsToTheXAxis)
{
    ELine line = LineThrough({2, 3}, {4, 7});
    line.NormalForm();
    EXPECT_FALSE(line.Set({1, 1}, {1.0000009, 0.9999991}));
    ExpectXAxis(line);
    EXPECT_NEAR(line.Distance({5, -2}), 2.0, 1e-12);

    // A set line followed by a failing Set is the x-axis too, form included.
    ASSERT_TRUE(line.Set({2, 3}, {2, 8}));
    EXPECT_FALSE(line.Set({0, 0}, {0, 0}));
    ExpectXAxis(line);

    EXPECT_TRUE(line.Set({0, 0}, {0, 2e-06}));
    line.Reset();
    ExpectXAxis(line);
    ExpectXAxis(ELine());
}

TEST(ECircTest, SetTakesTheRadiusFromTheThroughPoint)
{
    ECirc c;
    EXPECT_EQ(c.CentreX().Value(), 0.0);
    EXPECT_EQ(c.CentreY().Value(), 0.0);
    EXPECT_EQ(c.Radius().Value(), 1.0);

    ASSERT_TRUE(c.Set({1, 1}, {4, 5}));
    EXPECT_EQ(c.CentreX().Value(), 1.0);
    EXPECT_EQ(c.CentreY().Value(), 1.0);
    EXPECT_DOUBLE_EQ(c.Radius().Value(), 5.0);
    // Distance is to the circumference: the centre lies a radius away.
    EXPECT_DOUBLE_EQ(c.Distance({1, 1}), 5.0);
    EXPECT_NEAR(c.Distance({4.04, 5}), std::sqrt(3.04 * 3.04 + 16.0) - 5.0, 1e-12);
    EXPECT_NEAR(c.Distance({-2, -3}), 0.0, 1e-12);

    // The smallest circle: the points differ by just over the tolerance.
    ASSERT_TRUE(c.Set({0, 0}, {0, 2e-06}));
    EXPECT_DOUBLE_EQ(c.Radius().Value(), 2e-06);
}

TEST(ECircTest, FailedSetLeavesTheCircleUnchanged)
{
    ECirc c;
    ASSERT_TRUE(c.Set({1, 1}, {4, 5}));
    EXPECT_FALSE(c.Set({0, 0}, {0, 5e-07}));
    EXPECT_FALSE(c.Set({3, 3}, {3.0000009, 2.9999991}));
    EXPECT_EQ(c.CentreX().Value(), 1.0);
    EXPECT_EQ(c.CentreY().Value(), 1.0);
    EXPECT_DOUBLE_EQ(c.Radius().Value(), 5.0);
}

}  // namespace
