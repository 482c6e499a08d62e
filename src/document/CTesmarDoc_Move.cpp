// Moving given points as entries of the undo history.
#include <QUndoStack>

#include "CAppliedCommand.h"
#include "CTesmarDoc.h"
#include "DisplayText.h"

namespace {

// One move of a given point. It keeps the two positions only: moving the
// point back derives every dependent step again to the same bits it had (the
// derivation is a function of the parents alone), so the steps need no copy.
class CMoveCommand : public CAppliedCommand {
public:
    CMoveCommand(CTesmarDoc* doc, int32_t n, const EPoint& from, const EPoint& to)
        : CAppliedCommand(CTesmarDoc::tr("Move %1").arg(DisplayText(doc->GetList()->Label(n).Text()))), m_doc(doc),
          m_n(n), m_from(from), m_to(to)
    {}
    void undo() override { MoveTo(m_from); }

private:
    void Reapply() override { MoveTo(m_to); }
    void MoveTo(const EPoint& p)
    {
        m_doc->GetList()->MoveGiven(m_n, p);
        emit m_doc->StepsChanged();
    }

    CTesmarDoc* m_doc;
    int32_t m_n;
    EPoint m_from;
    EPoint m_to;
};

}  // namespace

bool CTesmarDoc::MoveGiven(int32_t n, const EPoint& to, int32_t* failedStep)
{
    EList* list = GetList();
    if (!list->IsGivenPoint(n)) {
        if (failedStep)
            *failedStep = 0;
        return false;
    }
    const EPoint from = *list->StepPtr(n)->object.point;
    if (!list->MoveGiven(n, to, failedStep))
        return false;
    RecordMove(n, from);
    return true;
}

void CTesmarDoc::RecordMove(int32_t n, const EPoint& from)
{
    const EItem* step = GetList()->StepPtr(n);
    if (!step || !step->object.point)
        return;
    // A drag that ends where it began leaves no entry.
    const EPoint& to = *step->object.point;
    if (to.SameBits(from))
        return;
    UndoStack()->push(new CMoveCommand(this, n, from, to));
    SetModifiedFlag(!UndoStack()->isClean());
    emit StepsChanged();
}
