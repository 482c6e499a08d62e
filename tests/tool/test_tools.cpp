// The built-in tools against their closed forms, the tool file's refusals,
// tool uses in the text language, and a regular 17-gon built with tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "../../bench/TurnChain.h"
#include "../StepBits.h"

#include "EScript.h"
#include "StrictJson.h"
#include "ToolFile.h"

namespace {

// Kind, parents and hidden flag of every step.
std::vector<std::array<int32_t, 4>> Records(const EList& list)
{
    std::vector<std::array<int32_t, 4>> records;
    // Steps are numbered from 1, so the last one is stepCount() itself. Positions are left out of
    // the record, so two lists with their points in different places still compare equal when they
    // were built alike.
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        records.push_back({s.kind, s.parentA, s.parentB, s.hidden});
    }
    return records;
}

const EToolSet& BuiltIn()
{
    // Read once, at the first call, and kept until the program ends, so the reference returned
    // here and the tool pointers found through it stay valid. Load errors are not looked at here;
    // AllNineAreShippedAndSound loads the folder again for that.
    static const EToolFolder folder = LoadToolFolder(TESMAR_TOOLS);
    return folder.tools;
}

EPoint At(const EList& list, int32_t n)
{
    // The step must be a point: its point is dereferenced without a test, so a line or circle step
    // must not be passed.
    return *list.StepPtr(n)->object.point;
}

EPoint Plus(EPoint p, double x, double y)
{
    return EPoint(p.x.Value() + x, p.y.Value() + y);
}

// Applies a built-in tool and returns its (first) output's step number.
int32_t Use(EList& list, const char* name, std::vector<int32_t> inputs)
{
    const ETool* tool = BuiltIn().Find(name);
    if (!tool) {
        // A function that returns a value cannot use the ASSERT macros, so a failure is recorded
        // and 0 is returned. No step has the number 0, so callers can test for it.
        ADD_FAILURE() << name << " is not built in";
        return 0;
    }
    const EToolApplied applied = ApplyTool(list, *tool, inputs);
    EXPECT_TRUE(applied.ok) << applied.error;
    // The tool's outputs are counted relative to applied.first, so the sum is a step number in
    // this list. With two points given, PerpBisector adds steps 3 to 7 and its output is step 7.
    return applied.ok ? applied.first + tool->outputs.front() : 0;
}

double Distance(EPoint p, EPoint q)
{
    return std::hypot(p.x.Value() - q.x.Value(), p.y.Value() - q.y.Value());
}

// How far a line is from passing through both p and q.
double OffLine(const EObject& line, EPoint p, EPoint q)
{
    // Two points fix a line, so the larger of the two distances is small only when the whole line
    // is right. An output that is no line gives HUGE_VAL, which fails any tolerance instead of
    // reading an empty value.
    return line.line ? std::max(line.line->Distance(p), line.line->Distance(q)) : HUGE_VAL;
}

double OffCircle(const EObject& circle, EPoint centre, double radius)
{
    if (!circle.circ)
        return HUGE_VAL;
    // The gap between the centres and the gap between the radii are added, so neither can hide the
    // other: the sum is near zero only when both are.
    return Distance(EPoint(circle.circ->cx, circle.circ->cy), centre) + std::abs(circle.circ->radius.Value() - radius);
}

EPoint Unit(EPoint from, EPoint to)
{
    // The result is a direction of length 1 held in an EPoint, not a place. The two points must
    // differ, or this divides by zero.
    const double d = Distance(from, to);
    return EPoint((to.x.Value() - from.x.Value()) / d, (to.y.Value() - from.y.Value()) / d);
}

// The foot of p on the line through q and r.
EPoint Foot(EPoint p, EPoint q, EPoint r)
{
    const EPoint u = Unit(q, r);
    // The signed length along the line from q to the foot, as the dot product with a unit
    // direction. For p (1,2), q (0,0) and r (4,0), u is (1,0) and t is 1, so the foot is (1,0).
    const double t = (p.x.Value() - q.x.Value()) * u.x.Value() + (p.y.Value() - q.y.Value()) * u.y.Value();
    return Plus(q, t * u.x.Value(), t * u.y.Value());
}

// A row of the closed-form table: p holds the input points in the tool's
// order (a line input as its two points); `off` says how far the output is
// from what the closed form gives.
struct ClosedForm {
    const char* tool;
    // Counts points, not tool inputs: Perpendicular has 3 here but takes two inputs, a point and a
    // line, because the last two points are joined into that line before the tool is applied.
    int points;
    bool lineLast;  // the last two points are a line input
    bool onLine;    // the first point lies on that line
    std::function<double(const std::vector<EPoint>& p, const EObject& out)> off;
};

