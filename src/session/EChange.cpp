/*
 * Merges a later call's report into an earlier one: the flags add up, while done is the later
 * call's alone.
 */
#include "EChange.h"

#include <algorithm>

EChange& EChange::operator|=(const EChange& later)
{
    done = later.done;
    // Zero means unchanged, so it must not win the minimum: 5 then 3 gives 3, 0 then 4 gives 4.
    if (later.stepsFrom > 0)
        stepsFrom = stepsFrom > 0 ? std::min(stepsFrom, later.stepsFrom) : later.stepsFrom;
    choiceChanged = choiceChanged || later.choiceChanged;
    replaced = replaced || later.replaced;
    historyChanged = historyChanged || later.historyChanged;
    if (!later.refused.empty())
        refused = later.refused;
    justSolved = justSolved || later.justSolved;
    exerciseChanged = exerciseChanged || later.exerciseChanged;
    return *this;
}
