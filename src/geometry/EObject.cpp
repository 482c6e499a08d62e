#include "EObject.h"

#include "Intersect.h"

const char* KindWord(int32_t kind)
{
    switch (kind) {
    case kVoid: return "Void";
    case kPoint: return "Point";
    case kLine: return "Line";
    case kCirc: return "Circ";
    case kDiag: return "Diag";
    default: return "Unknown";
    }
}

EObject& EObject::operator=(const EObject& other)
{
    if (this == &other)
        return *this;
    // Copy the source's geometry out first: `other` may own what we release.
    const int32_t k = other.kind;
    std::unique_ptr<EPoint> p;
    std::unique_ptr<ELine> l;
    std::unique_ptr<ECirc> c;
    switch (k) {
    case kPoint: p = other.point ? std::make_unique<EPoint>(*other.point) : std::make_unique<EPoint>(); break;
    case kLine: l = other.line ? std::make_unique<ELine>(*other.line) : std::make_unique<ELine>(); break;
    case kCirc: c = other.circ ? std::make_unique<ECirc>(*other.circ) : std::make_unique<ECirc>(); break;
    default: break;
    }
    kind = k;
    point = std::move(p);
    line = std::move(l);
    circ = std::move(c);
    return *this;
}

EObject& EObject::operator=(EObject&& other) noexcept
{
    if (this == &other)
        return *this;
    kind = other.kind;
    point = std::move(other.point);
    line = std::move(other.line);
    circ = std::move(other.circ);
    other.Clear();
    return *this;
}

void EObject::Clear()
{
    kind = kVoid;
    point.reset();
    line.reset();
    circ.reset();
}

// The Set functions keep the object's storage when it already holds the
// same kind: deriving a dragged construction again rewrites every step in
// place, and a fresh allocation per step would cost as much as the geometry.
namespace {
template <typename T> void Keep(std::unique_ptr<T>& slot, const T& value)
{
    if (slot)
        *slot = value;
    else
        slot = std::make_unique<T>(value);
}
}  // namespace

void EObject::SetPoint(const EPoint& p)
{
    Keep(point, p);
    line.reset();
    circ.reset();
    kind = kPoint;
}

void EObject::SetLine(const ELine& l)
{
    Keep(line, l);
    point.reset();
    circ.reset();
    kind = kLine;
}

void EObject::SetCirc(const ECirc& c)
{
    Keep(circ, c);
    point.reset();
    line.reset();
    kind = kCirc;
}

bool EObject::Hit(const EPoint& p) const
{
    switch (kind) {
    case kPoint: return point && point->Hit(p);
    case kLine: return line && line->Hit(p);
    case kCirc: return circ && circ->Hit(p);
    default: return false;
    }
}

namespace {

// The geometry of a parent, copied out before the target is written, so that a
// parent may be the target itself (the same result as taking parents by value,
// without the two heap copies).
struct Parent {
    explicit Parent(const EObject& o) : kind(o.kind)
    {
        // A copy of a curve kind without geometry holds the default value.
        if (o.point)
            point = *o.point;
        if (o.line)
            line = *o.line;
        if (o.circ)
            circ = *o.circ;
    }
    int32_t kind;
    EPoint point;
    ELine line;
    ECirc circ;
};

// Derive without the clearing on failure.
bool DeriveInto(EObject& out, const Parent& a, const Parent& b, int32_t variant)
{
    if (a.kind == kPoint && b.kind == kPoint) {
        if (variant == kLine) {
            ELine l;
            if (!l.Set(a.point, b.point))
                return false;
            out.SetLine(l);
            return true;
        }
        if (variant == kCirc) {
            ECirc c;
            if (!c.Set(a.point, b.point))
                return false;
            out.SetCirc(c);
            return true;
        }
        return false;
    }
    if (variant != kPoint)
        return false;

    EPoint x;
    bool ok = false;
    if (a.kind == kLine && b.kind == kLine)
        ok = IntersectLines(a.line, b.line, x);
    else if (a.kind == kLine && b.kind == kCirc)
        ok = LineMeetsCircle(a.line, b.circ, x);
    else if (a.kind == kCirc && b.kind == kLine)
        ok = CircleMeetsLine(a.circ, b.line, x);
    else if (a.kind == kCirc && b.kind == kCirc)
        ok = CircleMeetsCircle(a.circ, b.circ, x);
    // A crossing beyond the largest double is no point: it would carry an
    // infinity or NaN into every step built on it.
    if (!ok || !x.IsFinite())
        return false;
    out.SetPoint(x);
    return true;
}

}  // namespace

bool EObject::Derive(const EObject& pa, const EObject& pb, int32_t variant)
{
    const Parent a(pa);
    const Parent b(pb);
    // Cleared only on failure, so that a success can reuse the storage.
    if (!DeriveInto(*this, a, b, variant)) {
        Clear();
        return false;
    }
    return true;
}

bool EObject::Crossings(const EObject& a, const EObject& b, EPoint& ab, EPoint& ba)
{
    EPoint x, y;
    bool ok = false;
    if (a.kind == kLine && a.line && b.kind == kCirc && b.circ)
        ok = LineCircleCrossings(*a.line, *b.circ, x, y);
    else if (a.kind == kCirc && a.circ && b.kind == kLine && b.line)
        ok = LineCircleCrossings(*b.line, *a.circ, y, x);
    else if (a.kind == kCirc && a.circ && b.kind == kCirc && b.circ)
        ok = CircleCrossings(*a.circ, *b.circ, x, y);
    // As Derive: a crossing beyond the largest double is no point.
    if (!ok || !x.IsFinite() || !y.IsFinite())
        return false;
    ab = x;
    ba = y;
    return true;
}
