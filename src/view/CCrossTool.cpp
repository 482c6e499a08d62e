#include "CCrossTool.h"

#include "CTesmarDoc.h"

void CCrossTool::Press(const CMouseAt& at)
{
    m_bGiving = true;
    m_bByKeys = false;
    m_givenPoint.SetPoint(at.plane);
    RefreshCursor();
    Repaint();
}

void CCrossTool::Move(const CMouseAt& at)
{
    if (!m_bGiving || m_bByKeys)
        return;
    // Again from L: a pan of this same movement has moved the drawing.
    const QPoint unpanned = CViewMapping::Shifted(at.logical, -qint64(Pan().x()), -qint64(Pan().y()));
    m_givenPoint.SetPoint(CViewMapping::LogicalToPlane(unpanned.x(), unpanned.y()));
    Repaint();
}

void CCrossTool::Release(const CMouseAt&)
{
    // A release that ends no press of this tool leaves the keyboard's point.
    if (!m_bByKeys)
        m_bGiving = false;
}

bool CCrossTool::Cancel()
{
    if (!m_bGiving)
        return false;
    m_bGiving = false;
    m_bByKeys = false;
    Repaint();
    return true;
}

void CCrossTool::ShowByKeys(const EPoint& at)
{
    m_bGiving = true;
    m_bByKeys = true;
    m_givenPoint.SetPoint(at);
    Repaint();
}

bool CCrossTool::GiveByKeys()
{
    if (!m_bByKeys)
        return false;
    m_bGiving = false;
    m_bByKeys = false;
    Document()->GivePoint(*m_givenPoint.point);
    Repaint();
    return true;
}

void CCrossTool::DoubleClick(const CMouseAt& at)
{
    Document()->CrossAt(at.plane);
    Repaint();
}
