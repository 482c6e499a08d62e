#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "EExercise.h"

// How near a construction comes to a degeneracy, where a small move of the
// given points could change what a step is rather than only where it lies:
// the two crossings of a pair of curves about to merge (nearly tangent
// circles, a line nearly touching a circle, a point about to cross the line
// or circle it is mirrored in), nearly parallel lines, or the two points a
// line or circle is made from nearly meeting.
//
// The least clearance of the steps of `records` made from curves and points,
// as a part of `scale`: the distance between two crossings, or between a
// curve's two points, over `scale`; for two lines the sine of their angle.
// Only steps with `needed[n-1]` set count (all when `needed` is empty); a
// step that cannot be made has clearance 0.
double Clearance(std::span<const ERecord> records, const std::vector<EObject>& objects, double scale,
                 const std::vector<char>& needed);

// Whether the records stay at least `clearance` clear of a degeneracy all the
// way while the given points move from `from` to `to`, followed as the checker
// follows them.
bool ClearPath(std::span<const ERecord> records, const std::vector<EObject>& atFrom, std::span<const EPoint> from,
               std::span<const EPoint> to, double scale, const std::vector<char>& needed,
               std::span<const double> alongTo = {});

// The least clearance along a path for ClearPath: the checker's trials avoid
// positions that come nearer.
inline constexpr double kTrialClearance = 0.05;

// The length clearances are measured against: the least distance between two
// of the given points.
double GivenScale(std::span<const EPoint> given);

// How far a given point moves in a trial, as a part of `scale`: far enough
// that nothing fits by accident, near enough that a point outside a circle
// stays outside.
inline constexpr double kMoveShare = 0.2;

// Up to `count` trials: each given record among the first base.given.size()
// steps moves to a point drawn uniformly in the disc of radius kMoveShare *
// `scale` about where it lies in `base` (the positions index by step, as
// DeriveRecords takes them), and the records are followed there. A draw is
// kept only when every step of `needed` (all when empty) that `base` holds
// is made there and the way stays clear of degeneracies (ClearPath); at most
// `draws` draws are made. The draws of `seed` are the same on every platform.
std::vector<EExercise::Trial> MovedTrials(std::span<const ERecord> records, const EExercise::Trial& base, double scale,
                                          uint64_t seed, int count, int draws, const std::vector<char>& needed);

// Where the points on curves of `records` go in a trial: a parameter for
// each (index n-1 for step n, 0 for the other steps) that moves the point by
// up to kMoveShare * `scale` along its carrier as `objects` hold it. The
// first `kept` steps take `trial`'s own (the exercise's start, moved with
// it); the others are drawn from `seed`, the same on every platform.
std::vector<double> TrialAlong(std::span<const ERecord> records, const std::vector<EObject>& objects,
                               const EExercise::Trial& trial, int32_t kept, uint64_t seed, double scale);
