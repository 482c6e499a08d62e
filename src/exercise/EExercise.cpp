/*
 * Turns the JSON text of an exercise into a checked EExercise or an error sentence, and finds the
 * shipped exercise files. ParseExercise parses the text and hands the tree to Read, whose helpers
 * each check one value and throw BadValue through Fail at the first trouble; ParseExercise turns
 * that into the load's error. Given points, start steps and reference steps share one vector, in
 * that order, and are named by 1-based positions, so Read must fill it in that order before it
 * checks goals. MakeTrials then derives the whole construction at the given and at moved
 * positions, which refuses exercises that cannot be made.
 */
#include "EExercise.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <set>

#include "EDerive.h"
#include "ExerciseCheck.h"
#include "StrictJson.h"
#include "TextFile.h"
#include "TrialClearance.h"

using nlohmann::json;

namespace {

// Trials are the given positions plus this many moved ones. The moves are
// drawn until that many keep the reference derivable and clear of every
// degeneracy on the way; an exercise whose reference manages that at none of
// kMaxDraws is refused as too fragile to check.
constexpr int kMovedTrials = 4;
constexpr int kMaxDraws = 40;

// A value that is not what the format wants: the field's path and the trouble.
struct BadValue {
    std::string message;
};

[[noreturn]] void Fail(const std::string& field, const std::string& what)
{
    throw BadValue{field + ": " + what};
}

// The reference points into the parsed document, which ParseExercise keeps alive until Read
// returns.
const json& Member(const json& object, const char* key, const std::string& field)
{
    const auto it = object.find(key);
    if (it == object.end())
        Fail(field, "missing");
    return *it;
}

std::string String(const json& value, const std::string& field)
{
    if (!value.is_string())
        Fail(field, "expected a string");
    return value.get<std::string>();
}

// Both bounds are inclusive, so lo == hi demands one exact value. A number written as 3.0 is a
// float to the JSON library and is refused.
int64_t Integer(const json& value, const std::string& field, int64_t lo, int64_t hi)
{
    if (!value.is_number_integer())
        Fail(field, "expected a whole number");
    const auto Outside = [&](const std::string& v) {
        Fail(field, v + " is not between " + std::to_string(lo) + " and " + std::to_string(hi));
    };
    // Reading such a number as int64_t would wrap it: 9223372036854775808 would turn negative and
    // the message would name the wrong value. It is therefore reported while still unsigned.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX))
        Outside(std::to_string(value.get<uint64_t>()));
    const int64_t v = value.get<int64_t>();
    if (v < lo || v > hi)
        Outside(std::to_string(v));
    return v;
}

// Any 64-bit pattern; a larger number is refused, never cut to fit.
uint64_t Seed(const json& value)
{
    // The parser keeps a whole number without a minus sign as unsigned, so the full 64-bit range
    // passes here and a negative one falls through to the last message.
    if (value.is_number_unsigned())
        return value.get<uint64_t>();
    // A whole number past 64 bits reaches here as a double.
    if (value.is_number_float() && std::isfinite(value.get<double>()) &&
        value.get<double>() == std::floor(value.get<double>()) && value.get<double>() > 0)
        Fail("seed", "beyond 64 bits (at most 18446744073709551615)");
    Fail("seed", "expected a whole number from 0 to 18446744073709551615");
}

const json& Array(const json& value, const std::string& field, std::size_t most)
{
    if (!value.is_array())
        Fail(field, "expected an array");
    if (value.size() > most)
        Fail(field, "more than " + std::to_string(most) + " entries");
    return value;
}

// The index counts from 0 as in JSON, so "goal[0]" is the first entry, whereas the step numbers in
// messages count from 1.
std::string At(const std::string& field, std::size_t i)
{
    return field + "[" + std::to_string(i) + "]";
}

EPoint Point(const json& value, const std::string& field)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(field, "expected [x, y]");
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    // The comparisons are negated so that a NaN, for which every comparison is false, is refused
    // too.
    if (!(std::fabs(x) <= kMaxExerciseCoordinate) || !(std::fabs(y) <= kMaxExerciseCoordinate))
        Fail(field, "a coordinate is not a number within 1e6 of 0");
    return EPoint(x, y);
}

