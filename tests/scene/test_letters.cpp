// Where the scene puts the points' letters: side by side at one place, and
// off the lines and circles that run through their default place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EList.h"
#include "EScene.h"
#include "EScript.h"

namespace {

struct Cell {
    double left, low, right, top;  // plane units
};

// The letter cells of the points drawn, by letter (the last drawn of each).
std::map<char, Cell> Cells(const EList& list, const ESceneOptions& options = {})
{
    EScene scene;
    BuildScene(list, options, scene);
    std::map<char, Cell> cells;
    for (const ESceneItem& item : scene.items) {
        if (item.shape != ESceneItem::kPoint || item.letter == 0)
            continue;
        const double x = item.a.x.Value() + item.letterX, top = item.a.y.Value() + item.letterY;
        cells[item.letter] = {x - kLetterCellWidth / 2, top - kLetterCellHeight, x + kLetterCellWidth / 2, top};
    }
    return cells;
}

// Whether a drawn step's line or circle runs through the cell.
bool Crosses(const EList& list, const Cell& c)
{
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        if (s.hidden)
            continue;
        if (s.kind == kCirc) {
            if (CircleShowsInBox(s.object.circ->CentreX().Value(), s.object.circ->CentreY().Value(),
                                 s.object.circ->Radius().Value(), c.left, c.low, c.right, c.top, 0.0))
                return true;
        } else if (s.kind == kLine) {
            const EPoint a = s.object.line->P1(), b = s.object.line->P2();
            double t0 = -INFINITY, t1 = INFINITY;
            if (ClipToBox(a.x.Value(), a.y.Value(), (b.x - a.x).Value(), (b.y - a.y).Value(), c.left, c.low, c.right,
                          c.top, t0, t1))
                return true;
        }
    }
    return false;
}

// A construction from A = (0,0), B = (1,0) and the script's steps.
std::unique_ptr<EList> Script(const char* text)
{
    EScriptResult built = ReadScript("Give(0,0)\nGive(1,0)\n" + std::string(text));
    EXPECT_TRUE(built.ok()) << built.error.message;
    return std::move(built.list);
}

const Cell kDefaultA = {-14.0 / 128, -16.0 / 128, -6.0 / 128, -2.0 / 128};

bool Same(const Cell& a, const Cell& b)
{
    return std::abs(a.left - b.left) < 1e-12 && std::abs(a.top - b.top) < 1e-12;
}

TEST(SceneLetters, LeaveTheLinesAndCirclesThatRunThroughTheirPlace)
{
    struct Row {
        const char* name;
        const char* script;
        bool moves;  // A's letter leaves its default place
    };
    const Row rows[] = {
        {"nothing near: below left", "Line(pA,pB)", false},
        {"a line down-left through A", "Give(-1,-1)\nLine(pA,pC)", true},
        {"a steep line through A", "Give(-0.6,-1)\nLine(pA,pC)", true},
        {"a circle through A and its cell", "Give(-0.67,0.74)\nCirc(pC,pA)", true},
        {"a hidden line does not count", "Give(-1,-1)\nLine(pA,pC) hidden", false},
        {"the circle about B through A passes by", "Circ(pB,pA)", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto list = Script(row.script);
        ASSERT_TRUE(list);
        const std::map<char, Cell> cells = Cells(*list);
        ASSERT_TRUE(cells.count('A'));
        EXPECT_EQ(!Same(cells.at('A'), kDefaultA), row.moves);
        for (const auto& [letter, cell] : cells)
            EXPECT_FALSE(Crosses(*list, cell)) << letter;
    }
}

TEST(SceneLetters, EveryPlaceCrossedKeepsTheDefault)
{
    // A circle about A a letter's height away crosses every place around A.
    const auto list = Script("Give(0.09375,0)\nCirc(pA,pC)");
    ASSERT_TRUE(list);
    EXPECT_TRUE(Same(Cells(*list).at('A'), kDefaultA));
}

TEST(SceneLetters, PointsAtOnePlaceStandSideBySideOnce)
{
    // A, and C and D at A's place (D only nearly): "ACD" in one row, in step
    // order, the row's right end where A's lone letter ends; B alone.
    const auto list = Script("Give(0,0)\nGive(1e-9,0)");
    ASSERT_TRUE(list);
    EScene scene;
    BuildScene(*list, {}, scene);
    std::vector<const ESceneItem*> atA;
    for (const ESceneItem& item : scene.items)
        if (item.letter != 0 && item.a.x.Value() < 0.5)
            atA.push_back(&item);
    ASSERT_EQ(atA.size(), 3u);
    for (std::size_t i = 0; i < atA.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(atA[i]->letter, "ACD"[i]);
        EXPECT_NEAR(atA[i]->a.x.Value() + atA[i]->letterX, -6.0 / 128 - kLetterCellWidth * (2.5 - double(i)), 1e-9);
        EXPECT_EQ(atA[i]->letterY, kLetterDefaultY);
    }
    EXPECT_TRUE(Same(Cells(*list).at('B'), Cell{-14.0 / 128 + 1, 0, 0, -2.0 / 128}));

    // A chosen point is drawn again with its letter where it stood.
    list->Pending().Select(4);
    EScene chosen;
    BuildScene(*list, {}, chosen);
    const ESceneItem& last = chosen.items.back();
    ASSERT_EQ(last.letter, 'D');
    EXPECT_EQ(last.layer, ESceneLayer::kChosen);
    EXPECT_EQ(last.letterX, atA[2]->letterX);

    // In playback, a point not yet made takes no room: "AC".
    ESceneOptions upTo;
    upTo.nUpTo = 3;
    EScene early;
    BuildScene(*list, upTo, early);
    for (const ESceneItem& item : early.items) {
        if (item.letter == 'A') {
            EXPECT_NEAR(item.letterX, -6.0 / 128 - 1.5 * kLetterCellWidth, 1e-12);
        }
    }
}

// A construction that comes back to one place thousands of times (the
// turning chain) reads its first few letters there, not a row running off
// the drawing.
TEST(SceneLetters, ARowAtOnePlaceHoldsItsFirstFourLetters)
{
    std::string script;
    for (int i = 0; i < 9; ++i)
        script += "Give(0,0)\n";
    const auto list = Script(script.c_str());
    ASSERT_TRUE(list);
    EScene scene;
    BuildScene(*list, {}, scene);
    std::string row;
    double leftmost = 0;
    for (const ESceneItem& item : scene.items)
        if (item.shape == ESceneItem::kPoint && item.a.x.Value() < 0.5 && item.letter != 0) {
            row += item.letter;
            leftmost = std::min(leftmost, item.letterX);
        }
    EXPECT_EQ(row, "ACDE");
    EXPECT_NEAR(leftmost, -6.0 / 128 - kLetterCellWidth * 3.5, 1e-9);
}

}  // namespace

