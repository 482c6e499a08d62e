/*
 * Stores the steps of a construction in one array and appends, deletes, groups and hides them.
 * Each of these changes calls Touch before it alters the stored steps, so that a running record
 * can still copy the old ones, and raises the revision afterwards. Count keeps the totals in line
 * with the steps that come, go or join a group. Parents have lower numbers than the steps made
 * from them, which lets a deletion settle its whole cascade in one upward pass.
 */
#include "EList.h"

#include <algorithm>
#include <iterator>
#include <utility>

EList::EList()
{
    pending.Bind(this);
}

bool EList::Seed()
{
    // On the emptied list the two points get the numbers and point ranks 1 and 2, which give the
    // letters A and B.
    Clear();
    AddGiven(EObject(EPoint(0.0, 0.0)));
    AddGiven(EObject(EPoint(1.0, 0.0)));
    return true;
}

void EList::Clear()
{
    // Must come before the array is emptied, or a running record would have nothing left to copy.
    Touch(1);
    m_steps.clear();
    m_pointCount = 0;
    m_lineCount = 0;
    m_circleCount = 0;
    m_groupCount = 0;
    m_groupedCurveCount = 0;
    ++m_revision;
    pending.Empty();
}

void EList::Touch(int32_t from)
{
    m_changedFrom = std::min(m_changedFrom, from);
    if (!m_recording || from > m_record.keep)
        return;
    // Steps from..keep are still as they were when the record started: only
    // steps after keep have been touched since.
    std::vector<EItem> saved;
    // The newly touched steps go in front of those saved earlier. With keep 5 and from 3, steps 3
    // to 5 are put before the old `removed` and keep becomes 2; a later touch of step 4 then saves
    // nothing, as its old state is already held.
    saved.reserve(static_cast<std::size_t>(m_record.keep - from + 1) + m_record.removed.size());
    saved.insert(saved.end(), m_steps.begin() + (from - 1), m_steps.begin() + m_record.keep);
    saved.insert(saved.end(), std::make_move_iterator(m_record.removed.begin()),
                 std::make_move_iterator(m_record.removed.end()));
    m_record.removed = std::move(saved);
    m_record.keep = from - 1;
}

void EList::Count(const EItem& step, int32_t sign)
{
    switch (step.kind) {
    case kPoint: m_pointCount += sign; break;
    case kLine: m_lineCount += sign; break;
    case kCirc: m_circleCount += sign; break;
    default: break;
    }
    // A group counts once, at its step with index 0. The totals therefore depend on a step's group
    // fields, which must not change without a Count before and after.
    if (step.group) {
        m_groupCount += step.groupIndex == 0 ? sign : 0;
        m_groupedCurveCount += step.kind == kLine || step.kind == kCirc ? sign : 0;
    }
}

void EList::StartRecord()
{
    m_recording = true;
    m_record.keep = stepCount();
    m_record.removed.clear();
}

EList::Record EList::TakeRecord()
{
    m_recording = false;
    Record record = std::move(m_record);
    m_record = Record();
    return record;
}

int32_t EList::TakeChangedFrom()
{
    // The idle mark is the largest int32_t so that Touch can take a plain minimum; callers see it
    // as 0.
    const int32_t from = m_changedFrom == kNothingChanged ? 0 : m_changedFrom;
    m_changedFrom = kNothingChanged;
    return from;
}

void EList::Append(EItem&& step)
{
    // Number and point rank are set here whatever the step brought along. The rank is read before
    // Count raises the total: with two points present, a new point gets 3.
    step.number = stepCount() + 1;
    Touch(step.number);
    step.pointNo = step.kind == kPoint ? m_pointCount + 1 : 0;
    Count(step, +1);
    m_steps.push_back(std::move(step));
    ++m_revision;
    pending.Empty();
}

bool EList::AddGiven(const EObject& object)
{
    Append(EItem(object));
    return true;
}

bool EList::AddStep(int32_t a, int32_t b, int32_t code)
{
    const int32_t count = stepCount();
    // Code 0 is what DefaultCode answers for a pair without a default, so such a pair adds
    // nothing.
    if (a < 1 || a > count || b < 1 || b > count || code == 0)
        return false;
    // A line names its lower-numbered point first (Derive derives it in that
    // order too).
    if (code == kLine && a > b)
        std::swap(a, b);
    EItem step;
    if (!Derive(a, b, code, step.object))
        return false;
    step.parentA = a;
    step.parentB = b;
    step.kind = code;
    // For a crossing the order asked for is the choice: parents 2,5 take the lower-first crossing,
    // 5,2 the other.
    step.crossing = CrossingOfOrder(a, b);
    Append(std::move(step));
    return true;
}

