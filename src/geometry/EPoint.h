#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "EReal.h"

// A point of the construction plane, y up.
class EPoint {
public:
    constexpr EPoint() = default;
    constexpr EPoint(EReal px, EReal py) : x(px), y(py) {}

    void Clear()
    {
        x = 0.0;
        y = 0.0;
    }

    // Per coordinate, not by Euclidean distance: (0,0) equals (9e-07,-9e-07).
    friend bool operator==(const EPoint& a, const EPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const EPoint& a, const EPoint& b) { return !(a == b); }

    // Bit for bit, unlike ==: (-0.0, 0) is not (0, 0). For what must come
    // back exactly as it was (files, undo).
    bool SameBits(const EPoint& p) const
    {
        return __builtin_bit_cast(uint64_t, x.Value()) == __builtin_bit_cast(uint64_t, p.x.Value()) &&
               __builtin_bit_cast(uint64_t, y.Value()) == __builtin_bit_cast(uint64_t, p.y.Value());
    }

    // Both coordinates are numbers, neither an infinity nor NaN.
    bool IsFinite() const { return std::isfinite(x.Value()) && std::isfinite(y.Value()); }

    EReal Distance(const EPoint& p) const
    {
        const EReal dx = x - p.x;
        const EReal dy = y - p.y;
        return (dx * dx + dy * dy).Sqrt();
    }
    bool Hit(const EPoint& p) const { return Distance(p).Value() < kHitDistance; }

    EReal x;
    EReal y;
};
