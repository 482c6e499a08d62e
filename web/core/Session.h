#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "EExercise.h"
#include "EExerciseRun.h"
#include "EScene.h"
#include "ESceneView.h"
#include "ESession.h"
#include "ExerciseCheck.h"

// One construction as the browser's page works on it: an adapter over the
// core's ESession (the list and its undo history, the choice, the Arrow's
// press and drag, moves, hiding, playback and its lock), with every answer
// as JSON or bytes, and the page's own persistence (the journal). Texts from
// files and exercises come back as JSON strings: data, never markup. Plain
// C++: the embind binding (Binding.cpp) only converts the arguments.
class Session {
public:
    Session();

    // A new construction: A = (0,0), B = (1,0). Leaves an exercise.
    void NewConstruction();
    // {"ok":true,"skipped":""} or {"ok":false,"error":"Unexpected file format."};
    // on failure nothing changes. Leaves an exercise on success.
    std::string Open(std::span<const unsigned char> bytes, const std::string& name);
    // The bytes the desktop writes for this construction; marks it saved.
    std::vector<unsigned char> Save();
    // The same bytes without marking them saved: a shared link is no copy
    // the student keeps.
    std::vector<unsigned char> FileBytes() const;

    // What the session began from (a new construction, a file's bytes or an
    // exercise's) and every change since, as a journal that Restore replays
    // into the same construction, the same undo history and the same saved
    // state: the page keeps both in the browser after every change.
    // {"base":"new"|"file"|"exercise","name":..,"lang":..,"ops":"..."}
    std::string Journal() const;
    const std::vector<unsigned char>& BaseBytes() const { return m_baseBytes; }
    // {"ok":true} or {"ok":false,"error":..}; on failure nothing changes.
    std::string Restore(std::span<const unsigned char> baseBytes, const std::string& journalJson);

    // Playback: steps 1..k shown (0 or k at the last step: every step), a
    // tool's use whole (ESession::PlaybackTo). While it leaves steps out,
    // what would change the steps or the choice is refused (lastRefusal says
    // so), and the scene stops at the step shown.
    void SetPlayback(int32_t k);
    // "first", "back", "forward" or "last": one step of playback, a use of a
    // tool counted as one (ESession::StepPlayback).
    bool StepPlayback(const std::string& direction);
    int32_t Playback() const { return m_session.Playback(); }
    bool IsPlaybackLimited() const { return m_session.IsPlaybackLimited(); }
    // Why a change may not begin now (playback leaves steps out), or "".
    std::string LockText() const { return m_session.LockText(); }

    std::string Steps() const;
    std::string StepsRange(int32_t first, int32_t count) const;
    int32_t StepCount() const { return List().stepCount(); }
    // Steps of kind line and of kind circle (the list's heading), kept by the
    // list as it changes.
    int32_t LineCount() const { return List().lineCount(); }
    int32_t CircleCount() const { return List().circleCount(); }
    std::string Pending() const;

    bool Choose(int32_t n);
    bool Toggle();
    bool Construct();
    bool ClearChoice();
    bool DeleteStep(int32_t n);
    // The second press of a double press at (x, y): on the one chosen step
    // it deletes that step (ESession::SecondPressAt).
    bool SecondPressAt(double x, double y);
    bool SetHidden(int32_t n, bool hidden);
    bool GivePoint(double x, double y);

    int32_t PickAt(double x, double y) const;
    bool PressAt(double x, double y);
    std::string HoverText(double x, double y);
    // Where the Arrow's press takes what a coarse pointer at (x, y) meant,
    // within `reach` plane units (EList::ReachedPlace): JSON [x, y], or null
    // when nothing lies within reach.
    std::string ReachedPlace(double x, double y, double reach) const;
    // The steps within `reach` plane units of (x, y), nearest first, as a
    // JSON array (EList::StepsNear).
    std::string StepsNear(double x, double y, double reach) const;

