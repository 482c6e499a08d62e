// tesmar-cli show: the steps of a construction file, as text or JSON.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

#include "ConstructionFile.h"
#include "EList.h"
#include "EScript.h"
#include "JsonText.h"
#include "Subcommands.h"

namespace {

// The returned string is built while buffer is still alive, so the caller gets its own copy of the
// line.
std::string PanelLine(const EList& list, int32_t n)
{
    char buffer[kPanelLineSize];
    return std::string(list.ListLineInto(n, buffer, sizeof buffer));
}

// Writes the comma itself, so it fits only after an earlier member of the same object. The key
// goes out unescaped, which suits plain literals such as "tool" but not text from a file.
void AppendKey(std::string& out, const char* key)
{
    out += ",\"";
    out += key;
    out += "\":";
}

// Dereferences result.list at once, so RunShow calls it only after OpenConstruction has succeeded.
// A file of three records with the third skipped starts {"records":3,"skipped":[3],"steps":[.
std::string ShowJson(const ELoadResult& result)
{
    const EList& list = *result.list;
    std::string out = "{\"records\":" + std::to_string(result.records) + ",\"skipped\":[";
    for (std::size_t i = 0; i < result.skipped.size(); ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(result.skipped[i]);
    }
    out += "],\"steps\":[";
    // One step per line keeps the output readable and easy to compare.
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        out += n > 1 ? ",\n" : "\n";
        AppendStepJson(out, list, n);
    }
    out += list.stepCount() > 0 ? "\n]" : "]";
    // Absent without groups, as for "hidden".
    if (list.HasGroups()) {
        out += ",\"groups\":[";
        bool firstGroup = true;
        for (int32_t n = 1; n <= list.stepCount(); ++n) {
            const EItem& s = *list.StepPtr(n);
            // The steps of a group share one EGroup, so only the step with index 0 writes it;
            // without this test a group of three would be listed three times.
            if (!s.group || s.groupIndex != 0)
                continue;
            out += firstGroup ? "\n" : ",\n";
            firstGroup = false;
            out += "{\"first\":" + std::to_string(n) + ",\"count\":" + std::to_string(s.group->size);
            AppendKey(out, "tool");
            AppendJsonString(out, s.group->tool);
            // Inputs are step numbers already and get base 0, while outputs count from the group's
            // first step and get base n: a group starting at step 5 with outputs 0 and 2 lists 5
            // and 7.
            for (const auto& [key, numbers, base] :
                 {std::tuple{"inputs", &s.group->inputs, 0}, std::tuple{"outputs", &s.group->outputs, n}}) {
                AppendKey(out, key);
                out += '[';
                for (std::size_t i = 0; i < numbers->size(); ++i)
                    out += (i > 0 ? "," : "") + std::to_string(base + (*numbers)[i]);
                out += ']';
            }
            out += '}';
        }
        out += "\n]";
    }
    out += "}\n";
    return out;
}

std::string ShowText(const EList& list)
{
    std::string out;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        out += ToDisplayUtf8(PanelLine(list, n), EControls::Escape);
        out += list.IsHidden(n) ? "  hidden\n" : "\n";
    }
    // Each group: its steps, its tool applied to its inputs, what it makes.
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        if (!s.group || s.groupIndex != 0)
            continue;
        // The last step is the first plus the size less one: a group of 3 starting at step 4 reads
        // 4..6.
        std::string line = "group " + std::to_string(n) + ".." + std::to_string(n + s.group->size - 1) + ": " +
                           ToDisplayUtf8(s.group->tool, EControls::Escape) + "(";
        for (std::size_t i = 0; i < s.group->inputs.size(); ++i)
            line += (i > 0 ? "," : "") + StepName(list, s.group->inputs[i]);
        line += ") makes";
        for (const int32_t output : s.group->outputs)
            line += " " + StepName(list, n + output);
        out += line + "\n";
    }
    return out;
}

}  // namespace

// Options are checked in full before the file is opened, and the whole output is built before
// WriteOutput gets it, so a usage error or a failed load writes no partial result. --help returns
// as soon as it is reached, whatever follows it.
int RunShow(std::span<char* const> args)
{
    bool json = false;
    bool text = false;
    const char* file = nullptr;
    const char* toolsDir = nullptr;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const char* arg = args[i];
        // A lone "-" is no option and is taken as FILE, as is an argument starting with a dash
        // after "--".
        if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--json") == 0) {
                json = true;
            } else if (std::strcmp(arg, "--text") == 0) {
                text = true;
            } else if (std::strcmp(arg, "--tools") == 0) {
                if (i + 1 >= args.size())
                    return UsageError("show", "--tools needs a DIR");
                // Stepping i here consumes DIR, so the loop does not take it for FILE, and a DIR
                // starting with a dash is accepted.
                toolsDir = args[++i];
            } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
                PrintCommandHelp("show");
                return kExitOk;
            } else if (std::strcmp(arg, "--") == 0) {
                optionsEnded = true;
            } else {
                return UsageError("show", (std::string("unknown option '") + arg + "'").c_str());
            }
        } else if (file) {
            return UsageError("show", "only one FILE can be shown");
        } else {
            file = arg;
        }
    }
    if (!file)
        return UsageError("show", "no FILE given");
    if (json && text)
        return UsageError("show", "--json and --text cannot be given together");
    if (toolsDir && !text)
        return UsageError("show", "--tools goes with --text");
    if (toolsDir && !IsFolder(toolsDir))
        return UsageError("show", (std::string("--tools: ") + toolsDir + " is not a folder").c_str());

    ELoadResult result;
    if (!OpenConstruction(file, result))
        return kExitFailure;
    // Tools are gathered only for a script, the one form that gets them; the set outlives the
    // WriteScript call that is handed its address.
    const EToolSet tools = text ? AllTools(toolsDir) : EToolSet();
    const std::string out = json ? ShowJson(result) : text ? WriteScript(*result.list, &tools) : ShowText(*result.list);
    return WriteOutput(out) ? kExitOk : kExitFailure;
}
