#pragma once

#include "ECirc.h"
#include "ELine.h"

// Intersections of two curves. Each writes at most one point into `result`,
// which is cleared to (0,0) first, so a failure always leaves (0,0). Curves are
// taken by value: the normal forms are computed on the copies.
//
// Where two curves meet twice, the order of the arguments picks the point:
//   LineMeetsCircle gives the point with the larger x (vertical line: larger
//   y), CircleMeetsLine the other one; CircleMeetsCircle(p, q) gives the point
//   on the right of the directed line from p's centre to q's, and
//   CircleMeetsCircle(q, p) the other (but for a narrow band of nearly level
//   centres, see Intersect.cpp). Touching curves count as not meeting.
//
// Every returned point lies on both curves to within about a rounding unit of
// the largest input coordinate or radius, however steep, level, near-tangent
// or far from the origin the curves are.
bool IntersectLines(ELine l1, ELine l2, EPoint& result);
bool IntersectLineCircle(ELine line, ECirc circle, int side, EPoint& result);
bool IntersectCircles(ECirc c1, ECirc c2, int side, EPoint& result);
bool LineMeetsCircle(ELine line, ECirc circle, EPoint& result);
bool CircleMeetsLine(ECirc circle, ELine line, EPoint& result);
bool CircleMeetsCircle(ECirc p, ECirc q, EPoint& result);
// Both crossings in one computation, bit for bit as the functions above give
// them: `plus` LineMeetsCircle's and `minus` CircleMeetsLine's; `pq`
// CircleMeetsCircle(p, q)'s and `qp` CircleMeetsCircle(q, p)'s. False, with
// the outputs untouched, where those fail.
bool LineCircleCrossings(const ELine& line, const ECirc& circle, EPoint& plus, EPoint& minus);
bool CircleCrossings(const ECirc& p, const ECirc& q, EPoint& pq, EPoint& qp);