// A record [a, b, code] that becomes step n.
ERecord Record(const json& value, const std::string& field, int32_t n)
{
    // [c, 0, 1, t]: a point on the line or circle c at the parameter t.
    if (value.is_array() && value.size() == 4) {
        ERecord r;
        // Whether step a really is a line or circle is not known yet; MakeTrials finds out when
        // the step is derived.
        r.a = static_cast<int32_t>(Integer(value[0], field + "[0]", 1, n - 1));
        r.b = static_cast<int32_t>(Integer(value[1], field + "[1]", 0, 0));
        r.kind = static_cast<int32_t>(Integer(value[2], field + "[2]", kPoint, kPoint));
        if (!value[3].is_number() || !IsAllowedAlong(value[3].get<double>()))
            Fail(field + "[3]", "expected a number within 1e6 of 0");
        r.along = value[3].get<double>();
        return r;
    }
    if (!value.is_array() || value.size() != 3)
        Fail(field, "expected [a, b, code] or [curve, 0, 1, parameter]");
    ERecord r;
    // Parents must come before step n, so no record can refer to itself or to a later step.
    // Whether the two parents can make this kind of step is left to MakeTrials.
    r.a = static_cast<int32_t>(Integer(value[0], field + "[0]", 1, n - 1));
    r.b = static_cast<int32_t>(Integer(value[1], field + "[1]", 1, n - 1));
    r.kind = static_cast<int32_t>(Integer(value[2], field + "[2]", kPoint, kCirc));
    return r;
}

// Appends to the steps already there, so it serves both "start.steps" and "reference". With three
// given points the first start record becomes step 4 and may name steps 1 to 3.
void Records(const json& value, const std::string& field, EExercise& exercise)
{
    const json& list = Array(value, field, kMaxExerciseRecords);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The array's own limit is not enough, since given points, start steps and reference steps
        // together must stay within kMaxExerciseRecords.
        if (exercise.steps.size() >= kMaxExerciseRecords)
            Fail(field, "more than " + std::to_string(kMaxExerciseRecords) + " steps in all");
        const auto n = static_cast<int32_t>(exercise.steps.size() + 1);
        exercise.steps.push_back(Record(list[i], At(field, i), n));
    }
}

// The 64-bit FNV-1a hash. It supplies the seed of an exercise that names none, so the same title
// gives the same seed at every load.
uint64_t Fnv1a(std::string_view text)
{
    uint64_t h = 0xcbf29ce484222325u;
    for (const char c : text) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and
        // titles with such letters would hash differently between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3u;
    }
    return h;
}

// Fills exercise.trials with the unmoved positions first and the moved ones after them. It needs
// the complete step list, startCount and the seed.
void MakeTrials(EExercise& exercise)
{
    EExercise::Trial fixed;
    fixed.given = exercise.given;
    fixed.objects = DeriveRecords(exercise.steps, fixed.given);
    // Index i is step i + 1. The given points are passed over, and the first step that derives to
    // nothing is blamed on the part it came from: with startCount 5, index 4 belongs to
    // "start.steps" and index 5 to "reference".
    for (std::size_t i = exercise.given.size(); i < exercise.steps.size(); ++i)
        if (fixed.objects[i].kind == kVoid)
            Fail(i < static_cast<std::size_t>(exercise.startCount) ? "start.steps" : "reference",
                 exercise.steps[i].IsOn()
                     ? "step " + std::to_string(i + 1) + " cannot be made on step " +
                           std::to_string(exercise.steps[i].a) + ", which is no line or circle"
                     : "step " + std::to_string(i + 1) + " cannot be made from steps " +
                           std::to_string(exercise.steps[i].a) + " and " + std::to_string(exercise.steps[i].b));

    const double least = GivenScale(exercise.given);
    // Negated so that a NaN scale fails as well.
    if (!(least > kTolerance))
        Fail("start.given", "two given points lie at one place");

    exercise.trials.push_back(std::move(fixed));
    // The moved trials are gathered in a vector of their own because the call reads
    // trials.front(), which growing exercise.trials could move elsewhere in memory.
    std::vector<EExercise::Trial> moved =
        MovedTrials(exercise.steps, exercise.trials.front(), least, exercise.seed, kMovedTrials, kMaxDraws, {});
    std::move(moved.begin(), moved.end(), std::back_inserter(exercise.trials));
    // Only the unmoved trial is there, so no draw succeeded. One moved trial is enough to accept
    // the exercise.
    if (exercise.trials.size() == 1)
        Fail("reference", "cannot be made again when the given points move a little");
}