bool EList::AddOn(int32_t carrier, double along)
{
    // Points into the step array, so it must not be used after Append, which may move the array.
    const EItem* c = StepPtr(carrier);
    if (!c || (c->kind != kLine && c->kind != kCirc))
        return false;
    EItem step;
    step.kind = kPoint;
    step.parentA = carrier;
    step.along = along;
    // parentB stays 0, which marks the step as a point on a curve; an empty object fills the
    // second parent's place.
    if (!DeriveStep(step.Rule(), c->object, EObject(), step.object))
        return false;
    Append(std::move(step));
    return true;
}

bool EList::DeleteStep(int32_t n)
{
    const int32_t count = stepCount();
    if (n < 1 || n > count)
        return false;
    // Goes back to the first step of the group: step 7 with group index 2 gives 5. A step without
    // a group has index 0 and keeps its own number.
    n = m_steps[n - 1].GroupFirst();
    Touch(n);

    // Parents are always earlier steps, so one upward pass from n finds every
    // step that depends on n directly or through other steps. newNumber[k - n]
    // is the number step k keeps, 0 when it goes; steps before n keep theirs.
    std::vector<int32_t> newNumber(static_cast<std::size_t>(count - n) + 1, 0);
    const auto renumbered = [&](int32_t k) { return k < n ? k : newNumber[static_cast<std::size_t>(k - n)]; };
    // A parent number of 0 lies below n, so a missing parent never counts as gone.
    const auto gone = [&](int32_t k) { return k >= n && renumbered(k) == 0; };
    // Taken before the pass, because Count lowers the total as steps go. Less the points from n
    // on, it gives the rank at which renumbering resumes.
    const int32_t allPoints = m_pointCount;
    int32_t kept = n - 1;
    int32_t pointsFromN = 0;
    bool groupGoes = false;
    for (int32_t k = n; k <= count; ++k) {
        const EItem& s = m_steps[k - 1];
        pointsFromN += s.pointNo != 0;
        bool goes = k == n;
        if (s.group && s.groupIndex > 0) {
            goes = groupGoes;
        } else if (s.group) {
            // A group is decided at its first step, for all its steps: it goes
            // when an input goes or a parent outside it does.
            const int32_t last = std::min(count, k + s.group->size - 1);
            for (const int32_t input : s.group->inputs)
                goes = goes || gone(input);
            // Parents inside the group are skipped: their new numbers are not assigned yet and
            // would still read as 0, which means gone.
            for (int32_t m = k; m <= last && !goes; ++m) {
                const EItem& member = m_steps[m - 1];
                goes = (member.parentA < k && gone(member.parentA)) || (member.parentB < k && gone(member.parentB));
            }
            groupGoes = goes;
        } else {
            goes = goes || gone(s.parentA) || gone(s.parentB);
        }
        // With n = 3 and six steps, of which only step 4 depends on 3, newNumber becomes 0,0,3,4:
        // steps 5 and 6 move to 3 and 4.
        if (goes)
            Count(s, -1);
        else
            newNumber[static_cast<std::size_t>(k - n)] = ++kept;
    }

    // Close up numbers, parents and point letters in place. A group whose
    // inputs are renumbered gets a renumbered copy, shared by its steps.
    int32_t points = allPoints - pointsFromN;
    std::shared_ptr<const EGroup> before, after;
    for (int32_t k = n + 1; k <= count; ++k) {
        const int32_t to = newNumber[static_cast<std::size_t>(k - n)];
        if (to == 0)
            continue;
        // Step n itself always goes, so `to` is less than k, and the move overwrites only a place
        // whose step has gone or has already moved down.
        EItem& s = m_steps[to - 1];
        s = std::move(m_steps[k - 1]);
        s.number = to;
        s.parentA = renumbered(s.parentA);
        s.parentB = renumbered(s.parentB);
        if (s.pointNo != 0)
            s.pointNo = ++points;
        if (s.group && s.groupIndex == 0) {
            before = s.group;
            after = s.group;
            // The group is shared and const, and copies of its steps may hold it too, so changed
            // inputs need a new EGroup. A kept group has no input that went, so each renumbered
            // input is a real step.
            if (std::any_of(before->inputs.begin(), before->inputs.end(), [&](int32_t i) { return i >= n; })) {
                auto copy = std::make_shared<EGroup>(*before);
                for (int32_t& input : copy->inputs)
                    input = renumbered(input);
                after = std::move(copy);
            }
        }
        // Later members still point to the old group and switch to the same new one here, so the
        // steps go on sharing a single object.
        if (s.group && s.group == before)
            s.group = after;
    }
    m_steps.resize(static_cast<std::size_t>(kept));
    ++m_revision;
    pending.Empty();
    return true;
}

