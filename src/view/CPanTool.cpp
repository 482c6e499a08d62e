/*
 * Pans by increments: each movement while the button is held adds its distance from the last grab
 * point to the pan, then grabs anew at the mouse's place.
 */
#include "CPanTool.h"

void CPanTool::Press(const CMouseAt& at)
{
    m_bPanning = true;
    m_ptGrab = at.logical;
    RefreshCursor();
}

void CPanTool::Move(const CMouseAt& at)
{
    if (!m_bPanning)
        return;
    // Subtracted in 64 bits, since the difference of two int coordinates can overflow an int.
    SetPan(CViewMapping::Shifted(Pan(), qint64(at.logical.x()) - m_ptGrab.x(), qint64(at.logical.y()) - m_ptGrab.y()));
    m_ptGrab = at.logical;
    Repaint();
}

void CPanTool::Release(const CMouseAt&)
{
    m_bPanning = false;
}

QCursor CPanTool::Cursor() const
{
    return ResourceCursor(m_bPanning ? m_nDragCursor : m_nIdleCursor);
}
