#pragma once

#include "CViewTool.h"

// The Arrow: a press chooses, constructs or clears; a double click on the one
// chosen step deletes it.
class CArrowTool : public CViewTool {
public:
    using CViewTool::CViewTool;

    void Press(const CMouseAt& at) override;
    void DoubleClick(const CMouseAt& at) override;
    QCursor Cursor() const override { return QCursor(Qt::ArrowCursor); }
};
