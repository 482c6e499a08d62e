#pragma once

#include <cstdint>

#include "EObject.h"
#include "EString.h"

class EList;

// The user's half-made choice of the next step: up to two chosen step numbers
// and the code that would combine them. Empty (0,0,0), Single (n,0,0) or
// Pair (a,b,v). Every operation returns whether it changed anything; a false
// result changes nothing. Temporary values bound to a list are used to test
// whether two steps combine, and change nothing in the list.
class EPending {
public:
    EPending() = default;

    bool Set(int32_t a, int32_t b, int32_t code = 0);
    bool Select(int32_t n);
    bool Click(int32_t a, int32_t b);
    bool Toggle();
    bool Swap();
    bool Construct();
    bool DeleteSelected();
    bool Clear();
    EObject Object() const;
    EString Describe() const;
    bool Bind(EList* l);
    void Reset();

    // Emptying keeps the binding (used by the list on every change).
    void Empty() { first = second = 0; variant = 0; }
    bool IsEmpty() const { return first == 0 && second == 0 && variant == 0; }

    int32_t first = 0;
    int32_t second = 0;
    uint32_t variant = 0;
    EList* list = nullptr;
};
