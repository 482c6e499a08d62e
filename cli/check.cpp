// tesmar-cli check: grades construction files against an exercise, or lists
// the exercises that come with the program.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConstructionFile.h"
#include "EString.h"
#include "EExercise.h"
#include "EList.h"
#include "ExerciseCheck.h"
#include "Subcommands.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One graded file: a check result, or why the file could not be read.
struct Grade {
    std::string file;
    // Empty when the file was read, and result holds a grade only then. The line, JSON and CSV
    // writers below each test this before they use result.
    std::string error;
    ECheckResult result;
};

// Only a count of exactly 1 takes the singular: with Moves() at 3, two lines and one circle this
// gives "3 moves (2 L, 1 C)", and with none it gives "0 moves (0 L, 0 C)".
std::string MovesText(const ECheckResult& r)
{
    return std::to_string(r.Moves()) + (r.Moves() == 1 ? " move" : " moves") + " (" + std::to_string(r.lines) + " L, " +
           std::to_string(r.circles) + " C)";
}

// "par 4", and the par in moves where the exercise gives one.
std::string ParText(const EExercise& exercise)
{
    std::string text = "par " + std::to_string(exercise.par);
    if (exercise.parMoves > 0)
        text += ", par in moves " + std::to_string(exercise.parMoves);
    return text;
}

// The line comes back unescaped and without its line break: RunCheck passes it through
// EscapeControls first and appends the break afterwards.
std::string GradeLine(const Grade& g, const EExercise& exercise)
{
    if (!g.error.empty())
        return g.file + ": error: " + g.error;
    const std::string moves = MovesText(g.result) + ", " + ParText(exercise);
    if (g.result.solved)
        return g.file + ": solved in " + moves;
    return g.file + ": not solved: " + g.result.reason + "; " + moves;
}

json GradeJson(const Grade& g)
{
    // The inner braces make a key and value pair, so this is an object with one member, not an
    // array.
    json out = {{"file", g.file}};
    if (!g.error.empty()) {
        // An entry for an unreadable file has "file" and "error" and no "solved" key, so a reader
        // of the report must look for "error" first.
        out["error"] = g.error;
        return out;
    }
    out["solved"] = g.result.solved;
    out["moves"] = g.result.Moves();
    out["lines"] = g.result.lines;
    out["circles"] = g.result.circles;
    if (!g.result.solved)
        out["reason"] = g.result.reason;
    return out;
}

// Dumps text that may hold file names in any bytes: those are replaced
// rather than making invalid JSON.
std::string Dump(const json& value)
{
    // Indents by 2 and leaves non-ASCII characters as UTF-8. Without the replace handler, dump
    // throws on a string that is not valid UTF-8, which a file name may be.
    return value.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// A folder stands for the regular construction files in it, in name order
// (a pipe or a device named .tsm would block the grading or never end). A
// folder that cannot be read is said so on stderr; returns false then.
bool Expand(const std::vector<std::string>& args, std::vector<std::string>& files)
{
    bool allRead = true;
    for (const std::string& arg : args) {
        std::error_code ec;
        // A path that does not exist is no directory either, so it goes on as a file and its load
        // error ends up in its own grade.
        if (!fs::is_directory(arg, ec)) {
            files.push_back(arg);
            continue;
        }
        std::vector<std::string> inside;
        fs::directory_iterator it(arg, ec);
        // A failed open or step sets ec and ends the loop, so after it ec tells a broken listing
        // from a finished one. Subfolders are not entered.
        for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            // The separate error code keeps one entry whose type cannot be found out from ending
            // the listing: that entry is just passed over. The extension must match in case.
            if (it->path().extension() == ".tsm" && it->is_regular_file(typeError))
                inside.push_back(it->path().string());
        }
        // The names found before the failure are still added below and graded; the false result
        // keeps the run from counting as solved.
        if (ec) {
            std::fprintf(stderr, "%s check: %s: the folder cannot be read: %s\n", kProgramName,
                         EscapeControls(arg).c_str(), ec.message().c_str());
            allRead = false;
        }
        // Directory order is unspecified. Only this folder's names are sorted, so the arguments
        // themselves keep the order they were given in.
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return allRead;
}

// A field of a comma-separated row, quoted when it holds a comma, a quote or
// a line break.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    // Quotes inside the field are doubled: a"b becomes "a""b".
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// file, solved, moves, par, lines, circles, what is missing (or the error)
std::string GradeCsv(const Grade& g, int32_t par)
{
    const ECheckResult& r = g.result;
    const bool read = g.error.empty();
    // Each row has the seven fields of the header. An unreadable x.tsm with par 4 gives
    // x.tsm,no,,4,,, and then the error: moves, lines and circles stay empty instead of showing 0.
    std::string row = CsvField(g.file) + "," + (read && r.solved ? "yes" : "no") + ",";
    row += read ? std::to_string(r.Moves()) : "";
    row += "," + std::to_string(par) + ",";
    row += read ? std::to_string(r.lines) + "," + std::to_string(r.circles) : ",";
    return row + "," + CsvField(read ? r.reason : g.error) + "\n";
}

// The tools an exercise allows, its par in moves and what it unlocks, where
// it has them.
void AddTools(const EExercise& exercise, json& out)
{
    if (!exercise.tools.empty())
        out["tools"] = exercise.tools;
    if (exercise.parMoves > 0)
        out["parMoves"] = exercise.parMoves;
    if (!exercise.unlocks.empty())
        out["unlocks"] = exercise.unlocks;
}

int List(bool asJson)
{
    const std::vector<fs::path> files = ShippedExercises(ExerciseFolders(ProgramDir()));
    if (files.empty()) {
        std::fprintf(stderr, "%s check: no exercises found\n", kProgramName);
        return kExitFailure;
    }
    bool allRead = true;
    json list = json::array();
    std::string text;
    for (const fs::path& file : files) {
        const EExerciseLoad load = LoadExerciseFile(file);
        // An exercise that fails to load is still listed, with its error, and the exit status
        // becomes a failure once the whole list is written.
        allRead = allRead && load.ok();
        if (asJson) {
            json entry = {{"file", file.string()}, {"name", file.stem().string()}};
            if (load.ok()) {
                entry["title"] = load.exercise->title;
                entry["par"] = load.exercise->par;
                AddTools(*load.exercise, entry);
            } else {
                entry["error"] = load.error;
            }
            list.push_back(entry);
        } else {
            char name[64];
            // Pads the name to 28 columns so that the pars line up.
            std::snprintf(name, sizeof name, "%-28s", file.stem().string().c_str());
            char par[16];
            // The 0 is a filler that is never printed, since the next statement uses par only for
            // a loaded exercise. A par of 4 is padded to "par  4  ".
            std::snprintf(par, sizeof par, "par %2d  ", load.ok() ? load.exercise->par : 0);
            text += EscapeControls(name + (load.ok() ? par + load.exercise->title : "error: " + load.error)) + "\n";
        }
    }
    if (!WriteOutput(asJson ? Dump(list) : text))
        return kExitFailure;
    return allRead ? kExitOk : kExitFailure;
}

}  // namespace

