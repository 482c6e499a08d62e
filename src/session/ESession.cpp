/*
 * Runs each user action on one construction and answers with a report of what it changed. Most
 * changes of the steps go through the undo history by way of Apply and end in Finish, which takes
 * the changed steps from the list, has a tool's use ended and the exercise rechecked, then calls
 * the front end's hook. Locked turns edits away while playback leaves steps out; undo, redo and
 * letting the choice go pass. A drag spans several calls, from BeginDrag through DragTo to EndDrag
 * or CancelDrag, which share the dragged step, its starting place and the swapped steps.
 */
#include "ESession.h"

#include <cmath>

#include "BuiltInToolTexts.h"
#include "ConstructionFile.h"
#include "CoreTexts.h"
#include "EArrow.h"
#include "EPlayback.h"
#include "EScene.h"
#include "SessionTexts.h"
#include "SkippedRecords.h"

namespace {

constexpr const char* kContext = "Session";

// The choice as it stands, to tell whether a call changed it.
struct ChoiceOf {
    // Copies the three values, so the snapshot keeps the old choice while an operation changes the
    // list's own.
    explicit ChoiceOf(const EList& list)
        : first(list.Pending().first), second(list.Pending().second), variant(list.Pending().variant)
    {}
    bool operator==(const ChoiceOf&) const = default;
    int32_t first;
    int32_t second;
    uint32_t variant;
};

EChange Refused(std::string why)
{
    EChange change;
    change.refused = std::move(why);
    return change;
}

}  // namespace

ESession::ESession()
{
    New();
}

EChange ESession::New()
{
    auto list = std::make_unique<EList>();
    list->Seed();
    // Replace leaves the skipped records alone, so they are reset here; otherwise SkippedText
    // would go on naming those of the file opened before.
    m_skipped.clear();
    m_records = 0;
    return Replace(std::move(list));
}

EChange ESession::Open(std::span<const unsigned char> bytes)
{
    return Opened(LoadConstruction(bytes));
}

// The list must not be null: it is used as soon as it is taken over. This does not pass through
// Finish, so the after-change hook is not called and the report is filled by hand.
EChange ESession::Replace(std::unique_ptr<EList> list)
{
    // Nothing of the last construction holds: not its exercise, not a use
    // of a tool on its steps.
    const bool left = m_run.Leave().done;
    m_tool.Cancel();
    m_input.Forget();
    m_list = std::move(list);
    // Takes the mark left by building the list and drops it, so that the next Finish does not
    // report those steps as its own change.
    m_list->TakeChangedFrom();
    ++m_generation;
    m_history.Clear();
    m_upTo = 0;
    m_armedDrag = 0;
    m_dragStep = 0;
    m_dragSwapped.clear();
    EChange change;
    change.done = true;
    change.replaced = true;
    change.stepsFrom = 1;
    change.choiceChanged = true;
    change.historyChanged = true;
    change.exerciseChanged = left;
    return change;
}

std::string ESession::SkippedText(const std::string& name) const
{
    return SkippedRecordsText(m_skipped, m_records, name);
}

std::vector<unsigned char> ESession::Save()
{
    // The report of MarkSaved is dropped here. A caller who needs its historyChanged takes
    // FileBytes and calls MarkSaved itself.
    MarkSaved();
    return StoreConstruction(*m_list);
}

std::vector<unsigned char> ESession::FileBytes() const
{
    return StoreConstruction(*m_list);
}

EChange ESession::MarkSaved()
{
    EChange change;
    change.done = true;
    // Has to be read before SetClean, which wipes out the difference.
    change.historyChanged = !m_history.IsClean();
    m_history.SetClean();
    return change;
}

// Writes to `change` only when it answers true, so callers pass a fresh report and return it at
// once.
bool ESession::Locked(EChange& change) const
{
    if (!IsPlaybackLimited())
        return false;
    change = Refused(LockText());
    return true;
}

EChange ESession::Finish(EChange change, bool kept)
{
    // Taken even when the change was not kept: this empties the list's mark, which would otherwise
    // show up in the report of the next call.
    const int32_t from = m_list->TakeChangedFrom();
    // A change the check took back leaves every step as it was.
    change.stepsFrom = kept ? from : 0;
    if (change.StepsChanged())
        AfterStepsChanged(change);
    // Comes after AfterStepsChanged, so the hook sees the exercise's result in the report and can
    // add to it.
    if (change.StepsChanged() && m_afterChange)
        m_afterChange(change);
    return change;
}

