#include "EArrow.h"

#include "EList.h"

int32_t LoneGivenPointAt(const EList& list, const EPoint& pt)
{
    int32_t given = 0;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        if (s.hidden || s.kind != kPoint || !list.IsGivenPoint(n) || !s.object.Hit(pt))
            continue;
        if (given != 0)
            return 0;
        given = n;
    }
    return given;
}

EArrowPress ArrowPress(EList& list, const EPoint& pt, int32_t hoverA, int32_t hoverB)
{
    EArrowPress press;
    if (list.PendingAt(pt)) {
        press.changed = list.Pending().Construct();
    } else if (hoverA != 0) {
        press.changed = hoverB != 0 ? list.Pending().Click(hoverA, hoverB) : list.Pending().Select(hoverA);
        // Chosen or not (it may be the choice already), a given point under
        // the press may be dragged.
        if (hoverB == 0 && (list.IsGivenPoint(hoverA) || list.IsPointOn(hoverA)))
            press.drag = hoverA;
    } else {
        press.changed = list.Pending().Clear();
        // The press chose nothing, but it may still start a drag.
        press.drag = LoneGivenPointAt(list, pt);
    }
    return press;
}

bool DragGivenTowards(EList& list, int32_t n, const EPoint& target, double pixel, std::vector<int32_t>* swapped,
                      const std::function<void(int32_t failedStep)>& refused)
{
    const double precision = pixel / 8.0;
    const double minSize = pixel * kDrawablePixels;
    int32_t failed = 0;
    if (list.MoveGiven(n, target, &failed, swapped, minSize))
        return true;
    if (refused)
        refused(failed);
    // Halve the way between the last good place and the target down to the
    // precision. Each try is all or nothing, so the steps stay whole whatever
    // the outcome.
    const EItem* step = list.StepPtr(n);
    if (!step || !step->object.point)
        return false;
    EPoint good = *step->object.point;
    EPoint bad = target;
    bool moved = false;
    for (int i = 0; i < 40 && good.Distance(bad).Value() > precision; ++i) {
        const EPoint mid((good.x + bad.x) * 0.5, (good.y + bad.y) * 0.5);
        if (list.MoveGiven(n, mid, nullptr, swapped, minSize)) {
            good = mid;
            moved = true;
        } else {
            bad = mid;
        }
    }
    return moved;
}

bool SlideTowards(EList& list, int32_t n, const EPoint& target, double pixel, std::vector<int32_t>* swapped,
                  const std::function<void(int32_t failedStep)>& refused)
{
    if (!list.IsPointOn(n))
        return false;
    const EItem& step = *list.StepPtr(n);
    const EObject& carrier = list.StepPtr(step.parentA)->object;
    double bad = 0.0;
    if (!AlongNearest(carrier, target, step.along, bad))
        return false;
    const double minSize = pixel * kDrawablePixels;
    int32_t failed = 0;
    if (list.MoveOn(n, bad, &failed, swapped, minSize))
        return true;
    if (refused)
        refused(failed);
    // Halve the way as DragGivenTowards does, along the carrier.
    double good = step.along;
    const auto apart = [&carrier](double s, double t) {
        EPoint p, q;
        return PointOnCurve(carrier, s, p) && PointOnCurve(carrier, t, q) ? p.Distance(q).Value() : 0.0;
    };
    bool moved = false;
    for (int i = 0; i < 60 && apart(good, bad) > pixel / 8.0; ++i) {
        const double mid = 0.5 * (good + bad);
        if (list.MoveOn(n, mid, nullptr, swapped, minSize)) {
            good = mid;
            moved = true;
        } else {
            bad = mid;
        }
    }
    return moved;
}
