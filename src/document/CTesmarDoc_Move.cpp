// Moving given points: the drag and the move at once, through the session.
#include "CTesmarDoc.h"

EChange CTesmarDoc::BeginDrag(int32_t n)
{
    return Report(m_pSession->BeginDrag(n), false);
}

EChange CTesmarDoc::DragTo(const EPoint& target, double pixel)
{
    return Report(m_pSession->DragTo(target, pixel), false);
}

EChange CTesmarDoc::EndDrag()
{
    return Report(m_pSession->EndDrag(), false);
}

EChange CTesmarDoc::CancelDrag()
{
    return Report(m_pSession->CancelDrag(), false);
}

EChange CTesmarDoc::MoveGiven(int32_t n, const EPoint& to, ESession::MoveSaying saying)
{
    return Report(m_pSession->MoveGiven(n, to, saying), false);
}
