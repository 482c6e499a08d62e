/*
 * Checks how EReal and EPoint compare under a tolerance and when an EObject counts as hit by a
 * probe point. Each table pairs inputs with the outcome expected of them, and a test walks the
 * table row by row, so covering a new case means adding a row. Arithmetic and the default and
 * cleared values are checked directly, without a table. The tests share only constant data and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "GeometryBuilders.h"

namespace {

// NaN compares false even with itself, so its rows expect ==, < and > all to fail.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CompareRow {
    const char* name;
    double a;
    double b;
    // No row sets more than one of these three flags. The expected != is derived from this one.
    bool equal;
    bool less;
    bool greater;
};

// The tolerance is absolute and exclusive: a difference of exactly 1e-06 is
// neither equal nor ordered, since there is no <= or >= to fall back on.
const CompareRow kCompareRows[] = {
    {"half the tolerance is equal", 0.0, 5e-07, true, false, false},
    {"twice the tolerance is less", 0.0, 2e-06, false, true, false},
    {"twice the tolerance, reversed, is greater", 2e-06, 0.0, false, false, true},
    {"exactly the tolerance is neither", 0.0, 1e-06, false, false, false},
    {"tiny values are equal", 1e-09, 5e-07, true, false, false},
    {"not scaled by large operands", 1000000.0, 1000000.5, false, true, false},
    {"equal near a million", 1000000.0, 1000000.0000005, true, false, false},
    {"negative operands", -3.0, -3.0000005, true, false, false},
    {"non-transitive: 0 and 7e-07", 0.0, 7e-07, true, false, false},
    {"non-transitive: 7e-07 and 1.4e-06", 7e-07, 1.4e-06, true, false, false},
    {"non-transitive: 0 and 1.4e-06", 0.0, 1.4e-06, false, true, false},
    {"NaN on the left", kNaN, 0.0, false, false, false},
    {"NaN on the right", 0.0, kNaN, false, false, false},
    {"NaN with NaN", kNaN, kNaN, false, false, false},
};

TEST(ERealTest, ComparisonsUseTheAbsoluteTolerance)
{
    for (const CompareRow& row : kCompareRows) {
        // A failed EXPECT_ reports this name and the loop goes on, so one bad row does not hide
        // those after it.
        SCOPED_TRACE(row.name);
        // Wrapping the doubles selects EReal's operators; the built-in == would call 0.0 and 5e-07
        // different.
        const EReal a(row.a), b(row.b);
        EXPECT_EQ(a == b, row.equal);
        EXPECT_EQ(a != b, !row.equal);
        EXPECT_EQ(a < b, row.less);
        EXPECT_EQ(a > b, row.greater);
        // Symmetry: swapping the operands swaps < and > and keeps ==.
        EXPECT_EQ(b == a, row.equal);
        EXPECT_EQ(b > a, row.less);
        EXPECT_EQ(b < a, row.greater);
    }
}

TEST(ERealTest, ArithmeticKeepsOperandOrderAndOperands)
{
    const EReal six(6.0), two(2.0);
    // Swapped operands would give -4 here and a third on the next line. All results in this test
    // are exact in binary, so no slack is needed.
    EXPECT_EQ((six - two).Value(), 4.0);
    EXPECT_EQ((six / two).Value(), 3.0);
    EXPECT_EQ((-two).Value(), -2.0);
    EXPECT_EQ((six + two * two).Value(), 10.0);
    EXPECT_EQ(EReal(2.25).Sqrt().Value(), 1.5);
    EXPECT_EQ(six.Value(), 6.0);
    EXPECT_EQ(two.Value(), 2.0);
    EXPECT_EQ(EReal().Value(), 0.0);
}

struct PointEqualRow {
    const char* name;
    EPoint a;
    EPoint b;
    bool equal;
};

const PointEqualRow kPointEqualRows[] = {
    // Per coordinate: these two are 1.27e-06 apart and still equal.
    {"both coordinates just inside", {0.0, 0.0}, {9e-07, -9e-07}, true},
    {"x outside", {0.0, 0.0}, {2e-06, 0.0}, false},
    {"y outside", {0.0, 0.0}, {0.0, -2e-06}, false},
    {"x inside, y outside", {3.0, 4.0}, {3.0000005, 4.000002}, false},
    {"far from the origin", {1000000.0, -1000000.0}, {1000000.5, -1000000.0}, false},
    {"NaN coordinate", {kNaN, 0.0}, {kNaN, 0.0}, false},
};

TEST(EPointTest, EqualityIsPerCoordinate)
{
    for (const PointEqualRow& row : kPointEqualRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a == row.b, row.equal);
        EXPECT_EQ(row.b == row.a, row.equal);
        // One differing coordinate must be enough: in "x outside" the y values are identical.
        EXPECT_EQ(row.a != row.b, !row.equal);
    }
}

TEST(EPointTest, DefaultAndClearAreTheOrigin)
{
    // Starts off the origin on both axes, so Clear has to reset both; the distance is the exact
    // 3-4-5 case.
    EPoint p(3.0, -4.0);
    EXPECT_EQ(p.Distance(EPoint()).Value(), 5.0);
    p.Clear();
    EXPECT_EQ(p.x.Value(), 0.0);
    EXPECT_EQ(p.y.Value(), 0.0);
    EXPECT_EQ(EPoint().x.Value(), 0.0);
    EXPECT_EQ(EPoint().y.Value(), 0.0);
}

struct HitRow {
    const char* name;
    EObject object;
    EPoint probe;
    bool hit;
};

// Every hit test is a strict less-than against 0.05 plane units. The rows at
// exactly 0.05 use values whose distance comes out as the double 0.05 itself.
std::vector<HitRow> HitRows()
{
    // The outer diagonal probe is within 0.05 on each axis but about 0.05006 away. Circles are
    // measured to the circumference: (4.04, 5) lies about 5.024 from the centre (1, 1), 0.024
    // outside radius 5, while a centre is hit only when the radius itself is under 0.05.
    return {
        {"point at exactly the hit distance", PointObject(0.0, 0.0), {0.05, 0.0}, false},
        {"point just inside", PointObject(0.0, 0.0), {0.049, 0.0}, true},
        {"point diagonally inside", PointObject(0.0, 0.0), {0.03, 0.03}, true},
        {"point diagonally outside", PointObject(0.0, 0.0), {0.0354, -0.0354}, false},
        {"line at exactly the hit distance", LineObject({0, 0}, {1, 0}), {7.0, 0.05}, false},
        {"line far beyond its defining points", LineObject({0, 0}, {1, 0}), {-1000.0, 0.049}, true},
        {"vertical line", LineObject({2, 3}, {2.0000005, 7}), {2.049, -50.0}, true},
        {"circle centre at exactly the hit distance", CircObject(0.0, 0.0, 0.05), {0.0, 0.0}, false},
        {"circle centre just inside", CircObject(0.0, 0.0, 0.049), {0.0, 0.0}, true},
        {"centre of a large circle", CircObject(1.0, 1.0, 5.0), {1.0, 1.0}, false},
        {"near the circumference", CircObject(1.0, 1.0, 5.0), {4.04, 5.0}, true},
        {"void", EObject(), {0.0, 0.0}, false},
        {"diag", KindOnly(kDiag), {0.0, 0.0}, false},
        {"unknown kind", KindOnly(9), {0.0, 0.0}, false},
    };
}

TEST(HitTest, StrictlyWithinTheHitDistance)
{
    // The loop keeps the returned vector alive until it ends, so row stays valid.
    for (const HitRow& row : HitRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.object.Hit(row.probe), row.hit);
    }
}

}  // namespace
