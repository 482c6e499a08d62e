#pragma once

#include <filesystem>
#include <span>
#include <string_view>

struct ELoadResult;
class EToolSet;

// The subcommands of tesmar-cli. Each receives the arguments after its own
// name and returns the process's exit status.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a file could not be opened, read or written
inline constexpr int kExitUsage = 2;

inline constexpr const char* kProgramName = "tesmar-cli";

int RunShow(std::span<char* const> args);
int RunRender(std::span<char* const> args);
int RunCheck(std::span<char* const> args);
int RunBuild(std::span<char* const> args);
int RunRelations(std::span<char* const> args);

// The usage line and summary of a subcommand, from the table of subcommands:
// on stdout for --help, and on stderr after a usage error (which returns
// kExitUsage).
void PrintCommandHelp(const char* command);
int UsageError(const char* command, const char* message);

// Writes a subcommand's output to stdout; on failure reports it on stderr
// and returns false.
bool WriteOutput(std::string_view text);

// Whether an output name can be written as given: the program's file
// functions spell names in UTF-8, and a name of other bytes would be written
// under another name. Reports a name that cannot on stderr.
bool OutputNameWritable(const char* path);

// Loads a construction file for a subcommand; on failure reports the file's
// name and the reason on stderr and returns false.
bool OpenConstruction(const char* file, ELoadResult& result);

// The folder tesmar-cli runs from, where its shipped data is found.
std::filesystem::path ProgramDir();

// The shipped compound tools, read once; a tool file that is refused is
// reported on stderr and left out.
const EToolSet& ShippedTools();

// The shipped tools, then the user's own (the window's tools folder), then
// those of `extraDir` when given: the tools a script may use and a file's
// uses are written as. A tool whose name an earlier one has is reported and
// left out.
EToolSet AllTools(const char* extraDir);
// Where the window keeps the user's tools.
std::filesystem::path UserToolsFolder();
// True when the path names a folder.
bool IsFolder(const char* path);
