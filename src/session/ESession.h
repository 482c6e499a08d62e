#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EChange.h"
#include "EExerciseRun.h"
#include "EHistory.h"
#include "EInputLine.h"
#include "EList.h"
#include "ETool.h"
#include "EToolUseState.h"

struct ELoadResult;
struct ESceneOptions;

// What a user does to one construction, whatever front end shows it: the
// list and its undo history, the choice, the Arrow's press, the drag and the
// all-or-nothing move of a given point, hiding, the playback position with
// its lock, the exercise being worked on, a compound tool's use, the input
// bar and what a scene shows beyond the steps. Every call that can change something answers with one EChange;
// the sentences it decides are the core's patterns (context "Session"), in
// the user's language once a front end installs a translation.
//
// The front end keeps what is its own: the screen's pixels (a nudge's step, a
// drag's pixel), the timing of a double press, the path and the title, and
// what is kept between visits (an exercise's progress, unlocked tools, the
// tools themselves), which it gives the session. The session checks an open
// exercise after every change of the steps itself; the after-change hook and
// the change check are for what a front end adds.
class ESession {
public:
    // A new construction: A = (0,0), B = (1,0).
    ESession();

    // ---- the construction and its file
    // A new construction, as the constructor makes.
    EChange New();
    // The construction in `bytes`; on failure nothing changes and `refused`
    // says why (the file's error). The records the file left out are kept
    // for SkippedText.
    EChange Open(std::span<const unsigned char> bytes);
    // Another list altogether: a fresh history, no playback, no drag, no
    // exercise and no use of a tool (OpenExercise shows an exercise's start).
    EChange Replace(std::unique_ptr<EList> list);
    // The records the last Open left out and how many the file had.
    const std::vector<int32_t>& Skipped() const { return m_skipped; }
    int32_t Records() const { return m_records; }
    // The sentence naming them for a file called `name`; empty when none.
    std::string SkippedText(const std::string& name) const;

    // The file's bytes for the construction as it is; Save marks them saved.
    std::vector<unsigned char> Save();
    std::vector<unsigned char> FileBytes() const;
    // The construction as it is now is saved (elsewhere).
    EChange MarkSaved();
    bool IsModified() const { return !m_history.IsClean(); }

    const EList& List() const { return *m_list; }
    // Grows with every list the session replaces its own with: with the
    // list's revision it names a state of the steps.
    uint64_t Generation() const { return m_generation; }

    // ---- the history
    EChange Undo();
    EChange Redo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    std::string UndoText() const { return m_history.UndoText(); }
    std::string RedoText() const { return m_history.RedoText(); }

    // A user operation on the list through the history: one entry when the
    // steps changed and the change check lets it pass, none for a change of
    // the choice alone; refused while playback leaves steps out.
    EChange Apply(const std::function<bool(EList&)>& operation);
    // Why a change of the steps may not stay (an exercise's rules); empty:
    // every change may.
    void SetChangeCheck(EHistory::ChangeCheck check) { m_check = std::move(check); }
    // Called with the report of every call that changed the steps (made,
    // deleted, moved, hidden, undone), before the report is returned: whoever
    // must recheck the construction adds what it found (just solved).
    void SetAfterChange(std::function<void(EChange&)> hook) { m_afterChange = std::move(hook); }

    // ---- the choice
    EChange Choose(int32_t n);
    EChange Toggle();
    EChange Construct();
    // Allowed during playback: letting the choice go changes no step.
    EChange ClearChoice();
    // Deletes step n and every step built on it, as one entry.
    EChange DeleteStep(int32_t n);
    // A second press at `at` of a double press: on the one chosen step it
    // deletes that step (with its dependants); elsewhere it does nothing.
    // How close in time and place makes a double press is the front end's.
    EChange SecondPressAt(const EPoint& at);
    EChange GivePoint(const EPoint& at);
    EChange SetHidden(int32_t n, bool hidden);

    // ---- the Arrow
    // A press: chooses, constructs the pending object or clears the choice
    // (ArrowPress), and arms the drag of the given point pressed.
    EChange PressAt(const EPoint& at);
    // The given point the last press may go on to drag; 0: none.
    int32_t ArmedDrag() const { return m_armedDrag; }
    int32_t StepAt(const EPoint& at) const { return m_list->StepAt(at); }
    std::string HoverText(const EPoint& at);
    // EList::ReachedPlace and EList::StepsNear: where a coarse pointer's
    // press goes and what lies within its reach.
    bool ReachedPlace(const EPoint& at, double reach, EPoint& place) const;
    std::vector<int32_t> StepsNear(const EPoint& at, double reach) const;

    // ---- moving a given point
    // The drag of the given point n: each DragTo moves it as far towards the
    // target as every step allows (DragGivenTowards, `pixel` the plane length
    // of a pixel), refused with "Stopped: …" where it could not go on;
    // EndDrag records one entry, CancelDrag puts every step back bit for bit.
    EChange BeginDrag(int32_t n);
    EChange DragTo(const EPoint& target, double pixel);
    EChange EndDrag();
    EChange CancelDrag();
    // The given point a drag under way moves; 0: none.
    int32_t DragStep() const { return m_dragStep; }