EChange ESession::Undo()
{
    const ChoiceOf before(*m_list);
    EChange change;
    change.done = m_history.Undo(*m_list);
    change.historyChanged = change.done;
    change.choiceChanged = !(ChoiceOf(*m_list) == before);
    // Undone below the step shown, playback ends.
    SetPlayback(m_upTo);
    return Finish(std::move(change));
}

EChange ESession::Redo()
{
    const ChoiceOf before(*m_list);
    EChange change;
    change.done = m_history.Redo(*m_list);
    change.historyChanged = change.done;
    change.choiceChanged = !(ChoiceOf(*m_list) == before);
    // Sets the same position again to test it against the new step count: at position 5, a redo
    // that leaves 5 steps turns it into 0, every step shown. It also drops an armed drag.
    SetPlayback(m_upTo);
    return Finish(std::move(change));
}

EChange ESession::Apply(const std::function<bool(EList&)>& operation)
{
    EChange change;
    if (Locked(change))
        return change;
    const ChoiceOf before(*m_list);
    const EHistory::Applied applied = m_history.Apply(*m_list, operation, CurrentCheck());
    change.done = applied.result;
    change.historyChanged = applied.stepsChanged;
    change.refused = applied.refused;
    change.choiceChanged = !(ChoiceOf(*m_list) == before);
    // An operation that touches only the choice has stepsChanged false, so the report gets
    // stepsFrom 0 whatever the list has marked.
    return Finish(std::move(change), applied.stepsChanged);
}

EChange ESession::Choose(int32_t n)
{
    if (m_tool.IsActive())
        return TakeToolInput(n);
    return Apply([n](EList& l) { return l.Pending().Select(n); });
}

EChange ESession::Toggle()
{
    return Apply([](EList& l) { return l.Pending().Toggle(); });
}

EChange ESession::Construct()
{
    return Apply([](EList& l) { return l.Pending().Construct(); });
}

EChange ESession::ClearChoice()
{
    if (m_tool.IsActive())
        return CancelToolUse();
    const ChoiceOf before(*m_list);
    EChange change;
    // Goes straight to the choice and not through Apply, which would refuse it during playback.
    change.done = m_list->Pending().Clear();
    change.choiceChanged = !(ChoiceOf(*m_list) == before);
    return Finish(std::move(change));
}

EChange ESession::DeleteStep(int32_t n)
{
    return Apply([n](EList& l) { return l.DeleteStep(n); });
}

EChange ESession::SecondPressAt(const EPoint& at)
{
    EChange change;
    if (Locked(change))
        return change;
    const EPending& p = m_list->Pending();
    // Only a lone first choice counts. With a second step chosen as well, `chosen` is 0 and the
    // press deletes nothing.
    const int32_t chosen = p.second == 0 ? p.first : 0;
    if (chosen == 0 || m_list->StepAt(at) != chosen)
        return {};
    return DeleteStep(chosen);
}

EChange ESession::GivePoint(const EPoint& at)
{
    // A NaN or infinite coordinate ends here with a blank report, before the list or the history
    // is touched.
    if (!std::isfinite(at.x.Value()) || !std::isfinite(at.y.Value()))
        return {};
    const EObject given{at};
    return Apply([&given](EList& l) { return l.AddGiven(given); });
}

EChange ESession::SetHidden(int32_t n, bool hidden)
{
    EChange change;
    if (Locked(change))
        return change;
    // Uses the history's own call in place of Apply, so CurrentCheck is not consulted: hiding is
    // not put to the change check, though Finish still rechecks the exercise.
    change.done = m_history.SetHidden(*m_list, n, hidden);
    change.historyChanged = change.done;
    return Finish(std::move(change));
}

EChange ESession::PressAt(const EPoint& at)
{
    // Dropped first, so that a press which returns early, as during a tool's use, does not leave
    // the drag of the press before armed.
    m_armedDrag = 0;
    // A press at no place is none.
    if (!std::isfinite(at.x.Value()) || !std::isfinite(at.y.Value()))
        return {};
    // During a tool's use a press gives it the step pressed, or constructs
    // once every input is there.
    if (m_tool.IsActive()) {
        // Once the inputs are complete, the place of the press no longer matters: anywhere
        // constructs.
        if (m_tool.IsComplete())
            return ConstructToolUse();
        return TakeToolInput(m_list->StepAt(at));
    }
    int32_t a = 0;
    int32_t b = 0;
    m_list->PairAt(at, a, b);
    // Filled from inside the operation, because Apply carries back only a bool. If playback's lock
    // refuses the press, the operation does not run and this keeps its initial values.
    EArrowPress press;
    EChange change = Apply([&](EList& l) {
        press = ArrowPress(l, at, a, b);
        return press.changed;
    });
    m_armedDrag = press.drag;
    return change;
}

