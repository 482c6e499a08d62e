#pragma once

#include "CTesmarView.h"

namespace viewtest {

// Counts its paints, to tell a repaint from none.
class CountingView : public CTesmarView {
public:
    using CTesmarView::CTesmarView;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        CTesmarView::paintEvent(event);
    }
};

}  // namespace viewtest
