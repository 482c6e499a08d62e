#pragma once

#include <cstdint>
#include <string>

#include "EDerive.h"

class EList;

// The sentences the session decides about moving a given point, in the
// user's language (context "Session"), for every front end.
// Why a step of kind `kind` could not be made: "its two lines would be
// parallel" and the like.
std::string WhyNotText(EWhyNot why, int32_t kind);
// A drag or a nudge that stopped at step `failed` (0: at none in particular):
// "Stopped: step 7, pE, could not be made further on (…)."
std::string StopText(const EList& list, int32_t failed);
// A place refused for a given point because of step `failed` (0: none):
// "Not there: step 7, pE, could not be made (…)."
std::string NotThereText(const EList& list, int32_t failed);
