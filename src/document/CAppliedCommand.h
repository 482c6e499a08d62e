#pragma once

#include <QString>
#include <QUndoCommand>

// An undo entry for a change the document has already made when it pushes
// the entry. QUndoStack::push() calls redo() at once, and that first call
// must not make the change a second time: only a redo after an undo reaches
// Reapply().
class CAppliedCommand : public QUndoCommand {
public:
    explicit CAppliedCommand(const QString& text) : QUndoCommand(text) {}
    void redo() final
    {
        if (m_applied)
            Reapply();
        m_applied = true;
    }

protected:
    virtual void Reapply() = 0;

private:
    bool m_applied = false;
};
