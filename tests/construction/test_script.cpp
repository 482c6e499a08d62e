// The step texts as a language: scripts read back to the construction that
// wrote them, and every faulty line is told with its place.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../StepBits.h"
#include "EScript.h"
#include "ListFixtures.h"

namespace {

// Index 0 holds the flag of step 1. Comparing whole vectors also catches a difference in the
// number of steps.
std::vector<bool> HiddenOf(const EList& list)
{
    std::vector<bool> hidden;
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        hidden.push_back(list.IsHidden(n));
    return hidden;
}

// A random construction with given points anywhere (full doubles, negative
// zero among them) and some hidden steps.
void BuildRandomWithGiven(EList& list, unsigned seed, int32_t steps)
{
    BuildRandom(list, seed, steps);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-1e3, 1e3);
    // Negative zero equals zero in a comparison and differs only in its sign bit, so only the
    // bitwise check below notices if writing or reading drops it.
    list.AddGiven(EObject(EPoint(coordinate(rng), -0.0)));
    // Tests the writer with a very small exponent and with a quotient that usually needs all its
    // digits to read back to the same double.
    list.AddGiven(EObject(EPoint(1e-300, coordinate(rng) / 3.0)));
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        if (rng() % 5 == 0)
            list.SetHidden(n, true);
}

TEST(Script, WrittenScriptReadsBackBitForBit)
{
    // 330 steps pass the 256th point letter: names repeat (the latest one
    // is meant) and some letters are control characters, written by number.
    for (const auto& [seed, steps] : {std::pair{1u, 12}, {2u, 40}, {3u, 90}, {4u, 330}, {5u, 600}}) {
        SCOPED_TRACE(seed);
        EList list;
        BuildRandomWithGiven(list, seed, steps);
        const std::string script = WriteScript(list);
        const EScriptResult read = ReadScript(script);
        ASSERT_TRUE(read.ok()) << read.error.Text() << "\n" << script;
        // Three separate promises: the same steps to the last bit, the same hidden flags, and the
        // same text when the result is written again.
        EXPECT_EQ(StepBits(*read.list), StepBits(list));
        EXPECT_EQ(HiddenOf(*read.list), HiddenOf(list));
        EXPECT_EQ(WriteScript(*read.list), script);
    }
}

TEST(Script, ReadsTheStepsAPersonWrites)
{
    // The script doesn't open with a Give, so A and B are there as steps 1 and 2 and its first
    // line becomes step 3. That is why the optional number on the second operation has to be 4.
    const EScriptResult read = ReadScript(
        "# an equilateral triangle on AB\r\n"
        "Circ(pA,pB)\n"
        "  4)Circ( pB , pA )  hidden # about B\n"
        "\n"
        "Point(cAB,cBA)\n"
        "Line(1,5)\n"
        "\tGive(-2.5e0,0.125)\n"
        "Line(pD,pA)\n");
    ASSERT_TRUE(read.ok()) << read.error.Text();
    EList expected;
    expected.Seed();
    ASSERT_TRUE(expected.AddStep(1, 2, kCirc));
    ASSERT_TRUE(expected.AddStep(2, 1, kCirc));
    expected.SetHidden(4, true);
    ASSERT_TRUE(expected.AddStep(3, 4, kPoint));
    ASSERT_TRUE(expected.AddStep(1, 5, kLine));
    expected.AddGiven(EObject(EPoint(-2.5, 0.125)));
    // Added in the order 7, 1, as the script has it. The text expected below still names A first,
    // because a line is written with its lower parent first.
    ASSERT_TRUE(expected.AddStep(7, 1, kLine));
    EXPECT_EQ(StepBits(*read.list), StepBits(expected));
    EXPECT_EQ(HiddenOf(*read.list), HiddenOf(expected));
    EXPECT_EQ(WriteScript(*read.list),
              " 1) Give(0,0)  # pA\n 2) Give(1,0)  # pB\n 3) Circ(pA,pB)  # cAB\n 4) Circ(pB,pA) hidden  # cBA\n"
              " 5) Point(cAB,cBA)  # pC\n 6) Line(pA,pC)  # lAC\n 7) Give(-2.5,0.125)  # pD\n"
              " 8) Line(pA,pD)  # lAD\n");
}

TEST(Script, TheOrderOfTheParentsPicksTheCrossing)
{
    const EScriptResult one = ReadScript("Circ(pA,pB)\nCirc(pB,pA)\nPoint(cAB,cBA)\n");
    const EScriptResult other = ReadScript("Circ(pA,pB)\nCirc(pB,pA)\nPoint(cBA,cAB)\n");
    ASSERT_TRUE(one.ok() && other.ok());
    // Both scripts use the same two circles, so the order of the names alone makes the point of
    // step 5 differ.
    EXPECT_NE(ObjectBits(one.list->StepPtr(5)->object), ObjectBits(other.list->StepPtr(5)->object));
}

TEST(Script, ANameMeansTheLatestStepOfThatName)
{
    const EScriptResult read = ReadScript("Line(pA,pB)\nLine(pB,pA)\nCirc(pA,pB)\nPoint(lAB,cAB)\n");
    ASSERT_TRUE(read.ok()) << read.error.Text();
    // Steps 3 and 4 are both called lAB, since the label of a line puts its parents in ascending
    // order. The circle is step 5 and the point step 6, whose first parent must be 4 and not 3.
    EXPECT_EQ(read.list->StepPtr(6)->parentA, 4);
}

