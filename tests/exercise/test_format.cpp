// The exercise file: what it reads, and how it names what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EExercise.h"
#include "StrictJson.h"

namespace {

// Checks that an exercise text is parsed into the right fields, or refused with a message that
// says where it is wrong. Nearly every test starts from one valid text, swaps a piece of it by
// exact string search, parses the result and compares the fields or the error. The text is
// therefore shared by the whole suite: its spacing, key order and line breaks matter, because the
// edits search for literal pieces and several expected errors give a line and column in it.
// Changing it means checking those searches and positions again.
constexpr const char* kFull = R"({
  "version": 1,
  "title": "Crossing",
  "statement": "Construct the point where AB meets the circle about C through A.",
  "start": {"given": [[0, 0], [1, 0], [0.25, 0.5]], "steps": [[3, 1, 3]]},
  "segments": [[1, 2]],
  "reference": [[1, 2, 2], [4, 5, 1]],
  "goal": [6],
  "hints": ["Where does AB meet the circle?"],
  "par": 3,
  "seed": 42
})";

// Steps are numbered from 1 through the given points, then the start's steps, then the reference.
// Here the points are 1 to 3, the start's circle [3, 1, 3] is 4, the reference line [1, 2, 2] is 5
// and its intersection [4, 5, 1] is 6, which is the goal.
TEST(ExerciseFormat, ReadsEveryField)
{
    const EExerciseLoad load = ParseExercise(kFull);
    // This has to be an ASSERT, since the next line dereferences the exercise and only a
    // successful load is sure to hold one.
    ASSERT_TRUE(load.ok()) << load.error;
    const EExercise& e = *load.exercise;
    EXPECT_EQ(e.title, "Crossing");
    ASSERT_EQ(e.given.size(), 3u);
    EXPECT_DOUBLE_EQ(e.given[2].y.Value(), 0.5);
    // Three given points and one start step make 4; the two reference steps bring the total to 6.
    EXPECT_EQ(e.startCount, 4);
    ASSERT_EQ(e.steps.size(), 6u);
    // The index is one less than the step number, so steps[3] is step 4, the circle with code 3.
    EXPECT_EQ(e.steps[3].kind, 3);
    EXPECT_EQ(e.goal, std::vector<int32_t>{6});
    EXPECT_EQ(e.hints.size(), 1u);
    EXPECT_EQ(e.segments, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    EXPECT_EQ(e.par, 3);
    EXPECT_EQ(e.seed, 42u);
    // Only the line, step 5, counts as a move. The intersection, step 6, is free, so two reference
    // steps give 1, and the par of 3 written in the text has no say in it.
    EXPECT_EQ(e.ReferenceMoves(), 1);
    // The given positions and four moved ones, each with all six objects.
    ASSERT_EQ(e.trials.size(), 5u);
    for (const EExercise::Trial& t : e.trials)
        EXPECT_EQ(t.objects.size(), 6u);
    // Trial 0 holds the positions as written, where the first point has x = 0. A nonzero x in
    // trial 1 shows that the point really was moved.
    EXPECT_NE(e.trials[1].given[0].x.Value(), 0.0);
}

TEST(ExerciseFormat, ParDefaultsToTheReferenceAndSeedIsFixed)
{
    std::string text = kFull;
    // The piece starts at the comma after the hints, so that cutting it leaves the hints as the
    // last field and the text still valid JSON.
    const std::string tail = ",\n  \"par\": 3,\n  \"seed\": 42";
    text.replace(text.find(tail), tail.size(), "");
    const EExerciseLoad a = ParseExercise(text);
    const EExerciseLoad b = ParseExercise(text);
    ASSERT_TRUE(a.ok()) << a.error;
    // With no par in the text it falls back to the reference's own count of moves, which is 1.
    EXPECT_EQ(a.exercise->par, 1);
    EXPECT_EQ(a.exercise->seed, b.exercise->seed);
    // Compared exactly, without a tolerance: parsing the same text twice must give the same moved
    // positions, or a solution could pass on one load and fail on the next.
    EXPECT_EQ(a.exercise->trials[3].given[2].x.Value(), b.exercise->trials[3].given[2].x.Value());
}

// Every 64-bit seed is kept as it is.
TEST(ExerciseFormat, SeedTakesAllSixtyFourBits)
{
    std::string text = kFull;
    // The 10 is the length of the replaced piece, "seed": 42, with its quotes and space. The new
    // value is 2^64 - 1, the largest that fits in 64 bits.
    text.replace(text.find("\"seed\": 42"), 10, "\"seed\": 18446744073709551615");
    const EExerciseLoad load = ParseExercise(text);
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.exercise->seed, 18446744073709551615u);
}

