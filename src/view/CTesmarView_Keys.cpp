// The view's keys: Esc ends a drag as if it had not begun, the arrow keys
// nudge the chosen given point or, with the Cross, place a new one; and
// Edit > Place Point.
#include <QKeyEvent>
#include <QNativeGestureEvent>

#include "CCrossTool.h"
#include "CPlacePointDlg.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "CViewTool.h"
#include "DisplayText.h"
#include "EList.h"

#include <algorithm>
#include <cmath>

int CTesmarView::ChosenGivenPoint() const
{
    const EList* list = List();
    if (!list)
        return 0;
    const EPending& pending = list->Pending();
    // Playback that leaves steps out shows no construction to work on.
    if (IsPlaybackLimited())
        return 0;
    return pending.second == 0 && list->IsGivenPoint(pending.first) ? pending.first : 0;
}

bool CTesmarView::event(QEvent* event)
{
    // Esc is also the panel's Clear key; while a point is dragged it puts the
    // point back instead.
    // So are Enter and Esc while the keyboard places a point with the Cross.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool ownEscape = key == Qt::Key_Escape && (IsDraggingPoint() || IsGiving());
        const bool ownEnter = (key == Qt::Key_Return || key == Qt::Key_Enter) && m_pCross->IsByKeys();
        if (ownEscape || ownEnter) {
            event->accept();
            return true;
        }
    }
    // A touchpad pinch zooms about the fingers in every tool: spreading them
    // (a positive value, the relative growth) zooms in.
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture && List()) {
            const double growth = 1.0 + gesture->value();
            if (growth > 0.0)
                ZoomAbout(gesture->position(), static_cast<int>(std::lround(m_nZoom / growth)));
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool CTesmarView::CrossKey(const QKeyEvent* event)
{
    // Not while the mouse holds the Cross's point, nor in playback.
    if (m_nTool != kCross || !List() || IsPlaybackLimited() || (IsGiving() && !m_pCross->IsByKeys()))
        return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return m_pCross->GiveByKeys();
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
    }
    // The first key shows the point in the middle of the view; the next
    // move it as they nudge a given point (one pixel, ten with Shift; plane
    // y is up), and never out of the view.
    const CViewMapping mapping = Mapping();
    const QRectF view(0, 0, std::max(0, width() - 1), std::max(0, height() - 1));
    EPoint plane = mapping.DeviceToPlane(view.center());
    if (m_pCross->IsByKeys()) {
        const double pixel = mapping.PlanePerDevicePixel();
        const double step = (event->modifiers() & Qt::ShiftModifier ? 10.0 : 1.0) * pixel;
        const EPoint& from = *m_pCross->GivenPoint().point;
        plane = EPoint(from.x + dx * step, from.y - dy * step);
        const QPointF device = mapping.PlaneToDevice(plane);
        const QPointF back(std::clamp(device.x(), view.left(), view.right()) - device.x(),
                           std::clamp(device.y(), view.top(), view.bottom()) - device.y());
        plane = EPoint(plane.x + back.x() * pixel, plane.y - back.y() * pixel);
    }
    const QPointF device = mapping.PlaneToDevice(plane);
    m_pCross->ShowByKeys(plane);
    ShowReadouts({device, mapping.DeviceToLogical(device), plane, Qt::NoButton}, false);
    return true;
}

void CTesmarView::keyPressEvent(QKeyEvent* event)
{
    if (CrossKey(event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        bool cancelled = false;
        for (const auto& tool : m_tools)
            cancelled = tool->Cancel() || cancelled;
        if (cancelled)
            return;
    }
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = 1; break;
    case Qt::Key_Down: dy = -1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    const int n = ChosenGivenPoint();
    if (n == 0 || IsDraggingPoint() || IsPanning() || IsGiving()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // One device pixel, ten with Shift; plane y is up.
    const double step = (event->modifiers() & Qt::ShiftModifier ? 10.0 : 1.0) * Mapping().PlanePerDevicePixel();
    const EPoint p = *List()->StepPtr(n)->object.point;
    const EChange moved =
        m_pDocument->MoveGiven(n, EPoint(p.x + dx * step, p.y + dy * step), ESession::MoveSaying::kNudge);
    if (!moved.refused.empty())
        emit Notice(QString::fromStdString(moved.refused));
    event->accept();
}

void CTesmarView::OnEditPlacePoint()
{
    const int n = ChosenGivenPoint();
    if (n == 0)
        return;
    const EList* list = List();
    CPlacePointDlg dialog(DisplayText(list->Label(n).View()), *list->StepPtr(n)->object.point, this);
    dialog.SetPlacer([this, n](const EPoint& to) {
        return QString::fromStdString(m_pDocument->MoveGiven(n, to, ESession::MoveSaying::kPlace).refused);
    });
    ExecDialog(dialog);
}
