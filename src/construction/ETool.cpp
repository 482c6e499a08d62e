// Compound tools: checking one, applying one as a group of steps, counting moves.
#include "ETool.h"

#include <algorithm>
#include <numeric>

#include "CoreTexts.h"
#include "EScript.h"

namespace {

bool IsCurveKind(int32_t kind)
{
    return kind == kLine || kind == kCirc;
}

const char* InputKindWord(int32_t kind)
{
    return kind == kPoint ? "a point" : kind == kLine ? "a line" : "a circle";
}

// Left squared, since callers compare distances with each other or with a squared tolerance and
// need no root.
double SquaredDistance(const EPoint& p, const EPoint& q)
{
    const double dx = p.x.Value() - q.x.Value();
    const double dy = p.y.Value() - q.y.Value();
    return dx * dx + dy * dy;
}

// One step as the list will hold it: parents by number, the crossing named
// by their order.
struct PlannedStep {
    // Parents are step numbers in the list here, not the tool's slots.
    int32_t a = 0;
    int32_t b = 0;
    int32_t code = kVoid;
};

// The steps `tool` appends when applied to `inputs` with its first step at
// number `first` (the inputs are steps before it). Each is derived here,
// with the picks of its crossings made, so that a plan that is returned can
// be appended step by step without failing.
bool PlanTool(const EList& list, const ETool& tool, std::span<const int32_t> inputs, int32_t first,
              std::vector<PlannedStep>& plan, std::vector<EObject>& made, std::string& error)
{
    if (inputs.size() != tool.inputs.size()) {
        error = tool.name + " needs " + std::to_string(tool.inputs.size()) + " inputs, not " +
                std::to_string(inputs.size());
        return false;
    }
    const int32_t slots = tool.InputSlots() + static_cast<int32_t>(tool.steps.size());
    std::vector<int32_t> number(static_cast<std::size_t>(slots) + 1, 0);
    std::vector<const EObject*> object(static_cast<std::size_t>(slots) + 1, nullptr);
    int32_t slot = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const EToolInput& in = tool.inputs[i];
        // The bound matters when GroupIsToolUse plans a group that is already in the list: the
        // group's own steps and later ones exist there but cannot be its inputs. A curve without
        // two parents is refused because its points have slots to fill.
        const EItem* s = inputs[i] < first ? list.StepPtr(inputs[i]) : nullptr;
        if (!s || s->kind != in.kind || (in.kind != kPoint && (s->parentA == 0 || s->parentB == 0))) {
            error = tool.name + ": input " + std::to_string(i + 1) + " must be " + InputKindWord(in.kind);
            return false;
        }
        if (in.kind != kPoint) {
            for (const int32_t parent : {s->parentA, s->parentB}) {
                number[++slot] = parent;
                object[slot] = &list.StepPtr(parent)->object;
            }
        }
        number[++slot] = inputs[i];
        object[slot] = &s->object;
    }
    // Sized once before the loop, because `object` keeps pointers into `made` and a growing vector
    // would leave them dangling.
    made.assign(tool.steps.size(), EObject());
    plan.assign(tool.steps.size(), PlannedStep());
    for (std::size_t i = 0; i < tool.steps.size(); ++i) {
        const EToolStep& step = tool.steps[i];
        const int32_t own = tool.StepSlot(static_cast<int32_t>(i));
        // CheckTool tells why; this only keeps an unchecked tool in bounds.
        const auto earlier = [&](int32_t s) { return s >= 1 && s < own && object[s]; };
        if (!earlier(step.a) || !earlier(step.b) || (step.pick != EPick::kOrder && !earlier(step.pickSlot))) {
            error = tool.name + ": " + step.name + " names a step that is not before it";
            return false;
        }
        int32_t a = step.a;
        int32_t b = step.b;
        // ab and ba are the crossings named by the two orders of the parents, so swapping the
        // parents chooses the other one. For kNear with squared distances 4 for ab and 1 for ba,
        // the parents are swapped; for kAway they stay. A tie keeps the tool's order. Without
        // crossings the order also stays, and DeriveStep below decides whether the step can be
        // made.
        if (step.op == kPoint && step.pick != EPick::kOrder) {
            EPoint ab, ba;
            const EObject* at = object[step.pickSlot];
            if (at && at->point && EObject::Crossings(*object[a], *object[b], ab, ba)) {
                const double dab = SquaredDistance(ab, *at->point);
                const double dba = SquaredDistance(ba, *at->point);
                if (step.pick == EPick::kNear ? dba < dab : dba > dab)
                    std::swap(a, b);
            }
        }
        PlannedStep& p = plan[i];
        p.a = number[a];
        p.b = number[b];
        p.code = step.op;
        // A line names its lower-numbered point first, as AddStep stores it.
        if (p.code == kLine && p.a > p.b)
            std::swap(p.a, p.b);
        // The numbers may have been exchanged for a line, and the objects must follow them. If
        // slot a is step 7 and slot b is step 3, the line is planned as (3, 7) and the object of
        // slot b comes first.
        const bool aFirst = p.a == number[a];
        const EObject& pa = *object[aFirst ? a : b];
        const EObject& pb = *object[aFirst ? b : a];
        if (!DeriveStep({p.code, p.a, p.b, CrossingOfOrder(p.a, p.b)}, pa, pb, made[i])) {
            error = tool.name + ": " + step.name + " cannot be made from these inputs";
            return false;
        }
        // The number this step will have once the plan is appended, so later steps can name it
        // before it exists. With `first` at 8, the third step is 10.
        number[own] = first + static_cast<int32_t>(i);
        object[own] = &made[i];
    }
    return true;
}

