#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "EExercise.h"

// A goal step of an exercise in words, by the given points where it can be
// ("the circle about C with radius AB", "the line through C perpendicular to
// AB", "the point of the line AB at (0.5, 0)"), as the drawn positions show it.
// `translate`, when given, puts each English pattern ("the circle about %1
// with radius %2", context "GoalWords") into the reader's language.
using WordsTranslation = std::function<std::string(const char* english)>;
std::string GoalWords(const EExercise& exercise, int32_t step, const WordsTranslation& translate = {});
