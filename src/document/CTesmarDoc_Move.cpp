// Moving given points as entries of the undo history.
#include <vector>

#include "CTesmarDoc.h"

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
    // A drag that ends where it began leaves no entry.
    if (m_history.RecordMove(*m_pList, n, from, swapped))
        HistoryMoved();
}