// A crossing whose other crossing is a point the tool has already (the
// second crossing of two circles through P) is "the one away from P": the
// order of its parents names it only where the tool's own positions put
// it, and a use with P on the other side would give P again.
void PickAwayFromAPointThere(const EList& list, const EItem& s, std::span<const int32_t> slot, EToolStep& step)
{
    EPoint ab, ba;
    if (!s.object.point ||
        !EObject::Crossings(list.StepPtr(s.parentA)->object, list.StepPtr(s.parentB)->object, ab, ba))
        return;
    const EPoint& taken = *s.object.point;
    // Of the two crossings, the one nearer to the step's point is the step itself, and the farther
    // one is the other.
    const EPoint& other = SquaredDistance(ab, taken) <= SquaredDistance(ba, taken) ? ba : ab;
    const auto At = [](const EPoint& p, const EPoint& q) {
        // The tolerance is squared like the distance: 1e-9 times the larger coordinate of q, with
        // a scale of at least 1. A coordinate of 1000 allows a distance of 1e-6.
        const double scale = std::max({1.0, std::abs(q.x.Value()), std::abs(q.y.Value())});
        return SquaredDistance(p, q) <= 1e-18 * scale * scale;
    };
    // Where both crossings coincide, as at a tangent point, "away" cannot tell them apart, so the
    // order of the parents stays in charge.
    if (At(other, taken))
        return;
    // Looks only at earlier steps that already have a slot, since a pick has to name a slot before
    // the step's own. The lowest-numbered match is taken.
    for (int32_t n = 1; n < s.number; ++n) {
        const EItem& p = *list.StepPtr(n);
        if (slot[static_cast<std::size_t>(n)] != 0 && p.kind == kPoint && p.object.point &&
            At(*p.object.point, other)) {
            step.pick = EPick::kAway;
            step.pickSlot = slot[static_cast<std::size_t>(n)];
            return;
        }
    }
}

}  // namespace

// Slots count from 1, so this sum is also the number of the last input slot.
int32_t ETool::InputSlots() const
{
    return std::accumulate(inputs.begin(), inputs.end(), 0,
                           [](int32_t sum, const EToolInput& in) { return sum + in.SlotCount(); });
}