// The table is also the list of names the tool folder must hold, so a tool added to or taken from
// the folder needs the same change here. The rows draw from one random sequence, so a row put in
// the middle shifts the positions of those after it.
const ClosedForm kClosedForms[] = {
    {"Midpoint", 2, false, false,
     [](const auto& p, const EObject& o) {
         const EPoint m((p[0].x.Value() + p[1].x.Value()) / 2, (p[0].y.Value() + p[1].y.Value()) / 2);
         return o.point ? Distance(*o.point, m) : HUGE_VAL;
     }},
    {"PerpBisector", 2, false, false,
     [](const auto& p, const EObject& o) {
         const EPoint m((p[0].x.Value() + p[1].x.Value()) / 2, (p[0].y.Value() + p[1].y.Value()) / 2);
         const EPoint u = Unit(p[0], p[1]);
         // (-y, x) is the direction (x, y) after a quarter turn. For A (0,0) and B (1,0) the
         // midpoint is (0.5,0) and u is (1,0), so the line must pass through (0.5,0) and (0.5,1).
         return OffLine(o, m, Plus(m, -u.y.Value(), u.x.Value()));
     }},
    {"Perpendicular", 3, true, false,
     [](const auto& p, const EObject& o) { return OffLine(o, p[0], Foot(p[0], p[1], p[2])); }},
    {"PerpAt", 3, true, true,
     [](const auto& p, const EObject& o) {
         const EPoint u = Unit(p[1], p[2]);
         // The point lies on the line, so its foot would be the point itself and would leave only
         // one place to test. The second place comes from turning the line's direction a quarter
         // turn instead.
         return OffLine(o, p[0], Plus(p[0], -u.y.Value(), u.x.Value()));
     }},
    {"Parallel", 3, true, false,
     [](const auto& p, const EObject& o) {
         const EPoint u = Unit(p[1], p[2]);
         return OffLine(o, p[0], Plus(p[0], u.x.Value(), u.y.Value()));
     }},
    {"AngleBisector", 3, false, false,
     [](const auto& p, const EObject& o) {
         const EPoint a = Unit(p[1], p[0]);
         const EPoint c = Unit(p[1], p[2]);
         // The vertex is the middle input, p[1]. Two arms of equal length add up to a vector along
         // the bisector of the angle between them: (1,0) and (0,1) give (1,1), at 45 degrees. Arms
         // of unequal length would tilt the sum towards the longer one.
         return OffLine(o, p[1], Plus(p[1], a.x.Value() + c.x.Value(), a.y.Value() + c.y.Value()));
     }},
    {"Reflect", 3, true, false,
     [](const auto& p, const EObject& o) {
         const EPoint f = Foot(p[0], p[1], p[2]);
         // The foot is halfway between the point and its image, so the image is twice the foot
         // less the point: (1,2) with its foot at (1,0) goes to (1,-2).
         const EPoint mirror(2 * f.x.Value() - p[0].x.Value(), 2 * f.y.Value() - p[0].y.Value());
         return o.point ? Distance(*o.point, mirror) : HUGE_VAL;
     }},
    {"Compass", 3, false, false,
     [](const auto& p, const EObject& o) { return OffCircle(o, p[2], Distance(p[0], p[1])); }},
    {"Circle3", 3, false, false,
     [](const auto& p, const EObject& o) {
         const double ax = p[0].x.Value(), ay = p[0].y.Value(), bx = p[1].x.Value(), by = p[1].y.Value();
         const double cx = p[2].x.Value(), cy = p[2].y.Value();
         // Four times the signed area of the triangle, so it is zero when the three points are on
         // one line and no circle exists. For (0,0), (2,0) and (0,2) it is 8, and the centre below
         // comes out as (1,1).
         const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
         const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
         const EPoint centre((a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
                             (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d);
         return OffCircle(o, centre, Distance(centre, p[0]));
     }},
};

TEST(BuiltInTools, AllNineAreShippedAndSound)
{
    const EToolFolder folder = LoadToolFolder(TESMAR_TOOLS);
    // The message is evaluated only if the expectation fails, and then there is a first error to
    // show; front() is not called on an empty list.
    EXPECT_TRUE(folder.errors.empty()) << folder.errors.front();
    std::vector<std::string> names;
    for (const ETool* tool : folder.tools.All())
        names.push_back(tool->name);
    std::vector<std::string> table;
    for (const ClosedForm& row : kClosedForms)
        table.emplace_back(row.tool);
    // Only the table is sorted, so the comparison also requires All() to give the tools in order
    // of name. A tool without a row fails here just as a row without a tool does.
    std::sort(table.begin(), table.end());
    EXPECT_EQ(names, table);
}

TEST(BuiltInTools, MatchTheirClosedFormsAtRandomPositions)
{
    // A fixed seed gives the same positions in each run, so a failing trial can be found again by
    // its tool and trial number.
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
    for (const ClosedForm& row : kClosedForms) {
        SCOPED_TRACE(row.tool);
        for (int trial = 0; trial < 100; ++trial) {
            SCOPED_TRACE(trial);
            std::vector<EPoint> p;
            for (int i = 0; i < row.points; ++i)
                p.emplace_back(coordinate(random), coordinate(random));
            if (row.onLine) {
                const double t = coordinate(random);
                // The first point, already drawn, is moved onto the line through the other two. As
                // t runs from -2 to 2 it can fall outside them: t = 0.5 is halfway between, t = -1
                // is as far beyond p[1] on the other side.
                p[0] = Plus(p[1], t * (p[2].x.Value() - p[1].x.Value()), t * (p[2].y.Value() - p[1].y.Value()));
            }
            // Given in a shuffled order, so that the tool's inputs are not
            // numbered in its own order.
            std::vector<int> order(p.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = static_cast<int>(i);
            std::shuffle(order.begin(), order.end(), random);
            EList list;
            std::vector<int32_t> step(p.size());
            for (const int i : order) {
                list.AddGiven(EObject(p[static_cast<std::size_t>(i)]));
                // step[i] is the step number that p[i] received. With order {2, 0, 1}, p[2]
                // becomes step 1, p[0] step 2 and p[1] step 3, so step is {2, 3, 1}.
                step[static_cast<std::size_t>(i)] = list.stepCount();
            }
            std::vector<int32_t> inputs(step.begin(), step.end());
            if (row.lineLast) {
                ASSERT_TRUE(list.AddStep(step[1], step[2], kLine));
                // The line takes the place of its two points, so the tool is given a point and a
                // line, in that order.
                inputs = {step[0], list.stepCount()};
            }
            const int32_t out = Use(list, row.tool, inputs);
            // Use has already reported the reason for a 0; stopping here keeps StepPtr from being
            // asked for a step that does not exist.
            ASSERT_NE(out, 0);
            EXPECT_LT(row.off(p, list.StepPtr(out)->object), 1e-9);
        }
    }
}

TEST(BuiltInTools, PerpBisectorIsTheTwoCircleConstructionBitForBit)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        const EPoint a(coordinate(random), coordinate(random));
        const EPoint b(coordinate(random), coordinate(random));
        EList tool, hand;
        for (EList* list : {&tool, &hand}) {
            list->AddGiven(EObject(a));
            list->AddGiven(EObject(b));
        }
        // The inputs are given in reverse, so the tool's first point is step 2. The steps made by
        // hand follow the same order: a circle about 2 through 1, then one about 1 through 2. A
        // tool that ignored the order of its inputs would differ in its parents.
        ASSERT_NE(Use(tool, "PerpBisector", {2, 1}), 0);
        hand.AddStep(2, 1, kCirc);
        hand.AddStep(1, 2, kCirc);
        // The same two circles are crossed twice with the parents swapped, because the order of
        // the parents decides which of the two crossings is made. Steps 5 and 6 are thus different
        // points and can carry the line.
        hand.AddStep(3, 4, kPoint);
        hand.AddStep(4, 3, kPoint);
        hand.AddStep(5, 6, kLine);
        ASSERT_EQ(tool.stepCount(), hand.stepCount());
        for (int32_t n = 1; n <= hand.stepCount(); ++n) {
            const EItem& t = *tool.StepPtr(n);
            const EItem& h = *hand.StepPtr(n);
            EXPECT_EQ(t.Rule().a, h.Rule().a);
            EXPECT_EQ(t.Rule().b, h.Rule().b);
            // Bits are compared, not distances, so the tool must do the same arithmetic in the
            // same order as the hand-made steps. Circles are compared by their rule alone; a
            // difference in them would show in the crossings made from them.
            if (h.object.line) {
                EXPECT_TRUE(t.object.line->p1.SameBits(h.object.line->p1));
                EXPECT_TRUE(t.object.line->p2.SameBits(h.object.line->p2));
            } else if (h.object.point) {
                EXPECT_TRUE(t.object.point->SameBits(*h.object.point));
            }
        }
    }
}

TEST(ToolFile, RefusesABrokenToolWithItsReason)
{
    const std::string good = R"({"version": 1, "name": "Bisect", "title": "Bisector",
      "inputs": [{"name": "A", "kind": "point", "at": [0, 0]}, {"name": "B", "kind": "point", "at": [1, 0]}],
      "steps": [{"name": "cA", "make": "Circ", "of": ["A", "B"]}, {"name": "cB", "make": "Circ", "of": ["B", "A"]},
                {"name": "X", "make": "Point", "of": ["cA", "cB"]}, {"name": "Y", "make": "Point", "of": ["cB", "cA"]},
                {"name": "m", "make": "Line", "of": ["X", "Y"]}],
      "outputs": ["m"]})";
    ASSERT_TRUE(ParseTool(good).ok()) << ParseTool(good).error;
    struct Row {
        const char* name;
        const char* from;
        std::string to;
        const char* error;
    };
    const Row rows[] = {
        // What the JSON reader refuses, each with its place.
        {"not JSON", "\"version\": 1,", "\"version\": 1", "line 1, column 20: syntax error while parsing object"},
        {"a key given twice", "\"version\": 1,", "\"version\": 1, \"version\": 1,",
         "line 1, column 16: \"version\": the key is given twice"},
        {"a key twice in an input", "{\"name\": \"A\",", "{\"name\": \"A\", \"name\": \"A\",",
         "line 2, column 32: \"name\": the key is given twice"},
        {"nested too deep", "\"version\": 1,",
         "\"version\": 1, \"x\": " + std::string(64, '[') + std::string(64, ']') + ",",
         "line 1, column 84: nested deeper than 64 levels"},
        {"not UTF-8 in a string", "Bisector",
         "Bis\xE9"
         "ctor",
         "line 1, column 48: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {"not UTF-8 outside a string", "\"version\": 1",
         "\"version\": \xFF"
         "1",
         "line 1, column 13: syntax error"},
        {"a zero byte", "\"version\": 1",
         std::string("\"version\": \0"
                     "1",
                     13),
         "line 1, column 13: a zero byte: not a text file"},
        {"a later version", "\"version\": 1", "\"version\": 2", "version: 2 is newer than this program reads (1)"},
        {"a name the language cannot read", "\"Bisect\"", "\"Bi sect\"",
         "name: \"Bi sect\" is not letters followed by letters and digits"},
        {"an elementary step's name", "\"Bisect\"", "\"Line\"", "name: \"Line\" is an elementary step's name"},
        {"an unknown kind", "\"kind\": \"point\"", "\"kind\": \"ray\"",
         "inputs[0].kind: \"ray\" is not \"point\", \"line\" or \"circle\""},
        {"a parent named later", "\"of\": [\"A\", \"B\"]", "\"of\": [\"A\", \"m\"]",
         "steps[0].of[1]: \"m\" is not named before it"},
        {"a name twice", "\"name\": \"Y\"", "\"name\": \"X\"", "steps[3].name: \"X\" is named twice"},
        {"a line of circles", "\"of\": [\"X\", \"Y\"]", "\"of\": [\"cA\", \"cB\"]", "Bisect: m needs two points"},
        {"a pick on a line", "\"make\": \"Line\", \"of\": [\"X\", \"Y\"]",
         "\"make\": \"Line\", \"of\": [\"X\", \"Y\"], \"near\": \"A\"",
         "steps[4].near: only a crossing picks by a point"},
        {"an input as output", "\"outputs\": [\"m\"]", "\"outputs\": [\"A\"]",
         "outputs[0]: an input cannot be an output"},
        {"not at its own positions", "[1, 0]", "[0, 0]",
         "Bisect: cA cannot be made from these inputs (at the tool's own positions)"},
        {"no position", ", \"at\": [1, 0]", "", "inputs[1].at: missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = good;
        const std::size_t at = text.find(row.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(row.from).size(), row.to);
        const EToolLoad load = ParseTool(text);
        EXPECT_FALSE(load.ok());
        EXPECT_NE(load.error.find(row.error), std::string::npos) << load.error;
    }
    // Nesting up to the reader's bound is read: a field the format does not
    // know is ignored whatever its shape.
    std::string deep = good;
    deep.insert(1, "\"x\": " + std::string(kMaxJsonDepth - 1, '[') + std::string(kMaxJsonDepth - 1, ']') + ", ");
    EXPECT_TRUE(ParseTool(deep).ok()) << ParseTool(deep).error;
}

