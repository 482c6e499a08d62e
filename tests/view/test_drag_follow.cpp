// Dragging a given point with real mouse events while intersections follow:
// each keeps the crossing nearest where it was, however the intersection
// rule's choice for its parents' order flips on the way, and what is drawn
// is what is saved and what undo and redo give back.
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "../StepBits.h"
#include "../construction/ListFixtures.h"
#include "ConstructionFile.h"
#include "ViewTestSupport.h"

using namespace viewtest;

namespace {

// The mouse gives plane positions in logical units: the drags move by one.
constexpr double kStep = 1.0 / CViewMapping::kUnitsPerPlaneUnit;

class ViewDragFollow : public ViewFixture, public ::testing::WithParamInterface<FlipDrag> {
protected:
    std::vector<EPoint> Crossings()
    {
        std::vector<EPoint> points;
        for (int32_t n = 1; n <= List().stepCount(); ++n)
            if (List().StepPtr(n)->kind == kPoint && List().StepPtr(n)->parentA != 0)
                points.push_back(*List().StepPtr(n)->object.point);
        return points;
    }
};

TEST_P(ViewDragFollow, NoCrossingLeapsAndWhatIsDrawnIsSavedAndUndone)
{
    const FlipDrag& row = GetParam();
    EList& list = List();
    BuildFlipDrag(list, row, 100 * kStep);
    list.Pending().Clear();
    const int32_t n = row.dragged;
    const std::vector<uint64_t> before = StepBits(list);
    const EItem followedBefore = *list.StepPtr(row.crossing);
    const std::string textBefore = list.Describe(row.crossing).Text();
    const std::size_t entries = doc.History().Count();

    // Press on the point, leave it past the start-drag distance and come
    // back: the drag runs from there, one logical unit a move.
    const auto device = [&](int k) {
        const EPoint p = row.at(k * kStep, 100 * kStep);
        return At(p.x.Value(), p.y.Value());
    };
    Move(device(0));
    Press(device(0));
    Move(device(0) + QPointF(30, 0), Qt::LeftButton);
    Move(device(0), Qt::LeftButton);
    std::vector<EPoint> last = Crossings();
    EPoint lastDragged = *list.StepPtr(n)->object.point;
    for (int k = 1; k <= 200; ++k) {
        Move(device(k), Qt::LeftButton);
        const EPoint dragged = *list.StepPtr(n)->object.point;
        const double own = dragged.Distance(lastDragged).Value();
        const std::vector<EPoint> now = Crossings();
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_LE(now[i].Distance(last[i]).Value(), 5 * own) << "move " << k << ", crossing " << i;
        last = now;
        lastDragged = dragged;
    }
    Release(device(200));
    EXPECT_LT(list.StepPtr(n)->object.point->Distance(row.at(200 * kStep, 100 * kStep)).Value(), 2 * kStep);

    // The crossing kept is the one the swapped order names, and its text
    // says so.
    const EItem& followed = *list.StepPtr(row.crossing);
    EXPECT_EQ(followed.parentA, followedBefore.parentB);
    EXPECT_EQ(followed.parentB, followedBefore.parentA);
    EXPECT_NE(list.Describe(row.crossing).Text(), textBefore);
    EXPECT_EQ(doc.History().Count(), entries + 1);

    const std::vector<uint64_t> after = StepBits(List());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dragged.tsm"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CTesmarDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(StepBits(*reopened.GetList()), after);

    doc.Undo();
    EXPECT_EQ(StepBits(List()), before);
    doc.Redo();
    EXPECT_EQ(StepBits(List()), after);
}

INSTANTIATE_TEST_SUITE_P(TwoDrags, ViewDragFollow, ::testing::ValuesIn(kFlipDrags),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
