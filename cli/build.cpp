// tesmar-cli build: a construction file from a script of step texts and
// uses of the shipped tools.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ConstructionFile.h"
#include "EScript.h"
#include "EString.h"
#include "Subcommands.h"
#include "WholeFile.h"

namespace {

// Reads at most one byte more than a script may hold, so that a longer one
// is told too long without being read whole. Only a regular file is opened:
// a pipe named here would wait for a writer (standard input is the way to
// pipe a script in).
bool ReadScriptText(const char* name, std::string& text)
{
    const bool standardInput = std::strcmp(name, "-") == 0;
    std::error_code ec;
    const auto type = std::filesystem::status(name, ec).type();
    if (!standardInput && type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::not_found) {
        std::fprintf(stderr, "%s: %s: cannot open the script: not a regular file\n", kProgramName,
                     EscapeControls(name).c_str());
        return false;
    }
    std::FILE* in = standardInput ? stdin : std::fopen(name, "rb");
    if (!in) {
        std::fprintf(stderr, "%s: %s: cannot open the script\n", kProgramName, EscapeControls(name).c_str());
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
        std::fprintf(stderr, "%s: %s: cannot read the script\n", kProgramName, EscapeControls(name).c_str());
    return !failed;
}

// The number of characters a UTF-8 text shows as.
int CharacterCount(std::string_view text)
{
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The line the error is on, with a caret under its column. Control
// characters are escaped, as every text output writes them, and the caret
// moves with what the escapes add.
void PrintErrorPlace(std::string_view script, const EScriptError& error)
{
    if (error.line < 1)
        return;
    script = WithoutByteOrderMark(script);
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
    // The first column - 1 characters, which the caret is to pass.
    std::size_t before = 0;
    for (int32_t passed = 0; before < line.size(); ++before) {
        if ((static_cast<unsigned char>(line[before]) & 0xC0) != 0x80 && passed++ == error.column - 1)
            break;
    }
    const int indent = error.column > 1 ? CharacterCount(EscapeControls(std::string_view(line).substr(0, before))) : 0;
    std::fprintf(stderr, "  %s\n  %*s^\n", EscapeControls(line).c_str(), indent, "");
}

// The file holds the whole construction or stays as it was: a failed write
// leaves no half file behind, and an existing file is not lost.
bool WriteFile(const char* path, const std::vector<unsigned char>& bytes)
{
    if (!OutputNameWritable(path))
        return false;
    const QString why = WriteWholeFile(QFile::decodeName(path), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                                           static_cast<qsizetype>(bytes.size())));
    if (why.isEmpty())
        return true;
    std::fprintf(stderr, "%s: %s: cannot write the file: %s\n", kProgramName, EscapeControls(path).c_str(),
                 EscapeControls(why.toStdString()).c_str());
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
        std::fprintf(stderr, "%s: %s: %s%s\n", kProgramName, EscapeControls(script).c_str(),
                     EscapeControls(result.error.Text()).c_str(), EscapeControls(where).c_str());
        PrintErrorPlace(text, result.error);
        return kExitFailure;
    }
    return WriteFile(output, StoreConstruction(*result.list)) ? kExitOk : kExitFailure;
}
