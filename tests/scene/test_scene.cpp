#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "CoreTexts.h"
#include "EList.h"
#include "EScene.h"

namespace {

struct Collect : ESceneSink {
    void Add(const ESceneItem& item) override { items.push_back(item); }
    std::vector<ESceneItem> items;
};

bool Same(const ESceneItem& a, const ESceneItem& b)
{
    const auto bits = [](const EReal& r) {
        uint64_t out = 0;
        const double v = r.Value();
        std::memcpy(&out, &v, sizeof out);
        return out;
    };
    return a.shape == b.shape && a.role == b.role && a.layer == b.layer && a.letter == b.letter && a.given == b.given &&
           a.step == b.step && bits(a.a.x) == bits(b.a.x) && bits(a.a.y) == bits(b.a.y) && bits(a.b.x) == bits(b.b.x) &&
           bits(a.b.y) == bits(b.b.y) && bits(a.r) == bits(b.r);
}

std::vector<ESceneItem> Scene(const EList& list, const ESceneOptions& options)
{
    Collect sink;
    BuildScene(list, options, sink);
    return sink.items;
}

std::size_t CountLayer(const std::vector<ESceneItem>& items, ESceneLayer layer)
{
    std::size_t n = 0;
    for (const ESceneItem& item : items)
        n += item.layer == layer;
    return n;
}

ESceneOptions AllSwitches()
{
    ESceneOptions options;
    options.bShowPoints = options.bShowLines = options.bShowCircles = true;
    return options;
}

// `count` given points after A and B, each in a place of its own, on a spiral.
void AddFreePoints(EList& list, int count)
{
    for (int i = 0; i < count; ++i) {
        const double angle = i * 0.7;
        const double radius = 0.5 + i * 0.01;
        ASSERT_TRUE(list.AddGiven(EObject(EPoint(radius * std::cos(angle), radius * std::sin(angle)))));
    }
}

// A few points, lines and circles with a hidden point and a hidden circle.
void SmallConstruction(EList& list)
{
    list.Seed();
    ASSERT_TRUE(list.AddGiven(EObject(EPoint(0.5, 1.0))));   // 3
    ASSERT_TRUE(list.AddGiven(EObject(EPoint(-1.0, 0.5))));  // 4
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));                  // 5
    ASSERT_TRUE(list.AddStep(2, 1, kCirc));                  // 6
    ASSERT_TRUE(list.AddStep(3, 4, kLine));                  // 7
    ASSERT_TRUE(list.AddStep(5, 6, kPoint));                 // 8
    ASSERT_TRUE(list.AddStep(7, 5, kPoint));                 // 9
    ASSERT_TRUE(list.SetHidden(4, true));
    ASSERT_TRUE(list.AddStep(1, 3, kCirc));  // 10
    ASSERT_TRUE(list.SetHidden(10, true));
}

// Every pair of shown steps, in the order the drawing has always derived
// them: the reference the plan must keep to while it is within its limit.
std::vector<ESceneItem> EveryPair(const EList& list, int32_t upTo)
{
    Collect sink;
    const auto shown = [&](int32_t n, bool points) {
        const EItem* s = list.StepPtr(n);
        return (s->kind == kPoint) == points && !s->hidden;
    };
    const auto emit = [&](const EObject& o, ESceneLayer layer) {
        ESceneItem item;
        item.role = ESceneRole::kProspective;
        item.layer = layer;
        if (o.kind == kPoint) {
            item.shape = ESceneItem::kPoint;
            item.a = *o.point;
        } else if (o.kind == kLine) {
            item.shape = ESceneItem::kLine;
            item.a = o.line->P1();
            item.b = o.line->P2();
        } else {
            item.shape = ESceneItem::kCircle;
            item.a = EPoint(o.circ->CentreX(), o.circ->CentreY());
            item.r = o.circ->Radius();
        }
        sink.Add(item);
    };
    const auto pairs = [&](bool points, int32_t code, bool both, ESceneLayer layer) {
        for (int32_t i = 2; i <= upTo; ++i)
            for (int32_t j = 1; j < i; ++j) {
                if (!shown(i, points) || !shown(j, points))
                    continue;
                EObject o;
                if (list.Derive(i, j, code, o))
                    emit(o, layer);
                if (both && list.Derive(j, i, code, o))
                    emit(o, layer);
            }
    };
    pairs(true, kCirc, true, ESceneLayer::kProspectiveCircles);
    pairs(true, kLine, false, ESceneLayer::kProspectiveLines);
    pairs(false, kPoint, true, ESceneLayer::kProspectivePoints);
    return sink.items;
}

std::vector<ESceneItem> Prospective(const std::vector<ESceneItem>& items)
{
    std::vector<ESceneItem> out;
    for (const ESceneItem& item : items)
        if (item.layer == ESceneLayer::kProspectiveCircles || item.layer == ESceneLayer::kProspectiveLines ||
            item.layer == ESceneLayer::kProspectivePoints)
            out.push_back(item);
    return out;
}

