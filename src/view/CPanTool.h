#pragma once

#include "CViewTool.h"

// The Hand and the Magnifier: a left drag pans the drawing with the mouse.
// They differ only in their cursors (and in what the view's wheel does).
class CPanTool : public CViewTool {
public:
    CPanTool(CTesmarView& view, int idleCursor, int dragCursor)
        : CViewTool(view), m_nIdleCursor(idleCursor), m_nDragCursor(dragCursor)
    {}

    void Press(const CMouseAt& at) override;
    void Move(const CMouseAt& at) override;
    void Release(const CMouseAt& at) override;
    bool IsDragging() const override { return m_bPanning; }
    QCursor Cursor() const override;

private:
    int m_nIdleCursor;
    int m_nDragCursor;
    bool m_bPanning = false;
    QPoint m_ptGrab;
};