    // The drag of the given point n: each DragTo moves it as far towards the
    // target as every step allows; EndDrag records one undo entry, CancelDrag
    // puts it back. `pixel` is the plane length of one of the canvas's
    // pixels (see DragGivenTowards).
    bool BeginDrag(int32_t n);
    std::string DragTo(double x, double y, double pixel);
    bool EndDrag();
    bool CancelDrag();
    // The given point the last PressAt may go on to drag (the Arrow arms it
    // at the press), 0: none.
    int32_t ArmedDrag() const { return m_session.ArmedDrag(); }
    // Puts the given point n at (x, y) at once, all or nothing, as one undo
    // entry: the arrow keys' nudge (`nudge`, said as a stop) and Place Point.
    bool MoveGiven(int32_t n, double x, double y, bool nudge);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_session.CanUndo(); }
    bool CanRedo() const { return m_session.CanRedo(); }
    std::string UndoText() const { return m_session.UndoText(); }
    std::string RedoText() const { return m_session.RedoText(); }
    bool IsModified() const { return m_session.IsModified(); }
    // The reason the last change was refused (an exercise's rule, the
    // playback lock, a move that cannot be made), or "".
    std::string LastRefusal() const { return m_change.refused; }
    // The last call's change report as JSON: done, stepsFrom, choiceChanged,
    // replaced, historyChanged, refused, justSolved, exerciseChanged.
    std::string LastChange() const;

    // The options as JSON: points, lines, circles, showHidden (booleans),
    // upTo, givingAt [x, y], and part ("base", "chosen" or the whole).
    std::string Scene(const std::string& optionsJson) const;
    // The scene as numbers: per item shape, role, layer, letter, given, step,
    // ax, ay, bx, by, r, letterX, letterY (13 floats). With the option view {width, height,
    // scale, cx, cy, margin, labelMargin} only what that view shows: marks
    // outside it left out, and of marks alike only the last, which covers
    // the others.
    std::vector<float> SceneFloats(const std::string& optionsJson) const;
    // The whole scene of these options (the chosen steps and the pending
    // object too) as a picture of the view {width, height, scale, cx, cy}
    // given as "picture": an SVG, or a TikZ picture (its frame what the view
    // shows; "standalone": a whole document), on white with "paper".
    std::string Svg(const std::string& optionsJson) const;
    std::string Tikz(const std::string& optionsJson) const;
    // The rows of the object list, one a line: Copy Step List.
    std::string StepListText() const { return ::StepListText(List()); }
    // What the scene of these options leaves out of its prospective objects
    // ("Prospective objects are shown for the last 45 of 300 points only."),
    // or "" when it shows them all.
    std::string ProspectiveShortfall(const std::string& optionsJson) const;
    // How many times the prospective objects were derived: they are derived
    // once for a state of the steps and switches, whatever view draws them.
    uint64_t ProspectiveDerivations() const { return m_sceneMemo.Derivations(); }
    // How often the letters were placed anew (the rest came from the memo).
    uint64_t LetterPlacements() const { return m_sceneMemo.Placements(); }
    // Where step n's point lies, as JSON [x, y], or null when step n is no
    // point.
    std::string PointOf(int32_t n) const;

    // The file of a made-up construction of about `steps` steps that keeps to
    // the unit circle about A and has every kind of step: circles, lines and
    // the crossings of two circles, two lines and a line with a circle.
    static std::vector<unsigned char> PracticeFile(int32_t steps);
    // Runs such a construction through what opening a file and drawing it
    // run through, on a session of its own: a browser compiles the module's
    // code lazily and well only once it has run for a while, so a page that
    // calls this while it waits for the user opens a long file in half the
    // time.
    static void Prepare();

    std::string OpenExercise(std::span<const unsigned char> bytes, const std::string& name, const std::string& lang);
    std::string ExerciseState() const;
    std::string Hint();
    void LeaveExercise();

    // The compound tools the page offers: each tool file's bytes added once
    // (the built-in ones of the site's tools/). {"ok":true,"name":..} or
    // {"ok":false,"error":..}.
    std::string AddTool(std::span<const unsigned char> bytes);
    // [{"name","title","inputs":["point",..],"allowed"}]: allowed is false
    // for a tool the open exercise does not offer.
    std::string Tools() const;
    // The tools still locked, a JSON array of names (the page keeps what is
    // unlocked); an exercise does not offer them.
    void SetLockedTools(const std::string& namesJson);
    // Using a compound tool (ESession): while a use is on, Choose and PressAt
    // give it its inputs and ClearChoice cancels it.
    bool StartTool(const std::string& name);
    bool TakeToolInput(int32_t n);
    bool ConstructToolUse();
    bool CancelToolUse();
    // {"active":false} or {"active":true,"tool","title","inputs":[n..],
    // "complete","prompt","preview":[objects as the hint's]}.
    std::string ToolUse() const;

    // The input bar (ESession's): the text typed so far, its step pending
    // while it reads as one: {"read","column","error"}.
    std::string TypeLine(const std::string& text);
    // Enter: {"done","refused","column","message"}, one undo entry when done.
    std::string EnterLine(const std::string& text);
    // The completions of the word before `cursor` (code points):
    // {"from","word","words":[..],"common","offered"}.
    std::string CompleteLine(const std::string& text, int32_t cursor);
    // Up (-1) or Down (+1) through what was entered: the text as a JSON
    // string, or null past either end.
    std::string RecallLine(int32_t direction, const std::string& typing);
    // Place Point for the given point n in the user's way of writing numbers
    // (its decimal separator and minus): the fields' starting texts
    // {"label","x","y"} (null when n is no given point), and the move, all or
    // nothing: {"done","refused"}.
    std::string PlaceFields(int32_t n, const std::string& decimal, const std::string& minus) const;
    std::string PlacePoint(int32_t n, const std::string& x, const std::string& y, const std::string& decimal,
                           const std::string& minus);

