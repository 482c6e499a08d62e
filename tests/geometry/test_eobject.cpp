/*
 * Checks how an object is derived from two parents, how both crossings of two curves are computed
 * at once, and how objects are copied and moved. Expected objects come from the fixture builders
 * and are compared in two stages: first that kind and pointers agree, then the coordinates.
 * Targets usually hold other geometry beforehand, so anything left over from an earlier state
 * shows up as a failure. Parent order matters throughout, because it decides a line's direction, a
 * circle's centre and which of two crossings is taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GeometryBuilders.h"

namespace {

// Unit circles whose centres lie 1 apart on the x-axis cross at x = 0.5 and y = ±√(1 - 0.25),
// which is this value.
constexpr double kHalfRoot3 = std::numbers::sqrt3 / 2;

// The kind is backed by exactly the matching pointer, or by none.
void ExpectHolds(const EObject& o, int32_t kind)
{
    // For kVoid, kDiag or an unknown kind such as 7, all three pointers must be null.
    EXPECT_EQ(o.kind, kind);
    EXPECT_EQ(o.point != nullptr, kind == kPoint);
    EXPECT_EQ(o.line != nullptr, kind == kLine);
    EXPECT_EQ(o.circ != nullptr, kind == kCirc);
}

// Points and circles are compared within a tolerance, lines exactly, including their direction and
// whether their normal form has been computed.
void ExpectSameGeometry(const EObject& got, const EObject& want)
{
    ExpectHolds(got, want.kind);
    // EXPECT checks do not stop the function, so the shape is tested again here. Without the early
    // return a mismatch would go on to dereference a null pointer below.
    const bool sameShape =
        got.kind == want.kind && !got.point == !want.point && !got.line == !want.line && !got.circ == !want.circ;
    if (!sameShape)
        return;
    // Crossings and radii go through square roots and may be off in the last digits. A derived
    // line only takes over its parents' coordinates, so it needs no allowance.
    const double eps = 1e-12;
    switch (want.kind) {
    case kPoint:
        EXPECT_NEAR(got.point->x.Value(), want.point->x.Value(), eps);
        EXPECT_NEAR(got.point->y.Value(), want.point->y.Value(), eps);
        break;
    case kLine:
        // p1 is paired with p1 and p2 with p2, so the same line given the other way round fails.
        for (auto [g, w] : {std::pair{got.line->p1, want.line->p1}, std::pair{got.line->p2, want.line->p2}}) {
            EXPECT_EQ(g.x.Value(), w.x.Value());
            EXPECT_EQ(g.y.Value(), w.y.Value());
        }
        // A form not yet computed has ycoef 0, so a horizontal line whose form is already
        // computed, with ycoef 1, differs from a fresh one through the same points.
        EXPECT_EQ(got.line->slope.Value(), want.line->slope.Value());
        EXPECT_EQ(got.line->intercept.Value(), want.line->intercept.Value());
        EXPECT_EQ(got.line->ycoef.Value(), want.line->ycoef.Value());
        break;
    case kCirc:
        EXPECT_NEAR(got.circ->cx.Value(), want.circ->cx.Value(), eps);
        EXPECT_NEAR(got.circ->cy.Value(), want.circ->cy.Value(), eps);
        EXPECT_NEAR(got.circ->radius.Value(), want.circ->radius.Value(), eps);
        break;
    default: break;
    }
}

// The target of every derivation below first holds something, as a list slot
// being re-derived does.
EObject Occupied()
{
    // These end points occur in no expected result, so a target left untouched cannot pass for a
    // derived one.
    return LineObject({2, 2}, {3, 5});
}

// One call of Derive with a and b in that order; `expected` is a void object where the derivation
// must fail.
struct DeriveRow {
    const char* name;
    EObject a;
    EObject b;
    int32_t variant;
    EObject expected;
};

// Several rows come in swapped pairs. Two lines meet in the same point either way, but the x-axis
// and the unit circle give (1, 0) with the line first and (-1, 0) with the circle first.
std::vector<DeriveRow> DeriveRows()
{
    // A derived line carries no normal form yet: LineObject goes through Set.
    return {
        {"line through two points", PointObject(0, 0), PointObject(1, 0), kLine, LineObject({0, 0}, {1, 0})},
        {"line keeps the parents' order", PointObject(1, 0), PointObject(0, 0), kLine, LineObject({1, 0}, {0, 0})},
        {"circle about the first point", PointObject(0, 0), PointObject(1, 0), kCirc, CircObject(0, 0, 1)},
        {"circle about the second when swapped", PointObject(1, 0), PointObject(0, 0), kCirc, CircObject(1, 0, 1)},
        {"circle through a far point", PointObject(1, 1), PointObject(4, 5), kCirc, CircObject(1, 1, 5)},
        {"two lines", LineObject({0, 0}, {1, 1}), LineObject({0, 2}, {2, 0}), kPoint, PointObject(1, 1)},
        {"two lines swapped", LineObject({0, 2}, {2, 0}), LineObject({0, 0}, {1, 1}), kPoint, PointObject(1, 1)},
        {"line then circle", LineObject({0, 0}, {1, 0}), CircObject(0, 0, 1), kPoint, PointObject(1, 0)},
        {"circle then line", CircObject(0, 0, 1), LineObject({0, 0}, {1, 0}), kPoint, PointObject(-1, 0)},
        {"two circles", CircObject(0, 0, 1), CircObject(1, 0, 1), kPoint, PointObject(0.5, -kHalfRoot3)},
        {"two circles swapped", CircObject(1, 0, 1), CircObject(0, 0, 1), kPoint, PointObject(0.5, kHalfRoot3)},
    };
}

TEST(EObjectDeriveTest, EachRuleGivesItsObject)
{
    for (const DeriveRow& row : DeriveRows()) {
        SCOPED_TRACE(row.name);
        EObject target = Occupied();
        // Copied before the call, so a parent altered by it shows up afterwards, even if only its
        // line's normal form was filled in.
        const EObject a = row.a, b = row.b;
        EXPECT_TRUE(target.Derive(row.a, row.b, row.variant));
        ExpectSameGeometry(target, row.expected);
        // The parents are left as they were.
        ExpectSameGeometry(row.a, a);
        ExpectSameGeometry(row.b, b);
    }
}

// Every pair of parent kinds with every variant: exactly the six rules of the
// table succeed. The parents are placed so that each rule, when it applies,
// has something to compute (distinct points, curves that cut).
TEST(EObjectDeriveTest, OnlyTheSixRulesSucceed)
{
    // Offers each geometric kind beside the kinds that carry no geometry, 7 being one Derive must
    // refuse.
    auto parents = [](EObject point, EObject line, EObject circ) {
        return std::vector<std::pair<const char*, EObject>>{
            {"Void", EObject()}, {"Point", point},          {"Line", line},
            {"Circ", circ},      {"Diag", KindOnly(kDiag)}, {"kind 7", KindOnly(7)},
        };
    };
    // The two sets differ on purpose: the points are 1 apart, y = x meets the x-axis at the
    // origin, and each line or circle here cuts both curves of the other set in a point that can
    // be computed.
    const auto firsts = parents(PointObject(0, 0), LineObject({0, 0}, {1, 1}), CircObject(0, 0, 1));
    const auto seconds = parents(PointObject(1, 0), LineObject({0, 0}, {1, 0}), CircObject(1, 0, 1));
    const int32_t variants[] = {-1, kVoid, kPoint, kLine, kCirc, kDiag, 5};
    int successes = 0;
    for (const auto& [aName, a] : firsts) {
        for (const auto& [bName, b] : seconds) {
            for (int32_t variant : variants) {
                SCOPED_TRACE(std::string(aName) + ", " + bName + ", variant " + std::to_string(variant));
                const bool points = a.kind == kPoint && b.kind == kPoint;
                const bool curves = (a.kind == kLine || a.kind == kCirc) && (b.kind == kLine || b.kind == kCirc);
                // Two points give a line or a circle; two curves give a point. A mixed pair gives
                // nothing, whatever the variant.
                const bool rule = (points && (variant == kLine || variant == kCirc)) || (curves && variant == kPoint);
                EObject target = Occupied();
                EXPECT_EQ(target.Derive(a, b, variant), rule);
                // A refused derivation must also clear the target, not leave the line it held.
                ExpectHolds(target, rule ? variant : kVoid);
                successes += rule;
            }
        }
    }
    // Two variants for the pair of points plus one for each of the four pairs of curves. The fixed
    // number also catches a mistake in `rule` itself.
    EXPECT_EQ(successes, 6);
}

// Here the kinds fit a rule but the positions do not. Points less than the tolerance apart count
// as one, and touching counts as not crossing. Squaring 1e200 overflows a double, and the huge
// circle meets the x-axis at 0 and 3.4e308, the latter past the largest double; both parent orders
// must then fail.
TEST(EObjectDeriveTest, GeometricFailuresLeaveVoid)
{
    const DeriveRow rows[] = {
        {"line through coinciding points", PointObject(0, 0), PointObject(5e-07, -5e-07), kLine, EObject()},
        {"circle through its centre", PointObject(3, 4), PointObject(3, 4.0000009), kCirc, EObject()},
        {"parallel lines", LineObject({0, 0}, {1, 0}), LineObject({0, 1}, {1, 1}), kPoint, EObject()},
        {"a line with itself", LineObject({0, 0}, {1, 1}), LineObject({0, 0}, {1, 1}), kPoint, EObject()},
        {"tangent line, line first", LineObject({0, 1}, {1, 1}), CircObject(0, 0, 1), kPoint, EObject()},
        {"tangent line, circle first", CircObject(0, 0, 1), LineObject({0, 1}, {1, 1}), kPoint, EObject()},
        {"line apart, circle first", CircObject(0, 0, 1), LineObject({5, 0}, {5, 1}), kPoint, EObject()},
        {"touching circles", CircObject(0, 0, 1), CircObject(2, 0, 1), kPoint, EObject()},
        {"circles apart", CircObject(0, 0, 1), CircObject(0, 5, 1), kPoint, EObject()},
        {"concentric circles", CircObject(0, 0, 1), CircObject(0, 0, 2), kPoint, EObject()},
        // Beyond the largest double: no infinity or NaN enters a step.
        {"circle with a radius beyond any number", PointObject(0, 0), PointObject(1e200, 0), kCirc, EObject()},
        {"line and circle crossing beyond any number", LineObject({0, 0}, {1, 0}), CircObject(1.7e308, 0, 1.7e308),
         kPoint, EObject()},
        {"circle and line crossing beyond any number", CircObject(1.7e308, 0, 1.7e308), LineObject({0, 0}, {1, 0}),
         kPoint, EObject()},
    };
    for (const DeriveRow& row : rows) {
        SCOPED_TRACE(row.name);
        EObject target = Occupied();
        EXPECT_FALSE(target.Derive(row.a, row.b, row.variant));
        ExpectHolds(target, kVoid);
    }
}

// Derive must take what it needs from the parents before it releases the target's geometry. The
// target stands first in one case and second in the next, and the mirrored results show that the
// order survives.
TEST(EObjectDeriveTest, TargetMayBeAParent)
{
    const EObject other = CircObject(1, 0, 1);
    EObject o = CircObject(0, 0, 1);
    EXPECT_TRUE(o.Derive(o, other, kPoint));
    ExpectSameGeometry(o, PointObject(0.5, -kHalfRoot3));

    // The call before turned `o` into a point, so each case sets it up afresh.
    o = CircObject(0, 0, 1);
    EXPECT_TRUE(o.Derive(other, o, kPoint));
    ExpectSameGeometry(o, PointObject(0.5, kHalfRoot3));

    o = PointObject(2, 3);
    EXPECT_TRUE(o.Derive(o, PointObject(5, 7), kCirc));
    // The points differ by 3 and 4, so the radius is 5.
    ExpectSameGeometry(o, CircObject(2, 3, 5));

    o = PointObject(2, 3);
    EXPECT_TRUE(o.Derive(PointObject(5, 7), o, kLine));
    ExpectSameGeometry(o, LineObject({5, 7}, {2, 3}));

    // Both parents the target: the points coincide.
    o = PointObject(2, 3);
    EXPECT_FALSE(o.Derive(o, o, kLine));
    ExpectHolds(o, kVoid);

    // Both parents the target as lines: a line with itself is parallel.
    o = LineObject({0, 0}, {1, 2});
    EXPECT_FALSE(o.Derive(o, o, kPoint));
    ExpectHolds(o, kVoid);
}

// Both crossings in one computation are the bits of the two derivations in
// either order, on random curves among which near-level centres, near-
// vertical lines and circles that miss, at small and large scales.
TEST(EObjectDeriveTest, CrossingsAreBothOrdersBitForBit)
{
    // The fixed seed makes a failure repeatable. The standard leaves the distribution's exact
    // values to the library, so the counts at the end are only loose lower bounds.
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int both = 0, neither = 0;
    // The cycles of 7, 5, 3 and 2 used below share no factor, so every mix of scale, levelness,
    // kind and order comes up once in 210 rounds.
    for (int i = 0; i < 20000; ++i) {
        // Runs from 0.001 to 1000 in powers of ten.
        const double scale = std::pow(10.0, (i % 7) - 3);
        const auto point = [&] { return EObject(EPoint(scale * unit(rng), scale * unit(rng))); };
        EObject p1 = point(), p2 = point(), p3 = point(), p4 = point();
        if (i % 5 == 0)  // nearly level or vertical
            p2 = EObject(EPoint(p2.point->x.Value(), p1.point->y.Value() + scale * 1e-7 * unit(rng)));
        EObject a, b;
        // The results are not checked: a failed derivation leaves a void parent, which both ways
        // of crossing must then refuse alike.
        a.Derive(p1, p2, i % 3 == 0 ? kLine : kCirc);
        b.Derive(p3, p4, kCirc);
        // b starts as a circle, so without the swap a line would only ever be the first parent.
        if (i % 2)
            std::swap(a, b);
        EObject ab, ba;
        // Both orders have to succeed, since Crossings reports its two points under a single
        // answer.
        const bool derived = ab.Derive(a, b, kPoint) && ba.Derive(b, a, kPoint);
        EPoint x, y;
        const bool crossed = EObject::Crossings(a, b, x, y);
        // An ASSERT, because the comparison below dereferences both derived points and relies on
        // this agreement.
        ASSERT_EQ(crossed, derived) << i;
        if (!crossed) {
            ++neither;
            continue;
        }
        ++both;
        // x belongs to the order a, b and y to the order b, a. Exact bits are required, so the two
        // computations may not differ even by rounding.
        EXPECT_TRUE(x.SameBits(*ab.point) && y.SameBits(*ba.point)) << i;
    }
    // Guards against a run in which nearly all pairs cross or nearly all miss, which would leave
    // one side untested.
    EXPECT_GT(both, 5000);
    EXPECT_GT(neither, 1000);
}

TEST(EObjectCopyTest, CopiesAreIndependent)
{
    EObject original = LineObject({0, 0}, {1, 1});
    EObject copy = original;
    ASSERT_TRUE(copy.line->Set({5, 5}, {6, 8}));
    // A line shared with the copy would read 8 here.
    EXPECT_EQ(original.line->p2.y.Value(), 1.0);
    // The copy carried the original's unset form; each computes its own.
    EXPECT_NEAR(original.line->Distance({1, 0}), std::numbers::sqrt2 / 2, 1e-12);
    // Only the original's form was computed by the call above, so the copy still has ycoef 0.
    EXPECT_EQ(copy.line->ycoef.Value(), 0.0);

    original.Clear();
    ExpectHolds(original, kVoid);
    ExpectSameGeometry(copy, LineObject({5, 5}, {6, 8}));

    // Assigning over a different kind releases the old geometry.
    EObject circ = CircObject(1, 2, 3);
    circ = copy;
    ExpectSameGeometry(circ, copy);
    // If the two shared one line, this reset to the x-axis would turn copy's 5 into 0.
    circ.line->Reset();
    EXPECT_EQ(copy.line->p1.x.Value(), 5.0);

    EObject self = CircObject(1, 2, 3);
    const EObject& alias = self;
    // Assigning an object to itself must not release the geometry before reading it. The reference
    // keeps compilers from warning about a plain self-assignment.
    self = alias;
    ExpectSameGeometry(self, CircObject(1, 2, 3));
}

TEST(EObjectCopyTest, KindsWithoutGeometryCopyOnlyTheKind)
{
    for (int32_t kind : {int32_t{kVoid}, int32_t{kDiag}, int32_t{7}}) {
        SCOPED_TRACE(kind);
        const EObject source = KindOnly(kind);
        // Starts as a circle, so the assignment has to drop geometry as well as take over the
        // kind.
        EObject copy = CircObject(0, 0, 1);
        copy = source;
        ExpectHolds(copy, kind);
        // The centre, a point on the old circumference and one near the centre: none may hit once
        // the geometry is gone.
        for (EPoint probe : {EPoint(0, 0), EPoint(1, 0), EPoint(0.01, 0.01)})
            EXPECT_FALSE(copy.Hit(probe));
    }

    // A curve kind whose object is missing copies as that kind's default.
    EObject bare = KindOnly(kLine);
    // Uses the copy constructor, where the loop above used assignment.
    EObject copy(bare);
    ExpectSameGeometry(copy, [] {
        EObject o;
        o.SetLine(ELine());
        return o;
    }());
    EObject bareCirc = KindOnly(kCirc);
    ExpectSameGeometry(EObject(bareCirc), CircObject(0, 0, 1));
}

// Covers move construction and move assignment. The source must end with kind and pointers both
// cleared, a firmer promise than the valid but unspecified state the standard asks of library
// types.
TEST(EObjectCopyTest, MovedFromObjectIsVoid)
{
    EObject source = CircObject(1, 2, 3);
    EObject moved(std::move(source));
    ExpectSameGeometry(moved, CircObject(1, 2, 3));
    ExpectHolds(source, kVoid);  // NOLINT(bugprone-use-after-move): checked on purpose

    EObject target = PointObject(4, 4);
    // The target held a point, which must be gone once the circle arrives.
    target = std::move(moved);
    ExpectSameGeometry(target, CircObject(1, 2, 3));
    ExpectHolds(moved, kVoid);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
