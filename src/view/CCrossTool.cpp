#include "CCrossTool.h"

#include "EList.h"

void CCrossTool::Press(const CMouseAt& at)
{
    m_bGiving = true;
    m_givenPoint.SetPoint(at.plane);
    RefreshCursor();
    Repaint();
}

void CCrossTool::Move(const CMouseAt& at)
{
    if (!m_bGiving)
        return;
    // Again from L: a pan of this same movement has moved the drawing.
    const QPoint unpanned = CViewMapping::Shifted(at.logical, -qint64(Pan().x()), -qint64(Pan().y()));
    m_givenPoint.SetPoint(CViewMapping::LogicalToPlane(unpanned.x(), unpanned.y()));
    Repaint();
}

void CCrossTool::Release(const CMouseAt&)
{
    m_bGiving = false;
}

void CCrossTool::DoubleClick(const CMouseAt& at)
{
    const EObject given(at.plane);
    Apply([&given](EList& l) { return l.AddGiven(given); });
    Repaint();
}
