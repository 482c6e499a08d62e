#pragma once

#include "CViewTool.h"
#include "EObject.h"

// The Cross: while the left button is held, a given point follows the mouse
// (drawn with its prospective lines and circles); a double click gives it.
// From the keyboard the same point is shown and moved by the arrow keys and
// given with Enter; Esc takes it away.
class CCrossTool : public CViewTool {
public:
    using CViewTool::CViewTool;

    void Press(const CMouseAt& at) override;
    void Move(const CMouseAt& at) override;
    void Release(const CMouseAt& at) override;
    void DoubleClick(const CMouseAt& at) override;
    bool Cancel() override;
    bool IsDragging() const override { return m_bGiving; }
    QCursor Cursor() const override { return QCursor(Qt::CrossCursor); }

    // The point shown while the button is held.
    const EObject& GivenPoint() const { return m_givenPoint; }

    // The keyboard's point: shown at `at`, or moved there.
    void ShowByKeys(const EPoint& at);
    bool IsByKeys() const { return m_bByKeys; }
    // Gives the keyboard's point; false when the keys show none.
    bool GiveByKeys();

private:
    bool m_bGiving = false;
    bool m_bByKeys = false;
    EObject m_givenPoint;
};