TEST(ToolScript, ATooluseReadsBuildsAndWritesBack)
{
    const EScriptResult read = ReadScript("PerpBisector(pA,pB)\n", &BuiltIn());
    ASSERT_TRUE(read.ok()) << read.error.Text();
    const EList& list = *read.list;
    const EItem& line = *list.StepPtr(list.stepCount());
    ASSERT_TRUE(line.object.line);
    EXPECT_FALSE(line.hidden);
    EXPECT_EQ(line.object.line->p1.x.Value(), 0.5);
    EXPECT_EQ(line.object.line->p2.x.Value(), 0.5);
    EXPECT_EQ(list.groupCount(), 1);

    const std::string script = WriteScript(list, &BuiltIn());
    EXPECT_NE(script.find(" 3) PerpBisector(pA,pB)  # lCD\n"), std::string::npos) << script;
    const EScriptResult again = ReadScript(script, &BuiltIn());
    ASSERT_TRUE(again.ok()) << again.error.Text();
    EXPECT_EQ(Records(*again.list), Records(list));
    EXPECT_EQ(again.list->groupCount(), 1);

    // Among tools that do not hold it, the use is still a use: the reader
    // must find the tool, and says which one it misses.
    const EToolSet none;
    const std::string kept = WriteScript(list, &none);
    EXPECT_NE(kept.find(" 3) PerpBisector(pA,pB)  # lCD\n"), std::string::npos) << kept;
    const EScriptResult missing = ReadScript(kept, &none);
    EXPECT_EQ(missing.error.Text(), "line 3: unknown operation PerpBisector");

    // Without any tools, or once its steps are no longer what it makes, the
    // plain steps are written; they read back to the same steps.
    read.list->SetHidden(4, false);
    for (const std::string& plain : {WriteScript(list), WriteScript(list, &BuiltIn())}) {
        EXPECT_EQ(plain.find("PerpBisector"), std::string::npos) << plain;
        const EScriptResult steps = ReadScript(plain);
        ASSERT_TRUE(steps.ok());
        EXPECT_EQ(steps.list->stepCount(), list.stepCount());
    }
}