    // Puts the given point n at `to` at once, all or nothing: when a step
    // could not be derived there, the list and the history stay exactly as
    // they were and `refused` names the step and why. The arrow-key nudge
    // says it as a stop, Place Point as "Not there".
    enum class MoveSaying { kPlace, kNudge };
    EChange MoveGiven(int32_t n, const EPoint& to, MoveSaying saying = MoveSaying::kPlace);
    // A move whose path is known (a drag's end, with the steps it swapped):
    // from `from`, where n must be, to `to` as one entry.
    EChange PlaceGiven(int32_t n, const EPoint& from, const EPoint& to, const std::vector<int32_t>& swapped);
    // The last move recorded (a drag's end, MoveGiven, PlaceGiven): enough
    // for PlaceGiven to make it again bit for bit.
    struct Move {
        int32_t step = 0;
        EPoint from;
        EPoint to;
        std::vector<int32_t> swapped;
        // A point on a curve slid (EndDrag, PlaceOn): its parameter went from
        // alongFrom to alongTo, which PlaceOn takes to make it again; `to`
        // is where it ended.
        bool slid = false;
        double alongFrom = 0.0;
        double alongTo = 0.0;
    };
    const Move& LastMove() const { return m_lastMove; }

    // ---- playback
    // Steps 1..k shown (0, or k at the last step: every step). While it
    // leaves steps out, what would change the steps or the choice is refused
    // with LockText, and an armed drag is dropped. Which step Play shows next
    // (a tool's use shown whole) is EPlayback's rule; the session keeps the
    // position and its lock.
    EChange SetPlayback(int32_t k);
    int32_t Playback() const { return IsPlaybackLimited() ? m_upTo : 0; }
    bool IsPlaybackLimited() const { return m_upTo > 0 && m_upTo < m_list->stepCount(); }
    // Why a change may not begin now, or "".
    std::string LockText() const;

    // ---- playback's steps
    // Moves the step shown as EPlayback says: a tool's use comes and goes
    // whole. From the last step forward stays there; from every step shown
    // (no playback) back shows the one before the last.
    enum class PlaybackMove { kFirst, kBack, kForward, kLast };
    EChange StepPlayback(PlaybackMove move);
    // Shows step k, as a slider jumps (PlaybackStep from the step shown now);
    // k at or past the last step, or 0, shows every step.
    EChange PlaybackTo(int32_t k);
    // The step shown: the last one when playback leaves nothing out.
    int32_t PlaybackShown() const { return IsPlaybackLimited() ? m_upTo : m_list->stepCount(); }

    // ---- the exercise
    // Reads the exercise and shows its start in place of the construction
    // (texts in `language`, "de"; empty for English); on failure nothing
    // changes and `refused` is the reader's error. From then on every change
    // of the steps is checked against its rules and rechecked: the report
    // carries justSolved and exerciseChanged. New, Open and Replace leave it.
    EChange OpenExercise(std::span<const unsigned char> bytes, std::string name, std::string_view language);
    EChange LeaveExercise();
    // Shows the hint for the construction as it is, counted once per state.
    EChange Hint();
    const EExerciseRun& Exercise() const { return m_run; }
    // The compound tools still locked (the front end keeps what is
    // unlocked): an exercise does not offer them.
    void SetLockedTools(EExerciseRun::LockedTool locked);

    // What a scene of the construction shows beyond the front end's choices:
    // the steps up to playback's position (unless `options` limits them
    // already), the hint shown, the open exercise's segments and a tool use's
    // inputs and preview. The pointers are into the session: valid until its
    // next call.
    void AddSceneParts(ESceneOptions& options) const;

    // ---- using a compound tool
    // The tools the front end offers: a group is counted as one move of an
    // exercise only when it is a use of its tool here. Rechecks an open
    // exercise.
    EChange SetTools(EToolSet tools);
    const EToolSet& Tools() const { return m_tools; }
    // Whether the tool of that name may be used now: not where the open
    // exercise does not offer it (StartTool says why).
    bool ToolAllowed(const std::string& name) const;
    // One more tool offered (as SetTools with it added); refused, saying so,
    // when a tool already has its name.
    EChange AddTool(std::shared_ptr<const ETool> tool);
    // Starts using `tool` (ending any use before and letting the choice go);
    // refused while playback leaves steps out or when the open exercise does
    // not allow it. While a use is on, Choose and PressAt give it its inputs.
    EChange StartTool(const ETool& tool);
    // Step n as the use's next input; refused, with why, when it is not of
    // the kind asked or the inputs make nothing.
    EChange TakeToolInput(int32_t n);
    // Constructs what the complete use makes, as one entry of the history;
    // not done while an input is missing.
    EChange ConstructToolUse();
    // Allowed during playback, as letting the choice go is.
    EChange CancelToolUse();
    const EToolUseState& ToolUse() const { return m_tool; }
    bool IsUsingTool() const { return m_tool.IsActive(); }
    std::string ToolPrompt() const { return m_tool.Prompt(); }
    const std::vector<EObject>& ToolPreview() const { return m_tool.Preview(); }