// "goalNames": one text a goal step, in the goal's order.
std::vector<std::string> GoalNames(const json& value, const std::string& field, std::size_t count)
{
    const json& names = Array(value, field, kMaxExerciseRecords);
    // Names belong to goal steps by position, so a shorter or longer list would have no clear
    // match. A translation passes the number of English names as count; where the English has
    // none, only an empty list is accepted.
    if (names.size() != count)
        Fail(field, std::to_string(names.size()) + " where there are " + std::to_string(count) + " goal steps");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out.push_back(String(names[i], At(field, i)));
    return out;
}

// "translations": {"de": {"title": ..., "statement": ..., "hints": [...]}, ...}
void Translations(const json& value, EExercise& exercise)
{
    if (!value.is_object())
        Fail("translations", "expected an object");
    for (const auto& [language, texts] : value.items()) {
        const std::string field = "translations." + language;
        if (language.empty() || language.size() > 16 || !std::all_of(language.begin(), language.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
            }))
            Fail(field, "not a language code such as \"de\" or \"pt_BR\"");
        if (!texts.is_object())
            Fail(field, "expected an object");
        EExercise::Texts& out = exercise.translations[language];
        if (texts.contains("title"))
            out.title = String(texts["title"], field + ".title");
        if (texts.contains("statement"))
            out.statement = String(texts["statement"], field + ".statement");
        if (texts.contains("hints")) {
            const json& hints = Array(texts["hints"], field + ".hints", kMaxExerciseHints);
            // Hints correspond by position, so a translation gives all of them or leaves the field
            // out.
            if (hints.size() != exercise.hints.size())
                Fail(field + ".hints",
                     std::to_string(hints.size()) + " where the English has " + std::to_string(exercise.hints.size()));
            for (std::size_t i = 0; i < hints.size(); ++i)
                out.hints.push_back(String(hints[i], At(field + ".hints", i)));
        }
        if (texts.contains("goalNames"))
            out.goalNames = GoalNames(texts["goalNames"], field + ".goalNames", exercise.goalNames.size());
    }
}
// A tool's name as tool files have it: a letter, then letters and digits.
std::string ToolName(const json& value, const std::string& field)
{
    const std::string name = String(value, field);
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // The empty test must come first, since name[0] is read after it. Letters are compared as
    // ASCII ranges, which keeps the result independent of the locale.
    if (name.empty() || name.size() > 32 || !letter(name[0]) ||
        !std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); }))
        Fail(field, "not a tool's name (a letter, then letters and digits, at most 32)");
    return name;
}

// "tools": ["Midpoint", ...], "unlocks": "PerpBisector"
void Tools(const json& root, EExercise& exercise)
{
    if (root.contains("tools")) {
        const json& list = Array(root["tools"], "tools", kMaxExerciseTools);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string name = ToolName(list[i], At("tools", i));
            // Allows searches the names accepted so far, which is what finds a repeated one.
            if (exercise.Allows(name))
                Fail(At("tools", i), name + " is named twice");
            exercise.tools.push_back(std::move(name));
        }
    }
    // Read after "tools", because the check below needs the finished list.
    if (root.contains("unlocks")) {
        exercise.unlocks = ToolName(root["unlocks"], "unlocks");
        // Solving it with the tool it is about would teach nothing.
        if (exercise.Allows(exercise.unlocks))
            Fail("unlocks", exercise.unlocks + " is one of the tools the exercise allows");
    }
    if (root.contains("parMoves"))
        exercise.parMoves = static_cast<int32_t>(Integer(root["parMoves"], "parMoves", 1, kMaxExercisePar));
}

// "segments": [[a, b], ...], each joining two points of the start.
void Segments(const json& value, EExercise& exercise)
{
    const json& list = Array(value, "segments", kMaxExerciseGiven);
    // The callers' numbers have passed the range 1 to startCount, so n - 1 is a valid index. A
    // given point is recognised by its record, and any other point by its kind.
    const auto IsPoint = [&](int32_t n) {
        const ERecord& r = exercise.steps[n - 1];
        return r.IsGiven() || r.kind == kPoint;
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = At("segments", i);
        if (!list[i].is_array() || list[i].size() != 2)
            Fail(field, "expected [a, b]");
        const auto a = static_cast<int32_t>(Integer(list[i][0], field + "[0]", 1, exercise.startCount));
        const auto b = static_cast<int32_t>(Integer(list[i][1], field + "[1]", 1, exercise.startCount));
        if (a == b || !IsPoint(a) || !IsPoint(b))
            Fail(field, "expected two different points of the start");
        exercise.segments.emplace_back(a, b);
    }
}

