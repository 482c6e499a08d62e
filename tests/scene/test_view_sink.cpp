#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EList.h"
#include "EScene.h"
#include "ESceneView.h"

namespace {

// A 200 x 100 canvas, 100 pixels a plane unit, the plane's origin in its
// middle: it shows x in -1..1 and y in -0.5..0.5.
ESceneView View()
{
    ESceneView view;
    view.width = 200;
    view.height = 100;
    view.scale = 100;
    view.margin = 2;
    view.labelMargin = 10;
    return view;
}

ESceneItem Item(ESceneItem::Shape shape, double ax, double ay, double bx = 0, double by = 0, double r = 0)
{
    ESceneItem item;
    item.shape = shape;
    item.a = EPoint(ax, ay);
    item.b = EPoint(bx, by);
    item.r = EReal(r);
    return item;
}

std::vector<ESceneItem> Kept(const ESceneView& view, const std::vector<ESceneItem>& items)
{
    ESceneViewSink sink(view);
    for (const ESceneItem& item : items)
        sink.Add(item);
    EScene out;
    sink.Emit(out);
    return out.items;
}

TEST(SceneViewSink, KeepsWhatTheCanvasShowsAndOfMarksAlikeTheLast)
{
    struct Row {
        const char* name;
        ESceneItem item;
        bool kept;
    } rows[] = {
        {"a point inside", Item(ESceneItem::kPoint, 0.5, 0.25), true},
        {"a point past the edge within its letter's reach", Item(ESceneItem::kPoint, 1.05, 0), true},
        {"a point far off", Item(ESceneItem::kPoint, 3, 0), false},
        {"a line crossing the canvas from far off", Item(ESceneItem::kLine, 50, 0.2, 51, 0.2), true},
        {"a line above it", Item(ESceneItem::kLine, 0, 1, 1, 1), false},
        {"a circle through it", Item(ESceneItem::kCircle, 5, 0, 0, 0, 5.2), true},
        {"a circle round it all", Item(ESceneItem::kCircle, 0, 0, 0, 0, 30), false},
        {"a segment across it", Item(ESceneItem::kSegment, -3, 0, 3, 0), true},
        {"a segment ending short of it", Item(ESceneItem::kSegment, 3, 0, 1.5, 0), false},
        {"a segment whose line crosses but not itself", Item(ESceneItem::kSegment, -3, 2, -2, 1), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Kept(View(), {row.item}).size(), row.kept ? 1u : 0u);
    }

    // Of marks alike the last stays, in its place: the line through other
    // defining points, the segment at the same ends.
    ESceneItem lineAgain = Item(ESceneItem::kLine, 0, 0.1, 2, 0.1);
    lineAgain.step = 7;
    ESceneItem segmentAgain = Item(ESceneItem::kSegment, 0, 0, 0.5, 0);
    segmentAgain.step = 8;
    const std::vector<ESceneItem> kept = Kept(
        View(), {Item(ESceneItem::kLine, -1, 0.1, 1, 0.1), Item(ESceneItem::kSegment, 0, 0, 0.5, 0),
                 Item(ESceneItem::kPoint, 0, 0), lineAgain, segmentAgain, Item(ESceneItem::kSegment, 0, 0, 0.6, 0)});
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].shape, ESceneItem::kPoint);
    EXPECT_EQ(kept[1].step, 7);
    EXPECT_EQ(kept[2].step, 8);
    EXPECT_EQ(kept[3].b.x.Value(), 0.6);
}

TEST(SceneViewSink, HoldsTheProspectiveCirclesInSightToALengthOfStrokeAndSaysSo)
{
    // 300 circles of radius 90 pixels about places near the canvas's middle,
    // each a stroke of 2 pi 90 = 565 pixels near the canvas, against a
    // budget of 100 perimeters (60,000 pixels): the latest 106 are drawn.
    std::vector<ESceneItem> circles;
    for (int i = 0; i < 300; ++i) {
        ESceneItem item = Item(ESceneItem::kCircle, (i % 50) * 0.003, (i / 50) * 0.003, 0, 0, 0.9);
        item.layer = ESceneLayer::kProspectiveCircles;
        item.step = i;
        circles.push_back(item);
    }
    ESceneViewSink sink(View());
    for (const ESceneItem& item : circles)
        sink.Add(item);
    EScene out;
    sink.Emit(out);
    EXPECT_EQ(sink.CirclesInSight(), 300u);
    ASSERT_EQ(out.items.size(), 106u);
    EXPECT_EQ(sink.CirclesDrawn(), 106u);
    EXPECT_EQ(out.items.front().step, 194);
    EXPECT_EQ(out.items.back().step, 299);
    EXPECT_EQ(ESceneViewSink::CirclesShortfall(sink.CirclesDrawn(), sink.CirclesInSight()),
              "Prospective circles are drawn for the last 106 of 300 in sight only.");
    EXPECT_EQ(ESceneViewSink::CirclesShortfall(7, 7), "");
}

TEST(SceneViewSink, LeavesOutPointsThatLaterOnesHideWhole)
{
    ESceneView view = View();
    ECoverGeometry cover;
    cover.pointRadius[0] = 5;
    cover.pointRadius[1] = 20;
    view.cover = cover;
    // The second point lies wholly under the third (a pending point's
    // larger disc); the first stands apart.
    ESceneItem pending = Item(ESceneItem::kPoint, 0.3, 0);
    pending.role = ESceneRole::kPending;
    const std::vector<ESceneItem> kept =
        Kept(view, {Item(ESceneItem::kPoint, -0.5, 0), Item(ESceneItem::kPoint, 0.31, 0), pending});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].a.x.Value(), -0.5);
    EXPECT_EQ(kept[1].role, ESceneRole::kPending);
    // Without a cover nothing is taken for hidden.
    EXPECT_EQ(Kept(View(), {Item(ESceneItem::kPoint, 0.31, 0), pending}).size(), 2u);
}

TEST(SceneMemo, KeepsTheProspectiveObjectsAndLettersForAStateOfTheSteps)
{
    EList list;
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ESceneMemo memo;
    ESceneOptions options;
    EXPECT_EQ(memo.Prospective(list, 1, options), nullptr);  // no switch on
    options.bShowCircles = true;
    const EProspective* first = memo.Prospective(list, 1, options);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->circles.size(), 2u);
    memo.Prospective(list, 1, options);
    memo.Letters(list, 1, options);
    memo.Letters(list, 1, options);
    EXPECT_EQ(memo.Derivations(), 1u);
    EXPECT_EQ(memo.Placements(), 1u);
    // A change of the steps, another list (generation), the switches or the
    // playback limit make them anew; letters follow the steps and limit.
    ASSERT_TRUE(list.AddGiven(EObject(EPoint(0.5, 0.5))));
    EXPECT_EQ(memo.Prospective(list, 1, options)->circles.size(), 6u);
    memo.Letters(list, 1, options);
    memo.Prospective(list, 2, options);
    options.bShowLines = true;
    memo.Prospective(list, 2, options);
    options.nUpTo = 2;
    memo.Prospective(list, 2, options);
    memo.Letters(list, 2, options);
    EXPECT_EQ(memo.Derivations(), 5u);
    EXPECT_EQ(memo.Placements(), 3u);
}

}  // namespace
