#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "EExercise.h"
#include "ExerciseCheck.h"

// What an exercise is made of when it is written from a construction: the
// construction's records, how many of them are the start, which steps are the
// goal, and the texts.
struct EExerciseDraft {
    std::string title;
    std::string statement;
    std::vector<std::string> hints;
    std::vector<ERecord> records;  // the whole construction: start, then the reference
    int32_t startCount = 0;
    std::vector<int32_t> goal;
    std::vector<std::pair<int32_t, int32_t>> segments;
    std::vector<EToolUse> uses;  // the construction's tool uses (ToolUsesOf)
    std::string unlocks;         // the built-in tool solving it unlocks, or empty
};

struct EExerciseText {
    std::string text;   // the file's bytes (JSON), when it could be written
    std::string error;  // else why not
    bool ok() const { return error.empty(); }
};

// The exercise file for a draft. The construction is the reference and par
// its count of lines and circles. Where the reference uses tools, they are
// the tools the exercise allows and its moves (a tool use one) the par in
// moves. The text is read back with the parser that
// opens exercises: what it refuses is refused here with its message, so every
// file written opens.
EExerciseText WriteExercise(const EExerciseDraft& draft);