EExercise Read(const json& root)
{
    if (!root.is_object())
        Fail("(top)", "expected an object");
    EExercise exercise;
    // Checked before the other fields, so a file of a later version is reported as newer and not
    // for some field this reader does not know.
    exercise.version = static_cast<int32_t>(Integer(Member(root, "version", "version"), "version", 1, INT32_MAX));
    if (exercise.version != 1)
        Fail("version", std::to_string(exercise.version) + " is newer than this program reads (1)");
    exercise.title = String(Member(root, "title", "title"), "title");
    exercise.statement = String(Member(root, "statement", "statement"), "statement");

    const json& start = Member(root, "start", "start");
    if (!start.is_object())
        Fail("start", "expected an object");
    const json& given = Array(Member(start, "given", "start.given"), "start.given", kMaxExerciseGiven);
    if (given.size() < 2)
        Fail("start.given", "at least two given points are needed");
    // The given points take the first positions: three of them are steps 1 to 3, and each position
    // is kept both in given and in its record.
    for (std::size_t i = 0; i < given.size(); ++i) {
        exercise.given.push_back(Point(given[i], At("start.given", i)));
        ERecord r;
        r.at = exercise.given.back();
        exercise.steps.push_back(r);
    }
    if (start.contains("steps"))
        Records(start["steps"], "start.steps", exercise);
    // Fixes the border between start and reference, so it must be taken after the start steps and
    // before the reference is appended. With 3 given points and 2 start steps it is 5, and the
    // reference begins at step 6.
    exercise.startCount = static_cast<int32_t>(exercise.steps.size());
    if (root.contains("segments"))
        Segments(root["segments"], exercise);

    Records(Member(root, "reference", "reference"), "reference", exercise);
    const auto total = static_cast<int32_t>(exercise.steps.size());
    if (total == exercise.startCount)
        Fail("reference", "no steps");

    const json& goal = Array(Member(root, "goal", "goal"), "goal", kMaxExerciseRecords);
    if (goal.empty())
        Fail("goal", "no steps");
    std::set<int32_t> seen;
    for (std::size_t i = 0; i < goal.size(); ++i) {
        // Only reference steps can be goals: with startCount 5 and 9 steps in all, the allowed
        // numbers are 6 to 9.
        const auto n = static_cast<int32_t>(Integer(goal[i], At("goal", i), exercise.startCount + 1, total));
        if (!seen.insert(n).second)
            Fail(At("goal", i), "step " + std::to_string(n) + " is named twice");
        exercise.goal.push_back(n);
    }

    if (root.contains("goalNames"))
        exercise.goalNames = GoalNames(root["goalNames"], "goalNames", exercise.goal.size());
    if (root.contains("hints")) {
        const json& hints = Array(root["hints"], "hints", kMaxExerciseHints);
        for (std::size_t i = 0; i < hints.size(); ++i)
            exercise.hints.push_back(String(hints[i], At("hints", i)));
    }
    if (root.contains("translations"))
        Translations(root["translations"], exercise);
    // Without a "par" of its own the exercise takes the number of moves the reference needs.
    exercise.par = root.contains("par") ? static_cast<int32_t>(Integer(root["par"], "par", 1, kMaxExercisePar))
                                        : exercise.ReferenceMoves();
    Tools(root, exercise);
    if (root.contains("relations")) {
        if (!root["relations"].is_boolean())
            Fail("relations", "expected true or false");
        exercise.relations = root["relations"].get<bool>();
    }
    // Must be settled before MakeTrials, which draws the moves from it. The title is still the one
    // from the file here, so the user's language does not change the trials.
    exercise.seed = root.contains("seed") ? Seed(root["seed"]) : Fnv1a(exercise.title);
    MakeTrials(exercise);
    // An exercise whose start already holds the goal and all it is made from
    // would count as solved before the first move and could give no hint.
    const auto startRecords =
        std::span<const ERecord>(exercise.steps).first(static_cast<std::size_t>(exercise.startCount));
    // Only the returned step number matters here; the call needs an object to write to.
    EObject unused;
    if (HintStep(exercise, startRecords, unused) == 0)
        Fail("goal", "the start already holds it and every step it is made from");
    return exercise;
}

}  // namespace