TEST(ProspectivePlan, WithinTheLimitEveryPairOfShownStepsIsDrawnAsBefore)
{
    EList list;
    SmallConstruction(list);
    for (const int32_t upTo : {0, 3, 7, 9}) {
        ESceneOptions options = AllSwitches();
        options.nUpTo = upTo;
        const std::vector<ESceneItem> drawn = Prospective(Scene(list, options));
        const std::vector<ESceneItem> expected = EveryPair(list, upTo > 0 ? upTo : list.stepCount());
        ASSERT_EQ(drawn.size(), expected.size()) << "up to " << upTo;
        ASSERT_FALSE(expected.empty());
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(Same(drawn[i], expected[i])) << "up to " << upTo << ", item " << i;
        const EProspectivePlan plan = PlanProspective(list, options);
        EXPECT_TRUE(plan.Complete());
        EXPECT_EQ(ProspectiveShortfall(plan), "");
    }
}

TEST(ProspectivePlan, ManyPointsTakeTheLatestWithinTheLimit)
{
    EList list;
    list.Seed();
    AddFreePoints(list, 498);  // 500 points: 124,750 pairs
    ESceneOptions options;
    options.bShowLines = true;
    const EProspectivePlan plan = PlanProspective(list, options);
    const int64_t k = static_cast<int64_t>(plan.points.steps.size());
    EXPECT_LE(k * (k - 1) / 2, kProspectivePairLimit);
    EXPECT_GT((k + 1) * k / 2, kProspectivePairLimit);
    EXPECT_EQ(plan.points.steps.front(), 500 - k + 1);
    EXPECT_EQ(plan.points.steps.back(), 500);
    EXPECT_EQ(plan.points.shown, 500);
    EXPECT_FALSE(plan.Complete());
    EXPECT_EQ(ProspectiveShortfall(plan),
              "Prospective objects are shown for the last " + std::to_string(k) + " of 500 points only.");
    // The sentence is the core's pattern, read in the user's language, with
    // the counts as the front end writes them.
    SetCoreTranslation([](const char* context, const char* english, int) -> std::string {
        return std::string(context) == "Scene" &&
                       std::string(english) == "Prospective objects are shown for the last %1 of %2 points only."
                   ? "Nur %1 von %2 Punkten."
                   : english;
    });
    EXPECT_EQ(ProspectiveShortfall(plan, [](int64_t n) { return "<" + std::to_string(n) + ">"; }),
              "Nur <" + std::to_string(k) + "> von <500> Punkten.");
    SetCoreTranslation({});

    // Drawn: exactly the lines and circles of those points, every one of
    // them, whatever the number of points.
    options = AllSwitches();
    const std::vector<ESceneItem> items = Scene(list, options);
    EXPECT_EQ(CountLayer(items, ESceneLayer::kProspectiveLines), std::size_t(k * (k - 1) / 2));
    EXPECT_EQ(CountLayer(items, ESceneLayer::kProspectiveCircles), std::size_t(k * (k - 1)));
    EXPECT_EQ(CountLayer(items, ESceneLayer::kPoints), 500u);
}

TEST(ProspectivePlan, RepeatedPlacesCountOnceAndLeaveNothingOut)
{
    // 3,000 points at four places and 3,000 curves that are two: a chain
    // that keeps coming back. Their pairs give nothing the first ones' do
    // not. The circle about A through B is the one about A through (0, 1).
    EList list;
    list.Seed();
    ASSERT_TRUE(list.AddGiven(EObject(EPoint(0.0, 1.0))));
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(list.AddGiven(EObject(EPoint(i % 2 ? 1.0 : 0.0, i % 3 == 0 ? 1.0 : 0.0))));
    ASSERT_TRUE(list.AddStep(1, 3, kCirc));
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(list.AddStep(1, 2, i % 2 ? kCirc : kLine));
    const EProspectivePlan plan = PlanProspective(list, AllSwitches());
    EXPECT_TRUE(plan.Complete());
    EXPECT_EQ(plan.points.steps, (std::vector<int32_t>{1, 2, 3, 7}));
    EXPECT_EQ(plan.curves.steps, (std::vector<int32_t>{3004, 3005}));
    EXPECT_EQ(plan.points.shown, 3003);
    EXPECT_EQ(ProspectiveShortfall(plan), "");
}

TEST(ProspectivePlan, AGivenPointPairsWithTheLatestPointsAndHiddenOnesCountForNothing)
{
    EList list;
    list.Seed();
    AddFreePoints(list, 2000);
    for (int32_t n = 3; n <= 500; ++n)
        ASSERT_TRUE(list.SetHidden(n, true));
    const EObject given(EPoint(0.25, 0.25));
    ESceneOptions options;
    options.bShowCircles = true;
    options.bGiving = true;
    options.pGivenPoint = &given;
    const EProspectivePlan plan = PlanProspective(list, options);
    EXPECT_EQ(plan.points.shown, 2 + 1502);
    ASSERT_EQ(plan.points.steps.size(), std::size_t(kProspectivePairLimit));
    EXPECT_EQ(plan.points.steps.back(), 2002);
    EXPECT_FALSE(plan.Complete());
    // Both circles of each pair, and the given point's mark.
    EXPECT_EQ(CountLayer(Scene(list, options), ESceneLayer::kProspectiveCircles),
              std::size_t(2 * kProspectivePairLimit + 1));
}

