#include "CArrowTool.h"

#include <QApplication>

#include "CTesmarDoc.h"
#include "EArrow.h"
#include "EList.h"
#include "SessionTexts.h"

void CArrowTool::ArmDrag(int32_t step, const CMouseAt& at)
{
    m_nDragStep = step;
    m_ptPress = at.device;
    m_ptFrom = *List()->StepPtr(step)->object.point;
    m_swapped.clear();
}

void CArrowTool::Press(const CMouseAt& at)
{
    m_nDragStep = 0;
    m_bDragging = false;
    // The hover fields are those of the last movement: the press does not
    // test again.
    const int32_t a = HoverFirst();
    const int32_t b = HoverSecond();
    EArrowPress press;
    Apply([&press, &at, a, b](EList& l) {
        press = ArrowPress(l, at.plane, a, b);
        return press.changed;
    });
    if (press.drag != 0)
        ArmDrag(press.drag, at);
}

void CArrowTool::Move(const CMouseAt& at)
{
    if (m_nDragStep == 0)
        return;
    EList* list = List();
    // The steps may have changed under the press (undo by key): then there
    // is nothing left to drag.
    if (!list || !list->IsGivenPoint(m_nDragStep)) {
        m_nDragStep = 0;
        m_bDragging = false;
        return;
    }
    if (!(at.buttons & Qt::LeftButton)) {
        EndDrag();
        return;
    }
    if (!m_bDragging) {
        if ((at.device - m_ptPress).manhattanLength() < QApplication::startDragDistance())
            return;
        m_bDragging = true;
    }
    DragTo(at.plane);
}

void CArrowTool::DragTo(const EPoint& target)
{
    EList* list = List();
    // Said before the point goes part of the way: why the mouse's place
    // cannot be reached.
    QString why;
    const bool moved =
        DragGivenTowards(*list, m_nDragStep, target, Mapping().PlanePerDevicePixel(), &m_swapped,
                         [&why, list](int32_t failed) { why = QString::fromStdString(StopText(*list, failed)); });
    if (moved)
        Document()->ReportStepsChanged();
    m_strStopped = why;
    if (!why.isEmpty())
        Notify(why);
}

void CArrowTool::Release(const CMouseAt&)
{
    // The point stays where the last movement put it.
    EndDrag();
}

void CArrowTool::EndDrag()
{
    if (m_bDragging && List() && List()->IsGivenPoint(m_nDragStep)) {
        Document()->RecordMove(m_nDragStep, m_ptFrom, m_swapped);
        if (!m_strStopped.isEmpty())
            Notify(m_strStopped);
    }
    m_strStopped.clear();
    m_nDragStep = 0;
    m_bDragging = false;
}

bool CArrowTool::Cancel()
{
    const bool dragging = m_bDragging;
    if (dragging && List() && List()->IsGivenPoint(m_nDragStep)) {
        // Back where it was, the swapped parents swapped back: the
        // derivation gives every step its old bits.
        List()->PlaceGiven(m_nDragStep, m_ptFrom, m_swapped);
        Document()->ReportStepsChanged();
    }
    m_nDragStep = 0;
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
    const EPending& pending = List()->Pending();
    const int first = pending.first;
    if (first != 0 && pending.second == 0 && List()->StepAt(at.plane) == first)
        Apply([first](EList& l) { return l.DeleteStep(first); });
}