struct ErrorRow {
    const char* script;
    int32_t line;
    int32_t column;
    const char* message;
};

TEST(Script, ErrorsNameTheLineAndColumn)
{
    // Lines and columns count from 1. A faulty name or sign is reported where it starts, and a
    // missing one where it was expected: `Line(pA,pB` has ten characters, so the bracket is missed
    // at column 11. Faults of the step as a whole, such as wrong kinds, parents at one place or no
    // crossing, point to where the step begins.
    const ErrorRow rows[] = {
        {"Circ(pA,pB)\nCirc(pB,pA)\nLine(pA,pB)\nPoint(cXY,lAB)\n", 4, 7, "cXY is not a step yet"},
        {"Circ(pA,pB)\nLine(pA,9)\n", 2, 9, "step 9 is not a step yet"},
        {"Line(pA,)\n", 1, 9, "a step's name or number expected"},
        {"Circ(pA,pB)\nCric(pA,pB)\n", 2, 1, "unknown operation Cric"},
        {"Circ(pA,pB)\n  (pA,pB)\n", 2, 3, "an operation such as Line(pA,pB) expected"},
        {"Line pA,pB\n", 1, 6, "'(' expected after Line"},
        {"Line(pA pB)\n", 1, 9, "',' expected"},
        {"Line(pA,pB\n", 1, 11, "')' expected"},
        {"Line(pA,pB) shown\n", 1, 13, "unexpected shown after the step"},
        {"Line(pA,pB) hidden ;\n", 1, 20, "unexpected ; after the step"},
        {"Line(pA,pB)\n7) Circ(pA,pB)\n", 2, 1, "this is step 4, not 7"},
        {"Line(pA,pB)\n4 Circ(pA,pB)\n", 2, 3, "')' expected after the step number"},
        {"Line(pA,pB)\nPoint(lAB,pA)\n", 2, 1, "Point needs two lines or circles"},
        {"Line(pA,pB)\nCirc(pA,lAB)\n", 2, 1, "Circ needs two points"},
        {"Give(1,0)\nGive(1,0)\nLine(pA,pB)\n", 3, 1, "pA and pB are at the same place"},
        {"Give(0,0)\nGive(1,0)\nGive(0,1)\nGive(1,1)\nLine(pA,pB)\nLine(pC,4)\nPoint(lAB,lCD)\n", 7, 1,
         "lAB and lCD do not cross"},
        {"Give(0,1e999)\n", 1, 8, "a finite number expected"},
        {"Give(nan,0)\n", 1, 6, "a finite number expected"},
        {"Give(0;0)\n", 1, 7, "',' expected"},
        {"Line(1234567890,1)\n", 1, 6, "the number 1234567890 is too large"},
        {"Circ(pA,pB)\nLine(p€,pA)\n", 2, 6, "p€ is not a step yet"},
        {"Circ(pA,pB)\nLine(pA,p€)\n", 2, 9, "p€ is not a step yet"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.script);
        const EScriptResult read = ReadScript(row.script);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error.line, row.line);
        EXPECT_EQ(read.error.column, row.column);
        EXPECT_EQ(read.error.message, row.message);
    }
    // The text for display gives the line and the message but leaves the column out, so a caller
    // that needs it must read the field.
    EXPECT_EQ(ReadScript("Circ(pA,pB)\nCirc(pB,pA)\nLine(pA,pB)\nPoint(cXY,lAB)\n").error.Text(),
              "line 4: cXY is not a step yet");
}

TEST(Script, StaysWithinItsBounds)
{
    // The step itself is valid and followed only by blanks, so the length of the line is the one
    // thing that can be refused.
    const std::string longLine = "Line(pA,pB)" + std::string(kMaxScriptLineBytes, ' ');
    EXPECT_EQ(ReadScript(longLine).error.Text(), "line 1: the line is longer than 1024 bytes");
    EXPECT_FALSE(ReadScript(std::string(kMaxScriptBytes + 1, '#')).ok());

    std::string many;
    // Counts up to and including the limit, which makes one step too many. Each line adds one
    // step, so the error must name the line after the last allowed one. Givens may share a place,
    // so nothing fails earlier.
    for (int32_t n = 0; n <= kMaxScriptSteps; ++n)
        many += "Give(0,0)\n";
    const EScriptResult read = ReadScript(many);
    EXPECT_EQ(read.error.line, kMaxScriptSteps + 1);
    EXPECT_EQ(read.error.message, "more than 200000 steps");
}

TEST(Script, BlankAndCommentScriptsAreEmptyConstructions)
{
    for (const char* script : {"", "\n\n", "# nothing yet\n   # still nothing"}) {
        const EScriptResult read = ReadScript(script);
        ASSERT_TRUE(read.ok());
        // A and B are not supplied for a script without any step: the result is a valid list with
        // nothing in it.
        EXPECT_EQ(read.list->stepCount(), 0);
    }
}

}  // namespace