std::string ESession::HoverText(const EPoint& at)
{
    return ToDisplayUtf8(m_list->HoverText(at).View());
}

bool ESession::ReachedPlace(const EPoint& at, double reach, EPoint& place) const
{
    return std::isfinite(reach) && m_list->ReachedPlace(at, reach, place);
}

std::vector<int32_t> ESession::StepsNear(const EPoint& at, double reach) const
{
    if (!std::isfinite(reach))
        return {};
    return m_list->StepsNear(at, reach);
}

EChange ESession::BeginDrag(int32_t n)
{
    if (m_list->IsPointOn(n))
        return BeginSlide(n);
    EChange change;
    if (Locked(change) || !m_list->IsGivenPoint(n))
        return change;
    m_dragStep = n;
    // DragTo moves the list without a history entry, so the starting place is kept here: EndDrag
    // records the whole way from it as one entry, and CancelDrag goes back to it.
    m_dragFrom = *m_list->StepPtr(n)->object.point;
    m_dragSwapped.clear();
    change.done = true;
    return change;
}

EChange ESession::DragTo(const EPoint& target, double pixel)
{
    if (m_list->IsPointOn(m_dragStep))
        return SlideTo(target, pixel);
    EChange change;
    if (m_dragStep == 0 || !m_list->IsGivenPoint(m_dragStep))
        return change;
    EList& list = *m_list;
    // `done` and `refused` are set separately: the first is the result of the move, the second is
    // filled when the callback names the step that stopped it.
    change.done = DragGivenTowards(list, m_dragStep, target, pixel, &m_dragSwapped,
                                   [&change, &list](int32_t failed) { change.refused = StopText(list, failed); });
    return Finish(std::move(change));
}

EChange ESession::EndDrag()
{
    const int32_t n = m_dragStep;
    // Cleared before any return, so the drag is over whichever branch follows; `n` carries the
    // step on.
    m_dragStep = 0;
    if (m_list->IsPointOn(n))
        return EndSlide(n);
    EChange change;
    if (n == 0 || !m_list->IsGivenPoint(n))
        return change;
    change.done = Record(n, m_dragFrom, std::move(m_dragSwapped));
    change.historyChanged = change.done;
    // The vector was handed to Record by move, which leaves its content unspecified, so it is
    // emptied explicitly.
    m_dragSwapped.clear();
    // The steps moved, and were reported, with every DragTo.
    return Finish(std::move(change));
}

EChange ESession::CancelDrag()
{
    const int32_t n = m_dragStep;
    m_dragStep = 0;
    if (m_list->IsPointOn(n))
        return CancelSlide(n);
    EChange change;
    if (n == 0 || !m_list->IsGivenPoint(n))
        return change;
    // Back where it was, the swapped parents swapped back: the derivation
    // gives every step its old bits.
    change.done = m_list->PlaceGiven(n, m_dragFrom, m_dragSwapped);
    m_dragSwapped.clear();
    // Nothing is recorded, but Finish still has to report the steps put back and have the exercise
    // rechecked.
    return Finish(std::move(change));
}

EChange ESession::MoveGiven(int32_t n, const EPoint& to, MoveSaying saying)
{
    EChange change;
    if (Locked(change) || !m_list->IsGivenPoint(n))
        return change;
    // Read before the move, because afterwards the list holds only the new place and Record needs
    // the old one.
    const EPoint from = *m_list->StepPtr(n)->object.point;
    int32_t failed = 0;
    std::vector<int32_t> swapped;
    if (!m_list->MoveGiven(n, to, &failed, &swapped)) {
        change.refused = saying == MoveSaying::kNudge ? StopText(*m_list, failed) : NotThereText(*m_list, failed);
        return change;
    }
    change.done = Record(n, from, std::move(swapped));
    change.historyChanged = change.done;
    return Finish(std::move(change));
}

