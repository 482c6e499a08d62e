#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The one JSON reader of the files a user hands the program (exercises,
// tools). It reads what nlohmann::json::parse reads and refuses what that
// would let pass or say without a place: a key given twice in one object (the
// parser keeps the last silently), a number beyond any double, a zero byte
// and nesting deeper than any file of ours goes. Every error starts with
// "line L, column C: ", both counted in bytes from 1.

// Arrays and objects inside one another, the outermost counted as 1. Our
// formats need four; the bound keeps a file of brackets from growing a deep
// tree that every later walk over it would have to survive.
constexpr std::size_t kMaxJsonDepth = 64;

struct EJsonRead {
    nlohmann::json value;
    std::string error;  // empty when read
    bool ok() const { return error.empty(); }
};

EJsonRead ReadStrictJson(std::string_view text);

// "line L, column C: " for the 1-based byte `byte` of the text.
std::string JsonPosition(std::string_view text, std::size_t byte);
