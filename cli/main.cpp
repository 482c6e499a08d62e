// tesmar-cli: construction files from the command line.
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ConstructionFile.h"
#include "EExercise.h"
#include "EList.h"
#include "EString.h"
#include "SkippedRecords.h"
#include "Subcommands.h"
#include "ToolFile.h"

namespace {

// The command line is driven by a table of these. main matches its first argument against name and
// calls run, while the help and the usage errors are put together from usage and summary. The
// texts shown and the commands accepted therefore come from the same rows.
struct Subcommand {
    const char* name;
    const char* usage;  // the arguments after the name
    const char* summary;
    // Gets argv from index 2 on, so args[0] is the first argument after the command name and args
    // may be empty. The result becomes the exit status of the program, except that main turns
    // kExitOk into kExitFailure when standard output could not be written.
    int (*run)(std::span<char* const> args);
};

// Adding a subcommand is one row here (and its Run function).
constexpr Subcommand kSubcommands[] = {
    {"show", "[--json | --text [--tools DIR]] FILE",
     "print the steps of a construction file, as the object panel lists them; --text prints them as a script that "
     "build reads back to the same construction, every use of a tool as one line",
     RunShow},
    {"build", "SCRIPT -o FILE [--tools DIR]",
     "write the construction a script of step texts makes (one a line, as --text shows them; SCRIPT - reads "
     "standard input) to the construction file FILE; the script may use the built-in tools, your own from the "
     "window's tools folder and those of DIR",
     RunBuild},
    {"render",
     "FILE -o OUT [--size WxH] [--zoom N] [--pan X,Y] [--points] [--lines] [--circles] [--upto K] [--show-hidden] "
     "[--background white|black] [--standalone] [--unit-cm N] [--exercise EXERCISE]",
     "draw what the view shows (800x600, zoom 1000, no pan, switches off unless given; steps 1..K only with "
     "--upto; hidden steps left out, or drawn faintly with --show-hidden) as PNG, SVG, PDF or TikZ (.tex), by OUT's "
     "extension; PNG and SVG on black, PDF and TikZ on white unless --background says; TikZ at N cm per unit "
     "(default: within 12 x 18 cm, an article's text), a whole document with --standalone; with the segments "
     "EXERCISE draws with its start (\"the segment AB\") under the steps",
     RunRender},
    {"check", "[--json | --csv] EXERCISE FILE... | --list [--json]",
     "grade construction files (or folders of them) against an exercise: exit 0 when all solve it, 1 when some "
     "do not, 2 when the exercise cannot be read; --csv writes one row per file for a spreadsheet; --list names the "
     "exercises that come with the program",
     RunCheck},
    {"relations", "[--json] [--all] FILE",
     "list what holds among the visible objects of a construction file (points on one line or circle, lines "
     "through one point, parallel or perpendicular, tangent or concentric circles, equal distances, midpoints), "
     "each tried again where the given points move: \"always\" when it held at every trial, \"only here\" when "
     "not; --all adds what holds by how the steps are made",
     RunRelations},
};

// The caller picks the stream: standard output when help was asked for, standard error when the
// command is missing or unknown, so that a pipe never receives usage text in place of results.
void PrintProgramUsage(std::FILE* out)
{
    std::fprintf(out, "usage: %s COMMAND [ARGS...]\n       %s --help | --version\n\ncommands:\n", kProgramName,
                 kProgramName);
    // The summaries in one column, after the longest name.
    int width = 0;
    // The width has to be known before the first row is printed, hence two passes. The longest
    // name here is "relations" with 9 letters, so "show" gets five spaces of padding. The cast is
    // needed because the * in the format takes an int.
    for (const Subcommand& c : kSubcommands)
        width = std::max(width, static_cast<int>(std::strlen(c.name)));
    for (const Subcommand& c : kSubcommands)
        std::fprintf(out, "  %-*s %s\n", width, c.name, c.summary);
    std::fprintf(out, "\n'%s COMMAND --help' tells more about a command.\n", kProgramName);
}

// Matches the whole name, case included: "rel" or "Show" finds nothing and gives nullptr. The
// pointer leads into the constant table, so it stays valid for the whole run and is not to be
// freed.
const Subcommand* FindSubcommand(const char* name)
{
    for (const Subcommand& c : kSubcommands)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

// A null command prints nothing, which lets callers pass the result of FindSubcommand straight on.
void PrintCommandUsage(const Subcommand* command, std::FILE* out)
{
    if (command)
        std::fprintf(out, "usage: %s %s %s\n%s\n", kProgramName, command->name, command->usage, command->summary);
}

// Whether everything printed on stdout has gone out; says so when not.
bool StdoutWritten()
{
    // Both tests are needed: fflush reports a failure of what was still buffered, ferror remembers
    // an earlier write that failed even when the last flush goes through.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fprintf(stderr, "%s: cannot write the output\n", kProgramName);
    return false;
}

}  // namespace

// Follows the link Linux keeps to the running executable, so the data beside the program is found
// whatever the working directory or PATH is. When the link cannot be read, the current directory
// stands in. The error_code forms keep both calls from throwing.
std::filesystem::path ProgramDir()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

// The folder is read at the first call and kept in a function-local static, so its errors are
// printed once and later calls return the same set. The reference stays valid until the program
// ends.
const EToolSet& ShippedTools()
{
    static const EToolFolder folder = [] {
        EToolFolder read = LoadToolFolder(ShippedToolsDir(ShippedDataDir(ProgramDir())));
        for (const std::string& error : read.errors)
            std::fprintf(stderr, "%s: tools: %s\n", kProgramName, EscapeControls(error).c_str());
        return read;
    }();
    return folder.tools;
}

std::filesystem::path UserToolsFolder()
{
    // Where the window's data location is on Linux (Qt's AppDataLocation for
    // the organisation "Valdane" and the program "Tesmar"), and "tools" in it.
    const char* data = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only as an absolute path; unset, empty or relative, it gives way to
    // .local/share under HOME. With HOME=/home/u the base becomes /home/u/.local/share. Whether
    // the folder exists is left to the caller.
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (data && data[0] == '/')
        base = data;
    else
        base = std::filesystem::path(home ? home : "") / ".local/share";
    return base / "Valdane" / "Tesmar" / "tools";
}

// A path that is missing or cannot be examined counts as no folder, with no exception thrown.
bool IsFolder(const char* path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Tools are added in a fixed order: shipped, then the user's folder, then extraDir, which may be
// null. Add refuses a tool that is there already, so the earlier source wins and the later one is
// reported and left out. Changing the order changes which definition a script gets.
EToolSet AllTools(const char* extraDir)
{
    EToolSet all;
    // The set shares ownership of its tools, so it gets copies. The pointers from All() belong to
    // another set, and in the loop below that set is gone after each round.
    for (const ETool* tool : ShippedTools().All())
        all.Add(std::make_shared<const ETool>(*tool));
    std::vector<std::filesystem::path> folders{UserToolsFolder()};
    if (extraDir)
        folders.emplace_back(extraDir);
    for (const std::filesystem::path& folder : folders) {
        std::error_code ec;
        // Having no tools folder of one's own is normal and passes silently. A DIR named on the
        // command line is still handed to the loader when it does not exist, so that the loader
        // can report it.
        if (folder == folders.front() && !std::filesystem::exists(folder, ec))
            continue;
        const EToolFolder read = LoadToolFolder(folder);
        for (const std::string& error : read.errors)
            std::fprintf(stderr, "%s: tools: %s\n", kProgramName, error.c_str());
        for (const ETool* tool : read.tools.All())
            if (!all.Add(std::make_shared<const ETool>(*tool)))
                std::fprintf(stderr, "%s: tools: %s: %s is a tool already, left out\n", kProgramName,
                             folder.string().c_str(), tool->name.c_str());
    }
    return all;
}

void PrintCommandHelp(const char* command)
{
    PrintCommandUsage(FindSubcommand(command), stdout);
}

// Returns the exit status so that a subcommand can end with a single return statement. The message
// may quote an argument as typed, so control characters are escaped before they reach the
// terminal.
int UsageError(const char* command, const char* message)
{
    std::fprintf(stderr, "%s %s: %s\n", kProgramName, command, EscapeControls(message).c_str());
    PrintCommandUsage(FindSubcommand(command), stderr);
    return kExitUsage;
}

// Callers may use result.list only after true. A file with some records skipped still counts as
// opened, with a warning on standard error; on false the reason has been printed already.
bool OpenConstruction(const char* file, ELoadResult& result)
{
    result = LoadConstructionFile(file);
    if (result.ok()) {
        // What could not be made is said, as the window says it, and the
        // rest is shown.
        if (const std::string left = SkippedRecordsText(result.skipped, result.records, file); !left.empty())
            std::fprintf(stderr, "%s: %s\n", kProgramName, EscapeControls(left).c_str());
        return true;
    }
    std::fprintf(stderr, "%s: %s: %s\n", kProgramName, EscapeControls(file).c_str(), LoadErrorMessage(result.error));
    return false;
}

bool OutputNameWritable(const char* path)
{
    // Qt holds file names as UTF-16, and bytes that are not valid text do not survive the way
    // there and back. A 0xFF byte, for example, comes back as the three bytes of the replacement
    // character, and the picture would land under another name than the one asked for.
    if (QFile::encodeName(QFile::decodeName(path)) == QByteArray(path))
        return true;
    std::fprintf(stderr, "%s: %s: the name is not valid UTF-8; choose another\n", kProgramName,
                 EscapeControls(path).c_str());
    return false;
}

// Flushes at once, so a full disk shows up here and the subcommand can return a failure. Empty
// text succeeds, as zero bytes asked for equal zero written.
bool WriteOutput(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return true;
    std::fprintf(stderr, "%s: cannot write the output\n", kProgramName);
    return false;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintProgramUsage(stderr);
        return kExitUsage;
    }
    const char* first = argv[1];
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0) {
        PrintProgramUsage(stdout);
        return StdoutWritten() ? kExitOk : kExitFailure;
    }
    if (std::strcmp(first, "--version") == 0) {
        std::printf("%s %s\n", kProgramName, TESMAR_VERSION);
        return StdoutWritten() ? kExitOk : kExitFailure;
    }
    if (const Subcommand* command = FindSubcommand(first)) {
        // A subcommand's --help, like every text it prints, fails when
        // standard output takes none of it (a full disk, /dev/full).
        const int status = command->run(std::span<char* const>(argv + 2, argv + argc));
        // StdoutWritten is asked only after kExitOk. A status such as the 1 of check is passed on
        // unchanged, and a write error the subcommand has reported is not reported twice.
        return status == kExitOk && !StdoutWritten() ? kExitFailure : status;
    }
    std::fprintf(stderr, "%s: unknown command '%s'\n", kProgramName, EscapeControls(first).c_str());
    PrintProgramUsage(stderr);
    return kExitUsage;
}