// Each row makes one change to the valid text, so that the error can only come from that change.
// Positions count from 1: in the third line, two spaces, the quoted key, a colon and a space take
// 11 columns, so an unquoted Crossing is reported at column 12. In the row nested too deep, the
// outer object is level 1 and the first bracket stands at column 18, so the 64th bracket, at
// column 81, opens level 65.
TEST(ExerciseFormat, NamesWhatIsWrong)
{
    struct Row {
        const char* name;
        std::string from, to;  // replaced in kFull; `from` empty: `to` is the whole text
        // Only the beginning of the expected message; a row may stop early where the rest of the
        // wording does not matter.
        const char* error;
    } rows[] = {
        {"empty", "", "", "line 1, column 1: "},
        {"not JSON on line 3", "\"title\": \"Crossing\",", "\"title\": Crossing,", "line 3, column 12: syntax error"},
        {"cut short", "", "{\"version\": 1,\n  \"title\": ", "line 2, column 12: "},
        {"binary", "", std::string("\x09\0\0\0", 4), "line 1, column 2: a zero byte: not a text file"},
        {"a list at the top", "", "[1, 2]", "(top): expected an object"},
        {"no title", "\"title\": \"Crossing\",", "", "title: missing"},
        {"title a number", "\"title\": \"Crossing\"", "\"title\": 7", "title: expected a string"},
        {"newer version", "\"version\": 1", "\"version\": 2", "version: 2 is newer than this program reads"},
        {"version as text", "\"version\": 1", "\"version\": \"1\"", "version: expected a whole number"},
        {"one given point", "[[0, 0], [1, 0], [0.25, 0.5]]", "[[0, 0]]", "start.given: at least two"},
        {"a given point of three numbers", "[0.25, 0.5]", "[0.25, 0.5, 1]", "start.given[2]: expected [x, y]"},
        {"a far given point", "[0.25, 0.5]", "[0.25, 1e300]", "start.given[2]: a coordinate"},
        {"given points at one place", "[0.25, 0.5]", "[1, 0]", "start.given: two given points lie at one place"},
        {"a record naming itself", "[[3, 1, 3]]", "[[4, 1, 3]]", "start.steps[0][0]: 4 is not between 1 and 3"},
        {"a record with code 4", "[4, 5, 1]", "[4, 5, 4]", "reference[1][2]: 4 is not between 1 and 3"},
        {"a record of two numbers", "[1, 2, 2]", "[1, 2]", "reference[0]: expected [a, b, code]"},
        {"a step that cannot be made", "[1, 2, 2]", "[1, 1, 2]", "reference: step 5 cannot be made from steps 1 and 1"},
        {"a point on a point", "[1, 2, 2]", "[1, 0, 1, 0.5]",
         "reference: step 5 cannot be made on step 1, which is no line or circle"},
        {"a point on a curve with two parents", "[1, 2, 2]", "[4, 1, 1, 0.5]",
         "reference[0][1]: 1 is not between 0 and 0"},
        {"a point on a curve made a line", "[1, 2, 2]", "[4, 0, 2, 0.5]", "reference[0][2]: 2 is not between 1 and 1"},
        {"a point on a curve far out", "[1, 2, 2]", "[4, 0, 1, 1e300]",
         "reference[0][3]: expected a number within 1e6"},
        {"a point on a curve at no number", "[1, 2, 2]", "[4, 0, 1, \"0.5\"]", "reference[0][3]: expected a number"},
        {"no reference", "\"reference\": [[1, 2, 2], [4, 5, 1]],", "", "reference: missing"},
        {"goal in the start", "\"goal\": [6]", "\"goal\": [4]", "goal[0]: 4 is not between 5 and 6"},
        {"goal already in the start", "[[1, 2, 2], [4, 5, 1]]", "[[1, 2, 2], [3, 1, 3]]",
         "goal: the start already holds it and every step it is made from"},
        {"goal twice", "\"goal\": [6]", "\"goal\": [6, 6]", "goal[1]: step 6 is named twice"},
        {"empty goal", "\"goal\": [6]", "\"goal\": []", "goal: no steps"},
        {"a segment of one point", "[[1, 2]]", "[[1]]", "segments[0]: expected [a, b]"},
        {"a segment past the start", "[[1, 2]]", "[[1, 5]]", "segments[0][1]: 5 is not between 1 and 4"},
        {"a segment to a circle", "[[1, 2]]", "[[1, 4]]", "segments[0]: expected two different points"},
        {"a segment to itself", "[[1, 2]]", "[[2, 2]]", "segments[0]: expected two different points"},
        {"goal names not one a goal", "\"goal\": [6]", "\"goal\": [6], \"goalNames\": [\"X\", \"Y\"]",
         "goalNames: 2 where there are 1 goal steps"},
        {"a goal name a number", "\"goal\": [6]", "\"goal\": [6], \"goalNames\": [6]",
         "goalNames[0]: expected a string"},
        {"hint a number", "[\"Where does AB meet the circle?\"]", "[3]", "hints[0]: expected a string"},
        {"par zero", "\"par\": 3", "\"par\": 0", "par: 0 is not between 1 and 10000"},
        {"par huge", "\"par\": 3", "\"par\": 18446744073709551615", "par: 18446744073709551615 is not between"},
        // The parser would keep the second value silently.
        {"goal given twice", "\"goal\": [6],", "\"goal\": [6],\n  \"goal\": [5],",
         "line 9, column 3: \"goal\": the key is given twice"},
        {"a key twice inside", "\"start\": {\"given\"", "\"start\": {\"steps\": [], \"given\"",
         "line 5, column 66: \"steps\": the key is given twice"},
        {"an unknown key with a quote twice", "\"par\": 3,", "\"par\": 3, \"a\\\"b\": 1, \"a\\\"b\": 2,",
         "line 10, column 24: \"a\"b\": the key is given twice"},
        {"nested too deep", "\"par\": 3,", "\"par\": 3, \"x\": " + std::string(64, '[') + std::string(64, ']') + ",",
         "line 10, column 81: nested deeper than 64 levels"},
        {"not UTF-8 in a string", "Crossing", "Cr\xF6ssing",
         "line 3, column 15: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {"not UTF-8 outside a string", "\"par\": 3",
         "\"par\": \xA0"
         "3",
         "line 10, column 10: syntax error"},
        {"a number past any double", "\"par\": 3", "\"par\": 1e309", "line 10, column 10: number out of range"},
        {"seed past 64 bits", "\"seed\": 42", "\"seed\": 18446744073709551616", "seed: beyond 64 bits"},
        {"seed negative", "\"seed\": 42", "\"seed\": -1", "seed: expected a whole number"},
        {"seed not whole", "\"seed\": 42", "\"seed\": 4.5", "seed: expected a whole number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = row.to;
        if (!row.from.empty()) {
            text = kFull;
            const std::size_t at = text.find(row.from);
            // Stops the test if a row's piece no longer occurs in the valid text; replace would
            // otherwise throw std::out_of_range at npos.
            ASSERT_NE(at, std::string::npos);
            // Only the first occurrence is changed, so a row's piece must be long enough to hit
            // the intended place first.
            text.replace(at, row.from.size(), row.to);
        }
        const EExerciseLoad load = ParseExercise(text);
        EXPECT_FALSE(load.ok());
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix. An empty error fails it as well.
        EXPECT_EQ(load.error.rfind(row.error, 0), 0u) << load.error;
    }
}

// Nesting up to the reader's bound is read, so a field the format does not
// know may hold any shape a file of ours needs.
TEST(ExerciseFormat, ReadsNestingUpToTheBound)
{
    std::string text = kFull;
    // The object around the whole text is one level itself, so one bracket fewer than the bound
    // reaches it exactly.
    const std::string deep = ", \"x\": " + std::string(kMaxJsonDepth - 1, '[') + std::string(kMaxJsonDepth - 1, ']');
    // Inserted right after the seed's value, 10 characters past the start of its key, where a
    // leading comma makes it one more field.
    text.insert(text.find("\"seed\": 42") + 10, deep);
    const EExerciseLoad load = ParseExercise(text);
    EXPECT_TRUE(load.ok()) << load.error;
}

TEST(ExerciseFormat, RefusesTooLargeAndMissingFiles)
{
    // One byte past the limit. Blanks alone would be refused as JSON too, so the message is
    // checked to show that the size was the reason.
    EXPECT_NE(ParseExercise(std::string(kMaxExerciseBytes + 1, ' ')).error.find("larger than"), std::string::npos);
    EXPECT_EQ(LoadExerciseFile("/nonexistent/x.tsme").error, "cannot be opened");
    EXPECT_EQ(LoadExerciseFile(TESMAR_TEST_DATA).error, "is a folder");
}

// Texts per language: each one the file has replaces the English, the rest stay.
TEST(ExerciseFormat, ReadsTextsPerLanguageWithEnglishFallback)
{
    // Must match the line in the valid text to the letter, closing comma included, because the
    // lambda below replaces it without checking that it was found.
    const std::string hints = "\"hints\": [\"Where does AB meet the circle?\"],";
    auto with = [&](const std::string& translations) {
        std::string text = kFull;
        text.replace(text.find(hints), hints.size(), hints + "\n  \"translations\": " + translations + ",");
        return ParseExercise(text);
    };
    // One language has all its texts and two have only a title, so the rows below can show the
    // fallback for each text separately.
    const EExerciseLoad load = with(R"({"de": {"title": "Schnitt", "statement": "Konstruiere ...",
        "hints": ["Wo schneidet AB den Kreis?"]}, "fr": {"title": "Intersection"}, "pt_BR": {"title": "Corte"}})");
    ASSERT_TRUE(load.ok()) << load.error;
    // A region without texts of its own falls back to its language, as de_AT does to de, and a
    // hyphen matches an underscore. It does not work the other way: pt finds nothing under pt_BR
    // and stays English.
    struct Row {
        const char* language;
        const char* title;
        const char* hint;
    } rows[] = {
        {"de", "Schnitt", "Wo schneidet AB den Kreis?"},          {"de_AT", "Schnitt", "Wo schneidet AB den Kreis?"},
        {"fr", "Intersection", "Where does AB meet the circle?"}, {"pt-BR", "Corte", "Where does AB meet the circle?"},
        {"pt", "Crossing", "Where does AB meet the circle?"},     {"", "Crossing", "Where does AB meet the circle?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        // Each row works on a fresh copy, because UseLanguage overwrites the texts in place and
        // one row's language would otherwise leak into the next.
        EExercise e = *load.exercise;
        e.UseLanguage(row.language);
        EXPECT_EQ(e.title, row.title);
        ASSERT_EQ(e.hints.size(), 1u);
        EXPECT_EQ(e.hints[0], row.hint);
        EXPECT_EQ(e.seed, 42u);
    }

    // Leaving the hints out is allowed, as fr does above, but a list that is given must have as
    // many entries as the English one.
    EXPECT_EQ(with(R"({"de": {"hints": []}})").error, "translations.de.hints: 0 where the English has 1");
    EXPECT_EQ(with(R"({"de": {"title": 3}})").error, "translations.de.title: expected a string");
    EXPECT_EQ(with(R"({"d e": {}})").error.rfind("translations.d e: not a language code", 0), 0u);
    EXPECT_EQ(with(R"(["de"])").error, "translations: expected an object");
}

