#pragma once

#include "CViewTool.h"

// The Arrow: a press chooses, constructs or clears; a double click on the one
// chosen step deletes it. A press on a given point that goes on as a drag
// (past the platform's start-drag distance) moves the point, and every step
// that depends on it follows on every movement; the release makes the move
// one undo entry, Esc puts the point back. The rules are the session's,
// through the document; the tool keeps the platform's start-drag distance.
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
    void EndDrag();

    // The given point the press armed a drag of (the session's), 0 for none.
    int32_t m_nArmed = 0;
    bool m_bDragging = false;
    QPointF m_ptPress;
};
