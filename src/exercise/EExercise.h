#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EObject.h"
#include "EPoint.h"

// One step of a construction as its record: the parents and the code, or, for
// a given point (both parents 0), where it lies; for a point on a curve (the
// line or circle a, b 0) its parameter.
struct ERecord {
    int32_t a = 0;
    int32_t b = 0;
    int32_t kind = kPoint;
    EPoint at;
    double along = 0.0;
    bool IsGiven() const { return a == 0 && b == 0; }
    bool IsOn() const { return kind == kPoint && a != 0 && b == 0; }
};

// An exercise (".tsme", JSON; docs/exercise-format.md): a start to build on,
// a reference solution continuing it, and which of the reference's steps are
// the goal. The steps are numbered as in a construction: the given points
// first (1..given.size()), then the start's records, then the reference's.
struct EExercise {
    int32_t version = 1;
    std::string title;
    std::string statement;
    std::vector<EPoint> given;
    std::vector<ERecord> steps;  // given points, start records, reference records
    int32_t startCount = 0;      // given points and start records
    std::vector<int32_t> goal;   // step numbers, each after the start
    // What the solver is told each goal is ("the square's upper right
    // corner"), as many as the goal steps; an empty one, or none at all, is
    // told in words made from its geometry.
    std::vector<std::string> goalNames;
    std::vector<std::string> hints;
    // Segments between two points of the start that are drawn with it, where
    // the statement speaks of them ("the segment AB"): step numbers.
    std::vector<std::pair<int32_t, int32_t>> segments;
    // The texts in other languages, by language code ("de", "fr", "pt_BR");
    // a text a translation leaves out stays English.
    struct Texts {
        std::string title;
        std::string statement;
        std::vector<std::string> hints;      // none, or as many as the English ones
        std::vector<std::string> goalNames;  // likewise
    };
    std::map<std::string, Texts> translations;
    int32_t par = 0;  // lines and circles; the reference's count unless given
    // Compound tools (by name) a solution may use; none unless given.
    std::vector<std::string> tools;
    // The moves a good solution with those tools needs (a tool use is one);
    // 0 when the exercise gives none.
    int32_t parMoves = 0;
    // The built-in tool that solving the exercise makes available, or empty.
    std::string unlocks;
    // Whether the relations panel may be shown while the exercise is open:
    // one that lists what holds would give away what is asked for.
    bool relations = true;
    uint64_t seed = 0;

    // The positions the given points move to when a solution is checked, each
    // with the reference's objects there (all steps, index n-1 for step n).
    // Index 0 is the given positions themselves. Filled by the parser.
    // The points on curves slide too: `along` holds each one's parameter
    // there (index n-1 for step n, 0 for other steps; empty in the given
    // positions, where the records' own hold).
    struct Trial {
        std::vector<EPoint> given;
        std::vector<EObject> objects;
        std::vector<double> along;
    };
    std::vector<Trial> trials;

    int32_t ReferenceMoves() const;
    bool Allows(std::string_view tool) const;
    // Puts the texts of `language` ("de", or "de_DE" falling back to "de") in
    // place of the English ones, each where the file has it.
    void UseLanguage(std::string_view language);
};

// The most an exercise may hold: a file is read whole, and every record is
// derived a few dozen times when the exercise is opened.
inline constexpr std::size_t kMaxExerciseBytes = 1 << 20;
inline constexpr std::size_t kMaxExerciseGiven = 64;
inline constexpr std::size_t kMaxExerciseRecords = 512;
inline constexpr std::size_t kMaxExerciseHints = 64;
inline constexpr int32_t kMaxExercisePar = 10'000;
inline constexpr std::size_t kMaxExerciseTools = 64;
inline constexpr double kMaxExerciseCoordinate = 1e6;

struct EExerciseLoad {
    std::optional<EExercise> exercise;
    // Empty when the exercise was read. Otherwise what is wrong: "line L,
    // column C: ..." for text that is not JSON, "FIELD: ..." for a bad value
    // ("reference[2]: ..."), or the file's trouble.
    std::string error;
    bool ok() const { return exercise.has_value(); }
};

// Any bytes give an exercise or an error; never an exception or a crash.
EExerciseLoad ParseExercise(std::string_view text);
EExerciseLoad LoadExerciseFile(const std::filesystem::path& path);

// The exercises that come with the program, in the order of their file names:
// the first of `folders` that exists and holds any.
std::vector<std::filesystem::path> ShippedExercises(const std::vector<std::filesystem::path>& folders);
// Where the program's shipped data (exercises, translations) is, for a
// program in `programDir`: share/tesmar beside the program's folder, as it is
// installed and as the build tree lays it out; $TESMAR_DATA instead when set
// (tests). Nothing of the machine that built it is looked at.
std::filesystem::path ShippedDataDir(const std::filesystem::path& programDir);
// Where the shipped exercises are, for a program in `programDir`.
std::vector<std::filesystem::path> ExerciseFolders(const std::filesystem::path& programDir);
