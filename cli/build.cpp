// tesmar-cli build: a construction file from a script of step texts and
// uses of the shipped tools.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ConstructionFile.h"
#include "EScript.h"
#include "Subcommands.h"
#include "WholeFile.h"

namespace {

// Reads at most one byte more than a script may hold, so that a longer one
// is told too long without being read whole.
bool ReadScriptText(const char* name, std::string& text)
{
    const bool standardInput = std::strcmp(name, "-") == 0;
    std::FILE* in = standardInput ? stdin : std::fopen(name, "rb");
    if (!in) {
        std::fprintf(stderr, "%s: %s: cannot open the script\n", kProgramName, name);
        return false;
    }
    char buffer[65536];
    std::size_t got = 0;
    while (text.size() <= kMaxScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(in) != 0;
    if (!standardInput)
        std::fclose(in);
    if (failed)
        std::fprintf(stderr, "%s: %s: cannot read the script\n", kProgramName, name);
    return !failed;
}

// The line the error is on, with a caret under its column. Control
// characters are shown as '?' so that none reaches the terminal.
void PrintErrorPlace(std::string_view script, const EScriptError& error)
{
    if (error.line < 1)
        return;
    std::size_t from = 0;
    for (int32_t n = 1; n < error.line && from != std::string_view::npos; ++n) {
        from = script.find('\n', from);
        from = from == std::string_view::npos ? from : from + 1;
    }
    if (from == std::string_view::npos)
        return;
    std::string line(script.substr(from, std::min(script.find('\n', from), script.size()) - from));
    if (line.size() > 200)
        return;
    for (char& c : line)
        if (c == '\t')
            c = ' ';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    std::fprintf(stderr, "  %s\n  %*s^\n", line.c_str(), error.column > 1 ? error.column - 1 : 0, "");
}

// The file holds the whole construction or stays as it was: a failed write
// leaves no half file behind, and an existing file is not lost.
bool WriteFile(const char* path, const std::vector<unsigned char>& bytes)
{
    const QString why = WriteWholeFile(QString::fromLocal8Bit(path),
                                       QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size())));
    if (why.isEmpty())
        return true;
    std::fprintf(stderr, "%s: %s: cannot write the file: %s\n", kProgramName, path, why.toLocal8Bit().constData());
    return false;
}

}  // namespace

int RunBuild(std::span<char* const> args)
{
    const char* script = nullptr;
    const char* output = nullptr;
    const char* toolsDir = nullptr;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const char* arg = args[i];
        if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
                PrintCommandHelp("build");
                return kExitOk;
            } else if (std::strcmp(arg, "-o") == 0) {
                if (i + 1 >= args.size())
                    return UsageError("build", "-o needs a FILE");
                output = args[++i];
            } else if (std::strcmp(arg, "--tools") == 0) {
                if (i + 1 >= args.size())
                    return UsageError("build", "--tools needs a DIR");
                toolsDir = args[++i];
            } else if (std::strcmp(arg, "--") == 0) {
                optionsEnded = true;
            } else {
                return UsageError("build", (std::string("unknown option '") + arg + "'").c_str());
            }
        } else if (script) {
            return UsageError("build", "only one SCRIPT can be built");
        } else {
            script = arg;
        }
    }
    if (!script)
        return UsageError("build", "no SCRIPT given");
    if (!output)
        return UsageError("build", "no output given (-o FILE.tsm)");

    if (toolsDir && !IsFolder(toolsDir))
        return UsageError("build", (std::string("--tools: ") + toolsDir + " is not a folder").c_str());

    std::string text;
    if (!ReadScriptText(script, text))
        return kExitFailure;
    const EToolSet tools = AllTools(toolsDir);
    const EScriptResult result = ReadScript(text, &tools);
    if (!result.ok()) {
        // A use of a tool that is nowhere here says where it was looked for.
        std::string where;
        if (result.error.message.rfind("unknown operation ", 0) == 0)
            where = " (no built-in tool, none in " + UserToolsFolder().string() +
                    (toolsDir ? std::string(" or ") + toolsDir : std::string(", and no --tools DIR given")) + ")";
        std::fprintf(stderr, "%s: %s: %s%s\n", kProgramName, script, result.error.Text().c_str(), where.c_str());
        PrintErrorPlace(text, result.error);
        return kExitFailure;
    }
    return WriteFile(output, StoreConstruction(*result.list)) ? kExitOk : kExitFailure;
}
