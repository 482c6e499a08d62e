#pragma once

#include <cstdint>
#include <utility>

#include "EDerive.h"
#include "EObject.h"

// One step of a construction. A value: copies are deep.
class EItem {
public:
    EItem() = default;  // the empty step: Void, all numbers 0
    // A step made from an object alone: a given step (or a short-lived one the
    // drawing makes for a prospective object), its kind the object's kind.
    explicit EItem(const EObject& o) : object(o), kind(o.kind) {}

    EObject object;
    int32_t number = 0;   // 1-based position in the list
    int32_t pointNo = 0;  // rank among the point steps, the source of the letter
    int32_t parentA = 0;
    int32_t parentB = 0;
    int32_t kind = kVoid;
    // Which of two crossings a point step takes. Its parents stay in the
    // order that names it (CrossingOfOrder), as the file writes them and the
    // texts read them; TakeOtherCrossing changes both together.
    int8_t crossing = kLowerFirst;
    EStepRule Rule() const { return {kind, parentA, parentB, crossing}; }
    void TakeOtherCrossing()
    {
        std::swap(parentA, parentB);
        crossing = CrossingOfOrder(parentA, parentB);
    }
    // A point step without parents: A, B or a point placed with the Cross.
    bool IsGivenPoint() const { return kind == kPoint && parentA == 0 && parentB == 0 && object.point; }

    // Left out of the drawing and of picking in the drawing; still listed and
    // choosable in the object panel.
    bool hidden = false;
};
