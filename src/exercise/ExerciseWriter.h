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
    bool relations = true;       // false: the relations panel is kept closed
    // The pars the author set; 0 for what the goal costs (GoalCost).
    int32_t par = 0;
    int32_t parMoves = 0;
};

// What the goal of a draft costs after the start: the lines and circles the
// goal steps are made from (the reference's other steps do not count), and
// the moves, a tool use one.
EMoves GoalCost(const EExerciseDraft& draft);

struct EExerciseText {
    std::string text;   // the file's bytes (JSON), when it could be written
    std::string error;  // else why not
    bool ok() const { return error.empty(); }
};

// The exercise file for a draft. The construction is the reference; par is
// the author's, or else what the goal costs in lines and circles. Where the
// reference uses tools, they are the tools the exercise allows and par in
// moves is the author's or what the goal costs in moves (a tool use one). The text is read back with the parser that
// opens exercises: what it refuses is refused here with its message, so every
// file written opens.
EExerciseText WriteExercise(const EExerciseDraft& draft);
