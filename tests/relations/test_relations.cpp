// Relations found in a construction and tried where the given points move.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EList.h"
#include "EScript.h"
#include "Relations.h"
#include "ToolFile.h"

namespace {

std::unique_ptr<EList> Build(const std::string& script)
{
    static const EToolFolder tools = LoadToolFolder(TESMAR_TOOLS);
    EScriptResult result = ReadScript(script, &tools.tools);
    EXPECT_TRUE(result.ok()) << result.error.message;
    return std::move(result.list);
}

std::string Fixture(const char* name)
{
    std::ifstream in(std::string(TESMAR_TEST_DATA) + "/relations/" + name + ".txt");
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Words(const EList& list, bool all = false)
{
    ERelationOptions options;
    options.byConstruction = all;
    std::vector<std::string> out;
    const RelationNames names = ListNames(list);
    for (const ERelation& r : FindRelations(list, options))
        out.push_back(RelationWords(r, names));
    return out;
}

bool Has(const std::vector<std::string>& words, const std::string& line)
{
    return std::find(words.begin(), words.end(), line) != words.end();
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += w + "\n";
    return out;
}

// Each theorem's figure says the theorem, and the verdict is earned by the
// trials: a coincidence of the drawn triangle would be "only here".
TEST(Relations, TheoremsHoldAlways)
{
    struct Case {
        const char* fixture;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"medians", {"lAF, lBI and lCL pass through one point — always"}},
        {"euler", {"J, O and T lie on one line — always"}},
        {"ninepoint",
         {"F, I, L, S, T, U, Y, \\ and _ lie on one circle — always",
          "lMN, lOP and lQR pass through one point — always"}},
        {"thales", {"lBG is perpendicular to lAG — always", "B lies on cFA — always"}},
        {"bisectors", {"lDE, lFG and lHI pass through one point — always"}},
        // The midpoint tool's output is the midpoint; the hexagon closes:
        // its last side BG is as long as the others, which no circle ties.
        {"hexagon",
         {"AB = AC = AD = AE = AF = AG = BC = BG = CD = DE = EF = FG — always", "A is the midpoint of BE — always",
          "lBC and lEF are parallel — always"}},
    };
    for (const Case& c : cases) {
        const auto list = Build(Fixture(c.fixture));
        ASSERT_TRUE(list) << c.fixture;
        const std::vector<std::string> words = Words(*list);
        for (const std::string& line : c.expected)
            EXPECT_TRUE(Has(words, line)) << c.fixture << ": no \"" << line << "\" in\n" << Joined(words);
        for (const std::string& line : words)
            EXPECT_EQ(line.find("only here"), std::string::npos) << c.fixture << ": " << line;
    }
}

TEST(Relations, ACoincidenceOfTheDrawingHoldsOnlyHere)
{
    const auto list = Build(Fixture("only_here"));
    ASSERT_TRUE(list);
    const std::vector<std::string> words = Words(*list);
    EXPECT_TRUE(Has(words, "A, F and G lie on one line — only here")) << Joined(words);
    EXPECT_TRUE(Has(words, "F is the midpoint of AG — only here")) << Joined(words);
    EXPECT_TRUE(Has(words, "F is the midpoint of BC — always")) << Joined(words);
}

// A chance equality joined to one that always holds: the class is a
// coincidence, its part is not.
TEST(Relations, AClassOnlyHereKeepsItsPartThatHoldsAlways)
{
    const auto list = Build("Give(0,0)\nGive(2,0)\nMidpoint(pA,pB)\nGive(1,1)\n");
    ASSERT_TRUE(list);
    const std::vector<std::string> words = Words(*list);
    for (const char* line : {"AE = BE = EF — only here", "AE = BE — always", "AF = BF — only here"})
        EXPECT_TRUE(Has(words, line)) << line << " not in\n" << Joined(words);
}

// The classical construction of the midpoint says what it was made for.
TEST(Relations, TheMidpointConstructionMakesAMidpoint)
{
    std::ifstream in(std::string(TESMAR_TEST_DATA) + "/script/midpoint.txt");
    std::ostringstream text;
    text << in.rdbuf();
    const auto list = Build(text.str());
    ASSERT_TRUE(list);
    const std::vector<std::string> words = Words(*list);
    for (const char* line : {"E is the midpoint of AB — always", "lCD is perpendicular to lAB — always",
                             "E is the midpoint of CD — always"})
        EXPECT_TRUE(Has(words, line)) << line << " not in\n" << Joined(words);
}

// What the steps are made to do is not news, but is listed on request.
TEST(Relations, WhatHoldsByConstructionIsListedOnlyOnRequest)
{
    const auto list = Build("Give(0,0)\nGive(1,0)\nCirc(pA,pB)\nCirc(pB,pA)\nPoint(cAB,cBA)\nLine(pA,pC)\n");
    ASSERT_TRUE(list);
    EXPECT_TRUE(Words(*list).empty()) << Joined(Words(*list));
    const std::vector<std::string> all = Words(*list, true);
    for (const char* line : {"C lies on cAB — by construction", "C lies on lAC — by construction",
                             "AB = AC = BC — by construction", "cAB and cBA have equal radii — by construction"})
        EXPECT_TRUE(Has(all, line)) << line << " not in\n" << Joined(all);
}

// Directions just either side of the horizontal and the vertical are one
// direction; hidden steps take no part.
TEST(Relations, ParallelAndPerpendicularAcrossTheWrapOfDirections)
{
    const auto list = Build("Give(0,0)\nGive(1,0)\nGive(2,1)\nGive(1,1.000000000001)\nGive(2,-3)\nGive(2,5)\n"
                            "Line(pA,pB)\nLine(pC,pD)\nLine(pE,pF)\nLine(pA,pD) hidden\nLine(pB,pC) hidden\n");
    ASSERT_TRUE(list);
    const std::vector<std::string> words = Words(*list);
    EXPECT_TRUE(Has(words, "lAB and lCD are parallel — only here")) << Joined(words);
    EXPECT_TRUE(Has(words, "lEF is perpendicular to lAB — only here")) << Joined(words);
    EXPECT_TRUE(Has(words, "lEF is perpendicular to lCD — only here")) << Joined(words);
    for (const std::string& line : words)
        EXPECT_EQ(line.find("lAD"), std::string::npos) << line;
}

TEST(Relations, CirclesTouchShareACentreOrARadius)
{
    // cAB and cCB touch at B, lFG touches cAB at its top, cAD has cAB's
    // centre by construction and cCH its radius by chance.
    const auto list = Build("Give(0,0)\nGive(1,0)\nGive(3,0)\nGive(0.5,0)\nGive(-1,1)\nGive(1,1)\nGive(3,1)\n"
                            "Circ(pA,pB)\nCirc(pC,pB)\nCirc(pA,pD)\nLine(pE,pF)\nCirc(pC,pG)\n");
    ASSERT_TRUE(list);
    const std::vector<std::string> words = Words(*list);
    for (const char* line :
         {"cAB touches cCB — only here", "cAB touches lEF — only here", "cAB and cCG have equal radii — only here"})
        EXPECT_TRUE(Has(words, line)) << line << " not in\n" << Joined(words);
    EXPECT_FALSE(Has(words, "cAB and cAD have one centre — by construction"));
    const std::vector<std::string> all = Words(*list, true);
    EXPECT_TRUE(Has(all, "cAB and cAD have one centre — by construction")) << Joined(all);
}

}  // namespace