std::string CheckTool(const ETool& tool)
{
    // Returns the first reason found, or an empty string for a usable tool. The structure is
    // checked first, because the trial construction at the end relies on slots and kinds being in
    // order.
    if (tool.name.empty())
        return "the tool has no name";
    if (tool.inputs.empty())
        return tool.name + " has no inputs";
    if (tool.steps.empty())
        return tool.name + " has no steps";
    // The kind of each slot and the inputs it depends on (one bit each).
    constexpr std::size_t kMaxInputs = 64;
    // A bit per input has to fit the 64-bit masks in `depends`; shifting by 64 or more would be
    // undefined.
    if (tool.inputs.size() > kMaxInputs)
        return tool.name + " has more than " + std::to_string(kMaxInputs) + " inputs";
    // Entry 0 is a filler so that a slot number indexes both vectors directly, and slot 0 can mean
    // none.
    std::vector<int32_t> kind(1, kVoid);
    std::vector<uint64_t> depends(1, 0);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < tool.inputs.size(); ++i) {
        const EToolInput& in = tool.inputs[i];
        if (in.kind != kPoint && !IsCurveKind(in.kind))
            return tool.name + ": input " + in.name + " has no kind a tool can take";
        const uint64_t bit = uint64_t{1} << i;
        // The points go in before their curve, in the slot order PlanTool uses. All three carry
        // the same bit, so using just a point of a curve counts as using that input.
        if (in.kind != kPoint) {
            kind.insert(kind.end(), {kPoint, kPoint});
            depends.insert(depends.end(), {bit, bit});
            names.insert(names.end(), {in.points[0], in.points[1]});
        }
        kind.push_back(in.kind);
        depends.push_back(bit);
        names.push_back(in.name);
    }
    for (const EToolStep& step : tool.steps) {
        // The slot this step is about to take; requiring smaller slots rules out cycles and
        // references to itself.
        const int32_t own = static_cast<int32_t>(kind.size());
        const auto earlier = [&](int32_t slot) { return slot >= 1 && slot < own; };
        if (!earlier(step.a) || !earlier(step.b))
            return tool.name + ": " + step.name + " names a step that is not before it";
        const bool points = kind[step.a] == kPoint && kind[step.b] == kPoint;
        const bool curves = IsCurveKind(kind[step.a]) && IsCurveKind(kind[step.b]);
        // A point needs two curves as parents, and a line or circle needs two points. Any other
        // operation fails here as well.
        if (step.op == kPoint ? !curves : !(IsCurveKind(step.op) && points))
            return tool.name + ": " + step.name +
                   (step.op == kPoint ? " needs two lines or circles" : " needs two points");
        uint64_t deps = depends[step.a] | depends[step.b];
        if (step.pick != EPick::kOrder) {
            if (!earlier(step.pickSlot) || kind[step.pickSlot] != kPoint)
                return tool.name + ": " + step.name + " picks its crossing by a point that is not before it";
            // The pick point decides which crossing results, so the step depends on it as much as
            // on its parents.
            deps |= depends[step.pickSlot];
        }
        kind.push_back(step.op);
        depends.push_back(deps);
        names.push_back(step.name);
    }
    // Sorting a copy brings equal names next to each other, where adjacent_find sees them. The
    // points of curve inputs take part too.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    if (const auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end())
        return tool.name + ": the name " + *twice + " is given twice";
    if (tool.outputs.empty())
        return tool.name + " has no outputs";
    uint64_t used = 0;
    // Outputs are indexes into the steps and must strictly ascend: 0, 2 passes, while 2, 0 and 1,
    // 1 do not. Starting at -1 also refuses negative indexes.
    int32_t previous = -1;
    for (const int32_t output : tool.outputs) {
        if (output <= previous || output >= static_cast<int32_t>(tool.steps.size()))
            return tool.name + ": the outputs must be steps, each named once";
        previous = output;
        used |= depends[static_cast<std::size_t>(tool.StepSlot(output))];
    }
    // A clear bit is an input that changes no output. With three inputs and `used` at binary 101,
    // the second input is reported.
    for (std::size_t i = 0; i < tool.inputs.size(); ++i)
        if (!(used >> i & 1))
            return tool.name + ": no output depends on the input " + tool.inputs[i].name;

    // Made at its own positions.
    EList list;
    // The trial runs on a local list and goes through ApplyTool itself, so a tool whose circles do
    // not meet at its own positions is refused here and not at its first use.
    std::vector<int32_t> inputs;
    if (std::string why = GiveToolExample(tool, list, inputs); !why.empty())
        return why;
    const EToolApplied applied = ApplyTool(list, tool, inputs);
    if (!applied.ok)
        return applied.error + " (at the tool's own positions)";
    return std::string();
}

