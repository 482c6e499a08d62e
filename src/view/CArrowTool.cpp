#include "CArrowTool.h"

#include <QApplication>

#include "CPlacePointDlg.h"
#include "CTesmarDoc.h"
#include "EList.h"

namespace {

// The given point under `pt` when it is the only given one among the points
// there, else 0. Where points coincide the choice finds nothing (two points
// at one place), yet a drag from there can only mean the given point: the
// others follow it.
int32_t LoneGivenPointAt(const EList& list, const EPoint& pt)
{
    int32_t given = 0;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        if (s.hidden || s.kind != kPoint || !list.IsGivenPoint(n) || !s.object.Hit(pt))
            continue;
        if (given != 0)
            return 0;
        given = n;
    }
    return given;
}

}  // namespace

void CArrowTool::ArmDrag(int32_t step, const CMouseAt& at)
{
    m_nDragStep = step;
    m_ptPress = at.device;
    m_ptFrom = *List()->StepPtr(step)->object.point;
    m_swapped.clear();
}

void CArrowTool::Press(const CMouseAt& at)
{
    EList* list = List();
    m_nDragStep = 0;
    m_bDragging = false;
    // The hover fields are those of the last movement: the press does not
    // test again.
    if (list->PendingAt(at.plane)) {
        Apply([](EList& l) { return l.Pending().Construct(); });
    } else if (const int a = HoverFirst(); a != 0) {
        const int b = HoverSecond();
        Apply([a, b](EList& l) { return b != 0 ? l.Pending().Click(a, b) : l.Pending().Select(a); });
        // Chosen or not (it may be the choice already), a given point under
        // the press may be dragged.
        if (b == 0 && List()->IsGivenPoint(a))
            ArmDrag(a, at);
    } else {
        Apply([](EList& l) { return l.Pending().Clear(); });
        // The press chose nothing, but it may still start a drag.
        if (const int32_t given = LoneGivenPointAt(*List(), at.plane); given != 0)
            ArmDrag(given, at);
    }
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
    int32_t failed = 0;
    if (list->MoveGiven(m_nDragStep, target, &failed, &m_swapped)) {
        Document()->ReportStepsChanged();
        return;
    }
    // Said before the halving below asks again: why the mouse's place
    // cannot be reached.
    const QString why = CPlacePointDlg::StopText(*list, failed);
    // Refused: halve the way between the last good place and the target down
    // to a fraction of a pixel. Each try is all or nothing, so the steps stay
    // whole whatever the outcome.
    const double pixel = Mapping().PlanePerDevicePixel();
    EPoint good = *list->StepPtr(m_nDragStep)->object.point;
    EPoint bad = target;
    bool moved = false;
    for (int i = 0; i < 40 && good.Distance(bad).Value() > pixel / 8; ++i) {
        const EPoint mid((good.x + bad.x) * 0.5, (good.y + bad.y) * 0.5);
        if (list->MoveGiven(m_nDragStep, mid, nullptr, &m_swapped)) {
            good = mid;
            moved = true;
        } else {
            bad = mid;
        }
    }
    if (moved)
        Document()->ReportStepsChanged();
    Notify(why);
}

void CArrowTool::Release(const CMouseAt&)
{
    // The point stays where the last movement put it.
    EndDrag();
}

void CArrowTool::EndDrag()
{
    if (m_bDragging && List() && List()->IsGivenPoint(m_nDragStep))
        Document()->RecordMove(m_nDragStep, m_ptFrom, m_swapped);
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
