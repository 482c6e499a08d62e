#include "ESession.h"

#include <cmath>

#include "ConstructionFile.h"
#include "CoreTexts.h"
#include "EArrow.h"
#include "SessionTexts.h"
#include "SkippedRecords.h"

namespace {

constexpr const char* kContext = "Session";

// The choice as it stands, to tell whether a call changed it.
struct ChoiceOf {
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
    m_skipped.clear();
    m_records = 0;
    return Replace(std::move(list));
}

EChange ESession::Open(std::span<const unsigned char> bytes)
{
    ELoadResult result = LoadConstruction(bytes);
    if (!result.ok())
        return Refused(LoadErrorText(result.error));
    m_skipped = std::move(result.skipped);
    m_records = result.records;
    return Replace(std::move(result.list));
}

EChange ESession::Replace(std::unique_ptr<EList> list)
{
    m_list = std::move(list);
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
    return change;
}

std::string ESession::SkippedText(const std::string& name) const
{
    return SkippedRecordsText(m_skipped, m_records, name);
}

std::vector<unsigned char> ESession::Save()
{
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
    change.historyChanged = !m_history.IsClean();
    m_history.SetClean();
    return change;
}

bool ESession::Locked(EChange& change) const
{
    if (!IsPlaybackLimited())
        return false;
    change = Refused(LockText());
    return true;
}

EChange ESession::Finish(EChange change, bool kept)
{
    const int32_t from = m_list->TakeChangedFrom();
    // A change the check took back leaves every step as it was.
    change.stepsFrom = kept ? from : 0;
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
    SetPlayback(m_upTo);
    return Finish(std::move(change));
}

EChange ESession::Apply(const std::function<bool(EList&)>& operation)
{
    EChange change;
    if (Locked(change))
        return change;
    const ChoiceOf before(*m_list);
    const EHistory::Applied applied = m_history.Apply(*m_list, operation, m_check);
    change.done = applied.result;
    change.historyChanged = applied.stepsChanged;
    change.refused = applied.refused;
    change.choiceChanged = !(ChoiceOf(*m_list) == before);
    return Finish(std::move(change), applied.stepsChanged);
}

EChange ESession::Choose(int32_t n)
{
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
    const ChoiceOf before(*m_list);
    EChange change;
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
    const int32_t chosen = p.second == 0 ? p.first : 0;
    if (chosen == 0 || m_list->StepAt(at) != chosen)
        return {};
    return DeleteStep(chosen);
}

EChange ESession::GivePoint(const EPoint& at)
{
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
    change.done = m_history.SetHidden(*m_list, n, hidden);
    change.historyChanged = change.done;
    return Finish(std::move(change));
}

EChange ESession::PressAt(const EPoint& at)
{
    m_armedDrag = 0;
    // A press at no place is none.
    if (!std::isfinite(at.x.Value()) || !std::isfinite(at.y.Value()))
        return {};
    int32_t a = 0;
    int32_t b = 0;
    m_list->PairAt(at, a, b);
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
    change.done = DragGivenTowards(list, m_dragStep, target, pixel, &m_dragSwapped,
                                   [&change, &list](int32_t failed) { change.refused = StopText(list, failed); });
    return Finish(std::move(change));
}

EChange ESession::EndDrag()
{
    const int32_t n = m_dragStep;
    m_dragStep = 0;
    if (m_list->IsPointOn(n))
        return EndSlide(n);
    EChange change;
    if (n == 0 || !m_list->IsGivenPoint(n))
        return change;
    change.done = Record(n, m_dragFrom, std::move(m_dragSwapped));
    change.historyChanged = change.done;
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
    return Finish(std::move(change));
}

EChange ESession::MoveGiven(int32_t n, const EPoint& to, MoveSaying saying)
{
    EChange change;
    if (Locked(change) || !m_list->IsGivenPoint(n))
        return change;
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
    if (Locked(change) || !m_list->IsGivenPoint(n) || *m_list->StepPtr(n)->object.point != from ||
        !m_list->PlaceGiven(n, to, swapped))
        return change;
    change.done = Record(n, from, swapped);
    change.historyChanged = change.done;
    return Finish(std::move(change));
}

bool ESession::Record(int32_t n, const EPoint& from, std::vector<int32_t> swapped)
{
    if (!m_history.RecordMove(*m_list, n, from, swapped))
        return false;
    m_lastMove = {n, from, *m_list->StepPtr(n)->object.point, std::move(swapped)};
    return true;
}

EChange ESession::SetPlayback(int32_t k)
{
    const int32_t was = m_upTo;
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