// The insides of two uses share names (both make a hidden cAB; Midpoint a
// hidden lAB): a name means a visible step or the one step of it the user
// hid, never a tool's insides nor one of several hidden steps, and written
// scripts name those by number.
TEST(ToolScript, ANameNeverMeansATooluseInsides)
{
    const std::string uses = "PerpBisector(pA,pB)\nMidpoint(pA,pB)\n";
    const struct {
        const char* line;
        const char* error;  // empty: read
    } rows[] = {
        {"Point(cAB,lAB)", "line 3: cAB is hidden inside a tool's use (step "},
        {"Line(lAB,pA)", "line 3: lAB is hidden inside a tool's use (step "},
        {"Circ(pA,pB)\nPoint(cAB,lCD)", ""},
        {"Line(pA,pB) hidden\nPoint(lAB,lCD)", ""},
        {"Line(pA,pB) hidden\nLine(pA,pB) hidden\nPoint(lAB,lCD)", "line 5: lAB names 2 hidden steps"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const EScriptResult read = ReadScript(uses + row.line + "\n", &BuiltIn());
        if (*row.error == '\0') {
            ASSERT_TRUE(read.ok()) << read.error.Text();
            // The visible circle, or the line the user hid: the last step
            // before the new point.
            const EList& list = *read.list;
            EXPECT_EQ(list.StepPtr(list.stepCount())->parentA, list.stepCount() - 1);
            EXPECT_EQ(list.StepPtr(list.stepCount() - 1)->group, nullptr);
            const EScriptResult again = ReadScript(WriteScript(list, &BuiltIn()), &BuiltIn());
            ASSERT_TRUE(again.ok()) << again.error.Text();
            EXPECT_EQ(StepBits(*again.list), StepBits(list));
        } else {
            EXPECT_FALSE(read.ok());
            EXPECT_EQ(read.error.Text().rfind(row.error, 0), 0u) << read.error.Text();
        }
    }
    // Written without the tools, the uses are plain hidden steps: their
    // insides are named by number where a name would not mean them.
    const EScriptResult plain = ReadScript(uses, &BuiltIn());
    ASSERT_TRUE(plain.ok());
    const EScriptResult flat = ReadScript(WriteScript(*plain.list), &BuiltIn());
    ASSERT_TRUE(flat.ok()) << flat.error.Text() << "\n" << WriteScript(*plain.list);
    EXPECT_EQ(StepBits(*flat.list), StepBits(*plain.list));
}

// A step made from a use's insides names them with their numbers, as the
// panel and `show` list it; within the use the labels alone do.
TEST(ToolScript, ParentsInsideAnotherUseAreToldApartByNumber)
{
    const EScriptResult read =
        ReadScript("PerpBisector(pA,pB)\nMidpoint(pA,pB)\nPoint(lCD,13)\nPoint(3,lCD)\n", &BuiltIn());
    ASSERT_TRUE(read.ok()) << read.error.Text();
    const EList& list = *read.list;
    EXPECT_STREQ(list.Describe(15).Text(), "Point(lCD,lAB (step 13))");
    EXPECT_STREQ(list.Describe(16).Text(), "Point(cAB (step 3),lCD)");
    EXPECT_STREQ(list.Describe(10).Text(), "Point(cAB,cBA)");
    EXPECT_STREQ(list.Describe(14).Text(), "Point(lEF,lAB)");
}

TEST(ToolScript, AToolUseThatCannotBeMadeIsAnError)
{
    struct Row {
        const char* script;
        const char* error;
    };
    // These messages are compared whole, and they count lines and inputs from 1. A script that
    // starts with a Give has only the points it gives, so each of those two has just pA to pass
    // twice.
    const Row rows[] = {
        {"PerpBisector(pA)", "line 1: PerpBisector takes 2 inputs: ',' expected"},
        {"PerpBisector(pA,pB,pA)", "line 1: ')' expected"},
        {"Give(0,0)\nReflect(pA,pA)", "line 2: Reflect: input 2 must be a line"},
        {"Give(0,0)\nPerpBisector(pA,pA)", "line 2: PerpBisector: cA cannot be made from these inputs"},
        {"PerpBisector(pA,pB) hidden", "line 1: a tool's use cannot be hidden, only its steps"},
        {"Bisector(pA,pB)", "line 1: unknown operation Bisector"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        const EScriptResult read = ReadScript(row.script, &BuiltIn());
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error.Text(), row.error);
    }
    // The reader without tools knows none.
    EXPECT_EQ(ReadScript("PerpBisector(pA,pB)").error.Text(), "line 1: unknown operation PerpBisector");
}

// Appends the crossing of a and b that `wanted` accepts.
int32_t CrossingWhere(EList& list, int32_t a, int32_t b, const std::function<bool(EPoint)>& wanted)
{
    // The two orders of the parents give the two crossings of a pair of curves, so trying both
    // reaches either one. The caller describes the point it wants and need not know which order
    // makes it.
    for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!list.AddStep(first, second, kPoint))
            continue;
        if (wanted(At(list, list.stepCount())))
            return list.stepCount();
        // A rejected crossing is taken out again, so the list holds only wanted points. It is the
        // last step and nothing rests on it, so no other step is lost or renumbered.
        list.DeleteStep(list.stepCount());
    }
    ADD_FAILURE() << "no crossing of " << a << " and " << b << " is the one wanted";
    return 0;
}

