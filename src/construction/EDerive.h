#pragma once

#include <algorithm>
#include <cstdint>

#include "EObject.h"

// The one derivation of a step, for every caller: constructing, replaying a
// file, moving given points, the exercise checker and the prospective objects
// of the drawing.
//
// A step is an operation (kPoint: the crossing of two curves, kLine, kCirc),
// the numbers of its two parents and, for a crossing, which of the two it
// takes. Two curves cross at most twice, and the intersection rule gives one
// crossing for each order of the curves (Intersect.h), so a crossing is named
// by the order that gives it: the lower-numbered curve first, or the higher.
// The file has no field for it; there it is the order of the parents, which
// is why a step that changes crossing also swaps its parents.
enum ECrossing : int8_t {
    kLowerFirst = 0,
    kHigherFirst = 1,
};

// The crossing a file's parents name by their order.
constexpr int8_t CrossingOfOrder(int32_t a, int32_t b)
{
    return a > b ? kHigherFirst : kLowerFirst;
}

// The rule of one step: what the engine needs besides the parents' objects.
struct EStepRule {
    int32_t op = kVoid;
    int32_t a = 0;  // parent numbers; only their order relative to each other counts
    int32_t b = 0;
    int8_t crossing = kLowerFirst;  // kPoint only
    double along = 0.0;             // a point on a curve only
};

// A point on a curve: a point step whose one parent (a) is a line or circle
// and whose b is 0, placed by a parameter. Along a line it is the ratio from
// the line's first defining point (0) to its second (1); on a circle the
// angle in radians about the centre, counterclockwise from the x direction.
constexpr bool IsPointOnRule(const EStepRule& rule)
{
    return rule.op == kPoint && rule.a != 0 && rule.b == 0;
}

// The parameters a point on a curve may have: finite and at most this far
// from 0, so that a ratio keeps the point within reach of the figure and an
// angle keeps its digits.
inline constexpr double kMaxAlong = 1e6;
bool IsAllowedAlong(double along);

// The point at `along` on `carrier` into `out`; false (out untouched) when
// the carrier is no line or circle, the parameter is not allowed or the
// point lies beyond the numbers.
bool PointOnCurve(const EObject& carrier, double along, EPoint& out);

// The parameter of the place on `carrier` nearest `at`: the foot of the
// perpendicular on a line; on a circle the angle towards `at`, of those a
// turn apart the one nearest `near`, so that a slide goes the short way.
// False where there is none (`at` on the centre, no curve).
bool AlongNearest(const EObject& carrier, const EPoint& at, double near, double& along);

// Derives the step's object from its parents' objects `pa` (step a) and `pb`
// (step b) into `out`, which may be either parent. A line runs from its
// lower-numbered point, so a line has the same bits whichever point was
// chosen first; a circle is about a through b; a crossing is the one the rule
// names. False, with `out` Void, when the step cannot be made.
bool DeriveStep(const EStepRule& rule, const EObject& pa, const EObject& pb, EObject& out);

// Why a step cannot be made from these parents' objects: its two points
// coincide, its two lines are parallel, its two curves do not meet (or only
// touch), or what it makes lies beyond the largest number. kMade when it can
// be made.
enum class EWhyNot { kMade, kCoincide, kParallel, kApart, kBeyondNumbers };
EWhyNot WhyNot(const EStepRule& rule, const EObject& pa, const EObject& pb);

// Whether the crossing of a and b can be either of two points: at least one
// of them is a circle (two lines cross once).
bool HasTwoCrossings(const EObject& pa, const EObject& pb);

// Following a crossing while its curves move: of the two crossings of pa and
// pb, the one nearest `previous` (where the step was before), into `out`, and
// *taken names it. *clear is false when the choice could be wrong: the other
// crossing lies less than four times as far from `previous` as the kept one
// or than `reach` (how far the given points moved since `previous`). For
// anything but a crossing of two curves with a circle among them this is
// DeriveStep with *clear true and the crossing kept.
bool FollowStep(const EStepRule& rule, const EObject& pa, const EObject& pb, const EPoint& previous, double reach,
                EObject& out, int8_t* taken, bool* clear);

// Moves given points from where they are (0) to where they go (1) in stages
// so that no crossing can skip to the other: stage(t, sure) derives every step
// with the given points at the fraction t of the way, following each crossing
// from the last stage kept, and keeps the result unless it answers
// kUnclear. An unclear stage is halved and tried again, up to a budget of
// stages after which stage(t, true) is told to keep the nearest crossings
// whatever their distances. kFailed ends the move: false is returned and the
// stages kept so far are the caller's to undo. `stages` is how many equal
// stages to start from.
enum class EStage { kMade, kUnclear, kFailed };
template <typename Stage> bool FollowInStages(Stage&& stage, int stages)
{
    constexpr int kBudget = 256;
    const double first = 1.0 / std::max(stages, 1);
    double done = 0.0;
    double length = first;
    for (int tries = 0; done < 1.0; ++tries) {
        const double t = done + length >= 1.0 - 1e-12 ? 1.0 : done + length;
        const EStage result = stage(t, tries >= kBudget);
        if (result == EStage::kFailed)
            return false;
        if (result == EStage::kUnclear) {
            length /= 2.0;
            continue;
        }
        done = t;
        length = std::min(first, length * 2.0);
    }
    return true;
}
