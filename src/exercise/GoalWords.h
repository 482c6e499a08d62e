#pragma once

#include <cstdint>
#include <string>

#include "EExercise.h"

// A goal step of an exercise in words, by the given points where it can be
// ("the circle about C with radius AB", "the line through C perpendicular to
// AB", "the point of the line AB at (0.5, 0)"), as the drawn positions show it.
// The English patterns ("the circle about %1 with radius %2", context
// "GoalWords") are read through CoreText, in the reader's language.
std::string GoalWords(const EExercise& exercise, int32_t step);
