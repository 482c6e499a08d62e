#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EList.h"

// A compound tool: a small construction with inputs and outputs. Applying it
// appends its steps to a list as ordinary records, derived by the one engine
// (DeriveStep through EList::AddStep), and makes them one group: the outputs
// shown, the intermediate steps hidden.
//
// The tool's own steps name their parents by slot: every point input takes
// one slot, every line or circle input three (its two defining points, then
// the curve itself: a line through them, a circle about the first through the
// second), then each step one, in order. A tool applied to a line binds the
// line's two points, so its steps may use them.

// How a crossing step picks one of two crossings: by the order of its parents
// as any step does (Intersect.h), or the crossing nearer to (kNear) or farther
// from (kAway) a point slot, for a choice no order can name, such as "the
// other crossing than P".
enum class EPick : int8_t { kOrder, kNear, kAway };

struct EToolInput {
    std::string name;
    int32_t kind = kPoint;  // kPoint, kLine or kCirc
    // A line's or circle's defining points (a circle: centre, then through).
    std::string points[2];
    // Where the tool's own example puts the input point (a curve: its two
    // points); the tool is checked there.
    EPoint at[2];
    int32_t SlotCount() const { return kind == kPoint ? 1 : 3; }
};

struct EToolStep {
    std::string name;
    int32_t op = kVoid;  // kPoint, kLine or kCirc
    int32_t a = 0;       // parent slots (1-based), earlier than this step's
    int32_t b = 0;
    EPick pick = EPick::kOrder;
    int32_t pickSlot = 0;  // the point slot kNear and kAway compare with
};

struct ETool {
    std::string name;   // short, as the text language and the panel write it: "PerpBisector"
    std::string title;  // for people: "Perpendicular bisector"
    std::string description;
    std::vector<EToolInput> inputs;
    std::vector<EToolStep> steps;
    std::vector<int32_t> outputs;  // positions in steps (0-based, increasing)

    int32_t InputSlots() const;
    // The slot of a step position.
    int32_t StepSlot(int32_t position) const { return InputSlots() + 1 + position; }
};

// Why the tool is not sound, or empty: every slot it names exists and has the
// kind its use needs, names are unique, every input counts for some output,
// and the tool can be made at its own example positions.
std::string CheckTool(const ETool& tool);

// Gives the tool's inputs at its own example positions to an empty list (a
// curve input as its two points and itself) and their steps to `inputs`;
// an error message (empty on success).
std::string GiveToolExample(const ETool& tool, EList& list, std::vector<int32_t>& inputs);

// A tool made from a construction: `outputs` (step numbers) are what it
// makes, the given points they depend on its inputs in step order (each at
// its position there), and the steps between its steps, each crossing as the
// construction has it. Each of `curves` (lines or circles the outputs are
// made from) is an input as a whole in place of its two points, which are
// then not derived in the tool: a tool of a point and a line. The tool's
// names are the steps' labels. Empty `name` of the result, with `error` set,
// when the steps make no sound tool.
ETool ToolFromSteps(const EList& list, std::span<const int32_t> outputs, const std::string& name,
                    const std::string& title, std::string& error, std::span<const int32_t> curves = {});
// The lines and circles that ToolFromSteps may take as inputs whole, in step
// order: those the outputs are made from, and those whose two points they
// are made from (outputs left out).
std::vector<int32_t> ToolCurveChoices(const EList& list, std::span<const int32_t> outputs);

// What an applied tool made, or why it made nothing.
struct EToolApplied {
    bool ok = false;
    int32_t first = 0;  // the group's first step
    std::string error;
};

// Applies `tool` to the steps `inputs` (one for each of its inputs, in order,
// of the kinds it asks). All or nothing: on failure the list is unchanged
// and error says why ("PerpBisector needs 2 inputs", "... cannot be made
// there"). The appended steps are one change of the list: undo takes them
// back together.
EToolApplied ApplyTool(EList& list, const ETool& tool, std::span<const int32_t> inputs);
// Whether ApplyTool would succeed, without changing the list; *error says why not.
bool CanApplyTool(const EList& list, const ETool& tool, std::span<const int32_t> inputs, std::string* error);
// What ApplyTool would make, without changing the list: the objects of the
// tool's outputs in order (empty on failure, with *error as CanApplyTool).
bool ToolOutputs(const EList& list, const ETool& tool, std::span<const int32_t> inputs, std::vector<EObject>& outputs,
                 std::string* error);

// The tools a construction may use, by name.
class EToolSet {
public:
    // False when a tool of that name is already there.
    bool Add(std::shared_ptr<const ETool> tool);
    const ETool* Find(std::string_view name) const;
    std::size_t size() const { return m_tools.size(); }
    std::vector<const ETool*> All() const;

private:
    std::map<std::string, std::shared_ptr<const ETool>, std::less<>> m_tools;
};

// The tool inputs of the group whose first step is `first` as the tool would
// take them again, or false when the group's steps are no longer what the
// tool makes from them (a crossing changed while dragging, a hidden flag
// changed): then only its plain steps describe it.
bool GroupIsToolUse(const EList& list, int32_t first, const ETool& tool);

// Moves: each use of a tool is one, as is each line or circle drawn on its
// own; lines and circles count every elementary one, inside tools too.
struct EMoves {
    int32_t moves = 0;
    int32_t lines = 0;
    int32_t circles = 0;
    bool operator==(const EMoves&) const = default;
};
// With `kept`, only the steps after the first `kept` count (an exercise's
// start is no move of the solver's); a use that began among them counts when
// it reaches past them.
EMoves CountMoves(const EList& list, int32_t kept = 0);
// "4 moves (3 L, 6 C)" ("1 move (...)") in the user's language: the one
// move count of every face.
std::string MovesText(const EMoves& moves);
