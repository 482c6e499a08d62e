#pragma once

#include "EPoint.h"

// A circle by centre and radius. Polymorphic only through its destructor, so
// that a derived circle type can be added and still be released by its owner
// through an ECirc pointer.
class ECirc {
public:
    ECirc() = default;  // the unit circle about the origin
    ECirc(const ECirc&) = default;
    ECirc& operator=(const ECirc&) = default;
    virtual ~ECirc() = default;

    // Fails, leaving the circle unchanged, when centre and through coincide
    // or lie so far apart that the radius is beyond the largest double.
    bool Set(const EPoint& centre, const EPoint& through);

    // Distance to the circumference, not to the disc.
    double Distance(const EPoint& p) const;
    bool Hit(const EPoint& p) const { return Distance(p) < kHitDistance; }

    EReal CentreX() const { return cx; }
    EReal CentreY() const { return cy; }
    EReal Radius() const { return radius; }

    EReal cx{0.0};
    EReal cy{0.0};
    EReal radius{1.0};
};