private:
    // The prospective objects of these options, from the memo while the
    // construction and the options they depend on stay as they were; null
    // when no switch is on.
    const EProspective* ProspectiveOf(const ESceneOptions& options) const;
    // What the session adds to every scene: the playback limit, an
    // exercise's hint and segments, a tool use's inputs and preview.
    void AddSessionParts(ESceneOptions& options) const;
    enum class Base { kNew, kFile, kExercise };
    const EList& List() const { return m_session.List(); }
    // Keeps the report of a call; its `done`.
    bool Take(const EChange& change);
    void StartOver(Base base, std::span<const unsigned char> bytes, const std::string& name, const std::string& lang);
    void Note(const std::string& op);
    void NoteMove();
    bool Replay(const std::string& op);
    // A journal line of the input bar ("L text", "P text").
    bool ReplayLine(const std::string& op);
    // The last view whose scene left prospective circles out (a canvas
    // strokes only so much of them in a frame), for ProspectiveShortfall.
    struct CirclesCut {
        std::string options;
        std::size_t drawn = 0;
        std::size_t inSight = 0;
    };
    mutable CirclesCut m_circlesCut;

    ESession m_session;
    // The last call's report.
    EChange m_change;

    // The tools the page keeps locked.
    std::set<std::string> m_locked;

    mutable ESceneMemo m_sceneMemo;
    // The letters' places of one state of the steps, playback limit and
    // hidden switch, kept across the views that draw it.
    const std::vector<ELetterPlace>* LettersOf(const ESceneOptions& options) const;
    Base m_base = Base::kNew;
    std::vector<unsigned char> m_baseBytes;
    std::string m_baseName;
    std::string m_baseLang;
    std::string m_journal;  // one change a line

public:
    // The relations panel. Whether it may be shown: not while an exercise
    // that keeps it closed is open.
    bool RelationsAllowed() const
    {
        return !m_session.Exercise().IsActive() || m_session.Exercise().Exercise()->relations;
    }
    // What holds among the visible steps, a row each in the words of the
    // core's sentences: {"allowed":true,"rows":[{"text":"A, E and B lie on
    // one line — always","always":true,"steps":[1,5,2]}],"note":""}. "note"
    // says why there are no rows (nothing found, too many visible steps);
    // searched at each call, so the page asks only while the panel is open.
    std::string Relations() const;
    // The steps of a JSON array drawn as chosen steps, as the compact scene
    // (SceneFloats) gives them: a relation's objects, highlighted.
    std::vector<float> HighlightFloats(const std::string& stepsJson) const;
};
