#include "CArrowTool.h"

#include <QApplication>

#include "CTesmarDoc.h"
#include "EList.h"

void CArrowTool::Press(const CMouseAt& at)
{
    // A drag still under way is kept where it got to.
    EndDrag();
    // The session chooses, constructs or clears, and arms the drag of a
    // given point pressed.
    const EChange pressed = Document()->PressAt(at.plane);
    if (pressed.done)
        Repaint();
    m_nArmed = Document()->Session().ArmedDrag();
    m_ptPress = at.device;
}

void CArrowTool::Move(const CMouseAt& at)
{
    if (m_nArmed == 0)
        return;
    if (!(at.buttons & Qt::LeftButton)) {
        EndDrag();
        return;
    }
    if (!m_bDragging) {
        if ((at.device - m_ptPress).manhattanLength() < QApplication::startDragDistance())
            return;
        // The steps may have changed under the press (undo by key): then
        // there is nothing left to drag.
        if (!Document()->BeginDrag(m_nArmed).done) {
            m_nArmed = 0;
            return;
        }
        m_bDragging = true;
    }
    if (!List()->IsGivenPoint(m_nArmed) && !List()->IsPointOn(m_nArmed)) {
        // Gone while dragged (undo by key): nothing to record or put back.
        Document()->CancelDrag();
        m_nArmed = 0;
        m_bDragging = false;
        return;
    }
    const EChange dragged = Document()->DragTo(at.plane, Mapping().PlanePerDevicePixel());
    // Where the mouse's place cannot be reached: said once, and it stays
    // until the steps change again (the release records the move, which
    // changes no step).
    if (!dragged.refused.empty())
        Notify(QString::fromStdString(dragged.refused));
}

void CArrowTool::Release(const CMouseAt&)
{
    // The point stays where the last movement put it.
    EndDrag();
}

void CArrowTool::EndDrag()
{
    if (m_bDragging)
        Document()->EndDrag();
    m_nArmed = 0;
    m_bDragging = false;
}

bool CArrowTool::Cancel()
{
    const bool dragging = m_bDragging;
    if (dragging)
        Document()->CancelDrag();
    m_nArmed = 0;
    m_bDragging = false;
    RefreshCursor();
    return dragging;
}

QCursor CArrowTool::Cursor() const
{
    return QCursor(m_bDragging ? Qt::ClosedHandCursor : Qt::ArrowCursor);
}

void CArrowTool::DoubleClick(const CMouseAt& at)
{
    if (Document()->SecondPressAt(at.plane).done)
        Repaint();
}
