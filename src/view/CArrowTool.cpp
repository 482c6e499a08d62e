#include "CArrowTool.h"

#include "EList.h"

void CArrowTool::Press(const CMouseAt& at)
{
    EList* list = List();
    // The hover fields are those of the last movement: the press does not
    // test again.
    if (list->PendingAt(at.plane)) {
        Apply([](EList& l) { return l.Pending().Construct(); });
    } else if (const int a = HoverFirst(); a != 0) {
        const int b = HoverSecond();
        Apply([a, b](EList& l) { return b != 0 ? l.Pending().Click(a, b) : l.Pending().Select(a); });
    } else {
        Apply([](EList& l) { return l.Pending().Clear(); });
    }
}

void CArrowTool::DoubleClick(const CMouseAt& at)
{
    const EPending& pending = List()->Pending();
    const int first = pending.first;
    if (first != 0 && pending.second == 0 && List()->StepAt(at.plane) == first)
        Apply([first](EList& l) { return l.DeleteStep(first); });
}