// Counts the lines and circles of the reference; points cost nothing. Two circles, their
// intersection point and a line through it make 3 moves.
int32_t EExercise::ReferenceMoves() const
{
    int32_t moves = 0;
    for (std::size_t i = static_cast<std::size_t>(startCount); i < steps.size(); ++i)
        moves += steps[i].kind == kLine || steps[i].kind == kCirc;
    return moves;
}

// The match is exact and case-sensitive, and an empty tool list gives false for every name.
bool EExercise::Allows(std::string_view tool) const
{
    return std::find(tools.begin(), tools.end(), tool) != tools.end();
}

// Overwrites the texts in place, one by one where the translation has them, so a partial
// translation leaves the rest in the language it had. An unknown language changes nothing.
void EExercise::UseLanguage(std::string_view language)
{
    std::string code(language);
    std::replace(code.begin(), code.end(), '-', '_');
    auto found = translations.find(code);
    // Falls back from a region to its language: "de-AT" is looked up as "de_AT", then as "de". A
    // code without "_" is simply looked up again in full.
    if (found == translations.end())
        found = translations.find(code.substr(0, code.find('_')));
    if (found == translations.end())
        return;
    const Texts& texts = found->second;
    if (!texts.title.empty())
        title = texts.title;
    if (!texts.statement.empty())
        statement = texts.statement;
    if (!texts.hints.empty())
        hints = texts.hints;
    if (!texts.goalNames.empty())
        goalNames = texts.goalNames;
}

EExerciseLoad ParseExercise(std::string_view text)
{
    EExerciseLoad load;
    // The size is checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxExerciseBytes) {
        load.error = "larger than an exercise may be (" + std::to_string(kMaxExerciseBytes) + " bytes)";
        return load;
    }
    EJsonRead read = ReadStrictJson(text);
    if (!read.ok()) {
        load.error = std::move(read.error);
        return load;
    }
    // BadValue is known only in this source, so it has to be caught here. The exercise is assigned
    // only when Read returns, which leaves it default-made on any error.
    try {
        load.exercise = Read(read.value);
    } catch (const BadValue& e) {
        // The second handler takes what the JSON library itself throws, so that a wrong type met
        // outside the helpers also ends as an error text.
        load.error = e.message;
    } catch (const json::exception& e) {
        load.error = std::string("unexpected value: ") + e.what();
    }
    return load;
}

EExerciseLoad LoadExerciseFile(const std::filesystem::path& path)
{
    EExerciseLoad load;
    std::string text;
    // Reading stops at the same limit ParseExercise applies, and the reader's own message goes
    // straight into load.error.
    if (!ReadTextFile(path, kMaxExerciseBytes, text, load.error))
        return load;
    return ParseExercise(text);
}

std::filesystem::path ShippedDataDir(const std::filesystem::path& programDir)
{
    // A variable that is set but empty counts as unset. Otherwise the folder is relative to the
    // program's: /usr/bin gives /usr/bin/../share/tesmar.
    if (const char* data = std::getenv("TESMAR_DATA"); data && *data)
        return data;
    return programDir / ".." / "share" / "tesmar";
}

std::vector<std::filesystem::path> ExerciseFolders(const std::filesystem::path& programDir)
{
    return {ShippedDataDir(programDir) / "exercises"};
}

// The first folder holding at least one ".tsme" file supplies the whole list; folders are not
// merged. The result is empty when none has any.
std::vector<std::filesystem::path> ShippedExercises(const std::vector<std::filesystem::path>& folders)
{
    for (const std::filesystem::path& folder : folders) {
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        // The error_code forms do not throw on a file system error: a folder that is absent or
        // unreadable gives no files and the search goes on to the next.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".tsme")
                files.push_back(it->path());
        if (!files.empty()) {
            // Directory order is unspecified, so sorting by path gives the exercises a stable
            // order.
            std::sort(files.begin(), files.end());
            return files;
        }
    }
    return {};
}
