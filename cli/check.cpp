// tesmar-cli check: grades construction files against an exercise, or lists
// the exercises that come with the program.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConstructionFile.h"
#include "EExercise.h"
#include "EList.h"
#include "EString.h"
#include "ExerciseCheck.h"
#include "Subcommands.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One graded file: a check result, or why the file could not be read.
struct Grade {
    std::string file;
    std::string error;
    ECheckResult result;
    // What the teacher should know beside the result: records of the file
    // that were left out, groups counted step by step.
    std::vector<std::string> notes;
};

// "3 of 12 records could not be made and were left out (records 3, 4, 5, 6,
// 7 and 2 more)": bounded, however many there are.
std::string SkippedNote(const ELoadResult& load)
{
    constexpr std::size_t kNamed = 5;
    std::string text = std::to_string(load.skipped.size()) + " of " + std::to_string(load.records) +
                       " records could not be made and were left out (record" + (load.skipped.size() == 1 ? " " : "s ");
    for (std::size_t i = 0; i < load.skipped.size() && i < kNamed; ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(load.skipped[i]);
    if (load.skipped.size() > kNamed)
        text += " and " + std::to_string(load.skipped.size() - kNamed) + " more";
    return text + ")";
}

std::string UnprovenNote(const EToolUse& use)
{
    return "the group at step " + std::to_string(use.first) + " is not a use of " + use.tool +
           ": its steps count one by one";
}

// Reads and grades one file. A file that gives no step at all (empty,
// or a header of none or fewer) is no construction anyone made.
Grade GradeFile(const std::string& file, const EExercise& exercise)
{
    Grade g{file, {}, {}, {}};
    const ELoadResult construction = LoadConstructionFile(file);
    if (!construction.ok()) {
        g.error = LoadErrorMessage(construction.error);
        return g;
    }
    if (construction.records <= 0 || construction.list->stepCount() == 0) {
        g.error = LoadErrorMessage(ELoadError::UnexpectedFormat);
        return g;
    }
    g.result = CheckExercise(exercise, *construction.list, &ShippedTools());
    if (!construction.skipped.empty())
        g.notes.push_back(SkippedNote(construction));
    for (const EToolUse& use : g.result.unproven)
        g.notes.push_back(UnprovenNote(use));
    return g;
}

std::string NotesText(const Grade& g)
{
    std::string text;
    for (const std::string& note : g.notes)
        text += "; " + note;
    return text;
}

// "par 4", and the par in moves where the exercise gives one.
std::string ParText(const EExercise& exercise)
{
    std::string text = "par " + std::to_string(exercise.par);
    if (exercise.parMoves > 0)
        text += ", par in moves " + std::to_string(exercise.parMoves);
    return text;
}

std::string GradeLine(const Grade& g, const EExercise& exercise)
{
    if (!g.error.empty())
        return g.file + ": error: " + g.error;
    const std::string moves = MovesText(g.result.Counted()) + ", " + ParText(exercise);
    if (g.result.solved)
        return g.file + ": solved in " + moves + NotesText(g);
    return g.file + ": not solved: " + g.result.reason + "; " + moves + NotesText(g);
}

json GradeJson(const Grade& g)
{
    json out = {{"file", g.file}};
    if (!g.error.empty()) {
        out["error"] = g.error;
        out["solved"] = false;
        return out;
    }
    if (!g.notes.empty())
        out["notes"] = g.notes;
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

bool IsConstructionName(const fs::path& path)
{
    std::string suffix = path.extension().string();
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix == ".tsm";
}

// A folder stands for the regular construction files in it (".tsm" in any
// case), in name order. What it holds besides that could be taken for a
// submission is said on stderr: a folder inside it, and a pipe or a device
// named .tsm (which would block the grading or never end). A folder that
// cannot be read is said so too; returns false then.
bool Expand(const std::vector<std::string>& args, std::vector<std::string>& files)
{
    bool allRead = true;
    for (const std::string& arg : args) {
        std::error_code ec;
        if (!fs::is_directory(arg, ec)) {
            files.push_back(arg);
            continue;
        }
        std::vector<std::string> inside;
        std::vector<std::string> passed;
        fs::directory_iterator it(arg, ec);
        for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_directory(typeError))
                passed.push_back(it->path().string() + ": a folder inside a folder is not graded");
            else if (!IsConstructionName(it->path()))
                continue;
            else if (it->is_regular_file(typeError))
                inside.push_back(it->path().string());
            else
                passed.push_back(it->path().string() + ": not a regular file, not graded");
        }
        if (ec) {
            std::fprintf(stderr, "%s check: %s: the folder cannot be read: %s\n", kProgramName,
                         EscapeControls(arg).c_str(), ec.message().c_str());
            allRead = false;
        }
        std::sort(passed.begin(), passed.end());
        for (const std::string& line : passed)
            std::fprintf(stderr, "%s check: %s\n", kProgramName, EscapeControls(line).c_str());
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return allRead;
}

// A cell of a comma-separated row. Control characters are escaped as in
// every text output; a cell that a spreadsheet would take for a formula
// (beginning with =, +, - or @) gets a leading apostrophe; the cell is
// quoted when it holds a comma or a quote.
std::string CsvField(const std::string& raw)
{
    std::string text = EscapeControls(raw);
    if (!text.empty() && std::strchr("=+-@", text.front()))
        text.insert(0, "'");
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

constexpr const char* kCsvHeading = "exercise,file,solved,moves,par,par_moves,tools,lines,circles,missing,notes\n";

// One row under kCsvHeading; what was not read is left empty.
std::string GradeCsv(const Grade& g, const std::string& exerciseName, const EExercise& exercise)
{
    const ECheckResult& r = g.result;
    const bool read = g.error.empty();
    std::string row = CsvField(exerciseName) + "," + CsvField(g.file) + "," + (read && r.solved ? "yes" : "no") + ",";
    row += read ? std::to_string(r.Moves()) : "";
    row += "," + std::to_string(exercise.par) + ",";
    row += exercise.parMoves > 0 ? std::to_string(exercise.parMoves) : "";
    row += "," + CsvField(Joined(exercise.tools, " ")) + ",";
    row += read ? std::to_string(r.lines) + "," + std::to_string(r.circles) : ",";
    return row + "," + CsvField(read ? r.reason : g.error) + "," + CsvField(Joined(g.notes, "; ")) + "\n";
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
            } else if (std::error_code ec; !operands.empty() && fs::exists(arg, ec)) {
                // A submission's name that a glob put here, "-x.tsm".
                operands.emplace_back(arg);
            } else {
                return UsageError("check", (std::string("unknown option '") + arg + "'").c_str());
            }
        } else {
            operands.emplace_back(arg);
        }
    }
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
    if (!load.ok()) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, EscapeControls(operands.front() + ": " + load.error).c_str());
        return kExitUsage;
    }
    const EExercise& exercise = *load.exercise;

    std::vector<std::string> files;
    const bool foldersRead = Expand({operands.begin() + 1, operands.end()}, files);
    std::vector<Grade> grades;
    for (const std::string& file : files)
        grades.push_back(GradeFile(file, exercise));
    const bool allSolved = foldersRead && !grades.empty() &&
                           std::all_of(grades.begin(), grades.end(), [](const Grade& g) { return g.result.solved; });

    std::string out;
    if (asJson) {
        json report = {{"exercise", operands.front()}, {"title", exercise.title}, {"par", exercise.par}};
        AddTools(exercise, report);
        report["files"] = json::array();
        for (const Grade& g : grades)
            report["files"].push_back(GradeJson(g));
        report["solved"] = allSolved;
        out = Dump(report);
    } else if (asCsv) {
        out = kCsvHeading;
        const std::string name = fs::path(operands.front()).stem().string();
        for (const Grade& g : grades)
            out += GradeCsv(g, name, exercise);
    } else {
        // File names come from anyone (a submission's name may hold an
        // escape sequence): no control character reaches the terminal.
        for (const Grade& g : grades)
            out += EscapeControls(GradeLine(g, exercise)) + "\n";
        if (grades.empty() && foldersRead)
            std::fprintf(stderr, "%s check: no construction files found\n", kProgramName);
    }
    if (!WriteOutput(out))
        return kExitFailure;
    return allSolved ? kExitOk : kExitFailure;
}
