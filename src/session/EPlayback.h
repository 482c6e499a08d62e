#pragma once

#include <cstdint>

class EList;

// Playing back steps one after another: the time from one step to the next,
// in milliseconds, for every front end (the page reads them through the
// module). A kept or typed interval outside the range is brought to the
// nearer end.
constexpr int kPlaybackIntervalLeast = 10;
constexpr int kPlaybackIntervalMost = 60'000;
constexpr int kPlaybackIntervalDefault = 1000;

// Which step playback shows: steps 1..k of the list are drawn. A tool's use
// (a group of steps) comes and goes whole: its hidden insides are never shown
// one by one. Every answer is in 1..stepCount, 0 only for an empty list.

// Where a step asked for, coming from step `from`, is shown: a step inside a
// use moves to the use's last step going forward (or jumping), to the step
// before the use going back; a step out of range to the nearest end.
int32_t PlaybackStep(const EList& list, int32_t step, int32_t from);

int32_t PlaybackFirst(const EList& list);
int32_t PlaybackLast(const EList& list);
// One step on from `shown`, or back: a whole use counts as one.
int32_t PlaybackNext(const EList& list, int32_t shown);
int32_t PlaybackPrevious(const EList& list, int32_t shown);
