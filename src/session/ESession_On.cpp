// Points on lines and circles: placing them and sliding them along.
#include <cmath>

#include "EArrow.h"
#include "EDerive.h"
#include "ESession.h"
#include "SessionTexts.h"

// The lambda takes curve and along by reference, which holds only while this call lasts.
EChange ESession::PlacePointOn(int32_t curve, double along)
{
    return Apply([&](EList& l) { return l.AddOn(curve, along); });
}

// Chooses between a free point and a point on a curve. A pick of 0 gives a free point at the
// position itself; a line or circle gets a point at the parameter AlongNearest finds for it. A
// missing step, one of another kind, or a position that is not finite changes nothing.
EChange ESession::CrossAt(const EPoint& at, int32_t pick)
{
    if (!at.IsFinite())
        return {};
    if (pick == 0)
        return GivePoint(at);
    const EItem* s = m_list->StepPtr(pick);
    if (!s || (s->kind != kLine && s->kind != kCirc))
        return {};
    double along = 0.0;
    if (!AlongNearest(s->object, at, 0.0, along))
        return {};
    return PlacePointOn(pick, along);
}

// Starts a slide that SlideTo continues and EndSlide or CancelSlide finishes. Step n must exist,
// as its parameter is read without a check. The parameter is kept because the steps in between
// change the list itself, and the swapped steps of an earlier drag are emptied out.
EChange ESession::BeginSlide(int32_t n)
{
    EChange change;
    if (Locked(change))
        return change;
    m_dragStep = n;
    m_slideFrom = m_list->StepPtr(n)->along;
    m_dragSwapped.clear();
    change.done = true;
    return change;
}

// Moves the step BeginSlide stored, so that call has to come first. Nothing goes into the history
// here; the swapped steps are gathered in m_dragSwapped for the end of the drag.
EChange ESession::SlideTo(const EPoint& target, double pixel)
{
    EChange change;
    EList& list = *m_list;
    change.done = SlideTowards(list, m_dragStep, target, pixel, &m_dragSwapped,
                               [&change, &list](int32_t failed) { change.refused = StopText(list, failed); });
    return Finish(std::move(change));
}

EChange ESession::EndSlide(int32_t n)
{
    EChange change;
    // The whole drag becomes one record, from the parameter at its start to where the point is
    // now. The swapped steps are read here before the next statement moves them away.
    change.done = m_history.RecordSlide(*m_list, n, m_slideFrom, m_dragSwapped);
    change.historyChanged = change.done;
    if (change.done)
        m_lastMove = SlideMove(n, m_slideFrom, std::move(m_dragSwapped));
    m_dragSwapped.clear();
    return Finish(std::move(change));
}

EChange ESession::PlaceOn(int32_t n, double from, double to, const std::vector<int32_t>& swapped)
{
    EChange change;
    // The order matters, because the last operand is the move itself and runs only when the checks
    // before it pass. The parameter must equal from exactly: with from 0.2 and the point now at
    // 0.3, nothing happens.
    if (Locked(change) || !m_list->IsPointOn(n) || m_list->StepPtr(n)->along != from ||
        !m_list->PlaceOn(n, to, swapped))
        return change;
    change.done = m_history.RecordSlide(*m_list, n, from, swapped);
    change.historyChanged = change.done;
    if (change.done)
        m_lastMove = SlideMove(n, from, swapped);
    return Finish(std::move(change));
}

// Must be called after the point has moved, since the end is read from the list: from 0.2 with the
// step now at 0.7 gives alongFrom 0.2 and alongTo 0.7.
ESession::Move ESession::SlideMove(int32_t n, double from, std::vector<int32_t> swapped) const
{
    const EItem& s = *m_list->StepPtr(n);
    Move move;
    move.step = n;
    move.to = *s.object.point;
    move.swapped = std::move(swapped);
    move.slid = true;
    move.alongFrom = from;
    move.alongTo = s.along;
    return move;
}

EChange ESession::CancelSlide(int32_t n)
{
    EChange change;
    // Goes back to the starting parameter with the same swapped steps, and leaves both the history
    // and m_lastMove as they were.
    change.done = m_list->PlaceOn(n, m_slideFrom, m_dragSwapped);
    m_dragSwapped.clear();
    return Finish(std::move(change));
}
