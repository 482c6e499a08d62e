// Moving given points as entries of the undo history.
#include <QUndoStack>
#include <algorithm>
#include <vector>

#include "CAppliedCommand.h"
#include "CTesmarDoc.h"
#include "DisplayText.h"
#include "EHistory.h"

namespace {

// One move of a given point. It keeps the two positions and the steps whose
// parents swapped on the way (each took the other crossing): with those
// swapped back or again, the plain derivation gives every dependent step the
// bits it had (it is a function of the parents and their order alone), so
// the steps need no copy.
class CMoveCommand : public CAppliedCommand {
public:
    CMoveCommand(CTesmarDoc* doc, int32_t n, const EPoint& from, const EPoint& to, std::vector<int32_t> swapped)
        : CAppliedCommand(CTesmarDoc::tr("Move %1").arg(DisplayText(doc->GetList()->Label(n).View()))), m_doc(doc),
          m_n(n), m_from(from), m_to(to), m_swapped(std::move(swapped))
    {}
    void undo() override { MoveTo(m_from); }

private:
    void Reapply() override { MoveTo(m_to); }
    void MoveTo(const EPoint& p)
    {
        m_doc->GetList()->PlaceGiven(m_n, p, m_swapped);
        m_doc->ReportStepsChanged();
    }

    CTesmarDoc* m_doc;
    int32_t m_n;
    EPoint m_from;
    EPoint m_to;
    std::vector<int32_t> m_swapped;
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
    std::vector<int32_t> swapped;
    if (!list->MoveGiven(n, to, failedStep, &swapped))
        return false;
    RecordMove(n, from, swapped);
    return true;
}

void CTesmarDoc::RecordMove(int32_t n, const EPoint& from, const std::vector<int32_t>& swapped)
{
    const EItem* step = GetList()->StepPtr(n);
    if (!step || !step->object.point)
        return;
    // A drag that ends where it began leaves no entry.
    const EPoint& to = *step->object.point;
    std::vector<int32_t> odd = OddOnes(swapped);
    if (to.SameBits(from) && odd.empty())
        return;
    UndoStack()->push(new CMoveCommand(this, n, from, to, std::move(odd)));
    SetModifiedFlag(!UndoStack()->isClean());
    ReportStepsChanged();
}
