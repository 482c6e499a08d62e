/*
 * Works out where playback stops when a step is asked for, so that a group of steps is passed as
 * one move; first, next and previous are PlaybackStep with different origins.
 */
#include "EPlayback.h"

#include <algorithm>

#include "EList.h"

int32_t PlaybackStep(const EList& list, int32_t step, int32_t from)
{
    const int32_t count = list.stepCount();
    if (count == 0)
        return 0;
    step = std::clamp(step, 1, count);
    const int32_t first = list.GroupFirst(step);
    if (first == 0)
        return step;
    // A group of 3 from step 4 has last 6: asking for 5 gives 3 when coming from 6, and 6 when
    // coming from 3.
    const int32_t last = first + list.StepPtr(first)->group->size - 1;
    if (step == last)
        return step;
    // A use that begins at step 1 has no step before it: going back shows it.
    return step < from && first > 1 ? first - 1 : last;
}

int32_t PlaybackFirst(const EList& list)
{
    return PlaybackStep(list, 1, 0);
}

int32_t PlaybackLast(const EList& list)
{
    return list.stepCount();
}

int32_t PlaybackNext(const EList& list, int32_t shown)
{
    return PlaybackStep(list, shown + 1, shown);
}

int32_t PlaybackPrevious(const EList& list, int32_t shown)
{
    return PlaybackStep(list, shown - 1, shown);
}
