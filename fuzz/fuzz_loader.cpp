// libFuzzer target: any bytes open to a construction or an error, never a
// crash; what opens keeps the loader's promises and survives saving.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ConstructionFile.h"
#include "EList.h"
#include "FuzzCheck.h"

namespace {

uint64_t Bits(EReal v)
{
    return std::bit_cast<uint64_t>(v.Value());
}

bool SamePoint(const EPoint& a, const EPoint& b)
{
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y);
}

// Exactly the same steps, coordinates compared bit for bit.
bool SameSteps(const EList& a, const EList& b)
{
    if (a.stepCount() != b.stepCount() || a.pointCount() != b.pointCount())
        return false;
    for (int32_t n = 1; n <= a.stepCount(); ++n) {
        const EItem& s = *a.StepPtr(n);
        const EItem& t = *b.StepPtr(n);
        if (s.number != t.number || s.pointNo != t.pointNo || s.parentA != t.parentA || s.parentB != t.parentB ||
            s.kind != t.kind || s.object.kind != t.object.kind || s.hidden != t.hidden ||
            s.groupIndex != t.groupIndex || bool(s.group) != bool(t.group) ||
            std::bit_cast<uint64_t>(s.along) != std::bit_cast<uint64_t>(t.along))
            return false;
        if (s.group && (s.group->tool != t.group->tool || s.group->size != t.group->size ||
                        s.group->inputs != t.group->inputs || s.group->outputs != t.group->outputs))
            return false;
        const EObject& o = s.object;
        const EObject& p = t.object;
        if (bool(o.point) != bool(p.point) || bool(o.line) != bool(p.line) || bool(o.circ) != bool(p.circ))
            return false;
        if (o.point && !SamePoint(*o.point, *p.point))
            return false;
        if (o.line && !(SamePoint(o.line->P1(), p.line->P1()) && SamePoint(o.line->P2(), p.line->P2())))
            return false;
        if (o.circ &&
            (Bits(o.circ->CentreX()) != Bits(p.circ->CentreX()) || Bits(o.circ->CentreY()) != Bits(p.circ->CentreY()) ||
             Bits(o.circ->Radius()) != Bits(p.circ->Radius())))
            return false;
    }
    return true;
}

// Each group whole and in order, its inputs before it, its outputs in it,
// and the counts kept with the steps.
void CheckGroups(const EList& list)
{
    int32_t groups = 0;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        if (!s.group)
            continue;
        const EGroup& g = *s.group;
        Check(s.groupIndex >= 0 && s.groupIndex < g.size && list.GroupFirst(n) == n - s.groupIndex);
        if (s.groupIndex > 0) {
            Check(list.StepPtr(n - 1)->group == s.group);
            continue;
        }
        ++groups;
        Check(n + g.size - 1 <= list.stepCount() && !g.outputs.empty());
        for (const int32_t input : g.inputs)
            Check(input >= 1 && input < n);
        Check(std::is_sorted(g.outputs.begin(), g.outputs.end()) && g.outputs.front() >= 0 &&
              g.outputs.back() < g.size);
    }
    Check(list.groupCount() == groups && list.HasGroups() == (groups > 0));
}

