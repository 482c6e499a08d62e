#include "EList.h"

#include <utility>

EList::EList()
{
    pending.Bind(this);
}

bool EList::Seed()
{
    Clear();
    AddGiven(EObject(EPoint(0.0, 0.0)));
    AddGiven(EObject(EPoint(1.0, 0.0)));
    return true;
}

void EList::Clear()
{
    m_steps.clear();
    m_pointCount = 0;
    ++m_revision;
    changed = false;
    pending.Empty();
}

void EList::Append(EItem&& step)
{
    if (step.kind == kPoint)
        step.pointNo = ++m_pointCount;
    step.number = stepCount() + 1;
    m_steps.push_back(std::move(step));
    ++m_revision;
    changed = true;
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
    if (a < 1 || a > count || b < 1 || b > count || code == 0)
        return false;
    // A line names its lower-numbered point first, and is derived in that
    // order too: the file keeps only the parents, so deriving from the order of
    // choice would give a line that runs the other way from the one a reopened
    // file rebuilds, and values derived from it could differ in the last bits.
    if (code == kLine && a > b)
        std::swap(a, b);
    EItem step;
    if (!step.object.Derive(m_steps[a - 1].object, m_steps[b - 1].object, code))
        return false;
    step.parentA = a;
    step.parentB = b;
    step.kind = code;
    Append(std::move(step));
    return true;
}

bool EList::DeleteStep(int32_t n)
{
    const int32_t count = stepCount();
    if (n < 1 || n > count)
        return false;

    // Parents are always earlier steps, so one upward pass finds every step
    // that depends on n directly or through other steps. newNumber[k] is the
    // number step k keeps, 0 when it goes.
    std::vector<int32_t> newNumber(static_cast<std::size_t>(count) + 1, 0);
    for (int32_t k = 1; k < n; ++k)
        newNumber[k] = k;
    int32_t kept = n - 1;
    for (int32_t k = n + 1; k <= count; ++k) {
        const EItem& s = m_steps[k - 1];
        const bool dependsOnDeleted = (s.parentA >= n && newNumber[s.parentA] == 0) ||
                                      (s.parentB >= n && newNumber[s.parentB] == 0);
        if (!dependsOnDeleted)
            newNumber[k] = ++kept;
    }

    // Close up numbers, parents and point letters in place.
    int32_t points = 0;
    for (int32_t k = 1; k < n; ++k)
        if (m_steps[k - 1].pointNo != 0)
            ++points;
    for (int32_t k = n + 1; k <= count; ++k) {
        const int32_t to = newNumber[k];
        if (to == 0)
            continue;
        EItem& s = m_steps[to - 1];
        s = std::move(m_steps[k - 1]);
        s.number = to;
        s.parentA = newNumber[s.parentA];
        s.parentB = newNumber[s.parentB];
        if (s.pointNo != 0)
            s.pointNo = ++points;
    }
    m_steps.resize(static_cast<std::size_t>(kept));
    m_pointCount = points;
    ++m_revision;
    changed = true;
    pending.Empty();
    return true;
}

bool EList::SetHidden(int32_t n, bool hidden)
{
    if (n < 1 || n > stepCount() || m_steps[n - 1].hidden == hidden)
        return false;
    m_steps[n - 1].hidden = hidden;
    ++m_revision;
    changed = true;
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
    return &m_steps[n - 1];
}

EItem EList::GetStep(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s ? *s : EItem();
}

EItem EList::StepAtIndex(int32_t i) const
{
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
    return curveA && curveB ? kPoint : 0;
}

bool EList::Derive(int32_t a, int32_t b, int32_t code, EObject& out) const
{
    // The same order as AddStep, so a pending line is the line it constructs.
    if (code == kLine && a > b)
        std::swap(a, b);
    static const EObject kNone;
    const EItem* sa = StepPtr(a);
    const EItem* sb = StepPtr(b);
    return out.Derive(sa ? sa->object : kNone, sb ? sb->object : kNone, code);
}

bool EList::TakeChanged()
{
    const bool was = changed;
    changed = false;
    return was;
}

bool EList::SetChanged(bool flag)
{
    changed = flag;
    return true;
}
