// Points on lines and circles: derived from their carrier and a parameter,
// moved with it, slid along it, deleted with it, and read and written as
// On(curve,parameter).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "../StepBits.h"
#include "EArrow.h"
#include "EScript.h"
#include "ETool.h"

namespace {

std::unique_ptr<EList> Script(const char* text)
{
    EScriptResult read = ReadScript(text);
    EXPECT_TRUE(read.ok()) << read.error.Text();
    return std::move(read.list);
}

EPoint PointOf(const EList& list, int32_t n)
{
    const EItem* s = list.StepPtr(n);
    return s && s->object.point ? *s->object.point : EPoint(NAN, NAN);
}

void ExpectNear(const EPoint& p, double x, double y)
{
    EXPECT_NEAR(p.x.Value(), x, 1e-12);
    EXPECT_NEAR(p.y.Value(), y, 1e-12);
}

// Steps 1 A, 2 B, 3 lAB, 4 cAB, 5 C on lAB, 6 D on cAB, 7 lCD.
constexpr const char* kOnBoth = "Line(pA,pB)\nCirc(pA,pB)\nOn(lAB,0.25)\nOn(cAB,1.2)\nLine(pC,pD)\n";

TEST(PointOn, IsDerivedFromItsCarrierAndParameter)
{
    const struct Row {
        const char* name;
        const char* script;  // step 4 is the point on the curve
        double x, y;
    } rows[] = {
        {"line at its first point", "Line(pA,pB)\nOn(lAB,0)\n", 0, 0},
        {"line at its second point", "Line(pA,pB)\nOn(lAB,1)\n", 1, 0},
        {"line between", "Line(pA,pB)\nOn(lAB,0.25)\n", 0.25, 0},
        {"line beyond its first point", "Line(pA,pB)\nOn(lAB,-2)\n", -2, 0},
        // A line runs from its lower-numbered point, whichever was named first.
        {"line named the other way", "Line(pB,pA)\nOn(lAB,0.25)\n", 0.25, 0},
        {"slanted line", "Give(0,0)\nGive(1,0)\nGive(2,2)\nLine(pA,pC)\nOn(lAC,0.5)\n", 1, 1},
        {"circle at angle 0", "Circ(pB,pA)\nOn(cBA,0)\n", 2, 0},
        {"circle at a quarter turn", "Circ(pA,pB)\nOn(cAB,1.5707963267948966)\n", 0, 1},
        {"circle at 1.2", "Circ(pA,pB)\nOn(cAB,1.2)\n", std::cos(1.2), std::sin(1.2)},
        {"circle past a turn", "Circ(pA,pB)\nOn(cAB,-7.5)\n", std::cos(-7.5), std::sin(-7.5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto list = Script(row.script);
        ASSERT_TRUE(list);
        const int32_t n = list->stepCount();
        ASSERT_TRUE(list->IsPointOn(n));
        EXPECT_EQ(list->KindOf(n), kPoint);
        ExpectNear(PointOf(*list, n), row.x, row.y);
    }
}

TEST(PointOn, FollowsItsCarrierWhenTheGivenPointsMove)
{
    const auto list = Script(kOnBoth);
    ASSERT_TRUE(list);
    // B to (2,2): lAB from (0,0) to (2,2), cAB of radius 2√2.
    ASSERT_TRUE(list->MoveGiven(2, EPoint(2.0, 2.0)));
    ExpectNear(PointOf(*list, 5), 0.5, 0.5);
    const double r = std::sqrt(8.0);
    ExpectNear(PointOf(*list, 6), r * std::cos(1.2), r * std::sin(1.2));
    EXPECT_EQ(list->StepPtr(5)->along, 0.25);  // the parameter stays
    // The line through them was derived again from where they are now.
    EXPECT_NEAR(list->StepPtr(7)->object.line->P1().x.Value(), 0.5, 1e-12);

    // A carrier that cannot be made there takes the whole move back: B onto A.
    const auto before = StepBits(*list);
    int32_t failed = 0;
    EXPECT_FALSE(list->MoveGiven(2, EPoint(0.0, 0.0), &failed));
    EXPECT_EQ(failed, 3);
    EXPECT_EQ(StepBits(*list), before);
}

TEST(PointOn, NeedsALineOrCircleAndAnAllowedParameter)
{
    const auto list = Script("Line(pA,pB)\nCirc(pA,pB)\n");
    ASSERT_TRUE(list);
    const auto before = StepBits(*list);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [carrier, along] : std::vector<std::pair<int32_t, double>>{
             {1, 0.5}, {0, 0.5}, {9, 0.5}, {3, nan}, {3, inf}, {3, 1e300}, {4, -inf}, {4, 2e6}}) {
        SCOPED_TRACE(std::to_string(carrier) + " at " + std::to_string(along));
        EXPECT_FALSE(list->AddOn(carrier, along));
    }
    EXPECT_EQ(StepBits(*list), before);
    EXPECT_TRUE(list->AddOn(3, kMaxAlong));
    EXPECT_TRUE(list->AddOn(4, -kMaxAlong));
}

TEST(PointOn, GoesWithItsCarrierAndServesAsAParent)
{
    const auto list = Script(kOnBoth);
    ASSERT_TRUE(list);
    // Chosen as a point for a circle and a crossing, as any point is.
    ASSERT_TRUE(list->AddStep(5, 1, kCirc));
    EXPECT_EQ(std::string(list->Label(8).View()), "cCA");
    ASSERT_TRUE(list->AddStep(8, 7, kPoint));
    // Deleting the circle cAB takes D, the line CD and the crossing on it.
    ASSERT_TRUE(list->DeleteStep(4));
    ASSERT_EQ(list->stepCount(), 5);
    EXPECT_EQ(std::string(list->Describe(4).View()), "On(lAB,0.25)");
    EXPECT_EQ(std::string(list->Describe(5).View()), "Circ(pC,pA)");
    EXPECT_EQ(list->StepPtr(4)->parentA, 3);
}

TEST(PointOn, SlidesAlongItsCarrierAndBackBitForBit)
{
    // E is where the circle about B through C meets the circle about A
    // through B: it follows C as C slides along AB.
    const auto list = Script("Line(pA,pB)\nCirc(pA,pB)\nOn(lAB,0.5)\nCirc(pB,pC)\nPoint(cAB,cBC)\n");
    ASSERT_TRUE(list);
    const auto before = StepBits(*list);
    std::vector<int32_t> swapped;
    ASSERT_TRUE(list->MoveOn(5, 0.75, nullptr, &swapped));
    ExpectNear(PointOf(*list, 5), 0.75, 0);
    // |AE| = 1 and |BE| = |BC| = 0.25.
    const EPoint e = PointOf(*list, 7);
    EXPECT_NEAR(std::hypot(e.x.Value(), e.y.Value()), 1.0, 1e-12);
    EXPECT_NEAR(std::hypot(e.x.Value() - 1.0, e.y.Value()), 0.25, 1e-12);
    ASSERT_TRUE(list->PlaceOn(5, 0.5, swapped));
    EXPECT_EQ(StepBits(*list), before);

    // Where the circles would no longer meet (cBC holding cAB), nothing moves.
    int32_t failed = 0;
    EXPECT_FALSE(list->MoveOn(5, 3.5, &failed));
    EXPECT_EQ(failed, 7);
    EXPECT_EQ(StepBits(*list), before);
    EXPECT_FALSE(list->MoveOn(5, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(list->MoveOn(4, 0.5));  // a circle does not slide
    EXPECT_EQ(StepBits(*list), before);

    // Round a circle the slide goes in stages; failing at the last, onto B,
    // it takes back the stages it had kept.
    const auto round = Script("Circ(pA,pB)\nOn(cAB,0.5)\nLine(pB,pC)\n");
    ASSERT_TRUE(round);
    const auto start = StepBits(*round);
    const uint64_t revision = round->Revision();
    EXPECT_FALSE(round->MoveOn(4, 2 * std::numbers::pi, &failed));
    EXPECT_EQ(failed, 5);
    EXPECT_EQ(StepBits(*round), start);
    EXPECT_EQ(round->Revision(), revision);
    EXPECT_TRUE(round->MoveOn(4, 6.0));
}

TEST(PointOn, ADragTowardsAPlaceOffTheCurveGoesToItsNearestPlace)
{
    const struct Row {
        const char* name;
        EPoint target;
        double x, y;
    } rows[] = {
        {"above the line", EPoint(0.4, 3.0), 0.4, 0.0},
        {"below the line, far out", EPoint(-5.0, -1.0), -5.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto list = Script("Line(pA,pB)\nOn(lAB,0.25)\n");
        ASSERT_TRUE(list);
        ASSERT_TRUE(SlideTowards(*list, 4, row.target, 0.01, nullptr));
        ExpectNear(PointOf(*list, 4), row.x, row.y);
    }
    // Round a circle the short way: from just above -x to just below it, the
    // angle goes on past pi rather than back through 0.
    const auto list = Script("Circ(pA,pB)\nOn(cAB,3.0)\n");
    ASSERT_TRUE(list);
    ASSERT_TRUE(SlideTowards(*list, 4, EPoint(-2.0, -0.2), 0.01, nullptr));
    EXPECT_NEAR(list->StepPtr(4)->along, std::numbers::pi + std::atan2(0.2, 2.0), 1e-12);
}

TEST(PointOn, ADragStopsWhereAStepCannotBeMade)
{
    // lCD needs C and D apart: C slides along AB towards D = (0.5, 0) on it.
    const auto list = Script("Line(pA,pB)\nOn(lAB,0)\nOn(lAB,0.5)\nLine(pC,pD)\n");
    ASSERT_TRUE(list);
    int32_t refused = 0;
    EXPECT_TRUE(SlideTowards(*list, 4, EPoint(0.5, 1.0), 0.001, nullptr, [&](int32_t n) { refused = n; }));
    EXPECT_EQ(refused, 6);
    const double x = PointOf(*list, 4).x.Value();
    EXPECT_LT(x, 0.5);
    EXPECT_GT(x, 0.5 - 0.01);
}

// Where such a point lies is the user's choice: a tool made from steps that
// rest on one would repeat that choice, so none is made; a tool applied to
// one as its point input takes it as any point.
TEST(PointOn, IsNoToolsStepButMayBeItsInput)
{
    const auto list = Script("Line(pA,pB)\nOn(lAB,0.25)\nCirc(pC,pB)\n");
    ASSERT_TRUE(list);
    std::string error;
    const std::vector<int32_t> outputs{5};
    const ETool tool = ToolFromSteps(*list, outputs, "Around", "Around", error);
    EXPECT_TRUE(tool.name.empty());
    EXPECT_EQ(error, "pC is a point placed on a line or circle: a tool cannot make it");

    const auto plain = Script("Circ(pA,pB)\n");
    ASSERT_TRUE(plain);
    const std::vector<int32_t> circle{3};
    const ETool around = ToolFromSteps(*plain, circle, "Around", "Around", error);
    ASSERT_FALSE(around.name.empty()) << error;
    const std::vector<int32_t> inputs{4, 2};
    const EToolApplied applied = ApplyTool(*list, around, inputs);
    ASSERT_TRUE(applied.ok) << applied.error;
    EXPECT_EQ(std::string(list->Describe(list->stepCount()).View()), "Circ(pC,pB)");
}

TEST(PointOnScript, ReadsAndWritesBackBitForBit)
{
    const auto list = Script("Line(pA,pB)\nCirc(pA,pB)\nOn(lAB,0.1)\nOn(cAB,-2.0000000000000004)\n"
                             "On(lAB,1e-300) hidden\nLine(pC,pD)\n");
    ASSERT_TRUE(list);
    const std::string written = WriteScript(*list);
    EXPECT_NE(written.find(" 5) On(lAB,0.10000000000000001)  # pC\n"), std::string::npos) << written;
    EXPECT_NE(written.find(" 7) On(lAB,1e-300) hidden  # pE\n"), std::string::npos) << written;
    const auto again = Script(written.c_str());
    ASSERT_TRUE(again);
    EXPECT_EQ(StepBits(*again), StepBits(*list));
    EXPECT_EQ(WriteScript(*again), written);
}

TEST(PointOnScript, RefusesWhatCannotBeAPointOnACurve)
{
    const struct Row {
        const char* script;
        const char* error;
    } rows[] = {
        {"Line(pA,pB)\nOn(pA,0.5)", "line 2: On needs a line or a circle"},
        {"Line(pA,pB)\nOn(lAB,nan)", "line 2: a finite number expected"},
        {"Line(pA,pB)\nOn(lAB,inf)", "line 2: a finite number expected"},
        {"Line(pA,pB)\nOn(lAB,1e7)", "line 2: the parameter must lie within 1e+06 of 0"},
        {"Line(pA,pB)\nOn(lAB)", "line 2: ',' expected"},
        {"Line(pA,pB)\nOn(lAB,0.5,1)", "line 2: ')' expected"},
        {"On(lXY,0.5)", "line 1: lXY is not a step yet"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        const EScriptResult read = ReadScript(row.script);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error.Text(), row.error);
    }
}

}  // namespace
