#pragma once

#include <cstdint>
#include <string>

// What one call on the session did, for every front end: the window turns it
// into its signals, the page's module into JSON. No front end infers a change
// by counting steps.
struct EChange {
    // The call did what was asked (a step made, a point moved, an input taken).
    bool done = false;
    // Steps from this one (1-based) on are new, gone or moved; steps before it
    // are as they were. 0: the steps did not change.
    int32_t stepsFrom = 0;
    // The choice (the pending step, a tool's inputs) changed.
    bool choiceChanged = false;
    // A different construction is shown (new, open, an exercise's start):
    // nothing of the last one holds.
    bool replaced = false;
    // The history gained, lost or moved an entry (its names and the clean
    // state may have changed).
    bool historyChanged = false;
    // Why the call was refused, in the user's language; empty when it was
    // not (or when it had nothing to say, as an undo with nothing to undo).
    std::string refused;
    // The construction has just come to solve the open exercise.
    bool justSolved = false;
    // The exercise's check, its hint or its words changed.
    bool exerciseChanged = false;

    bool StepsChanged() const { return stepsFrom > 0; }

    // Both reports as one: the calls ran one after the other.
    EChange& operator|=(const EChange& later);
};