EChange ESession::PlaceGiven(int32_t n, const EPoint& from, const EPoint& to, const std::vector<int32_t>& swapped)
{
    EChange change;
    // The order of the tests matters: the point is read only once IsGivenPoint has passed, and the
    // list is moved last, when n is known to stand exactly at `from`.
    if (Locked(change) || !m_list->IsGivenPoint(n) || *m_list->StepPtr(n)->object.point != from ||
        !m_list->PlaceGiven(n, to, swapped))
        return change;
    change.done = Record(n, from, swapped);
    change.historyChanged = change.done;
    return Finish(std::move(change));
}

// The point must already be at its new place, since `to` is read from the list. When the history
// does not take the move, m_lastMove stays as it was.
bool ESession::Record(int32_t n, const EPoint& from, std::vector<int32_t> swapped)
{
    if (!m_history.RecordMove(*m_list, n, from, swapped))
        return false;
    // Starts from a blank Move, so that `slid` and the parameters of an earlier slide do not
    // linger.
    m_lastMove = Move();
    m_lastMove.step = n;
    m_lastMove.from = from;
    m_lastMove.to = *m_list->StepPtr(n)->object.point;
    m_lastMove.swapped = std::move(swapped);
    return true;
}

EChange ESession::SetPlayback(int32_t k)
{
    const int32_t was = m_upTo;
    // Of 8 steps, position 5 stays 5, while 8, 9 and -1 all become 0, which stands for every step
    // shown.
    m_upTo = k > 0 && k < m_list->stepCount() ? k : 0;
    // Playback stops short of the choice; so does the drag a press armed.
    m_armedDrag = 0;
    EChange change;
    change.done = m_upTo != was;
    return change;
}

std::string ESession::LockText() const
{
    return IsPlaybackLimited()
               ? CoreText(kContext,
                          QT_TRANSLATE_NOOP("Session", "Not while playback leaves steps out: go to the last step."))
               : std::string();
}

// ---- playback's steps

EChange ESession::StepPlayback(PlaybackMove move)
{
    const int32_t shown = PlaybackShown();
    switch (move) {
    case PlaybackMove::kFirst: return PlaybackTo(PlaybackFirst(*m_list));
    case PlaybackMove::kBack: return PlaybackTo(PlaybackPrevious(*m_list, shown));
    case PlaybackMove::kForward: return PlaybackTo(PlaybackNext(*m_list, shown));
    case PlaybackMove::kLast: return PlaybackTo(PlaybackLast(*m_list));
    }
    return {};
}

EChange ESession::PlaybackTo(int32_t k)
{
    // Zero and below are kept from PlaybackStep, which would clamp them to step 1. Past the end it
    // clamps to the last step, which SetPlayback turns into 0: of 8 steps, 12 becomes 8 and then
    // 0.
    const int32_t shown = k <= 0 ? 0 : PlaybackStep(*m_list, k, PlaybackShown());
    EChange change = SetPlayback(shown);
    // A use's inputs may lie among the steps left out.
    if (IsPlaybackLimited() && m_tool.IsActive())
        change.choiceChanged = m_tool.Cancel().done;
    return change;
}

// ---- the exercise

EChange ESession::OpenExercise(std::span<const unsigned char> bytes, std::string name, std::string_view language)
{
    // The exercise is read into a run and a list of its own, so a failed read leaves the present
    // construction and exercise alone.
    EExerciseRun opened;
    auto start = std::make_unique<EList>();
    const EChange read = opened.Open(bytes, std::move(name), language, *start);
    if (!read.done)
        return read;
    m_skipped.clear();
    m_records = 0;
    // Has to come before m_run is assigned: Replace leaves whatever exercise m_run holds, and
    // would close the new one at once.
    EChange change = Replace(std::move(start));
    m_run = std::move(opened);
    m_run.SetLockedTool(m_lockedTools);
    // Replace does not recheck the exercise, so the start is checked here and the result put into
    // its report.
    const EChange checked = m_run.Recheck(*m_list, &m_tools);
    change.exerciseChanged = true;
    change.justSolved = checked.justSolved;
    return change;
}

EChange ESession::LeaveExercise()
{
    return m_run.Leave();
}

EChange ESession::Hint()
{
    return m_run.ShowHint(*m_list);
}

void ESession::SetLockedTools(EExerciseRun::LockedTool locked)
{
    // Kept beside the run's own copy, because OpenExercise puts a new run in place and must give
    // it the same rule again.
    m_lockedTools = locked;
    m_run.SetLockedTool(std::move(locked));
}

