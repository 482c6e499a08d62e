#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EChange.h"
#include "EExercise.h"
#include "EHistory.h"
#include "ExerciseCheck.h"

class EItem;
class EList;
class EToolSet;

// The exercise being worked on, for every front end: what it starts from,
// how the construction stands against it after every change of its steps,
// the hints asked for, which changes it refuses, which stars the result earns
// and the words the exercise's panel says about it. It holds no construction:
// every call that looks at one is given the list. What is kept between
// sessions (progress, best counts, unlocked tools) is the front end's.
class EExerciseRun {
public:
    // Reads the exercise, puts its texts in `language` ("de"; empty for
    // English) and fills `start` with its start, the construction the owner
    // shows from now on. On failure nothing changes, `start` is untouched and
    // the report is refused with the reader's error.
    EChange Open(std::span<const unsigned char> bytes, std::string name, std::string_view language, EList& start);
    EChange Open(EExerciseLoad load, std::string name, std::string_view language, EList& start);
    // No exercise any more; nothing when none is open.
    EChange Leave();

    bool IsActive() const { return m_exercise.has_value(); }
    const EExercise* Exercise() const { return m_exercise ? &*m_exercise : nullptr; }
    // Whether the relations panel may be shown: always but while an open
    // exercise keeps it closed.
    bool RelationsAllowed() const { return !m_exercise || m_exercise->relations; }
    // The name it was opened under (its file's name).
    const std::string& Name() const { return m_name; }

    // Checks `list` anew, after any change of its steps (a move of a given
    // point too): the hint shown speaks of the construction it was asked for
    // and goes. A group counts as one move only when it is a use of its tool
    // in `tools`. Just solved is reported by the change that made it solved,
    // not by later ones that keep it so.
    EChange Recheck(const EList& list, const EToolSet* tools = nullptr);
    const ECheckResult& Result() const { return m_result; }

    // Finds the first object `list` lacks on the reference's way to the goal
    // and shows it as the hint. Asked again before the construction changed,
    // the hint is the one shown and is not counted again (done, nothing
    // changed). Not done when nothing is lacking or none is open.
    EChange ShowHint(const EList& list);
    const EObject& HintObject() const { return m_hint; }
    bool HintShown() const { return m_hintShown; }
    int HintsUsed() const { return m_hintsUsed; }
    // The exercise's hint text for the uses so far (the last one once all were
    // used) while a hint is shown; empty otherwise or when it has none.
    std::string HintText() const;

    // The compound tools that are still locked (a front end keeps what is
    // unlocked): none of them is offered, even where the exercise names it.
    using LockedTool = std::function<bool(const std::string& tool)>;
    void SetLockedTool(LockedTool locked) { m_locked = std::move(locked); }
    // The tools the exercise allows now; every tool (nullopt) while none is
    // open.
    std::optional<std::set<std::string>> AllowedTools() const;

    // Why a change of the steps may not stay while the exercise is worked
    // on, in the user's language, or the empty text. The change left `list`,
    // kept its first `keep` steps and removed `removed`: the start cannot be
    // deleted and a step the construction already holds is not added again.
    // A tool the exercise does not allow is not refused here: a file can
    // bring one, and the check says why that does not solve it.
    std::string RefuseChange(const EList& list, int32_t keep, const std::vector<EItem>& removed) const;
    // The same as the check an EHistory applies changes with; it asks this
    // run, which must outlive it, and refuses nothing while none is open.
    EHistory::ChangeCheck ChangeCheck() const;

    // The stars: the result solves the exercise with no more lines and
    // circles than its par, and (where it has a par in moves) with no more
    // moves than that.
    bool HasParInMoves() const { return m_exercise && m_exercise->parMoves > 0; }
    bool StarInCurves() const;
    bool StarInMoves() const;

    // The panel's words, in the user's language.
    std::string StateText() const;      // "Solved!" or "Not solved yet"
    std::string MovesText() const;      // "Moves so far: ..." with the move count
    std::string ParText() const;        // "par 4", or "par 6 L + C" beside a par in moves
    std::string ParMovesText() const;   // "par 2 moves"; empty without a par in moves
    std::string StarText() const;       // what the star of the par means
    std::string StarMovesText() const;  // what the star of the par in moves means
    std::string HintsText() const;      // "Hints used: 1"
    // What the construction still lacks, as a sentence; empty when it is
    // solved or none is open.
    std::string MissingText() const;

private:
    void Reset();

    std::optional<EExercise> m_exercise;
    std::string m_name;
    ECheckResult m_result;
    EObject m_hint;
    int m_hintsUsed = 0;
    bool m_hintShown = false;
    LockedTool m_locked;
};
