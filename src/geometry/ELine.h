#pragma once

#include "EPoint.h"

// The infinite line through p1 and p2. Its normal form
//     ycoef*y = slope*x + intercept
// is computed on first demand and kept. "Not yet computed" is encoded as
// slope == 0 and ycoef == 0, which no computed form has (a computed form has
// ycoef 1, or ycoef 0 with slope -1 for a vertical line). The form fields are
// mutable because computing them is a cache fill: a line asked for its
// distance keeps its form, and copies carry the form in whatever state it is.
class ELine {
public:
    ELine() = default;  // the x-axis, form present

    bool Set(const EPoint& a, const EPoint& b);
    void Reset() { *this = ELine(); }
    void NormalForm() const;
    bool HasNormalForm() const { return ycoef != 0.0 || slope != 0.0; }

    double Distance(const EPoint& p) const;
    bool Hit(const EPoint& p) const { return Distance(p) < kHitDistance; }

    EPoint P1() const { return p1; }
    EPoint P2() const { return p2; }

    EPoint p1{0.0, 0.0};
    EPoint p2{1.0, 0.0};
    mutable EReal slope{0.0};
    mutable EReal intercept{0.0};
    mutable EReal ycoef{1.0};
};