// The relations panel: shown unless the file says false; anything but a
// boolean is refused.
TEST(ExerciseFormat, ReadsTheRelationsSwitch)
{
    const std::string seed = "\"seed\": 42";
    auto with = [&](const std::string& fields) {
        std::string text = kFull;
        // The comma is added only when there are fields to follow it; with an empty string the
        // text stays as it was, which tests the default.
        text.replace(text.find(seed), seed.size(), seed + (fields.empty() ? "" : ",\n  " + fields));
        return ParseExercise(text);
    };
    struct Row {
        const char* fields;
        bool relations;
    } rows[] = {{"", true}, {R"("relations": true)", true}, {R"("relations": false)", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fields);
        const EExerciseLoad load = with(row.fields);
        ASSERT_TRUE(load.ok()) << load.error;
        EXPECT_EQ(load.exercise->relations, row.relations);
    }
    // A null is refused like any other wrong type and does not count as the field being left out.
    for (const char* bad : {R"("relations": 0)", R"("relations": "false")", R"("relations": null)"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(with(bad).error, "relations: expected true or false");
    }
}

// The tools an exercise allows, its par in moves and the tool it unlocks:
// each optional, an older file without them reading as before.
TEST(ExerciseFormat, ReadsToolsParInMovesAndUnlocks)
{
    const std::string seed = "\"seed\": 42";
    auto with = [&](const std::string& fields) {
        std::string text = kFull;
        text.replace(text.find(seed), seed.size(), seed + (fields.empty() ? "" : ",\n  " + fields));
        return ParseExercise(text);
    };
    struct Row {
        const char* name;
        std::string fields;
        std::vector<std::string> tools;
        // 0 stands for a text that gives no par in moves; a written 0 is refused, as a row further
        // down shows.
        int32_t parMoves;
        const char* unlocks;
    } rows[] = {
        {"none", "", {}, 0, ""},
        {"all three",
         R"("tools": ["Midpoint", "PerpBisector"], "parMoves": 2, "unlocks": "Circle3")",
         {"Midpoint", "PerpBisector"},
         2,
         "Circle3"},
        {"no tools allowed", R"("tools": [])", {}, 0, ""},
        {"a name with digits", R"("unlocks": "Circle3")", {}, 0, "Circle3"},
        {"par in moves alone", R"("parMoves": 1)", {}, 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const EExerciseLoad load = with(row.fields);
        ASSERT_TRUE(load.ok()) << load.error;
        EXPECT_EQ(load.exercise->tools, row.tools);
        EXPECT_EQ(load.exercise->parMoves, row.parMoves);
        EXPECT_EQ(load.exercise->unlocks, row.unlocks);
        // The par stays 3 in every row: giving a par in moves does not alter it.
        EXPECT_EQ(load.exercise->par, 3);
        for (const std::string& tool : row.tools)
            EXPECT_TRUE(load.exercise->Allows(tool));
        // No row lists this tool, so it must be refused for an empty list as well as for a filled
        // one.
        EXPECT_FALSE(load.exercise->Allows("Reflect"));
    }

    struct Refused {
        const char* name;
        std::string fields;
        const char* error;
    } refused[] = {
        {"tools not a list", R"("tools": "Midpoint")", "tools: expected an array"},
        {"a tool a number", R"("tools": [3])", "tools[0]: expected a string"},
        {"a tool named with a space", R"("tools": ["Perp Bisector"])", "tools[0]: not a tool's name"},
        {"a tool named with a digit first", R"("tools": ["3Circle"])", "tools[0]: not a tool's name"},
        {"an empty tool name", R"("tools": [""])", "tools[0]: not a tool's name"},
        {"a name too long", "\"tools\": [\"" + std::string(33, 'x') + "\"]", "tools[0]: not a tool's name"},
        {"a tool twice", R"("tools": ["Midpoint", "Midpoint"])", "tools[1]: Midpoint is named twice"},
        {"too many tools",
         R"("tools": [)" +
             [] {
                 std::string names;
                 // Runs from 0 to 64 inclusive, which makes 65 names, one over the limit. They are
                 // all different, so the error cannot come from the check for a tool named twice.
                 for (int i = 0; i <= 64; ++i)
                     names += (i ? ",\"T" : "\"T") + std::to_string(i) + "\"";
                 return names;
             }() +
             "]",
         "tools: more than 64 entries"},
        {"par in moves zero", R"("parMoves": 0)", "parMoves: 0 is not between 1 and 10000"},
        {"par in moves as text", R"("parMoves": "2")", "parMoves: expected a whole number"},
        {"unlocks a list", R"("unlocks": ["Midpoint"])", "unlocks: expected a string"},
        {"unlocks a bad name", R"("unlocks": "Mid-point")", "unlocks: not a tool's name"},
        {"unlocks an allowed tool", R"("tools": ["Midpoint"], "unlocks": "Midpoint")",
         "unlocks: Midpoint is one of the tools the exercise allows"},
    };
    for (const Refused& row : refused) {
        SCOPED_TRACE(row.name);
        const EExerciseLoad load = with(row.fields);
        EXPECT_FALSE(load.ok());
        EXPECT_EQ(load.error.rfind(row.error, 0), 0u) << load.error;
    }
}

}  // namespace
