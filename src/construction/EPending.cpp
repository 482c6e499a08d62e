/*
 * Turns picks of steps into a pair of step numbers with a combining code, and hands that pair to
 * the bound list to build. Clicks pass through Select to Set, which checks the numbers against the
 * list and settles the code; clicking the stored pair again constructs it. Bind must come first,
 * since without a list the calls that set, swap or build return false.
 */
#include "EPending.h"

#include <utility>

#include "EList.h"

bool EPending::Set(int32_t a, int32_t b, int32_t code)
{
    if (!list)
        return false;
    const int32_t count = list->stepCount();
    // Zero means "not chosen" and is in range, but a second step without a first is refused.
    if (a < 0 || a > count || b < 0 || b > count || (b > 0 && a < 1))
        return false;
    const bool bothPoints = list->KindOf(a) == kPoint && list->KindOf(b) == kPoint;
    if (b != 0 && code == 0) {
        // A zero code refuses the pair unless both are points, whose order can still settle it
        // below.
        code = list->DefaultCode(a, b);
        if (code == 0 && !bothPoints)
            return false;
    }
    if (b == 0 && code != 0)
        return false;
    if (a != 0 && b != 0 && bothPoints) {
        // Lines are stored lower number first: (5,2) becomes (2,5).
        if (code == kLine && a > b)
            std::swap(a, b);
        // The order of choice decides: lower point first offers the line,
        // higher point first the circle about it.
        if (code == 0)
            code = a > b ? kCirc : kLine;
    }
    first = a;
    second = b;
    variant = static_cast<uint32_t>(code);
    return true;
}

bool EPending::Select(int32_t n)
{
    // With a full pair the second step becomes the first: from (1,2), choosing 3 tries (2,3).
    if (second != 0)
        return Set(second, n);
    if (first != 0) {
        if (n == first)
            return false;
        return Set(first, n);
    }
    return Set(n, 0);
}

bool EPending::Click(int32_t a, int32_t b)
{
    if (a == 0)
        return Clear();
    if (b == 0)
        return Select(a);
    if (a == first && b == second && variant != 0)
        return Construct();
    return Set(a, b);
}

bool EPending::Toggle()
{
    if (!list || first == 0 || second == 0)
        return false;
    if (list->KindOf(first) == kPoint && list->KindOf(second) == kPoint) {
        // line (p,q) -> circle about p -> circle about q -> line (p,q)
        if (first > second)
            return Set(second, first, kLine);
        if (variant == kLine)
            return Set(first, second, kCirc);
    }
    // Swap keeps variant, so circle (1,2) becomes circle (2,1); the next Toggle sees first >
    // second and returns to line (1,2).
    return Swap();
}

bool EPending::Swap()
{
    if (!list || first == 0 || second == 0)
        return false;
    std::swap(first, second);
    return true;
}

bool EPending::Construct()
{
    if (!list)
        return false;
    return list->AddStep(first, second, static_cast<int32_t>(variant));
}

bool EPending::DeleteSelected()
{
    if (!list || second != 0 || variant != 0)
        return false;
    return list->DeleteStep(first);
}

bool EPending::Clear()
{
    if (IsEmpty())
        return false;
    Empty();
    return true;
}

EObject EPending::Object() const
{
    EObject o;
    if (list)
        list->Derive(first, second, static_cast<int32_t>(variant), o);
    return o;
}

EString EPending::Describe() const
{
    if (first == 0)
        return EString("");
    if (!list)
        return EString("vX");
    if (second == 0)
        return list->Label(first);
    return OperationText(KindWord(static_cast<int32_t>(variant)), list->Label(first), list->Label(second));
}

bool EPending::Bind(EList* l)
{
    list = l;
    return list != nullptr;
}

void EPending::Reset()
{
    list = nullptr;
    Empty();
}