// Richmond's construction: with the circle about O through A and B on it a
// quarter turn on, I a quarter of the way to B, E on OA with angle OIE a
// quarter of OIA, F on OA with angle EIF half a right angle; the circle on
// FA as diameter meets OB at K, the circle about E through K meets OA at N3
// and N5, and the perpendiculars there meet the circle at corners 3 and 5.
// Then every corner by mirroring: corner k+3 is corner k-3 mirrored in the
// line from O through corner k.
TEST(BuiltInTools, BuildARegularSeventeenGon)
{
    EList list;
    list.Seed();  // 1 O, 2 A
    const auto above = [](EPoint p) { return p.y.Value() > 0; };
    // The comma adds the step first and then yields its number, which is the new step count. The
    // same form is used for every plain step below.
    const int32_t oa = (list.AddStep(1, 2, kLine), list.stepCount());
    const int32_t circle = (list.AddStep(1, 2, kCirc), list.stepCount());
    const int32_t ob = Use(list, "PerpAt", {1, oa});
    const int32_t b = CrossingWhere(list, ob, circle, above);
    const int32_t i = Use(list, "Midpoint", {1, Use(list, "Midpoint", {1, b})});
    // Two lines cross in one point at most, so the first crossing made is accepted whatever its
    // position.
    const auto onOA = [&](int32_t l) { return CrossingWhere(list, l, oa, [](EPoint) { return true; }); };
    const int32_t e1 = onOA(Use(list, "AngleBisector", {1, i, 2}));
    // The second bisector halves the angle between IO and the first one, which leaves a quarter of
    // OIA. E comes out near x = 0.086.
    const int32_t e = onOA(Use(list, "AngleBisector", {1, i, e1}));
    const int32_t ie = (list.AddStep(i, e, kLine), list.stepCount());
    const int32_t ieCircle = (list.AddStep(i, e, kCirc), list.stepCount());
    const int32_t q =
        CrossingWhere(list, Use(list, "PerpAt", {i, ie}), ieCircle, [](EPoint p) { return p.x.Value() < 0; });
    const int32_t f = onOA(Use(list, "AngleBisector", {e, i, q}));
    // The midpoint is an argument, so its steps are added before the circle that needs it. The
    // circle goes through A, step 2, and so through F as well.
    const int32_t diameter = (list.AddStep(Use(list, "Midpoint", {f, 2}), 2, kCirc), list.stepCount());
    const int32_t k = CrossingWhere(list, diameter, ob, above);
    const int32_t eCircle = (list.AddStep(e, k, kCirc), list.stepCount());
    // N3 and N5 lie on either side of E on OA, so comparing with E's own x tells them apart
    // whichever order of parents makes them.
    const double ex = At(list, e).x.Value();
    const int32_t n3 = CrossingWhere(list, oa, eCircle, [&](EPoint p) { return p.x.Value() > ex; });
    const int32_t n5 = CrossingWhere(list, oa, eCircle, [&](EPoint p) { return p.x.Value() < ex; });
    const int32_t p3 = CrossingWhere(list, Use(list, "PerpAt", {n3, oa}), circle, above);
    const int32_t p5 = CrossingWhere(list, Use(list, "PerpAt", {n5, oa}), circle, above);
    // The helpers only record a failure and pass on 0, so the test stops here before such a number
    // is used for the corners.
    ASSERT_FALSE(::testing::Test::HasFailure());

    std::vector<int32_t> corner(17, 0);
    corner[0] = 2;
    corner[3] = p3;
    // The corners are reached in steps of three, modulo 17. At j = 2 corner 0 is mirrored in the
    // line through corner 3 and gives corner 6; at j = 6 corner 12 is mirrored in 15 and gives 18
    // mod 17 = 1. As 3 and 17 have no common factor, every corner is filled once, and both corners
    // a turn needs come from earlier turns.
    for (int j = 2; j < 17; ++j) {
        const int32_t through = corner[static_cast<std::size_t>(3 * (j - 1) % 17)];
        const int32_t mirrored = corner[static_cast<std::size_t>(3 * (j - 2) % 17)];
        list.AddStep(1, through, kLine);
        corner[static_cast<std::size_t>(3 * j % 17)] = Use(list, "Reflect", {mirrored, list.stepCount()});
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    for (int c = 0; c < 17; ++c) {
        SCOPED_TRACE(c);
        const double angle = 2 * std::numbers::pi * c / 17;
        const EPoint p = At(list, corner[static_cast<std::size_t>(c)]);
        EXPECT_NEAR(p.x.Value(), std::cos(angle), 1e-9);
        EXPECT_NEAR(p.y.Value(), std::sin(angle), 1e-9);
    }
    // Corner 5 of the chain comes from reflections alone, so the p5 made directly from N5 is
    // compared here by itself. Its x is cos(2 pi 5/17), about -0.274.
    EXPECT_NEAR(At(list, p5).x.Value(), std::cos(10 * std::numbers::pi / 17), 1e-9);
    // The move count is printed for the reader and no expectation depends on it.
    const EMoves moves = CountMoves(list);
    std::printf("17-gon: %d steps, %s\n", list.stepCount(), MovesText(moves).c_str());
}

}  // namespace

