#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "EExercise.h"
#include "GoalWords.h"

class EList;

enum class ERelationKind : int32_t {
    SamePoint,      // points at one place
    Collinear,      // three or more points on one line
    Concyclic,      // four or more points on one circle
    OnCurve,        // a point on a drawn line or circle: steps {point, curve}
    Concurrent,     // three or more lines through one point
    Parallel,       // lines, two or more
    Perpendicular,  // two lines
    Tangent,        // two circles, or a circle and a line
    Concentric,     // circles, two or more
    EqualRadius,    // circles, two or more
    EqualDistance,  // steps in pairs: the distance between each pair's points
    Midpoint,       // steps {M, A, B}: M is the midpoint of A and B
};

struct ERelation {
    ERelationKind kind = ERelationKind::SamePoint;
    std::vector<int32_t> steps;   // step numbers, in the order the words name them
    bool always = false;          // held at every trial
    bool byConstruction = false;  // follows from how the steps are made
};

struct ERelationOptions {
    bool byConstruction = false;  // also what follows from how the steps are made
    int trials = 8;               // moved positions each relation is tried at
    uint64_t seed = 0x5eed;
};

// The relations among the steps with visible[n-1] set at the positions of
// `records`, each tried again at moved positions of every given point (the
// exercise checker's trials): `always` when it held at all of them. Those
// that follow from how the steps are made (a crossing lies on both its
// curves, a circle passes through the point it was drawn through) are left
// out unless asked for. Sorted by kind, then by steps.
// With more than 120 points at distinct places, four on one circle are
// sought only on the drawn circles (every three points would be too many).
// Where fewer trials than asked for can be drawn clear of degeneracies,
// nothing is "always".
std::vector<ERelation> FindRelations(std::span<const ERecord> records, std::span<const char> visible,
                                     const ERelationOptions& options = {});
std::vector<ERelation> FindRelations(const EList& list, const ERelationOptions& options = {});

// Whether the relation holds among `objects` (index n-1 for step n), within
// `tolerance` (lengths; angles as the part of `size`).
bool RelationHolds(const ERelation& relation, const std::vector<EObject>& objects, double tolerance, double size);

// The relation in words ("A, E and B lie on one line — always", "AC = BC —
// only here"), the English patterns (context "GoalWords") read through
// CoreText in the reader's language; `name` gives each step's name, points
// by their letters.
using RelationNames = std::function<std::string(int32_t step)>;
std::string RelationWords(const ERelation& relation, const RelationNames& name);
// The names the words use for the steps of `list`: its labels, a point's
// without the leading "p" ("A" for pA).
RelationNames ListNames(const EList& list);
