#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EDerive.h"
#include "EObject.h"

// Steps that one use of a compound tool appended together: they stay
// together, in order, for as long as they exist. Immutable once made, and
// shared by all its steps. Inputs are step numbers, renumbered with the list
// (a changed numbering gives the steps a new EGroup).
struct EGroup {
    std::string tool;              // the tool's name, "PerpBisector"
    int32_t size = 0;              // how many steps
    std::vector<int32_t> inputs;   // the steps the tool was applied to, in its order; all before the group
    std::vector<int32_t> outputs;  // positions within the group (0-based, increasing) of what it makes
    bool IsOutput(int32_t index) const { return std::binary_search(outputs.begin(), outputs.end(), index); }
};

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
    // A point on a curve (parentA the line or circle, parentB 0): where on it
    // (EStepRule::along).
    double along = 0.0;
    EStepRule Rule() const { return {kind, parentA, parentB, crossing, along}; }
    void TakeOtherCrossing()
    {
        std::swap(parentA, parentB);
        crossing = CrossingOfOrder(parentA, parentB);
    }
    // A point step without parents: A, B or a point placed with the Cross.
    bool IsGivenPoint() const { return kind == kPoint && parentA == 0 && parentB == 0 && object.point; }
    bool IsPointOn() const { return IsPointOnRule(Rule()) && object.point; }

    // Left out of the drawing and of picking in the drawing; still listed and
    // choosable in the object panel.
    bool hidden = false;

    // The group this step belongs to, with its position in it; null for a
    // step made on its own.
    std::shared_ptr<const EGroup> group;
    int32_t groupIndex = 0;
    int32_t GroupFirst() const { return number - groupIndex; }
};