namespace {

// A construction made into a tool, written and read again, makes what the
// construction made: the two-circle bisector is the built-in PerpBisector.
TEST(ToolFromSteps, WritesAToolThatReadsBackAndMakesTheSameSteps)
{
    EList made;
    made.Seed();
    made.AddGiven(EObject(EPoint(3.0, 3.0)));  // not used by the output
    made.AddStep(1, 2, kCirc);
    made.AddStep(2, 1, kCirc);
    made.AddStep(4, 5, kPoint);
    made.AddStep(5, 4, kPoint);
    made.AddStep(6, 7, kLine);
    const int32_t outputs[] = {8};
    std::string error;
    const ETool tool = ToolFromSteps(made, outputs, "MyBisector", "My bisector", error);
    ASSERT_EQ(error, "");
    // Step 3 is not among the inputs because the output does not rest on it; A and B remain.
    EXPECT_EQ(tool.inputs.size(), 2u);
    const EToolLoad load = ParseTool(WriteTool(tool));
    ASSERT_TRUE(load.ok()) << load.error << "\n" << WriteTool(tool);
    // Writing the tool that was read back must give the same text, so nothing the file holds is
    // lost or altered on the way.
    EXPECT_EQ(WriteTool(*load.tool), WriteTool(tool));

    // The points differ from those the tool was made from, so agreement here shows that the tool
    // follows its inputs and not its own positions.
    EList mine, builtIn;
    for (EList* list : {&mine, &builtIn}) {
        list->AddGiven(EObject(EPoint(-1.25, 0.5)));
        list->AddGiven(EObject(EPoint(2.0, 1.75)));
    }
    const int32_t inputs[] = {2, 1};
    ASSERT_TRUE(ApplyTool(mine, *load.tool, inputs).ok);
    Use(builtIn, "PerpBisector", {2, 1});
    EXPECT_EQ(Records(mine), Records(builtIn));
    const ELine& a = *mine.StepPtr(mine.stepCount())->object.line;
    const ELine& b = *builtIn.StepPtr(builtIn.stepCount())->object.line;
    EXPECT_TRUE(a.p1.SameBits(b.p1) && a.p2.SameBits(b.p2));

    // Step 3 is a given point with no parents, so there are no steps to make a tool from. The call
    // reuses `error`, which it has to fill in again.
    const int32_t given[] = {3};
    ToolFromSteps(made, given, "Nothing", "Nothing", error);
    EXPECT_EQ(error, "an output must be a step made from others");
}

}  // namespace