TEST(ProspectiveObjects, DerivedOnceTheyDrawAsDerivedAnew)
{
    for (const int points : {3, 300}) {
        EList list;
        SmallConstruction(list);
        AddFreePoints(list, points);
        ASSERT_TRUE(list.AddStep(list.stepCount(), 1, kCirc));
        ASSERT_TRUE(list.AddStep(list.stepCount() - 1, 2, kLine));
        for (const bool giving : {false, true}) {
            const EObject given(EPoint(0.3, -0.2));
            ESceneOptions options = AllSwitches();
            options.bGiving = giving;
            options.pGivenPoint = &given;
            EProspective kept;
            BuildProspective(list, options, kept);
            // With a point given, its pairs grow with the points alone.
            EXPECT_EQ(kept.plan.Complete(), giving || points < 40);
            const std::vector<ESceneItem> anew = Scene(list, options);
            options.pProspective = &kept;
            const std::vector<ESceneItem> replayed = Scene(list, options);
            ASSERT_EQ(replayed.size(), anew.size());
            for (std::size_t i = 0; i < anew.size(); ++i)
                EXPECT_TRUE(Same(replayed[i], anew[i])) << points << " points, item " << i;
        }
    }
}

}  // namespace

// Points fed from the top of the drawing down: a 10-pixel letter in a
// 14-pixel cell, discs of radius 5.
TEST(CoverMask, PointsShowUnlessLaterOnesHideThemWhole)
{
    ECoverGeometry g;
    g.pointRadius[0] = 5;
    g.pointRadius[1] = 9;
    g.cellLeft = -28;
    g.cellTop = 2;
    g.cellWidth = 36;
    g.cellHeight = 14;
    g.letterBox = true;
    g.letters['A'] = {true, 10, 5, 5, -1, 11};
    // Four lettered points whose boxes overlap round x 80..100, y 98..120.
    const auto lettered = [&g](bool box) {
        g.letterBox = box;
        auto mask = std::make_unique<ECoverMask>(200, 200, g);
        for (const double x : {96.0, 104.0})
            for (const double y : {96.0, 104.0})
                mask->Point(x, y, false, 'A');
        return mask;
    };
    EXPECT_TRUE(lettered(true)->Point(100, 100, false, 'A').point);
    EXPECT_FALSE(lettered(true)->Point(100, 100, false, 'A').letter);
    // A letter not measured is never taken for hidden.
    EXPECT_TRUE(lettered(true)->Point(100, 100, false, 'B').letter);
    // Without boxes letters hide nothing.
    EXPECT_TRUE(lettered(false)->Point(100, 100, false, 'A').letter);
    // A disc under the boxes is hidden whole; one that peeks out is not.
    const ECoverMask::Shown under = lettered(true)->Point(90, 106, false, 0);
    EXPECT_FALSE(under.point || under.letter);
    EXPECT_TRUE(lettered(true)->Point(90, 100, false, 0).point);
    // A pending point is larger: the same place shows it.
    EXPECT_TRUE(lettered(true)->Point(90, 106, true, 0).point);

    // Discs tiling a field hide discs under them, never letters: a point's
    // letter is painted over later points of its kind.
    ECoverMask discs(200, 200, g);
    for (int x = 40; x <= 160; x += 3)
        for (int y = 40; y <= 160; y += 3)
            discs.Point(x, y, false, 0);
    const ECoverMask::Shown buried = discs.Point(100, 80, false, 'A');
    EXPECT_FALSE(buried.point);
    EXPECT_TRUE(buried.letter);
    // Nothing on the canvas is nothing to show; a canvas too large for a
    // mask shows everything.
    EXPECT_FALSE(ECoverMask(200, 200, g).Point(-50, 100, false, 0).point);
    EXPECT_TRUE(ECoverMask(1e6, 1e6, g).Point(10, 10, false, 0).point);
}

namespace {

// Highlighted steps are drawn on top as chosen steps, in the chosen part
// alone, and not beyond the playback limit.
TEST(SceneHighlight, HighlightedStepsAreDrawnAsChosenWithinPlayback)
{
    EList list;
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kLine));            // 3
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));            // 4
    const std::vector<int32_t> highlight = {2, 4, 9};  // 9 names no step
    struct Row {
        const char* name;
        int upTo;
        bool base;
        std::vector<int32_t> drawn;
    } rows[] = {
        {"all steps", 0, true, {2, 4}},
        {"the chosen part alone", 0, false, {2, 4}},
        {"playback up to step 3", 3, true, {2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ESceneOptions options;
        options.pHighlight = &highlight;
        options.nUpTo = row.upTo;
        options.bBase = row.base;
        std::vector<int32_t> drawn;
        for (const ESceneItem& item : Scene(list, options))
            if (item.layer == ESceneLayer::kChosen) {
                EXPECT_EQ(item.role, ESceneRole::kProspective);
                drawn.push_back(item.step);
            }
        EXPECT_EQ(drawn, row.drawn);
    }
}

}  // namespace