ETool ToolFromSteps(const EList& list, std::span<const int32_t> outputs, const std::string& name,
                    const std::string& title, std::string& error, std::span<const int32_t> curves)
{
    ETool tool;
    tool.name = name;
    tool.title = title;
    const auto Fail = [&](std::string why) {
        error = std::move(why);
        return ETool();
    };
    const std::size_t count = static_cast<std::size_t>(list.stepCount()) + 1;
    std::vector<char> needed(count, 0);
    std::vector<char> bound(count, 0);
    // The bound curve whose defining point a step is; 0 for none.
    std::vector<int32_t> pointOf(count, 0);
    for (const int32_t n : curves) {
        const EItem* s = list.StepPtr(n);
        if (!s || !IsCurveKind(s->kind) || s->parentA == 0 || s->parentB == 0)
            return Fail("an input bound whole must be a line or circle");
        // An input whether or not a step uses the curve itself: a tool of a
        // point and a line may use only the line's points.
        bound[static_cast<std::size_t>(n)] = needed[static_cast<std::size_t>(n)] = 1;
    }
    for (const int32_t n : outputs) {
        const EItem* s = list.StepPtr(n);
        if (!s || s->IsGivenPoint())
            return Fail("an output must be a step made from others");
        if (bound[static_cast<std::size_t>(n)])
            return Fail(StepName(list, n) + " is an output and cannot be an input");
        needed[static_cast<std::size_t>(n)] = 1;
    }
    // The steps the outputs are made from, found downwards (parents are
    // always earlier steps), down to the given points and the bound curves'
    // points. A bound curve nothing uses is an input no output depends on,
    // which CheckTool names.
    for (int32_t n = list.stepCount(); n >= 1; --n) {
        const auto at = static_cast<std::size_t>(n);
        const EItem& s = *list.StepPtr(n);
        if (!needed[at] || s.IsGivenPoint() || pointOf[at] != 0)
            continue;
        // Where such a point lies is a choice, not a construction: a tool
        // could only repeat one choice.
        if (s.IsPointOn())
            return Fail(StepName(list, n) + " is a point placed on a line or circle: a tool cannot make it");
        for (const int32_t parent : {s.parentA, s.parentB}) {
            needed[static_cast<std::size_t>(parent)] = 1;
            if (!bound[at])
                continue;
            int32_t& owner = pointOf[static_cast<std::size_t>(parent)];
            if (owner != 0 && owner != n)
                return Fail(StepName(list, n) + " and " + StepName(list, owner) + " share the point " +
                            StepName(list, parent) + ": only one of them can be an input");
            owner = n;
        }
    }
    for (const int32_t n : outputs)
        if (pointOf[static_cast<std::size_t>(n)] != 0)
            return Fail(StepName(list, n) + " is an output and cannot be an input");

    // Slots in step order: the inputs first (a bound curve where the curve
    // is), then the steps, so that every crossing keeps the order of its
    // parents.
    std::vector<int32_t> slot(count, 0);
    std::vector<std::string> names;
    const auto Name = [&](int32_t n) {
        std::string label = StepName(list, n);
        if (std::find(names.begin(), names.end(), label) != names.end())
            label += "_" + std::to_string(n);
        names.push_back(label);
        return label;
    };
    int32_t slots = 0;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const auto at = static_cast<std::size_t>(n);
        const EItem& s = *list.StepPtr(n);
        if (!needed[at] || pointOf[at] != 0 || !(s.IsGivenPoint() || bound[at]))
            continue;
        EToolInput in;
        in.kind = s.kind;
        if (bound[at]) {
            const int32_t points[2] = {s.parentA, s.parentB};
            for (int k = 0; k < 2; ++k) {
                in.points[k] = Name(points[k]);
                in.at[k] = *list.StepPtr(points[k])->object.point;
                slot[static_cast<std::size_t>(points[k])] = ++slots;
            }
        } else {
            in.at[0] = *s.object.point;
        }
        in.name = Name(n);
        tool.inputs.push_back(std::move(in));
        slot[at] = ++slots;
    }
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const auto at = static_cast<std::size_t>(n);
        const EItem& s = *list.StepPtr(n);
        if (!needed[at] || slot[at] != 0)
            continue;
        EToolStep step;
        step.name = Name(n);
        step.op = s.kind;
        step.a = slot[static_cast<std::size_t>(s.parentA)];
        step.b = slot[static_cast<std::size_t>(s.parentB)];
        if (s.kind == kPoint)
            PickAwayFromAPointThere(list, s, slot, step);
        slot[at] = ++slots;
        tool.steps.push_back(std::move(step));
    }
    for (const int32_t n : outputs)
        tool.outputs.push_back(slot[static_cast<std::size_t>(n)] - tool.InputSlots() - 1);
    std::sort(tool.outputs.begin(), tool.outputs.end());
    tool.outputs.erase(std::unique(tool.outputs.begin(), tool.outputs.end()), tool.outputs.end());
    error = CheckTool(tool);
    return error.empty() ? tool : ETool();
}

