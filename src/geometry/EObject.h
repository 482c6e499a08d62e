#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "ECirc.h"
#include "ELine.h"
#include "EPoint.h"

// Kind codes. The same numbers serve as object kinds, step kinds, pending
// variants and the code field of the construction file.
enum EKind : int32_t {
    kVoid = 0,
    kPoint = 1,  // an intersection point when derived
    kLine = 2,   // line through two points
    kCirc = 3,   // circle about the first point through the second
    kDiag = 4,   // has a word but no geometry; nothing produces it
};

// The word that names a kind in descriptions: "Void", "Point", "Line", "Circ",
// "Diag", or "Unknown" for any other value.
const char* KindWord(int32_t kind);

// The geometric value of one step: a kind and at most one owned point, line or
// circle (the one matching the kind). Copies are deep.
class EObject {
public:
    EObject() = default;
    explicit EObject(const EPoint& p) { SetPoint(p); }
    EObject(const EObject& other) { *this = other; }
    EObject& operator=(const EObject& other);
    // A moved-from object is Void: a defaulted move would leave its kind
    // naming geometry it no longer holds.
    EObject(EObject&& other) noexcept { *this = std::move(other); }
    EObject& operator=(EObject&& other) noexcept;
    ~EObject() = default;
    // Exchanges kinds and storage, without the emptying that a move does.
    friend void swap(EObject& a, EObject& b) noexcept
    {
        std::swap(a.kind, b.kind);
        a.point.swap(b.point);
        a.line.swap(b.line);
        a.circ.swap(b.circ);
    }

    void Clear();
    void SetPoint(const EPoint& p);
    void SetLine(const ELine& l);
    void SetCirc(const ECirc& c);

    bool Hit(const EPoint& p) const;

    // This object receives the object derived from the parents a and b with the
    // variant (1 intersection point, 2 line, 3 circle). Either parent may be
    // this very object. On failure the object is Void.
    bool Derive(const EObject& a, const EObject& b, int32_t variant);

    // Both crossings of the curves a and b, where a line and a circle or two
    // circles meet twice: `ab` as Derive(a, b, kPoint) gives it and `ba` as
    // Derive(b, a, kPoint) does, bit for bit, in one computation. False
    // (outputs untouched) where either derivation would fail or for any
    // other pair.
    static bool Crossings(const EObject& a, const EObject& b, EPoint& ab, EPoint& ba);

    int32_t kind = kVoid;
    std::unique_ptr<EPoint> point;
    std::unique_ptr<ELine> line;
    std::unique_ptr<ECirc> circ;
};
