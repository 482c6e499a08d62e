#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ETool.h"

// The tool file (".tsmt"): one compound tool as a UTF-8 JSON object, described
// in docs/tool-format.md. Files are untrusted: any bytes give a tool or an
// error, never an exception or a crash.
inline constexpr std::size_t kMaxToolBytes = 1u << 20;
inline constexpr std::size_t kMaxToolInputs = 16;
inline constexpr std::size_t kMaxToolSteps = 1000;
inline constexpr std::size_t kMaxToolNameBytes = 32;

struct EToolLoad {
    std::shared_ptr<const ETool> tool;  // set exactly when error is empty
    std::string error;                  // "steps[2].of: X is not named before it"
    bool ok() const { return tool != nullptr; }
};

// Letters, then letters and digits, at most kMaxToolNameBytes: what the text
// language reads as an operation's name.
bool IsToolName(std::string_view name);
// One of the elementary operations ("Give", "Point", "Line", "Circ"), which
// no tool may be called.
bool IsOperationName(std::string_view name);

EToolLoad ParseTool(std::string_view text);
EToolLoad LoadToolFile(const std::filesystem::path& path);
// The tool file of a sound tool (CheckTool), which ParseTool reads back to it.
std::string WriteTool(const ETool& tool);

// The tool file for `tool` when the reader takes it back, else why not ("a
// tool has at most 1000 steps; this one needs 99995"): what LoadToolFile
// would refuse is refused before anything is written.
struct EToolText {
    std::string text;
    std::string error;
    bool ok() const { return error.empty(); }
};
EToolText WriteToolFile(const ETool& tool);

// Every ".tsmt" file of a folder, in the order of their names. A file that is
// refused, or whose tool's name an earlier file took, is left out with its
// reason in `errors` ("name.tsmt: reason").
struct EToolFolder {
    EToolSet tools;
    std::vector<std::string> errors;
};
EToolFolder LoadToolFolder(const std::filesystem::path& folder);

// Where the shipped tools are in the program's data folder (ShippedDataDir).
inline std::filesystem::path ShippedToolsDir(const std::filesystem::path& dataDir)
{
    return dataDir / "tools";
}