std::vector<int32_t> ToolCurveChoices(const EList& list, std::span<const int32_t> outputs)
{
    enum : char { kNot, kNeeded, kOutput };
    // Roles are indexed by step number. Output numbers that have no step in the list are skipped.
    std::vector<char> role(static_cast<std::size_t>(list.stepCount()) + 1, kNot);
    for (const int32_t n : outputs)
        if (list.StepPtr(n))
            role[static_cast<std::size_t>(n)] = kOutput;
    // Parents have lower numbers, so one downward pass reaches everything the outputs rest on. A
    // role already set is kept: an output that another output uses stays kOutput and is not
    // offered as an input.
    for (int32_t n = list.stepCount(); n >= 1; --n) {
        const EItem& s = *list.StepPtr(n);
        if (role[static_cast<std::size_t>(n)] != kNot && !s.IsGivenPoint())
            for (const int32_t parent : {s.parentA, s.parentB})
                if (role[static_cast<std::size_t>(parent)] == kNot)
                    role[static_cast<std::size_t>(parent)] = kNeeded;
    }
    // A curve used, or one whose two points are.
    std::vector<int32_t> curves;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        const auto Role = [&](int32_t k) { return role[static_cast<std::size_t>(k)]; };
        // The second case offers a curve the outputs do not use themselves: if A and B are both
        // needed, the line AB is a choice even when nothing is built on it.
        if (IsCurveKind(s.kind) && s.parentA != 0 && s.parentB != 0 && Role(n) != kOutput &&
            (Role(n) == kNeeded || (Role(s.parentA) == kNeeded && Role(s.parentB) == kNeeded)))
            curves.push_back(n);
    }
    return curves;
}

std::string GiveToolExample(const ETool& tool, EList& list, std::vector<int32_t>& inputs)
{
    // Appends the inputs at the tool's own positions and collects their step numbers. On a failure
    // the inputs made so far stay in the list, so the caller should be ready to drop it.
    for (const EToolInput& in : tool.inputs) {
        if (!in.at[0].IsFinite() || (in.kind != kPoint && !in.at[1].IsFinite()))
            return tool.name + ": input " + in.name + " has no position";
        list.AddGiven(EObject(in.at[0]));
        if (in.kind != kPoint) {
            list.AddGiven(EObject(in.at[1]));
            // The curve is built on the two points just given, which are the last two steps. In a
            // list that had no steps, they are 1 and 2 and the curve is 3.
            if (!list.AddStep(list.stepCount() - 1, list.stepCount(), in.kind))
                return tool.name + ": input " + in.name + " cannot be made at its own points";
        }
        // The last step is the input itself: the point, or the curve after its two points.
        inputs.push_back(list.stepCount());
    }
    return std::string();
}

EToolApplied ApplyTool(EList& list, const ETool& tool, std::span<const int32_t> inputs)
{
    EToolApplied result;
    const int32_t first = list.stepCount() + 1;
    std::vector<PlannedStep> plan;
    std::vector<EObject> made;
    // Planning comes before any change, so unsuitable inputs leave the list as it was.
    if (!PlanTool(list, tool, inputs, first, plan, made, result.error))
        return result;
    for (const PlannedStep& p : plan) {
        if (!list.AddStep(p.a, p.b, p.code)) {
            // The plan derived every step as AddStep does; should they ever
            // differ, what was appended goes again.
            if (list.stepCount() >= first)
                list.DeleteStep(first);
            result.error = tool.name + " cannot be made from these inputs";
            return result;
        }
    }
    // The group remembers the tool's name, its inputs and its outputs, which is what
    // GroupIsToolUse needs to plan the use again and compare.
    auto group = std::make_shared<EGroup>();
    group->tool = tool.name;
    group->size = static_cast<int32_t>(plan.size());
    group->inputs.assign(inputs.begin(), inputs.end());
    group->outputs = tool.outputs;
    // Helper steps are hidden and the outputs stay visible. This has to come before MakeGroup,
    // which is handed the group by move.
    for (int32_t i = 0; i < group->size; ++i)
        if (!group->IsOutput(i))
            list.SetHidden(first + i, true);
    list.MakeGroup(first, std::move(group));
    result.ok = true;
    result.first = first;
    return result;
}

