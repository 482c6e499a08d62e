#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "EList.h"

// The doubles of an object's geometry, bit for bit.
inline void AppendObjectBits(std::vector<uint64_t>& bits, const EObject& o)
{
    const auto put = [&bits](EReal v) { bits.push_back(__builtin_bit_cast(uint64_t, v.Value())); };
    if (o.point) {
        put(o.point->x);
        put(o.point->y);
    }
    if (o.line) {
        for (const EPoint& p : {o.line->p1, o.line->p2}) {
            put(p.x);
            put(p.y);
        }
    }
    if (o.circ) {
        put(o.circ->cx);
        put(o.circ->cy);
        put(o.circ->radius);
    }
}

inline std::vector<uint64_t> ObjectBits(const EObject& o)
{
    std::vector<uint64_t> bits;
    AppendObjectBits(bits, o);
    return bits;
}

// Every bit of every step of a list: the five numbers, the kind of the object,
// a point on a curve's parameter and the doubles of its geometry. Two lists with equal bits are the same
// construction to the last bit.
inline std::vector<uint64_t> StepBits(const EList& list)
{
    std::vector<uint64_t> bits;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        for (const int32_t v : {s.number, s.pointNo, s.parentA, s.parentB, s.kind, s.object.kind})
            bits.push_back(static_cast<uint32_t>(v));
        if (s.IsPointOn())
            bits.push_back(__builtin_bit_cast(uint64_t, s.along));
        AppendObjectBits(bits, s.object);
    }
    return bits;
}
