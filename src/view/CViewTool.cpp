/*
 * Passes each request of a tool straight to the view it serves, so all tools share one pan and
 * read the view's current state.
 */
#include "CViewTool.h"

#include "CTesmarDoc.h"
#include "CTesmarView.h"

const EList* CViewTool::List() const
{
    return m_view.List();
}

CTesmarDoc* CViewTool::Document() const
{
    return m_view.GetDocument();
}

CViewMapping CViewTool::Mapping() const
{
    return m_view.Mapping();
}

QPoint CViewTool::Pan() const
{
    return m_view.m_ptPan;
}

void CViewTool::SetPan(QPoint pan)
{
    // Stores the offset without repainting; a CViewMapping fetched earlier keeps its old pan.
    m_view.m_ptPan = pan;
}

void CViewTool::Repaint()
{
    m_view.update();
}

void CViewTool::RefreshCursor()
{
    m_view.UpdateCursor();
}

QCursor CViewTool::ResourceCursor(int id) const
{
    return m_view.ResourceCursor(id);
}

void CViewTool::Notify(const QString& text)
{
    emit m_view.Notice(text);
}
