#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Relations.h"

// What a relations panel shows, the window's and the page's alike: each
// relation in the reader's words with the steps it names, or why there is
// none to show.

// Relations are looked for among at most this many visible steps: beyond,
// the search and its trials take longer than a panel that follows every
// change can wait (about 0.2 s natively at 2,000).
inline constexpr int32_t kMostRelationSteps = 2000;
// Equal distances are sought among every two points: points in a regular
// row or grid give a number of relations that grows with the square of
// theirs (400 in one row: 40,000 relations, 0.6 s).
inline constexpr int32_t kMostRelationPoints = 400;
// A panel lists at most this many rows and says how many more there are.
inline constexpr std::size_t kMostRelationRows = 500;

// What a search runs on: a copy of the list's records and which steps are
// visible, so that it can run away from the list (another thread, later).
struct ERelationInput {
    std::vector<ERecord> records;
    std::vector<char> visible;
    int32_t shown = 0;   // visible steps
    int32_t points = 0;  // of them points
    bool TooLarge() const { return shown > kMostRelationSteps || points > kMostRelationPoints; }
};
// The copy is made only when the search will run: a construction too large
// gives the count alone.
ERelationInput RelationInputOf(const EList& list);

struct ERelationRow {
    std::string text;  // "A, E and B lie on one line — always"
    bool always = false;
    std::vector<int32_t> steps;  // what the relation names, to highlight
};
// The rows for relations found on `list` as it is now, in the words and the
// language the core's sentences are read in (CoreText): the first
// kMostRelationRows of them.
std::vector<ERelationRow> RelationRows(const std::vector<ERelation>& relations, const EList& list);

// Why a construction too large is not searched: "2345 visible steps are too
// many to look for relations among (at most 2000): ...", or its points.
std::string RelationsTooLargeText(const ERelationInput& input);
// Under the rows when `found` relations are more than the rows list, or "".
std::string MoreRelationsText(std::size_t found);
// For a search that found nothing.
std::string NoRelationsText();