void CheckInvariants(const ELoadResult& r)
{
    Check(r.list != nullptr);
    const EList& list = *r.list;
    const int32_t records = std::max(r.records, 0);
    Check(list.stepCount() <= records);
    Check(static_cast<std::size_t>(list.stepCount()) + r.skipped.size() == static_cast<std::size_t>(records));
    Check(std::is_sorted(r.skipped.begin(), r.skipped.end()));
    Check(std::adjacent_find(r.skipped.begin(), r.skipped.end()) == r.skipped.end());
    Check(r.skipped.empty() || (r.skipped.front() >= 3 && r.skipped.back() <= records));
    int32_t points = 0;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        Check(s.number == n);
        Check(s.kind == s.object.kind);
        Check(s.kind == kPoint ? s.pointNo == ++points : s.pointNo == 0);
        const bool given = s.parentA == 0 && s.parentB == 0;
        // Every number is finite: given points because the first two default
        // to (0,0) and (1,0) and a block entry with a NaN or an infinity is
        // refused, the rest because what would lie beyond the largest double
        // is no step.
        // A point on a curve has one parent, a line or circle, and an allowed
        // parameter.
        const bool on = s.IsPointOn();
        if (on)
            Check(s.parentA < n && IsAllowedAlong(s.along) &&
                  (list.KindOf(s.parentA) == kLine || list.KindOf(s.parentA) == kCirc));
        else
            Check(given ? s.kind == kPoint : 1 <= s.parentA && s.parentA < n && 1 <= s.parentB && s.parentB < n);
        const EObject& o = s.object;
        Check(!o.point || o.point->IsFinite());
        Check(!o.line || (o.line->P1().IsFinite() && o.line->P2().IsFinite()));
        Check(!o.circ || (std::isfinite(o.circ->CentreX().Value()) && std::isfinite(o.circ->CentreY().Value()) &&
                          std::isfinite(o.circ->Radius().Value())));
        Check(n > 2 || given);
        if (s.kind == kLine)
            Check(s.parentA < s.parentB);
    }
    Check(list.pointCount() == points);
    CheckGroups(list);
}

int32_t ReadI32(const unsigned char* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Whether some line was built from a record naming its points in descending
// order. Such a line keeps the points in the order they were named, while
// the file names them ascending, so reopening the saved file rebuilds it
// through its points the other way round: the same line, but the rounding of
// what is derived from it can differ in the last bits.
bool HasDescendingLine(std::span<const unsigned char> bytes, const ELoadResult& r)
{
    std::size_t skipped = 0;
    int32_t step = 0;
    for (int32_t k = 1; k <= r.records; ++k) {
        if (skipped < r.skipped.size() && r.skipped[skipped] == k) {
            ++skipped;
            continue;
        }
        ++step;
        if (r.list->StepPtr(step)->kind != kLine)
            continue;
        const unsigned char* record = bytes.data() + 4 + 12 * static_cast<std::size_t>(k - 1);
        if (ReadI32(record) > ReadI32(record + 4))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::span<const unsigned char> bytes(data, size);
    const ELoadResult first = LoadConstruction(bytes);
    if (!first.ok()) {
        Check(first.list == nullptr);
        return 0;
    }
    CheckInvariants(first);

    // Saving what was opened and opening that gives back every step, with
    // nothing skipped.
    const std::vector<unsigned char> saved = StoreConstruction(*first.list);
    const ELoadResult second = LoadConstruction(saved);
    Check(second.ok());
    CheckInvariants(second);
    Check(second.records == first.list->stepCount());
    if (!HasDescendingLine(bytes, first)) {
        Check(second.skipped.empty());
        Check(SameSteps(*first.list, *second.list));
        Check(StoreConstruction(*second.list) == saved);
    }

    // From the second generation on, saving and opening is exact.
    const std::vector<unsigned char> again = StoreConstruction(*second.list);
    const ELoadResult third = LoadConstruction(again);
    Check(third.ok());
    Check(third.skipped.empty());
    Check(SameSteps(*second.list, *third.list));
    Check(StoreConstruction(*third.list) == again);

    // Deleting a step of a group takes the group whole and leaves the others
    // sound.
    for (int32_t n = 1; n <= third.list->stepCount(); ++n) {
        const EItem& s = *third.list->StepPtr(n);
        if (!s.group)
            continue;
        const int32_t first = n - s.groupIndex;
        const int32_t size = s.group->size;
        Check(third.list->DeleteStep(first + size / 2));
        Check(third.list->stepCount() <= third.records - size);
        CheckGroups(*third.list);
        break;
    }
    return 0;
}
