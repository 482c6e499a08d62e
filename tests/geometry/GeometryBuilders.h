#pragma once

#include "ECirc.h"
#include "ELine.h"
#include "EObject.h"
#include "EPoint.h"

// Short builders for fixtures. They go through the public setters where those
// can fail, and stop the test when a fixture itself is degenerate.
inline ELine LineThrough(EPoint a, EPoint b)
{
    ELine l;
    const bool ok = l.Set(a, b);
    if (!ok)
        throw "degenerate line fixture";
    return l;
}

inline ECirc Circle(double cx, double cy, double r)
{
    ECirc c;
    c.cx = cx;
    c.cy = cy;
    c.radius = r;
    return c;
}

inline EObject PointObject(double x, double y) { return EObject(EPoint(x, y)); }

inline EObject LineObject(EPoint a, EPoint b)
{
    EObject o;
    o.SetLine(LineThrough(a, b));
    return o;
}

inline EObject CircObject(double cx, double cy, double r)
{
    EObject o;
    o.SetCirc(Circle(cx, cy, r));
    return o;
}

inline EObject KindOnly(int32_t kind)
{
    EObject o;
    o.kind = kind;
    return o;
}
