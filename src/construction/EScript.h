#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "EList.h"
#include "ETool.h"

// The step texts as a language. A script holds one step a line, in the form
// the object panel shows it, with its number optional:
//
//     # an equilateral triangle on AB
//     1) Give(0,0)
//     Give(1,0)
//     Circ(pA,pB)
//     3) Circ(pB,pA)  hidden    # hidden steps carry the word "hidden"
//     Point(cAB,cBA)            # the parents' order picks the crossing
//     Line(1,5)                 # steps by number
//     PerpBisector(pA,pB)       # a compound tool: its name, its inputs in order
//     On(lAB,0.25)              # a point on a line, a ratio from its first point
//     On(cAB,1.2)               # a point on a circle, an angle in radians
//
// A tool's use appends the tool's steps as one group (ETool.h); the tools a
// script may use are the ones given to the reader.
// A parent is named as the panel names it (its display text), or by its
// number. When several earlier steps share a name, the name means the latest
// visible one of them (EStepNames says when a hidden one is meant). A script that constructs before giving any point
// starts from the two given points of a new construction, A (0,0) and B (1,0).
//
// Scripts are untrusted: every input gives a construction or an error, within
// the bounds below, in time linear in its length.
inline constexpr std::size_t kMaxScriptBytes = 32u << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 1024;
inline constexpr int32_t kMaxScriptSteps = 200'000;

// What goes wrong where: line (0 for the script as a whole) and column (in
// characters, from 1; 0 when none) and the message without them.
struct EScriptError {
    int32_t line = 0;
    int32_t column = 0;
    std::string message;
    // "line 4: cXY is not a step yet", or the message alone for line 0.
    std::string Text() const;
};

// A script saved by an editor that marks UTF-8 starts with the byte order
// mark; it is no part of the first line.
std::string_view WithoutByteOrderMark(std::string_view text);

// The operations a step text may use, in one table.
struct EOperation {
    const char* name;
    int32_t code;  // kPoint, kLine, kCirc, kVoid for a given point, or kOnOperation
};
// The code of On(curve,parameter), a point on a curve: no kind of its own.
inline constexpr int32_t kOnOperation = -1;
std::span<const EOperation> ScriptOperations();

// The name a person reads for step n: its label as the panel shows it. Every
// text the language writes or reads for a step goes through here.
std::string StepName(const EList& list, int32_t n);

// Names to steps: a name means the latest visible step of that name, or
// when none is visible the one hidden step of it outside tools' uses. The
// insides of a tool's use are never meant by a name (they are no parent a
// user sees, and deleting the use would take the step along), nor is any of
// several hidden steps sharing a name (which one would be a guess): such
// steps are named by their numbers.
class EStepNames {
public:
    EStepNames() = default;
    // All steps of the list.
    explicit EStepNames(const EList& list);
    // Step n, which is now the latest of its name.
    void Add(const EList& list, int32_t n);
    // The step this name means, 0 when none; `refused` tells whether steps
    // have the name although it means none of them (Refusal says why).
    int32_t Find(std::string_view name, bool* refused = nullptr) const;
    // Why a name that steps have means none of them; empty when it means
    // one or no step has it.
    std::string Refusal(std::string_view name) const;
    std::size_t Longest() const { return m_longest; }
    // Every name that means a step, for completion.
    std::vector<std::string> Meaningful() const;

private:
    struct Steps {
        int32_t visible = 0;  // the latest visible step of the name
        int32_t hidden = 0;   // the latest hidden one outside tools' uses
        int32_t hiddenCount = 0;
        int32_t inside = 0;  // the latest inside a tool's use
        int32_t Meant() const { return visible != 0 ? visible : hiddenCount == 1 ? hidden : 0; }
    };
    const Steps* Lookup(std::string_view name) const;
    std::unordered_map<std::string, Steps> m_steps;
    std::size_t m_longest = 0;
};

// One line of a script, read against the steps so far.
struct EStepCommand {
    enum class Kind { Nothing, Given, Step, Tool, On };  // Nothing: blank or comment
    Kind kind = Kind::Nothing;
    int32_t a = 0;
    int32_t b = 0;
    int32_t code = 0;
    EPoint given;
    double along = 0.0;  // On: the parameter on the curve `a`
    bool hidden = false;
    const ETool* tool = nullptr;  // Tool: applied to `inputs`
    std::vector<int32_t> inputs;
};

// Reads one line without changing the list. A step is read only when it can
// be constructed there. On failure, error holds the column and the message
// (its line is left 0). Tool uses are read for the tools of `tools`.
bool ReadStepLine(std::string_view line, const EList& list, const EStepNames& names, EStepCommand& out,
                  EScriptError& error, const EToolSet* tools = nullptr);

// Constructs what a line read, through the list's own operations (AddGiven,
// AddStep, SetHidden, ApplyTool). False when nothing was read or it cannot
// be made.
bool ApplyStepCommand(EList& list, const EStepCommand& command);

struct EScriptResult {
    std::unique_ptr<EList> list;  // set exactly when error.message is empty
    EScriptError error;
    bool ok() const { return list != nullptr; }
};
EScriptResult ReadScript(std::string_view text, const EToolSet* tools = nullptr);

// The text of step n as a script line reads it: "Line(pA,pC)", a parent by
// its number where its name would mean another step (or cannot be read back),
// given points at full precision, " hidden" for a hidden step. `names` holds
// the steps before n.
std::string StepText(const EList& list, int32_t n, const EStepNames& names);

// The whole construction as a script that reads back to it bit for bit:
// " 3) Circ(pA,pB)  # cAB", one numbered line a step. A group is one line,
// " 3) PerpBisector(pA,pB)  # lCD", where `tools` holds its tool and the
// group is still what the tool makes of its inputs (GroupIsToolUse), or
// where `tools` has no tool of its name (the reader will need it); its plain
// steps otherwise, and always without `tools`.
std::string WriteScript(const EList& list, const EToolSet* tools = nullptr);
