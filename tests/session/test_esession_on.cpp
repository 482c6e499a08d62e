// Points on lines and circles through the session: the Cross's rule and the
// drag that slides them along their carriers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../StepBits.h"
#include "ESession.h"

namespace {

const std::filesystem::path kData = TESMAR_TEST_DATA;

// A, B, 3 lAB, 4 C on lAB at 0.25, 5 cAB, 6 D on cAB at 1.5, 7 lCD.
ESession PointsOn()
{
    ESession s;
    std::ifstream in(kData / "point_on.tsm", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(s.Open(bytes).refused, "");
    EXPECT_EQ(s.List().stepCount(), 7);
    return s;
}

std::string Describe(const ESession& s, int32_t n)
{
    return std::string(s.List().Describe(n).View());
}

TEST(ESessionOn, TheCrossMakesAPointOnTheCurveItPicksAndAGivenPointElsewhere)
{
    ESession s = PointsOn();
    // Near the line, off it: the point goes to the foot.
    const EPoint nearLine(0.6, 0.02);
    ASSERT_EQ(s.StepAt(nearLine), 3);
    const EChange made = s.CrossAt(nearLine, s.StepAt(nearLine));
    EXPECT_TRUE(made.done && made.historyChanged);
    EXPECT_EQ(made.stepsFrom, 8);
    EXPECT_TRUE(s.List().IsPointOn(8));
    EXPECT_EQ(Describe(s, 8), "On(lAB,0.6)");
    EXPECT_EQ(s.UndoText(), "Construct On(lAB,0.6)");
    // On the circle: the angle towards the place.
    const EChange onCircle = s.CrossAt(EPoint(0.0, -1.01), 5);
    EXPECT_TRUE(onCircle.done);
    EXPECT_EQ(Describe(s, 9), "On(cAB,-1.5708)");
    // On empty plane, a given point there; on a point, nothing.
    EXPECT_TRUE(s.CrossAt(EPoint(3.0, 3.0), 0).done);
    EXPECT_TRUE(s.List().IsGivenPoint(10));
    const EChange onPoint = s.CrossAt(EPoint(0.25, 0.0), 4);
    EXPECT_FALSE(onPoint.done);
    EXPECT_EQ(onPoint.stepsFrom, 0);
    EXPECT_EQ(s.List().stepCount(), 10);
    // The session's own call, with its refusals.
    EXPECT_TRUE(s.PlacePointOn(5, 2.0).done);
    EXPECT_FALSE(s.PlacePointOn(4, 2.0).done);
    EXPECT_FALSE(s.PlacePointOn(3, 1e300).done);
    EXPECT_EQ(s.List().stepCount(), 11);
}

TEST(ESessionOn, ADragSlidesThePointAlongItsCarrierAsOneUndoEntry)
{
    ESession s = PointsOn();
    const std::vector<unsigned char> saved = s.Save();
    const std::vector<uint64_t> before = StepBits(s.List());
    // A press on C arms its drag.
    s.PressAt(EPoint(0.25, 0.0));
    ASSERT_EQ(s.ArmedDrag(), 4);
    ASSERT_TRUE(s.BeginDrag(4).done);
    EXPECT_EQ(s.DragStep(), 4);
    for (int i = 1; i <= 5; ++i) {
        // The pointer wanders above the line; C keeps to it.
        const EChange moved = s.DragTo(EPoint(0.25 + 0.1 * i, 0.3), 1e-4);
        EXPECT_TRUE(moved.done && moved.refused.empty());
        EXPECT_EQ(moved.stepsFrom, 4);
        EXPECT_FALSE(moved.historyChanged);
        const EItem& c = *s.List().StepPtr(4);
        EXPECT_NEAR(c.object.point->x.Value(), 0.25 + 0.1 * i, 1e-12);
        EXPECT_EQ(c.object.point->y.Value(), 0.0);
    }
    // The line CD followed C.
    EXPECT_NEAR(s.List().StepPtr(7)->object.line->P1().x.Value(), 0.75, 1e-12);
    const EChange ended = s.EndDrag();
    EXPECT_TRUE(ended.done && ended.historyChanged);
    EXPECT_EQ(s.UndoText(), "Move pC");
    const std::vector<uint64_t> after = StepBits(s.List());
    EXPECT_TRUE(s.Undo().done);
    EXPECT_EQ(StepBits(s.List()), before);
    EXPECT_EQ(s.Save(), saved);
    EXPECT_TRUE(s.Redo().done);
    EXPECT_EQ(StepBits(s.List()), after);

    // A drag let go with Esc puts every step back.
    ASSERT_TRUE(s.BeginDrag(6).done);
    const std::vector<uint64_t> beforeD = StepBits(s.List());
    EXPECT_TRUE(s.DragTo(EPoint(-3.0, 0.5), 1e-4).done);
    EXPECT_NE(StepBits(s.List()), beforeD);
    EXPECT_TRUE(s.CancelDrag().done);
    EXPECT_EQ(StepBits(s.List()), beforeD);
    EXPECT_EQ(s.UndoText(), "Move pC");
}

TEST(ESessionOn, ADragStopsWhereAStepCannotBeMadeAndSaysWhy)
{
    ESession s = PointsOn();
    // E on AB at 0.75 and the line CE: C cannot go where E is.
    ASSERT_TRUE(s.PlacePointOn(3, 0.75).done);
    ASSERT_TRUE(s.Choose(4).done && s.Choose(8).done && s.Construct().done);
    ASSERT_TRUE(s.BeginDrag(4).done);
    const EChange stopped = s.DragTo(EPoint(0.75, 0.3), 1e-4);
    EXPECT_TRUE(stopped.done);
    EXPECT_NE(stopped.refused.find("Stopped"), std::string::npos) << stopped.refused;
    const double x = s.List().StepPtr(4)->object.point->x.Value();
    EXPECT_LT(x, 0.75);
    EXPECT_GT(x, 0.74);
    EXPECT_TRUE(s.EndDrag().done);
}

}  // namespace