namespace {

// The reflection of C in AB by two circles, with a line AB the steps do not
// use and a line DE of points they do not use:
// 1 A, 2 B, 3 C, 4 lAB, 5 circle about A through C, 6 about B through C,
// 7 and 8 their crossings (the mirror image is the one below AB), 9 D, 10 E,
// 11 lDE, 12 the line through C and its mirror image.
struct MirrorFixture {
    EList list;
    int32_t mirror = 0;
    // The tests name these steps by number, so a step added or moved here changes what 4, 5, 6, 11
    // and 12 mean in them.
    MirrorFixture()
    {
        list.Seed();
        list.AddGiven(EObject(EPoint(0.3, 1.0)));
        list.AddStep(1, 2, kLine);
        list.AddStep(1, 3, kCirc);
        list.AddStep(2, 3, kCirc);
        list.AddStep(5, 6, kPoint);
        list.AddStep(6, 5, kPoint);
        list.AddGiven(EObject(EPoint(2.0, 2.0)));
        list.AddGiven(EObject(EPoint(3.0, 2.5)));
        list.AddStep(9, 10, kLine);
        // Both circles pass through C, so one crossing is C itself at y = 1 and the other its
        // image at y = -1. The sign of y finds the image without relying on which order of parents
        // makes it.
        mirror = list.StepPtr(7)->object.point->y.Value() < 0 ? 7 : 8;
        list.AddStep(3, mirror, kLine);
    }
};

// A line bound whole makes a tool of a point and a line, as Reflect is: it
// reads back and mirrors any point in any line.
TEST(ToolFromSteps, ALineBoundWholeIsOneInputWithItsTwoPoints)
{
    MirrorFixture f;
    const int32_t outputs[] = {f.mirror};
    // The line AB is offered although no step uses it, because the image rests on both its points.
    // The line DE is not, as D and E play no part, nor is step 12, which is itself made from the
    // image.
    EXPECT_EQ(ToolCurveChoices(f.list, outputs), (std::vector<int32_t>{4, 5, 6}));

    std::string error;
    const ETool points = ToolFromSteps(f.list, outputs, "Mirror", "Mirror", error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(points.inputs.size(), 3u);

    const int32_t line[] = {4};
    const ETool tool = ToolFromSteps(f.list, outputs, "Mirror", "Mirror", error, line);
    ASSERT_EQ(error, "");
    ASSERT_EQ(tool.inputs.size(), 2u);
    EXPECT_EQ(tool.inputs[0].kind, kPoint);
    EXPECT_EQ(tool.inputs[1].kind, kLine);
    EXPECT_EQ(tool.inputs[1].name, StepName(f.list, 4));
    EXPECT_EQ(tool.inputs[1].points[0], StepName(f.list, 1));
    EXPECT_EQ(tool.inputs[1].points[1], StepName(f.list, 2));
    EXPECT_EQ(tool.steps.size(), 3u);  // the two circles and the crossing
    const EToolLoad load = ParseTool(WriteTool(tool));
    ASSERT_TRUE(load.ok()) << load.error << "\n" << WriteTool(tool);

    std::mt19937 random(26);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
    // Random points can fall on either side of the line, so the tool has to find the crossing that
    // is not the given point, rather than the one on a fixed side. Steps 1 to 3 are the points and
    // step 4 is the line through 2 and 3.
    for (int round = 0; round < 20; ++round) {
        EList use;
        for (int k = 0; k < 3; ++k)
            use.AddGiven(EObject(EPoint(coordinate(random), coordinate(random))));
        ASSERT_TRUE(use.AddStep(2, 3, kLine));
        const int32_t inputs[] = {1, 4};
        const EToolApplied applied = ApplyTool(use, *load.tool, inputs);
        ASSERT_TRUE(applied.ok) << applied.error;
        const EPoint p = At(use, 1), f1 = Foot(At(use, 1), At(use, 2), At(use, 3));
        const EPoint mirror(2 * f1.x.Value() - p.x.Value(), 2 * f1.y.Value() - p.y.Value());
        EXPECT_LT(Distance(At(use, applied.first + load.tool->outputs.front()), mirror), 1e-9);
    }
}

TEST(ToolFromSteps, RefusesBindingsThatMakeNoTool)
{
    struct Row {
        const char* name;
        std::vector<int32_t> outputs;
        std::vector<int32_t> curves;
        std::string error;
    };
    MirrorFixture f;
    const std::string c = StepName(f.list, 3);
    const Row rows[] = {
        {"a point", {f.mirror}, {3}, "an input bound whole must be a line or circle"},
        {"two curves on one point",
         {f.mirror},
         {5, 6},
         StepName(f.list, 5) + " and " + StepName(f.list, 6) + " share the point " + c +
             ": only one of them can be an input"},
        {"an output", {5, f.mirror}, {5}, StepName(f.list, 5) + " is an output and cannot be an input"},
        {"an output as a curve's point",
         {f.mirror},
         {12},
         StepName(f.list, f.mirror) + " is an output and cannot be an input"},
        {"a curve nothing uses", {f.mirror}, {11}, "Mirror: no output depends on the input " + StepName(f.list, 11)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        const ETool tool = ToolFromSteps(f.list, row.outputs, "Mirror", "Mirror", error, row.curves);
        EXPECT_EQ(error, row.error);
        // A refusal gives back a tool with an empty name as well as a message, so a caller can
        // tell by either.
        EXPECT_EQ(tool.name.empty(), !row.error.empty());
    }
}

}  // namespace

// A tool is written only as the reader takes it back: past the reader's
// limits it is refused with the reason, before any bytes are made.
TEST(ToolFile, WritesOnlyWhatItReadsBack)
{
    EList chain, few;
    BuildTurnChain(chain, 1203);
    BuildTurnChain(few, 9);
    std::string error;
    const int32_t last[] = {chain.stepCount()};
    const ETool longTool = ToolFromSteps(chain, last, "Turns", "Turns", error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(longTool.steps.size(), 1201u);

    const int32_t fewLast[] = {few.stepCount()};
    const ETool sound = ToolFromSteps(few, fewLast, "Turns", "Turns", error);
    ASSERT_EQ(error, "");
    ETool many = sound;
    many.inputs.resize(kMaxToolInputs + 1, sound.inputs.front());
    ETool longTitle = sound;
    longTitle.title.assign(5000, 'x');

    const struct {
        const char* name;
        const ETool* tool;
        std::string error;
    } rows[] = {
        {"sound", &sound, ""},
        {"too many steps", &longTool, "a tool has at most 1000 steps; this one needs 1201"},
        {"too many inputs", &many, "a tool has at most 16 inputs; this one needs 17"},
        {"a title too long", &longTitle, "title: longer than 4096 bytes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const EToolText file = WriteToolFile(*row.tool);
        EXPECT_EQ(file.error, row.error);
        if (file.ok()) {
            const EToolLoad back = ParseTool(file.text);
            ASSERT_TRUE(back.ok()) << back.error;
            EXPECT_EQ(WriteTool(*back.tool), file.text);
        } else {
            EXPECT_EQ(file.text, "");
        }
    }
}
