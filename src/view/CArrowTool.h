#pragma once

#include <QString>

#include <vector>

#include "CViewTool.h"
#include "EPoint.h"

// The Arrow: a press chooses, constructs or clears; a double click on the one
// chosen step deletes it. A press on a given point that goes on as a drag
// (past the platform's start-drag distance) moves the point, and every step
// that depends on it follows on every movement; the release makes the move
// one undo entry, Esc puts the point back.
class CArrowTool : public CViewTool {
public:
    using CViewTool::CViewTool;

    void Press(const CMouseAt& at) override;
    void Move(const CMouseAt& at) override;
    void Release(const CMouseAt& at) override;
    void DoubleClick(const CMouseAt& at) override;
    bool Cancel() override;
    bool IsDragging() const override { return m_bDragging; }
    QCursor Cursor() const override;

private:
    // Moves the point toward `target`: all the way when every dependent step
    // can be derived there, else as far along the way as they can, so that it
    // stops at the edge and not a whole movement short of it.
    void DragTo(const EPoint& target);
    void EndDrag();
    // The press may start a drag of this given point.
    void ArmDrag(int32_t step, const CMouseAt& at);

    int m_nDragStep = 0;  // the given point the press was on, 0 for none
    bool m_bDragging = false;
    QPointF m_ptPress;
    EPoint m_ptFrom;  // where the point was at the press
    std::vector<int32_t> m_swapped;  // steps whose parents swapped since, once per swap
    // Why the last movement stopped short of the mouse, or empty: said again
    // once the move is recorded, whose change of the steps clears the
    // status bar.
    QString m_strStopped;
};