bool CanApplyTool(const EList& list, const ETool& tool, std::span<const int32_t> inputs, std::string* error)
{
    // Runs the same plan as ApplyTool and throws the objects away, so both accept the same inputs
    // while this one leaves the list unchanged.
    std::vector<EObject> outputs;
    return ToolOutputs(list, tool, inputs, outputs, error);
}

bool ToolOutputs(const EList& list, const ETool& tool, std::span<const int32_t> inputs, std::vector<EObject>& outputs,
                 std::string* error)
{
    std::vector<PlannedStep> plan;
    std::vector<EObject> made;
    std::string why;
    // Plans from the number the next step would get, just as ApplyTool does.
    const bool ok = PlanTool(list, tool, inputs, list.stepCount() + 1, plan, made, why);
    // Cleared whatever the outcome, so a failed call leaves no objects from an earlier one.
    outputs.clear();
    if (ok)
        for (const int32_t output : tool.outputs)
            outputs.push_back(made.at(static_cast<std::size_t>(output)));
    // Also written on success, when it clears an older message.
    if (error)
        *error = std::move(why);
    return ok;
}

bool EToolSet::Add(std::shared_ptr<const ETool> tool)
{
    if (!tool)
        return false;
    // Copied out first because the same call below gives the tool away.
    const std::string name = tool->name;
    // A name that is taken keeps its first tool, and the result is false.
    return m_tools.emplace(name, std::move(tool)).second;
}

// The set keeps ownership; the pointer is good for as long as the set, or another owner, holds the
// tool.
const ETool* EToolSet::Find(std::string_view name) const
{
    const auto it = m_tools.find(name);
    return it == m_tools.end() ? nullptr : it->second.get();
}

std::vector<const ETool*> EToolSet::All() const
{
    std::vector<const ETool*> all;
    for (const auto& [name, tool] : m_tools)
        all.push_back(tool.get());
    return all;
}

bool GroupIsToolUse(const EList& list, int32_t first, const ETool& tool)
{
    const EItem* head = list.StepPtr(first);
    if (!head || !head->group || head->groupIndex != 0 || head->group->tool != tool.name ||
        head->group->outputs != tool.outputs)
        return false;
    const EGroup& group = *head->group;
    std::vector<PlannedStep> plan;
    std::string error;
    std::vector<EObject> made;
    if (!PlanTool(list, tool, group.inputs, first, plan, made, error) ||
        static_cast<int32_t>(plan.size()) != group.size)
        return false;
    for (int32_t i = 0; i < group.size; ++i) {
        const EItem& s = *list.StepPtr(first + i);
        const PlannedStep& p = plan[static_cast<std::size_t>(i)];
        if (s.kind != p.code || s.parentA != p.a || s.parentB != p.b || s.hidden == group.IsOutput(i))
            return false;
    }
    return true;
}

EMoves CountMoves(const EList& list, int32_t kept)
{
    EMoves m;
    m.lines = list.lineCount();
    m.circles = list.circleCount();
    m.moves = list.groupCount() + m.lines + m.circles - list.groupedCurveCount();
    // The counts are kept for the whole list: the first steps are taken off
    // one by one, which costs no more than the start is long.
    kept = std::min(kept, list.stepCount());
    for (int32_t n = 1; n <= kept; ++n) {
        const EItem& s = *list.StepPtr(n);
        const bool line = s.kind == kLine, circle = s.kind == kCirc;
        m.lines -= line;
        m.circles -= circle;
        if (!s.group)
            m.moves -= line || circle;
        else if (s.groupIndex == s.group->size - 1)
            m.moves -= 1;  // a use wholly among the kept steps
    }
    return m;
}

std::string MovesText(const EMoves& m)
{
    // One move has a text of its own, so that English needs no translation;
    // every other count takes the language's plural, as French says "0 coup".
    //: The moves of a construction (each step or tool use one): its lines (L) and circles (C).
    const std::string pattern = m.moves == 1
                                    ? CoreText("Moves", QT_TRANSLATE_NOOP("Moves", "1 move (%1 L, %2 C)"))
                                    : CoreText("Moves", QT_TRANSLATE_N_NOOP("Moves", "%n moves (%1 L, %2 C)"), m.moves);
    return FillText(pattern, std::to_string(m.lines), std::to_string(m.circles));
}
