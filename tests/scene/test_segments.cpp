#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EList.h"
#include "EScene.h"
#include "ETikz.h"

namespace {

using Segments = std::vector<std::pair<int32_t, int32_t>>;

// A, B, two given points C (3) and D (4), the line AB (5), its point with the
// circle about A through B (6), and D hidden.
void Fixture(EList& list)
{
    list.Seed();
    ASSERT_TRUE(list.AddGiven(EObject(EPoint(0.25, 0.75))));
    ASSERT_TRUE(list.AddGiven(EObject(EPoint(-0.5, 0.5))));
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    ASSERT_TRUE(list.SetHidden(4, true));
}

std::vector<ESceneItem> SegmentsOf(const EScene& scene)
{
    std::vector<ESceneItem> out;
    for (const ESceneItem& item : scene.items)
        if (item.shape == ESceneItem::kSegment)
            out.push_back(item);
    return out;
}

TEST(SceneSegments, AreTheFirstItemsBetweenTheirPointsWhereThoseAreDrawn)
{
    EList list;
    Fixture(list);
    const Segments segments = {{1, 2}, {3, 1}, {1, 4}, {1, 5}, {1, 99}, {0, 2}};
    ESceneOptions options;
    options.pSegments = &segments;
    EScene scene;
    BuildScene(list, options, scene);
    ASSERT_GE(scene.items.size(), 2u);
    // Under everything: AB and CA only; a hidden end (D), a line (5) and
    // steps the list does not hold draw none.
    const ESceneItem& ab = scene.items[0];
    const ESceneItem& ca = scene.items[1];
    EXPECT_EQ(SegmentsOf(scene).size(), 2u);
    EXPECT_EQ(ab.shape, ESceneItem::kSegment);
    EXPECT_EQ(ab.layer, ESceneLayer::kSegments);
    EXPECT_EQ(ab.step, 1);
    EXPECT_EQ(ab.a.x.Value(), 0.0);
    EXPECT_EQ(ab.b.x.Value(), 1.0);
    EXPECT_EQ(ca.shape, ESceneItem::kSegment);
    EXPECT_EQ(ca.a.x.Value(), 0.25);
    EXPECT_EQ(ca.a.y.Value(), 0.75);

    struct Row {
        const char* name;
        int upTo;
        bool showHidden;
        bool base;
        std::size_t expected;
    } rows[] = {
        {"hidden ends drawn faintly draw their segment", 0, true, true, 3},
        {"playback before C leaves CA out", 2, false, true, 1},
        {"playback before B leaves every segment out", 1, false, true, 0},
        {"the chosen part alone has none", 0, false, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ESceneOptions o = options;
        o.nUpTo = row.upTo;
        o.bShowHidden = row.showHidden;
        o.bBase = row.base;
        EScene s;
        BuildScene(list, o, s);
        EXPECT_EQ(SegmentsOf(s).size(), row.expected);
    }
}

TEST(SceneSegments, TikzDrawsThemFirstBetweenTheNamedPointsAndClipsThemToTheFrame)
{
    EList list;
    Fixture(list);
    const Segments segments = {{1, 2}, {3, 1}};
    ESceneOptions options;
    options.pSegments = &segments;
    EScene scene;
    BuildScene(list, options, scene);
    ETikzOptions tikz;
    tikz.frame = {-1, -1, 2, 2};
    const std::string text = WriteTikz(list, scene, tikz);
    EXPECT_NE(text.find("\\definecolor{tesmar segment}{HTML}{C8B478}"), std::string::npos) << text;
    const std::size_t ab = text.find("\\draw[draw=tesmar segment, line width=");
    ASSERT_NE(ab, std::string::npos) << text;
    EXPECT_NE(text.find("cm] (pA) -- (pB);", ab), std::string::npos) << text;
    EXPECT_NE(text.find("cm] (pC) -- (pA);", ab), std::string::npos) << text;
    // Under the line AB, which comes after the segments.
    EXPECT_LT(ab, text.find("\\draw[constructed line]")) << text;

    // A frame that cuts AB at x = 0.5 ends the segment there, not at B.
    tikz.frame = {-1, -1, 0.5, 2};
    const std::string cut = WriteTikz(list, scene, tikz);
    EXPECT_NE(cut.find("cm] (pA) -- (0.5,0);"), std::string::npos) << cut;
    // Wholly outside the frame: nothing.
    tikz.frame = {2, 2, 3, 3};
    EXPECT_EQ(WriteTikz(list, scene, tikz).find("tesmar segment, line width"), std::string::npos);
}

}  // namespace
