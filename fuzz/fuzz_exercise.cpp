// libFuzzer target: any bytes read as an exercise or give an error, never a
// crash; what reads keeps the parser's promises and can be checked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "EExercise.h"
#include "EList.h"
#include "ExerciseCheck.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const EExerciseLoad load = ParseExercise(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(load.ok() == load.error.empty());
    if (!load.ok())
        return 0;
    const EExercise& e = *load.exercise;
    Check(e.given.size() >= 2 && e.given.size() <= kMaxExerciseGiven);
    Check(e.steps.size() <= kMaxExerciseRecords);
    Check(e.startCount >= static_cast<int32_t>(e.given.size()));
    Check(e.startCount < static_cast<int32_t>(e.steps.size()));
    Check(!e.goal.empty());
    for (const int32_t n : e.goal)
        Check(n > e.startCount && n <= static_cast<int32_t>(e.steps.size()));
    Check(e.par >= 1 && e.par <= kMaxExercisePar);
    Check(e.parMoves >= 0 && e.parMoves <= kMaxExercisePar);
    Check(e.tools.size() <= kMaxExerciseTools);
    for (const std::string& tool : e.tools)
        Check(!tool.empty() && tool.size() <= 32 && std::count(e.tools.begin(), e.tools.end(), tool) == 1);
    Check(e.unlocks.size() <= 32 && !e.Allows(e.unlocks));
    Check(e.trials.size() >= 2 && e.trials.size() <= 5);
    for (const EExercise::Trial& t : e.trials)
        Check(t.given.size() == e.given.size() && t.objects.size() == e.steps.size() &&
              (t.along.empty() || t.along.size() == e.steps.size()));

    // Every record derives at the given positions, so the reference builds
    // in full; checking it and asking for a hint must not fail whatever it is.
    EList list;
    BuildReference(e, list);
    Check(list.stepCount() == static_cast<int32_t>(e.steps.size()));
    const ECheckResult result = CheckExercise(e, list);
    Check(result.solved == result.reason.empty());
    Check(result.Moves() == e.ReferenceMoves() && result.Curves() == e.ReferenceMoves());
    EObject hint;
    BuildStart(e, list);
    Check(HintStep(e, list, hint) > e.startCount);
    return 0;
}
