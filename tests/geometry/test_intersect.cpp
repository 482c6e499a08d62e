/*
 * Tests five intersection calls on lines and circles, first with hand-worked tables and then with
 * random configurations. Each call returns whether the two curves cross and writes one point
 * through its reference argument. Two crossings are told apart by argument order, so rows and
 * trials run both orders and state which point each must give. Lines have a single crossing, so
 * there both orders must agree. Configurations that have no clear crossing go through a separate
 * table, which expects false and a point reset to the origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>

#include "GeometryBuilders.h"
#include "Intersect.h"

namespace {

// With ECirc() as the unit circle, these are exact coordinates of the crossings below. Unit
// circles about (0,0) and (1,0) cross at x = 0.5, where y = ±sqrt(1 - 0.25) = ±sqrt(3)/2; the 45
// degree diagonal cuts the unit circle at ±sqrt(2)/2 in both coordinates.
constexpr double kHalfRoot3 = std::numbers::sqrt3 / 2;
constexpr double kHalfRoot2 = std::numbers::sqrt2 / 2;

// A result the operation must overwrite, so that a failure is seen to clear it.
const EPoint kStale(7.0, -7.0);

using Intersection = std::function<bool(EPoint&)>;

void ExpectMeet(const Intersection& intersect, EPoint want)
{
    EPoint r = kStale;
    // ASSERT_TRUE returns from this helper alone, so a failed order skips its coordinate checks
    // while the caller still runs the other order and the remaining rows.
    ASSERT_TRUE(intersect(r));
    EXPECT_NEAR(r.x.Value(), want.x.Value(), 1e-9);
    EXPECT_NEAR(r.y.Value(), want.y.Value(), 1e-9);
}

struct LinesRow {
    const char* name;
    ELine l1;
    ELine l2;
    EPoint meet;
};

TEST(IntersectTest, LinesMeetAtTheSamePointInEitherOrder)
{
    // The last row can be checked by hand: the steep line is x = 1 + 0.0001y and the shallow one y
    // = 1 + 0.1x, so x = 1.0001 / 0.99999 = 1.00011000110...
    const LinesRow rows[] = {
        {"two diagonals", LineThrough({0, 0}, {1, 1}), LineThrough({0, 2}, {2, 0}), {1, 1}},
        {"vertical and slope -1", LineThrough({3, 0}, {3, 1}), LineThrough({0, 0}, {1, -1}), {3, -3}},
        {"vertical and horizontal", LineThrough({-2, 5}, {-2, -1}), LineThrough({0, 4}, {9, 4}), {-2, 4}},
        {"steep and shallow", LineThrough({1, 0}, {1.001, 10}), LineThrough({0, 1}, {10, 2}), {1.000110001100011, 1.1000110001100012}},
    };
    for (const LinesRow& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectMeet([&](EPoint& r) { return IntersectLines(row.l1, row.l2, r); }, row.meet);
        ExpectMeet([&](EPoint& r) { return IntersectLines(row.l2, row.l1, r); }, row.meet);
        // The forms are computed on copies; the callers' lines stay lazy.
        EXPECT_EQ(row.l1.ycoef.Value(), 0.0);
        EXPECT_EQ(row.l1.slope.Value(), 0.0);
    }
}

struct LineCircleRow {
    const char* name;
    ELine line;
    ECirc circle;
    EPoint lineFirst;    // LineMeetsCircle: larger x, or larger y if vertical
    EPoint circleFirst;  // CircleMeetsLine: the other point
};

TEST(IntersectTest, LineAndCircleOrderPicksThePoint)
{
    // The falling line is given right to left, yet the larger x still comes first, so the pick
    // must not depend on the order of the line's two points. In the last row x = 5 lies 3 from the
    // centre (2,3); the half chord is sqrt(25 - 9) = 4, giving y = 3 + 4 = 7 and 3 - 4 = -1.
    const LineCircleRow rows[] = {
        {"unit circle and x-axis", ELine(), ECirc(), {1, 0}, {-1, 0}},
        {"unit circle and vertical", LineThrough({0, 0}, {0, 1}), ECirc(), {0, 1}, {0, -1}},
        {"unit circle and diagonal", LineThrough({0, 0}, {1, 1}), ECirc(), {kHalfRoot2, kHalfRoot2},
         {-kHalfRoot2, -kHalfRoot2}},
        {"falling line, points given right to left", LineThrough({1, -1}, {0, 0}), ECirc(),
         {kHalfRoot2, -kHalfRoot2}, {-kHalfRoot2, kHalfRoot2}},
        {"off-centre circle, horizontal", LineThrough({0, 3}, {1, 3}), Circle(2, 3, 5), {7, 3}, {-3, 3}},
        {"off-centre circle, vertical", LineThrough({5, 9}, {5, 8}), Circle(2, 3, 5), {5, 7}, {5, -1}},
    };
    for (const LineCircleRow& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectMeet([&](EPoint& r) { return LineMeetsCircle(row.line, row.circle, r); }, row.lineFirst);
        ExpectMeet([&](EPoint& r) { return CircleMeetsLine(row.circle, row.line, r); }, row.circleFirst);
    }
}

struct CirclesRow {
    const char* name;
    ECirc p;
    ECirc q;
    EPoint pq;  // on the right of the directed line from p's centre to q's
    // Swapping the circles reverses the directed line, so its right-hand side is now the other
    // crossing.
    EPoint qp;
};

TEST(IntersectTest, CircleOrderPicksThePoint)
{
    // In the last row (4,3) is 5 from the origin and sqrt(1 + 4) from (5,5), so it lies on both
    // circles. It is below the rising centre line, hence on the right going from p to q.
    const CirclesRow rows[] = {
        {"side by side", ECirc(), Circle(1, 0, 1), {0.5, -kHalfRoot3}, {0.5, kHalfRoot3}},
        {"one above the other", ECirc(), Circle(0, 1, 1), {kHalfRoot3, 0.5}, {-kHalfRoot3, 0.5}},
        {"rising centre line", Circle(0, 0, 5), Circle(5, 5, 5), {5, 0}, {0, 5}},
        {"falling centre line", Circle(0, 0, 5), Circle(-5, 5, 5), {0, 5}, {-5, 0}},
        {"different radii", Circle(0, 0, 5), Circle(5, 5, std::sqrt(5.0)), {4, 3}, {3, 4}},
    };
    for (const CirclesRow& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectMeet([&](EPoint& r) { return CircleMeetsCircle(row.p, row.q, r); }, row.pq);
        ExpectMeet([&](EPoint& r) { return CircleMeetsCircle(row.q, row.p, r); }, row.qp);
    }
}

struct FailureRow {
    std::string name;
    Intersection intersect;
};

// Each failing configuration in each argument order, for every entry point.
std::vector<FailureRow> FailureRows()
{
    std::vector<FailureRow> rows;
    // The stored operations capture their curves by value because a and b are parameters that end
    // with this call, while the rows are run long after it. The two helpers below do the same.
    auto lines = [&](const char* name, ELine a, ELine b) {
        rows.push_back({std::string(name) + ", l1 first", [=](EPoint& r) { return IntersectLines(a, b, r); }});
        rows.push_back({std::string(name) + ", l2 first", [=](EPoint& r) { return IntersectLines(b, a, r); }});
    };
    auto lineCircle = [&](const char* name, ELine l, ECirc c) {
        rows.push_back({std::string(name) + ", line first", [=](EPoint& r) { return LineMeetsCircle(l, c, r); }});
        rows.push_back({std::string(name) + ", circle first", [=](EPoint& r) { return CircleMeetsLine(c, l, r); }});
    };
    auto circles = [&](const char* name, ECirc p, ECirc q) {
        rows.push_back({std::string(name) + ", p first", [=](EPoint& r) { return CircleMeetsCircle(p, q, r); }});
        rows.push_back({std::string(name) + ", q first", [=](EPoint& r) { return CircleMeetsCircle(q, p, r); }});
    };
    lines("parallel horizontals", ELine(), LineThrough({0, 1}, {1, 1}));
    lines("parallel verticals", LineThrough({0, 0}, {0, 1}), LineThrough({3, 5}, {3, 2}));
    lines("a line with itself", LineThrough({0, 0}, {1, 1}), LineThrough({0, 0}, {1, 1}));
    // The slopes are 1 and 1.0000005. Exact arithmetic would put a crossing near x = -10,000,000,
    // but a difference of 5e-7 must count as parallel.
    lines("slopes within the tolerance", LineThrough({0, 0}, {1, 1}), LineThrough({0, 5}, {1, 6.0000005}));
    lineCircle("tangent line", LineThrough({0, 1}, {1, 1}), ECirc());
    lineCircle("line apart", LineThrough({0, 2}, {1, 2}), ECirc());
    lineCircle("tangent vertical", LineThrough({1, 0}, {1, 1}), ECirc());
    lineCircle("vertical apart", LineThrough({-3, 0}, {-3, 1}), ECirc());
    // The line x + y = sqrt(2) is exactly 1 from the origin. Its inputs are rounded, so the
    // computed result may fall slightly to either side of tangency, and the tolerance has to
    // reject both.
    lineCircle("tangent diagonal", LineThrough({0, std::numbers::sqrt2}, {1, std::numbers::sqrt2 - 1}), ECirc());
    circles("concentric", ECirc(), Circle(0, 0, 2));
    circles("equal circles", Circle(3, 4, 1), Circle(3, 4, 1));
    circles("touching side by side", ECirc(), Circle(2, 0, 1));
    circles("apart side by side", ECirc(), Circle(5, 0, 1));
    circles("touching one above the other", ECirc(), Circle(0, 2, 1));
    circles("apart one above the other", ECirc(), Circle(0, 5, 1));
    // The centres are about 0.71 apart, less than the radius difference of 2, so the circles never
    // touch. In the next row the distance 1 equals 3 - 2 and they touch at (0,3).
    circles("one inside the other", Circle(0, 0, 3), Circle(0.5, 0.5, 1));
    circles("touching inside", Circle(0, 0, 3), Circle(0, 1, 2));
    return rows;
}

TEST(IntersectTest, FailuresLeaveTheOrigin)
{
    for (const FailureRow& row : FailureRows()) {
        SCOPED_TRACE(row.name);
        EPoint r = kStale;
        EXPECT_FALSE(row.intersect(r));
        // Compared exactly, since the origin is a value to be set and not the outcome of rounded
        // arithmetic.
        EXPECT_EQ(r.x.Value(), 0.0);
        EXPECT_EQ(r.y.Value(), 0.0);
    }
}

// Property checks over random configurations that cut clearly. The error bound
// is relative to the size of the configuration, as the arithmetic is.
class IntersectPropertyTest : public ::testing::Test {
protected:
    static constexpr int kTrials = 3000;
    static constexpr double kRelativeError = 1e-9;

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    // Sizes from 0.1 to 1000 plane units.
    double Scale() { return std::pow(10.0, Uniform(-1.0, 3.0)); }

    // Positive when v points to the left of u, negative when to the right, and zero when they are
    // parallel.
    static double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }
    static double Magnitude(std::initializer_list<double> values)
    {
        double m = 0.0;
        for (double v : values)
            m = std::max(m, std::fabs(v));
        return m;
    }

    // The fixed seed makes failures repeatable. GoogleTest builds a new fixture for each test, so
    // both start from the same state; adding or reordering draws changes the configurations that
    // follow.
    std::mt19937_64 m_rng{20261216};
};

TEST_F(IntersectPropertyTest, CirclesGiveTwoPointsOnBothCircles)
{
    for (int trial = 0; trial < kTrials; ++trial) {
        const double s = Scale();
        const ECirc p = Circle(Uniform(-s, s), Uniform(-s, s), Uniform(0.3 * s, s));
        const double r2 = Uniform(0.3 * s, s);
        const double lo = std::fabs(p.radius.Value() - r2), hi = p.radius.Value() + r2;
        // Two circles cut when the centre distance lies between lo and hi; staying 10% of that
        // range away from either end avoids tangency. Radii 1 and 0.5 give lo = 0.5 and hi = 1.5,
        // so d runs from 0.6 to 1.4.
        const double d = lo + (hi - lo) * Uniform(0.1, 0.9);
        const double angle = Uniform(0.0, 2 * std::numbers::pi);
        const ECirc q = Circle(p.cx.Value() + d * std::cos(angle), p.cy.Value() + d * std::sin(angle), r2);
        const double bound = kRelativeError * Magnitude({p.cx.Value(), p.cy.Value(), q.cx.Value(), q.cy.Value(), hi});
        SCOPED_TRACE("trial " + std::to_string(trial));

        EPoint x, y;
        ASSERT_TRUE(CircleMeetsCircle(p, q, x));
        ASSERT_TRUE(CircleMeetsCircle(q, p, y));
        EXPECT_TRUE(x != y);
        for (const EPoint& pt : {x, y}) {
            EXPECT_LE(p.Distance(pt), bound);
            EXPECT_LE(q.Distance(pt), bound);
        }
        const double ux = (q.cx - p.cx).Value(), uy = (q.cy - p.cy).Value();
        // Both products use the direction from p to q. The point for (q, p) is on the right of the
        // reversed line, which is the left of this one, hence the opposite sign.
        EXPECT_LT(Cross(ux, uy, (x.x - p.cx).Value(), (x.y - p.cy).Value()), 0.0);
        EXPECT_GT(Cross(ux, uy, (y.x - p.cx).Value(), (y.y - p.cy).Value()), 0.0);
    }
}

TEST_F(IntersectPropertyTest, LineAndCircleGiveTwoPointsOnBoth)
{
    for (int trial = 0; trial < kTrials; ++trial) {
        const double s = Scale();
        const ECirc c = Circle(Uniform(-s, s), Uniform(-s, s), Uniform(0.3 * s, s));
        // Every tenth line is exactly vertical.
        const double angle = trial % 10 == 0 ? std::numbers::pi / 2 : Uniform(0.0, std::numbers::pi);
        const double dx = std::cos(angle), dy = std::sin(angle);
        // At most 0.8 of the radius from the centre, the half chord is at least sqrt(1 - 0.64) =
        // 0.6 of the radius, so the two crossings stay well apart.
        const double offset = c.radius.Value() * Uniform(-0.8, 0.8);
        // The foot is the centre moved by offset along (-dy, dx), the unit normal of the line's
        // direction.
        const double fx = c.cx.Value() - offset * dy, fy = c.cy.Value() + offset * dx;
        // The defining points are at least 0.1s apart, so the direction is well determined. Odd
        // trials run forwards and even ones backwards, which shows that the pick ignores the
        // direction.
        const double t1 = Uniform(-2 * s, 2 * s), t2 = t1 + Uniform(0.1 * s, 2 * s) * (trial % 2 ? 1 : -1);
        const EPoint a(fx + t1 * dx, fy + t1 * dy), b(fx + t2 * dx, fy + t2 * dy);
        const ELine line = LineThrough(a, b);
        // The line's points belong in the bound because they can lie up to 4s from the foot,
        // further out than the circle itself.
        const double bound = kRelativeError * Magnitude({c.cx.Value(), c.cy.Value(), c.radius.Value(), a.x.Value(),
                                                         a.y.Value(), b.x.Value(), b.y.Value()});
        SCOPED_TRACE("trial " + std::to_string(trial));

        EPoint x, y;
        ASSERT_TRUE(LineMeetsCircle(line, c, x));
        ASSERT_TRUE(CircleMeetsLine(c, line, y));
        EXPECT_TRUE(x != y);
        const double ux = (b.x - a.x).Value(), uy = (b.y - a.y).Value(), len = std::hypot(ux, uy);
        for (const EPoint& pt : {x, y}) {
            EXPECT_LE(c.Distance(pt), bound);
            // The cross product is the distance from the line times the length of a to b, so
            // dividing by len leaves the distance.
            EXPECT_LE(std::fabs(Cross(ux, uy, (pt.x - a.x).Value(), (pt.y - a.y).Value())) / len, bound);
        }
        // Asks the points themselves, not the trial number, so a random angle that yields equal x
        // coordinates is also judged by y.
        if (a.x == b.x)
            EXPECT_GT(x.y.Value(), y.y.Value());
        else
            EXPECT_GT(x.x.Value(), y.x.Value());
    }
}

}  // namespace
