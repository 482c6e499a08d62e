#pragma once

#include <cmath>

#include "Tolerance.h"

// A double whose comparisons use the absolute tolerance. Equality is not
// transitive (0 == 7e-07 and 7e-07 == 1.4e-06, but 0 != 1.4e-06), and there is
// deliberately no <= or >=: callers spell out "less or equal" as !(a > b).
// With a NaN operand ==, < and > are false and != is true.
class EReal {
public:
    constexpr EReal() = default;
    constexpr EReal(double v) : value(v) {}  // NOLINT: implicit by design

    constexpr double Value() const { return value; }
    EReal Sqrt() const { return EReal(std::sqrt(value)); }

    friend constexpr EReal operator-(EReal a) { return EReal(-a.value); }
    friend constexpr EReal operator+(EReal a, EReal b) { return EReal(a.value + b.value); }
    friend constexpr EReal operator-(EReal a, EReal b) { return EReal(a.value - b.value); }
    friend constexpr EReal operator*(EReal a, EReal b) { return EReal(a.value * b.value); }
    friend constexpr EReal operator/(EReal a, EReal b) { return EReal(a.value / b.value); }

    friend bool operator==(EReal a, EReal b) { return std::fabs(a.value - b.value) < kTolerance; }
    friend bool operator!=(EReal a, EReal b) { return !(a == b); }
    friend constexpr bool operator>(EReal a, EReal b) { return a.value - b.value > kTolerance; }
    friend constexpr bool operator<(EReal a, EReal b) { return b.value - a.value > kTolerance; }

    double value = 0.0;
};
