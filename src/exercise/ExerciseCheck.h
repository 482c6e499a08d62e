#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "EExercise.h"
#include "ETool.h"
#include "GoalWords.h"

class EItem;
class EList;
class EToolSet;

// One use of a compound tool in a construction: its group's steps.
struct EToolUse {
    int32_t first = 0;
    int32_t size = 0;
    std::string tool;
};

// How a construction stands against an exercise.
struct ECheckResult {
    bool solved = false;
    // After the start: the moves (each tool use is one, as is each line or
    // circle drawn on its own), and the lines and circles they cost, those
    // inside tools too.
    int32_t moves = 0;
    int32_t lines = 0;
    int32_t circles = 0;
    std::string reason;  // why it is not solved; empty when it is
    // The same reason as its English pattern (context "GoalWords"), with "%1"
    // for the goal step `goal` in words where it names one, or for `tool`.
    const char* why = nullptr;
    int32_t goal = 0;
    std::string tool;
    // How many of the exercise's goals are not there yet, when that is why.
    int32_t missing = 0;
    int32_t goals = 0;
    // Groups that name a tool but whose steps are not a use of it (a file
    // made by hand, or a tool that is not known here): their steps count one
    // by one.
    std::vector<EToolUse> unproven;
    int32_t Moves() const { return moves; }
    int32_t Curves() const { return lines + circles; }
    EMoves Counted() const { return {moves, lines, circles}; }
};

// Every group of `list` as the group names itself.
std::vector<EToolUse> ToolUsesOf(const EList& list);
// The groups of `list` whose steps are exactly what the tool of their name in
// `tools` makes of their inputs; the others go to `unproven`. With no tools,
// no group is a proven use.
std::vector<EToolUse> ProvenToolUsesOf(const EList& list, const EToolSet* tools, std::vector<EToolUse>& unproven);

// The moves of the steps after the first `kept` (ETool.h's count): a tool
// use is one, a line or circle outside tools one; lines and circles count
// every one, inside tools too. A use that began among the kept steps counts
// when it reaches past them. With `only` given, steps n where only[n-1] is 0
// do not count (a use counts when any of its steps does).
EMoves MovesAfter(std::span<const ERecord> records, std::span<const EToolUse> uses, int32_t kept,
                  std::span<const char> only = {});

// The steps `ends` and every step they are made from: marks[n-1] for step n.
std::vector<char> AncestorMarks(std::span<const ERecord> records, std::span<const int32_t> ends);

// Why a construction does not solve the exercise, in words, in the reader's
// language (CoreText); empty when it solves it.
std::string ReasonWords(const EExercise& exercise, const ECheckResult& result);

// Whether `list` solves the exercise. It must begin with the exercise's start;
// then each goal step must be matched by a step of the same kind and geometry
// (a line by any two of its points, a circle by centre and radius), at the
// given positions and again at every trial position, the construction being
// derived anew from its records there. Points placed freely stay where they
// are when the given points move, so a point dropped onto the answer fits
// only by accident.
// A construction that uses a tool the exercise does not allow (EExercise::
// tools) does not solve it. A group counts as one move only when it is a use
// of its tool, found in `tools` (ProvenToolUsesOf); otherwise its steps count
// as the plain steps they are.
ECheckResult CheckExercise(const EExercise& exercise, const EList& list, const EToolSet* tools = nullptr);
ECheckResult CheckExercise(const EExercise& exercise, std::span<const ERecord> records,
                           std::span<const EToolUse> uses = {});

// The first step of the reference that a goal rests on (the goal steps and
// everything they are made from) whose object the construction does not hold
// yet, or 0 when it holds them all. `object` receives its geometry.
int32_t HintStep(const EExercise& exercise, const EList& list, EObject& object);
int32_t HintStep(const EExercise& exercise, std::span<const ERecord> records, EObject& object);

// Why a change of the steps may not stay while the exercise is worked on, in
// words (patterns of the context "CExerciseSession" read through CoreText),
// or the empty text. The change left `list`, kept its first `keep` steps and
// removed `removed`. The start is the exercise's: deleting a given point
// would take every step with it and give the rest other letters. A step the
// construction already holds would cost a move and add nothing.
std::string RefusedChange(const EExercise& exercise, const EList& list, int32_t keep,
                          const std::vector<EItem>& removed);

// The records of a construction, given points with their positions.
std::vector<ERecord> RecordsOf(const EList& list);

// Fills `list` with the exercise's start (or the start and the reference).
void BuildStart(const EExercise& exercise, EList& list);
void BuildReference(const EExercise& exercise, EList& list);

// Lines and circles, and whether two objects are the same within the
// tolerance: points by coordinates, lines as point sets, circles by centre
// and radius.
bool SameGeometry(const EObject& x, const EObject& y);

// The objects of `records` with the given points 1..positions.size() at
// `positions` (later given points stay where their records put them), as the
// construction list derives them. A step that cannot be made is Void, and so
// is everything made from it.
std::vector<EObject> DeriveRecords(std::span<const ERecord> records, std::span<const EPoint> positions);

// (With `alongTo`, indexed by record, the points on curves slide from their
// records' parameters to those at the same time.)
// The same records followed while the given points move from `from` to `to` in
// small stages: at each intersection the branch nearest the one before is
// kept, so a point stays the point it was whatever side the program's own
// choice of two intersections would take at the new positions. Only steps
// with `needed[n-1]` set are followed (all when `needed` is empty).
std::vector<EObject> FollowRecords(std::span<const ERecord> records, const std::vector<EObject>& atFrom,
                                   std::span<const EPoint> from, std::span<const EPoint> to,
                                   const std::vector<char>& needed, std::span<const double> alongTo = {});
