#pragma once

#include "CViewTool.h"
#include "EObject.h"

// The Cross: while the left button is held, a given point follows the mouse
// (drawn with its prospective lines and circles); a double click gives it.
class CCrossTool : public CViewTool {
public:
    using CViewTool::CViewTool;

    void Press(const CMouseAt& at) override;
    void Move(const CMouseAt& at) override;
    void Release(const CMouseAt& at) override;
    void DoubleClick(const CMouseAt& at) override;
    bool IsDragging() const override { return m_bGiving; }
    QCursor Cursor() const override { return QCursor(Qt::CrossCursor); }

    // The point shown while the button is held.
    const EObject& GivenPoint() const { return m_givenPoint; }

private:
    bool m_bGiving = false;
    EObject m_givenPoint;
};
