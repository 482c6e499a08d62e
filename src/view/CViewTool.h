#pragma once

#include <QCursor>
#include <QPoint>
#include <QPointF>

#include "CViewMapping.h"
#include "EPoint.h"

class CTesmarDoc;
class CTesmarView;
class EList;

// Where a mouse event happened: the device point as received, the logical
// point L (the pan not taken off) and the plane point P, and the buttons held.
struct CMouseAt {
    QPointF device;
    QPoint logical;
    EPoint plane;
    Qt::MouseButtons buttons;
};

// One mouse tool of the view. The view forwards the left button's press and
// double click to the current tool, and every movement and every left release
// to all of its tools: a drag that began in one tool goes on, and ends, even
// when the tool is changed meanwhile. The right button, the hover test and the
// status readouts belong to the view and are the same in every tool.
class CViewTool {
public:
    explicit CViewTool(CTesmarView& view) : m_view(view) {}
    CViewTool(const CViewTool&) = delete;
    CViewTool& operator=(const CViewTool&) = delete;
    virtual ~CViewTool() = default;

    virtual void Press(const CMouseAt&) {}
    virtual void Move(const CMouseAt&) {}
    virtual void Release(const CMouseAt&) {}
    virtual void DoubleClick(const CMouseAt&) {}
    // Esc: a drag ends as if it had not begun. True when there was one.
    virtual bool Cancel() { return false; }
    virtual bool IsDragging() const { return false; }
    virtual QCursor Cursor() const = 0;

protected:
    // The parts of the view a tool works with.
    const EList* List() const;
    // Every change goes through the document's calls, which are the
    // session's: the tool shows what their reports refuse.
    CTesmarDoc* Document() const;
    CViewMapping Mapping() const;
    QPoint Pan() const;
    void SetPan(QPoint pan);
    void Repaint();
    // A passing notice in the status bar.
    void Notify(const QString& text);
    // The cursor is set again at once, not at the next movement.
    void RefreshCursor();
    // Cursors 148 to 150 of the view's resources.
    QCursor ResourceCursor(int id) const;

    CTesmarView& m_view;
};