    // ---- for a front end's adapter
    // The history itself, for what its calls above do not tell (how many
    // entries it holds).
    const EHistory& History() const { return m_history; }
    // A file already read (the window reads its files through a bounded
    // window, never whole): as Open with the file's bytes.
    EChange Opened(ELoadResult result);

    // ---- the input bar (ESession_Input.cpp)
    // The text typed so far: read against the steps (InputReading), and the
    // step it reads as becomes the pending one while no playback leaves steps
    // out (EInputLine's preview rule).
    EChange TypeLine(std::string_view text);
    // Enter: constructs what the text reads as (a step, a given point, a
    // tool's use as one group) as one entry. Refused, saying why, when the
    // text does not read (InputReading's column says where), while playback
    // leaves steps out, for a tool the open exercise does not offer, or when
    // the change check refuses; done with InputMessage "Made cAB: …".
    // A blank text does nothing.
    EChange EnterLine(std::string_view text);
    const EInputReading& InputReading() const { return m_inputReading; }
    const std::string& InputMessage() const { return m_inputMessage; }
    // The completions of the word before `cursor` (code points) in `text`.
    ECompletion CompleteLine(std::string_view text, int32_t cursor);
    // Up (-1) and Down (+1) through what Enter made; nothing past either end.
    std::optional<std::string> RecallLine(int direction, std::string_view typing);
    const EInputLine& Input() const { return m_input; }

    // Place Point: the given point n to the coordinates typed in the user's
    // locale (TypedNumberValue, `from` the point's place as the fields first
    // showed it), all or nothing as MoveGiven; refused with why when either
    // text is no number or the place is refused.
    EChange PlacePoint(int32_t n, std::string_view x, std::string_view y, const ENumberFormat& format);

    // ---- points on lines and circles (ESession_On.cpp)
    // A point on the line or circle `curve` at `along` (EList::AddOn), as
    // one entry "Construct On(lAB,0.25)".
    EChange PlacePointOn(int32_t curve, double along);
    // The Cross's double click at `at`, where the hit test found `pick` (0:
    // nothing there): on a line or a circle a point on it, where it lies
    // nearest `at`; on empty plane a given point at `at`; on a point nothing.
    EChange CrossAt(const EPoint& at, int32_t pick);
    // BeginDrag, DragTo, EndDrag and CancelDrag of a point on a curve: it
    // slides along its carrier towards the place nearest the target
    // (SlideTowards), and the drag ends as one entry "Move pC".
    // A slide whose end is known, as PlaceGiven for a given point: the point
    // on a curve n, at `from` now, to `to` as one entry.
    EChange PlaceOn(int32_t n, double from, double to, const std::vector<int32_t>& swapped);

private:
    // The check a change of the steps goes through now: the open exercise's
    // rules, then the front end's own.
    EHistory::ChangeCheck CurrentCheck() const;
    // After a change of the steps: the exercise checked again (into the
    // report) and a tool use, whose inputs are step numbers, ended.
    void AfterStepsChanged(EChange& change);
    EChange BeginSlide(int32_t n);
    EChange SlideTo(const EPoint& target, double pixel);
    EChange EndSlide(int32_t n);
    EChange CancelSlide(int32_t n);
    // The last move of a slide of n from the parameter `from` to where n is.
    Move SlideMove(int32_t n, double from, std::vector<int32_t> swapped) const;
    double m_slideFrom = 0.0;

    // A refused report when playback leaves steps out, else none.
    bool Locked(EChange& change) const;
    // Records the move of n from `from` to where it is now as one entry.
    bool Record(int32_t n, const EPoint& from, std::vector<int32_t> swapped);
    // The report's end: the steps changed since the last report (none when
    // the change was not `kept`) and the hook for them.
    EChange Finish(EChange change, bool kept = true);

    std::unique_ptr<EList> m_list;
    uint64_t m_generation = 0;
    EHistory m_history;
    EHistory::ChangeCheck m_check;
    std::function<void(EChange&)> m_afterChange;
    std::vector<int32_t> m_skipped;
    int32_t m_records = 0;

    int32_t m_armedDrag = 0;
    int32_t m_dragStep = 0;
    EPoint m_dragFrom;
    std::vector<int32_t> m_dragSwapped;
    Move m_lastMove;

    int32_t m_upTo = 0;

    EExerciseRun m_run;
    EExerciseRun::LockedTool m_lockedTools;
    EToolSet m_tools;
    EToolUseState m_tool;

    EInputLine m_input;
    EInputReading m_inputReading;
    std::string m_inputMessage;
    // Why `tool` may not be used now, or "".
    std::string ToolRefusal(const ETool& tool) const;
};