int RunCheck(std::span<char* const> args)
{
    bool asJson = false;
    bool asCsv = false;
    bool list = false;
    bool optionsEnded = false;
    std::vector<std::string> operands;
    for (const char* arg : args) {
        // A lone "-" and an empty argument count as operands, as does everything after "--".
        // Options may stand before, between or after the operands.
        if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--json") == 0) {
                asJson = true;
            } else if (std::strcmp(arg, "--csv") == 0) {
                asCsv = true;
            } else if (std::strcmp(arg, "--list") == 0) {
                list = true;
            } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
                PrintCommandHelp("check");
                return kExitOk;
            } else if (std::strcmp(arg, "--") == 0) {
                optionsEnded = true;
            } else {
                return UsageError("check", (std::string("unknown option '") + arg + "'").c_str());
            }
        } else {
            operands.emplace_back(arg);
        }
    }
    // Checked after the loop, so the order in which the options were given does not matter.
    if (asJson && asCsv)
        return UsageError("check", "--json and --csv exclude each other");
    if (list) {
        if (asCsv)
            return UsageError("check", "--list takes no --csv");
        if (!operands.empty())
            return UsageError("check", "--list takes no files");
        return List(asJson);
    }
    if (operands.empty())
        return UsageError("check", "no EXERCISE given");
    if (operands.size() < 2)
        return UsageError("check", "no FILE given");

    const EExerciseLoad load = LoadExerciseFile(operands.front());
    // An exercise that cannot be loaded returns the usage status, which keeps it apart from the
    // failure status of files that are unsolved or unreadable.
    if (!load.ok()) {
        std::fprintf(stderr, "%s: %s\n", kProgramName,
                     EscapeControls(operands.front() + ": " + load.error).c_str());
        return kExitUsage;
    }
    const EExercise& exercise = *load.exercise;

    std::vector<std::string> files;
    const bool foldersRead = Expand({operands.begin() + 1, operands.end()}, files);
    std::vector<Grade> grades;
    for (const std::string& file : files) {
        Grade g{file, {}, {}};
        // A file that fails to load takes its place among the grades with its message, and the
        // files after it are still graded.
        const ELoadResult construction = LoadConstructionFile(file);
        if (construction.ok())
            g.result = CheckExercise(exercise, *construction.list);
        else
            g.error = LoadErrorMessage(construction.error);
        grades.push_back(std::move(g));
    }
    // all_of is true for an empty range, so without the test for empty grades a folder with no
    // constructions would count as solved. A folder not fully read also rules it out, even if each
    // file found in it is solved.
    const bool allSolved =
        foldersRead && !grades.empty() && std::all_of(grades.begin(), grades.end(), [](const Grade& g) { return g.result.solved; });

    std::string out;
    if (asJson) {
        json report = {{"exercise", operands.front()}, {"title", exercise.title}, {"par", exercise.par}};
        AddTools(exercise, report);
        // Set before the loop so that a run without files reports an empty array.
        report["files"] = json::array();
        for (const Grade& g : grades)
            report["files"].push_back(GradeJson(g));
        report["solved"] = allSolved;
        out = Dump(report);
    } else if (asCsv) {
        out = "file,solved,moves,par,lines,circles,missing\n";
        for (const Grade& g : grades)
            out += GradeCsv(g, exercise.par);
    } else {
        // File names come from anyone (a submission's name may hold an
        // escape sequence): no control character reaches the terminal.
        for (const Grade& g : grades)
            out += EscapeControls(GradeLine(g, exercise)) + "\n";
        // Stays quiet when a folder could not be read, as Expand has already reported that. In the
        // other formats an empty run shows as an empty array or a header alone.
        if (grades.empty() && foldersRead)
            std::fprintf(stderr, "%s check: no construction files found\n", kProgramName);
    }
    // A failed write returns failure even when everything is solved, since the caller did not get
    // the report.
    if (!WriteOutput(out))
        return kExitFailure;
    return allSolved ? kExitOk : kExitFailure;
}