EHistory::ChangeCheck ESession::CurrentCheck() const
{
    if (!m_run.IsActive())
        return m_check;
    // The exercise's rules come first, and m_check is asked only when they give no reason, so a
    // refusal carries one reason. The function refers to this session and to m_check as it is when
    // called.
    return [this](const EList& list, int32_t keep, const std::vector<EItem>& removed) {
        std::string why = m_run.RefuseChange(list, keep, removed);
        if (why.empty() && m_check)
            why = m_check(list, keep, removed);
        return why;
    };
}

void ESession::AfterStepsChanged(EChange& change)
{
    // Cancel stands on the left of the ||, so it runs even when choiceChanged is already true.
    if (m_tool.IsActive())
        change.choiceChanged = m_tool.Cancel().done || change.choiceChanged;
    const EChange checked = m_run.Recheck(*m_list, &m_tools);
    // Results are only added: a true set earlier in the same call stays true.
    change.justSolved = change.justSolved || checked.justSolved;
    change.exerciseChanged = change.exerciseChanged || checked.exerciseChanged;
}

void ESession::AddSceneParts(ESceneOptions& options) const
{
    // 0 means that no limit was given; a limit the front end has set wins over playback's
    // position.
    if (options.nUpTo == 0)
        options.nUpTo = Playback();
    if (m_run.HintShown())
        options.pHint = &m_run.HintObject();
    if (m_run.IsActive())
        options.pSegments = &m_run.Exercise()->segments;
    if (m_tool.IsActive()) {
        options.pToolInputs = &m_tool.Inputs();
        options.pToolPreview = &m_tool.Preview();
    }
}

// ---- using a compound tool

EChange ESession::SetTools(EToolSet tools)
{
    m_tools = std::move(tools);
    return m_run.Recheck(*m_list, &m_tools);
}

EChange ESession::AddTool(std::shared_ptr<const ETool> tool)
{
    if (!tool)
        return {};
    // Copied now, because the tool is moved into the set below and the refusal still needs its
    // name.
    const std::string name = tool->name;
    // The tool is added to a copy, so a name already taken leaves m_tools and the exercise
    // untouched.
    EToolSet tools = m_tools;
    if (!tools.Add(std::move(tool))) {
        EChange change;
        change.refused = FillText(CoreText(kContext, QT_TRANSLATE_NOOP("Session", "%1: a tool has that name")), name);
        return change;
    }
    EChange change = SetTools(std::move(tools));
    // SetTools answers with the report of the exercise's recheck, so `done` is set here for the
    // tool itself.
    change.done = true;
    return change;
}

EChange ESession::StartTool(const ETool& tool)
{
    EChange change;
    if (Locked(change))
        return change;
    if (std::string why = ToolRefusal(tool); !why.empty()) {
        change.refused = std::move(why);
        return change;
    }
    change = m_tool.Start(tool);
    // The Arrow's choice gives way to the tool's inputs.
    m_list->Pending().Clear();
    return change;
}

bool ESession::ToolAllowed(const std::string& name) const
{
    const auto allowed = m_run.AllowedTools();
    // No set at all means no limit, while an empty set allows no tool.
    return !allowed || allowed->contains(name);
}

std::string ESession::ToolRefusal(const ETool& tool) const
{
    if (!ToolAllowed(tool.name))
        return FillText(CoreText(kContext, QT_TRANSLATE_NOOP("Session", "%1 is not one of this exercise's tools.")),
                        ToolTitleText(tool));
    return {};
}

EChange ESession::TakeToolInput(int32_t n)
{
    EChange change;
    if (Locked(change))
        return change;
    return m_tool.Take(*m_list, n);
}

EChange ESession::ConstructToolUse()
{
    EChange change;
    if (Locked(change))
        return change;
    // The function is empty while the use has nothing to construct; the blank report then goes
    // back and the history is not touched.
    const std::function<bool(EList&)> construct = m_tool.Construct();
    if (!construct)
        return change;
    change = Apply(construct);
    // The use is over, made or refused.
    change.choiceChanged = true;
    return change;
}

EChange ESession::CancelToolUse()
{
    return m_tool.Cancel();
}

// ---- for a front end's adapter

EChange ESession::Opened(ELoadResult result)
{
    // Members are written only after this test, so a failed load keeps the construction and its
    // skipped records together.
    if (!result.ok())
        return Refused(LoadErrorText(result.error));
    m_skipped = std::move(result.skipped);
    m_records = result.records;
    return Replace(std::move(result.list));
}
