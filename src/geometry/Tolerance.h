#pragma once

// The two constants every geometric decision is taken with. Both are absolute
// and in plane units (the distance from A to B is one unit): they are never
// scaled by the size of the operands or by the zoom.
inline constexpr double kTolerance = 1e-06;
inline constexpr double kHitDistance = 0.05;
