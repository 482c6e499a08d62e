// The input bar's rules through the session: a typed text read, previewed
// and made as one entry, its errors with their columns, completion, the
// history of entries, and the numbers Place Point reads in a locale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../StepBits.h"
#include "../construction/ListFixtures.h"
#include "EInputLine.h"
#include "ESession.h"
#include "SessionFiles.h"
#include "SessionTexts.h"

namespace {

// Comparing two of these vectors is exact, with no tolerance, so a refused move that shifted a
// coordinate by its last bit would show.
std::vector<uint64_t> Bits(const ESession& s)
{
    return StepBits(s.List());
}

// The first text is the decimal separator: under this format 1.0 / 3.0 is written 0,3333333.
const ENumberFormat kGerman{",", "-", "+", "e"};

}  // namespace

TEST(InputLine, ReadsStepsAndNamesTheColumnOfAnError)
{
    ESession s;
    const struct {
        const char* text;
        bool read;
        // Columns count from 1, and 0 goes with a text that reads. "Circ(pA,pB" has ten
        // characters, so the missing parenthesis is reported one past the end, at 11; in
        // "Line(pA,pZ)" the unknown name starts at 9.
        int32_t column;
        // A null here leaves the wording open: the row then checks just the "Column N: " prefix,
        // built from its column.
        const char* error;
    } rows[] = {
        {"Line(pA,pB)", true, 0, ""},         {"Give(0.5,2)", true, 0, ""},
        {"   # only a comment", true, 0, ""}, {"Circ(pA,pB", false, 11, "Column 11: ')' expected"},
        {"Line(pA,pZ)", false, 9, nullptr},   {"Line(pA,pA)", false, 1, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The rows share one session, so each reading has to replace the column and error left by
        // the row before.
        s.TypeLine(row.text);
        const EInputReading& reading = s.InputReading();
        EXPECT_EQ(reading.read, row.read);
        EXPECT_EQ(reading.column, row.column);
        if (row.error) {
            EXPECT_EQ(reading.error, row.error);
        } else {
            EXPECT_TRUE(reading.error.starts_with("Column " + std::to_string(row.column) + ": ")) << reading.error;
        }
    }
}

// While the text reads as a step that step is pending; once it no longer
// does, the pending step goes, but a choice made in the drawing stays.
TEST(InputLine, TheTextsStepIsPendingWhileItReads)
{
    ESession s;
    const EChange typed = s.TypeLine("Circ(pA,pB)");
    EXPECT_TRUE(typed.choiceChanged);
    EXPECT_FALSE(typed.historyChanged);
    EXPECT_TRUE(PendingIs(s.List(), 1, 2, kCirc));
    // Losing the closing parenthesis makes the text unreadable, and the change is reported because
    // the circle it had pending is withdrawn.
    EXPECT_TRUE(s.TypeLine("Circ(pA,pB").choiceChanged);
    EXPECT_TRUE(s.List().Pending().IsEmpty());

    ASSERT_TRUE(s.Choose(2).done);
    // This text does not read either, but the standing choice came from Choose, so there is
    // nothing of the text's to withdraw and no change to report.
    EXPECT_FALSE(s.TypeLine("Circ(").choiceChanged);
    EXPECT_FALSE(s.List().Pending().IsEmpty()) << "the drawing's choice is not the text's to clear";
}

TEST(InputLine, EnterMakesOneEntryAndSaysWhatItMade)
{
    ESession s;
    const EChange made = s.EnterLine("Circ(pA,pB)");
    ASSERT_TRUE(made.done) << made.refused;
    // A new session already holds pA and pB as steps 1 and 2, so the first step made is 3.
    EXPECT_EQ(made.stepsFrom, 3);
    EXPECT_TRUE(made.historyChanged);
    EXPECT_EQ(s.UndoText(), "Construct Circ(pA,pB)");
    EXPECT_EQ(s.InputMessage(), "Made cAB: Circ(pA,pB)");
    EXPECT_TRUE(s.List().Pending().IsEmpty());

    ASSERT_TRUE(s.EnterLine("Give(0.5,-2) hidden").done);
    EXPECT_TRUE(s.List().IsHidden(4));
    // Two undos must go from four steps back to two: the point and its hiding are one entry, not
    // two.
    EXPECT_TRUE(s.Undo().done);
    EXPECT_TRUE(s.Undo().done);
    EXPECT_EQ(s.List().stepCount(), 2);

    // An error and a blank line make nothing.
    const EChange wrong = s.EnterLine("Circ(pA,pB");
    EXPECT_FALSE(wrong.done);
    EXPECT_EQ(wrong.refused, "Column 11: ')' expected");
    EXPECT_EQ(s.InputReading().column, 11);
    const EChange blank = s.EnterLine("  ");
    // A blank line is neither done nor refused, so a caller cannot take a false done to mean that
    // there is a message to show.
    EXPECT_FALSE(blank.done || blank.StepsChanged());
    EXPECT_TRUE(blank.refused.empty());
    EXPECT_EQ(s.List().stepCount(), 2);
}

TEST(InputLine, NothingIsMadeWhilePlaybackLeavesStepsOut)
{
    ESession s;
    ASSERT_TRUE(s.EnterLine("Line(pA,pB)").done);
    ASSERT_TRUE(s.EnterLine("Circ(pA,pB)").done);
    // The construction has four steps, so a limit of 3 leaves the circle out and locks changes;
    // even the preview of a typed step is withheld.
    s.SetPlayback(3);
    EXPECT_FALSE(s.TypeLine("Circ(pB,pA)").choiceChanged);
    const EChange locked = s.EnterLine("Circ(pB,pA)");
    EXPECT_FALSE(locked.done);
    EXPECT_EQ(locked.refused, s.LockText());
    EXPECT_EQ(s.List().stepCount(), 4);
}

// A tool's use typed by name is one group and one entry; an exercise that
// does not offer the tool refuses it.
TEST(InputLine, AToolUseByTextIsOneEntryUnlessTheExerciseRefusesIt)
{
    ESession s;
    s.SetTools(BuiltIn());
    const EChange made = s.EnterLine("PerpBisector(pA,pB)");
    ASSERT_TRUE(made.done) << made.refused;
    EXPECT_EQ(s.List().groupCount(), 1);
    EXPECT_EQ(s.List().KindOf(s.List().stepCount()), kLine);
    // One undo has to remove the whole group, helper steps included, which brings the count back
    // to the two given points.
    EXPECT_TRUE(s.Undo().done);
    EXPECT_EQ(s.List().stepCount(), 2);

    ASSERT_TRUE(s.OpenExercise(ReadBytes(std::filesystem::path(TESMAR_EXERCISES) / "12-tangent-at-point.tsme"),
                               "12-tangent-at-point.tsme", "")
                    .done);
    // Counted after opening, since the exercise replaces the construction with its own start.
    const int32_t steps = s.List().stepCount();
    const EChange refused = s.EnterLine("PerpBisector(pA,pB)");
    EXPECT_FALSE(refused.done);
    // The refusal uses the tool's title, not the name that was typed.
    EXPECT_EQ(refused.refused, "Perpendicular bisector is not one of this exercise's tools.");
    EXPECT_EQ(s.List().stepCount(), steps);
}

TEST(InputLine, CompletesOperationsToolsAndNamesOfTheWordBeforeTheCursor)
{
    ESession s;
    // What is offered follows the tools given and the steps made.
    EXPECT_EQ(s.CompleteLine("Ci", 2).words, std::vector<std::string>{"Circ("});
    EXPECT_TRUE(s.CompleteLine("Point(l", 7).words.empty());
    s.SetTools(BuiltIn());
    ASSERT_TRUE(s.EnterLine("Line(pA,pB)").done);
    const struct {
        const char* text;
        int32_t cursor;  // -1: at the end
        // Counted from 0, unlike an error's column: in "Line(p" the word being completed starts at
        // 5, just after the parenthesis.
        int32_t from;
        std::vector<std::string> words;
        // The longest beginning the words share, "Circ" for "Circ(" and "Circle3("; with no words
        // it is the typed word itself.
        const char* common;
        // False when nothing is left to add, as for "pA" matching itself alone. "p" still counts
        // as offered, though the common part adds nothing, because two names remain to choose
        // from.
        bool offered;
    } rows[] = {
        {"Ci", -1, 0, {"Circ(", "Circle3("}, "Circ", true},
        {"Line(p", -1, 5, {"pA", "pB"}, "p", true},
        {"Point(l", -1, 6, {"lAB"}, "lAB", true},
        {"Line(pA", -1, 5, {"pA"}, "pA", false},
        {"Line(1", -1, 5, {}, "1", false},
        {"Line(", -1, 5, {}, "", false},
        {"Zz", -1, 0, {}, "Zz", false},
        {"Line(pA,pB)", 2, 0, {"Line("}, "Line(", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const std::string text = row.text;
        // In the last row the cursor stands after "Li", so the rest of the line plays no part in
        // the match.
        const ECompletion c = s.CompleteLine(text, row.cursor < 0 ? static_cast<int32_t>(text.size()) : row.cursor);
        EXPECT_EQ(c.from, row.from);
        // Only the table's tools and operations: the built-in folder has more.
        EXPECT_EQ(c.words, row.words);
        EXPECT_EQ(c.common, row.common);
        EXPECT_EQ(c.Offered(), row.offered);
    }
}

// Up walks back through what was made (each text once, the latest last),
// Down forward to the text being typed; neither goes past its end.
TEST(InputLine, UpAndDownWalkThroughWhatWasEntered)
{
    ESession s;
    for (const char* text : {"Line(pA,pB)", "Circ(pB,pA)", "Line(pA,pB)", "Circ(pA,pB)"})
        ASSERT_TRUE(s.EnterLine(text).done) << text;
    EXPECT_FALSE(s.EnterLine("Circ(pA").done) << "what Enter does not make is not kept";
    std::vector<std::string> seen;
    for (const int direction : {-1, -1, -1, -1, +1, +1, +1, +1}) {
        // The second argument is the unfinished text, handed back on stepping down past the latest
        // entry; no value means that end of the walk is reached.
        const auto text = s.RecallLine(direction, "Poi");
        seen.push_back(text ? *text : "-");
    }
    // The repeated line moved to its later place, leaving three texts. The fourth step up finds
    // none and stays on the oldest, so the first step down gives the second oldest.
    EXPECT_EQ(seen, (std::vector<std::string>{"Circ(pA,pB)", "Line(pA,pB)", "Circ(pB,pA)", "-", "Line(pA,pB)",
                                              "Circ(pA,pB)", "Poi", "-"}));
}

TEST(InputLine, HistoryKeepsTheLatestHundredEntries)
{
    EInputLine line;
    ESession s;
    for (int i = 0; i < 130; ++i)
        line.Entered("Give(" + std::to_string(i) + ",0)", s.List());
    // All 130 texts differ, so none merge: the first thirty, 0 to 29, are dropped and 30 to 129
    // remain.
    ASSERT_EQ(line.History().size(), EInputLine::kHistoryLength);
    EXPECT_EQ(line.History().front(), "Give(30,0)");
    EXPECT_EQ(line.History().back(), "Give(129,0)");
}

TEST(TypedNumbers, EitherSeparatorAndNoGrouping)
{
    const ENumberFormat english;
    const ENumberFormat french{",", "-", "+", "e"};
    const struct {
        const char* text;
        // A reference, so the formats must outlive the table; the two local ones are declared
        // before it for that reason.
        const ENumberFormat& format;
        bool read;
        double value;
    } rows[] = {
        {"1,5", kGerman, true, 1.5},    {"1.5", kGerman, true, 1.5},    {" -2,5e-1 ", french, true, -0.25},
        {"1,5", english, true, 1.5},    {"-3E2", english, true, -300},  {".5", english, true, 0.5},
        {"1.234,5", kGerman, false, 0}, {"1,234.5", english, false, 0}, {"1\u202f234", french, false, 0},
        {"1e400", english, false, 0},   {"inf", english, false, 0},     {"", kGerman, false, 0},
        {"two", english, false, 0},     {"1e", english, false, 0},      {"-", english, false, 0},
        {"0x10", english, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        double value = 0;
        // A single comma or point is read as the decimal separator in each format, so "1,5" is 1.5
        // in English too. A text with both, or with a grouping space, is refused rather than
        // guessed at, and so is 1e400, which overflows a double.
        EXPECT_EQ(ReadTypedNumber(row.text, row.format, &value), row.read);
        if (row.read) {
            EXPECT_EQ(value, row.value);
        }
    }
    // The shown text is rounded to seven digits, so reading it back does not restore the number.
    EXPECT_EQ(TypedNumberText(1.0 / 3.0, kGerman), "0,3333333");
    EXPECT_EQ(TypedNumberText(-2.5e-12, kGerman), "-2,5e-12");
}

// Place Point takes the fields in the user's locale, keeps every bit of a
// field left as shown, and moves all or nothing.
TEST(InputLine, PlacePointMovesAllOrNothing)
{
    ESession s;
    ASSERT_TRUE(s.EnterLine("Circ(pA,pB)").done);
    const std::vector<uint64_t> before = Bits(s);
    // This would put B on A, leaving the circle without a radius, so the whole move is refused and
    // B stays where it was.
    const EChange refused = s.PlacePoint(2, "0", "0", ENumberFormat{});
    EXPECT_FALSE(refused.done || refused.historyChanged);
    EXPECT_EQ(refused.refused, NotThereText(s.List(), 3));
    EXPECT_EQ(refused.refused, "Not there: step 3, cAB, could not be made (its two points would coincide).");
    EXPECT_EQ(Bits(s), before);
    // One unreadable field refuses the move, although the other one reads.
    const EChange unread = s.PlacePoint(2, "two", "1", ENumberFormat{});
    EXPECT_FALSE(unread.done);
    EXPECT_EQ(unread.refused, TypedNumbersRefusalText());
    EXPECT_EQ(Bits(s), before);

    // The sum 0.1 + 0.2 is 0.30000000000000004 as a double, a value that its shortened text cannot
    // carry.
    ASSERT_TRUE(s.GivePoint(EPoint(1.0 / 3.0, 0.1 + 0.2)).done);
    const int32_t n = s.List().stepCount();
    const double y = s.List().StepPtr(n)->object.point->y.Value();
    // The y field holds the text as shown, untouched, while x is typed anew.
    const EChange placed = s.PlacePoint(n, "1,5", TypedNumberText(y, kGerman), kGerman);
    ASSERT_TRUE(placed.done) << placed.refused;
    EXPECT_EQ(s.UndoText(), "Move pC");
    EXPECT_EQ(s.List().StepPtr(n)->object.point->x.Value(), 1.5);
    // Had y been read back from its text it would be 0.3, which differs in its last bits; the old
    // value must be kept instead.
    EXPECT_EQ(__builtin_bit_cast(uint64_t, s.List().StepPtr(n)->object.point->y.Value()),
              __builtin_bit_cast(uint64_t, y));
}
