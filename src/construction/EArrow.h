#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "EPoint.h"

class EList;

// The Arrow's rules, the same for every front end: what a press at a plane
// point does to the choice, which given point a press may drag, and how a
// drag follows the pointer where a step cannot be made.

// The given point under `pt` when it is the only given one among the points
// there, else 0. Where points coincide the choice finds nothing (two points
// at one place), yet a drag from there can only mean the given point: the
// others follow it.
int32_t LoneGivenPointAt(const EList& list, const EPoint& pt);

// A press of the Arrow at `pt`, where the hover test (EList::PairAt) found
// `hoverA` and `hoverB` (0 for none): on the pending object it constructs
// it, on a pair or a step it chooses them, elsewhere it clears the choice.
// `changed` is the operation's result; `drag` the given point the press may
// go on to drag (0: none).
struct EArrowPress {
    bool changed = false;
    int32_t drag = 0;
};
EArrowPress ArrowPress(EList& list, const EPoint& pt, int32_t hoverA, int32_t hoverB);

// One movement of a drag of the given point n towards `target`. Where the
// target cannot be reached (a step could not be made there), `refused` is
// told the first step that failed (0 for none; EList::LastRefusal says why)
// while the list still says so, and the point goes as far along the way as it
// can, to within an eighth of a pixel. `pixel` is the view's scale: the plane
// length of one of its pixels. A drag also stops where a line or a circle
// would shrink below kDrawablePixels (its points, or its centre and its
// outline, drawn onto each other), so that nothing it depends on vanishes
// under the mouse. Returns whether the point moved; the steps whose parents
// swapped are appended to *swapped.
constexpr double kDrawablePixels = 4.0;
bool DragGivenTowards(EList& list, int32_t n, const EPoint& target, double pixel, std::vector<int32_t>* swapped,
                      const std::function<void(int32_t failedStep)>& refused = {});

// The same for a point on a curve, step n: it slides along its carrier
// towards the place nearest `target` (the short way round a circle), as far
// as every step allows, to within an eighth of a pixel.
bool SlideTowards(EList& list, int32_t n, const EPoint& target, double pixel, std::vector<int32_t>* swapped,
                  const std::function<void(int32_t failedStep)>& refused = {});
