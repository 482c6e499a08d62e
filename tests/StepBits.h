#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "EList.h"

// Every bit of every step of a list: the five numbers, the kind of the object
// and the doubles of its geometry. Two lists with equal bits are the same
// construction to the last bit.
inline std::vector<uint64_t> StepBits(const EList& list)
{
    std::vector<uint64_t> bits;
    const auto put = [&bits](EReal v) { bits.push_back(std::bit_cast<uint64_t>(v.Value())); };
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        for (const int32_t v : {s.number, s.pointNo, s.parentA, s.parentB, s.kind, s.object.kind})
            bits.push_back(static_cast<uint32_t>(v));
        if (s.object.point) {
            put(s.object.point->x);
            put(s.object.point->y);
        }
        if (s.object.line) {
            for (const EPoint& p : {s.object.line->p1, s.object.line->p2}) {
                put(p.x);
                put(p.y);
            }
        }
        if (s.object.circ) {
            put(s.object.circ->cx);
            put(s.object.circ->cy);
            put(s.object.circ->radius);
        }
    }
    return bits;
}