bool EList::MakeGroup(int32_t first, std::shared_ptr<const EGroup> group)
{
    // Every test comes before Touch, so a refusal changes nothing. With eight steps and first = 6,
    // at most three steps fit.
    if (!group || group->size < 1 || first < 1 || group->size > stepCount() - first + 1 || group->outputs.empty())
        return false;
    for (const int32_t input : group->inputs)
        if (input < 1 || input >= first)
            return false;
    // Starting at -1 refuses negative positions, and each output must exceed the last: IsOutput
    // searches them by halving and needs them sorted.
    int32_t previous = -1;
    for (const int32_t output : group->outputs) {
        if (output <= previous || output >= group->size)
            return false;
        previous = output;
    }
    for (int32_t k = first; k < first + group->size; ++k)
        if (m_steps[k - 1].group)
            return false;
    Touch(first);
    for (int32_t i = 0; i < group->size; ++i) {
        EItem& s = m_steps[first - 1 + i];
        // Taken out and counted in again around the change: the kind totals end as they were,
        // while the group totals take in the new membership.
        Count(s, -1);
        s.group = group;
        s.groupIndex = i;
        Count(s, +1);
    }
    ++m_revision;
    return true;
}

int32_t EList::GroupFirst(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s && s->group ? s->GroupFirst() : 0;
}

std::string EList::UseText(const EGroup& group) const
{
    std::string text = group.tool + "(";
    // Reads the inputs by their current numbers, so the group must be one whose numbering matches
    // this list.
    for (std::size_t i = 0; i < group.inputs.size(); ++i)
        text += (i > 0 ? "," : "") + ToDisplayUtf8(Label(group.inputs[i]).View());
    return text + ")";
}

bool EList::HasGroups() const
{
    return std::any_of(m_steps.begin(), m_steps.end(), [](const EItem& s) { return s.group != nullptr; });
}

bool EList::SetHidden(int32_t n, bool hidden)
{
    // Asking for the state a step already has is refused, so neither the revision nor the change
    // mark moves for it.
    if (n < 1 || n > stepCount() || m_steps[n - 1].hidden == hidden)
        return false;
    Touch(n);
    m_steps[n - 1].hidden = hidden;
    ++m_revision;
    return true;
}

bool EList::IsHidden(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s && s->hidden;
}

bool EList::HasHiddenSteps() const
{
    for (const EItem& s : m_steps)
        if (s.hidden)
            return true;
    return false;
}

const EItem* EList::StepPtr(int32_t n) const
{
    if (n < 1 || n > stepCount())
        return nullptr;
    // Valid only until the array changes; a caller that adds or deletes steps must look the step
    // up again.
    return &m_steps[n - 1];
}

EItem EList::GetStep(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s ? *s : EItem();
}

EItem EList::StepAtIndex(int32_t i) const
{
    // Turns a 0-based row into a 1-based step number.
    return GetStep(i + 1);
}

int32_t EList::KindOf(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s ? s->kind : kVoid;
}

int32_t EList::DefaultCode(int32_t a, int32_t b) const
{
    const int32_t ka = KindOf(a);
    const int32_t kb = KindOf(b);
    const bool curveA = ka == kLine || ka == kCirc;
    const bool curveB = kb == kLine || kb == kCirc;
    // Only two curves have a default, their crossing; two points could make a line or a circle, so
    // that pair gives 0.
    return curveA && curveB ? kPoint : 0;
}

bool EList::Derive(int32_t a, int32_t b, int32_t code, EObject& out) const
{
    // Stands for a parent that does not exist, so that DeriveStep gets an object either way.
    static const EObject kNone;
    const EItem* sa = StepPtr(a);
    const EItem* sb = StepPtr(b);
    return DeriveStep({code, a, b, CrossingOfOrder(a, b)}, sa ? sa->object : kNone, sb ? sb->object : kNone, out);
}

std::string StepListText(const EList& list)
{
    std::string text;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        // The break goes before each row but the first, so an empty list gives empty text and the
        // last row has none after it.
        if (n > 1)
            text += '\n';
        text += ToDisplayUtf8(list.ListLine(n).View());
    }
    return text;
}
