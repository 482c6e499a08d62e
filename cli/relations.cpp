// tesmar-cli relations: what holds in a construction, and whether it holds
// wherever the given points move.
#include <cstring>
#include <string>

#include "ConstructionFile.h"
#include "EList.h"
#include "JsonText.h"
#include "Relations.h"
#include "Subcommands.h"

namespace {

// These strings are the "kind" values of the JSON output, so scripts may compare against them;
// rewording one changes the output format.
const char* KindKey(ERelationKind kind)
{
    // Without a default label, compilers can warn when a new kind has no key here. The empty
    // string after the switch covers values outside the enumeration.
    switch (kind) {
    case ERelationKind::SamePoint: return "same point";
    case ERelationKind::Collinear: return "collinear";
    case ERelationKind::Concyclic: return "concyclic";
    case ERelationKind::OnCurve: return "on";
    case ERelationKind::Concurrent: return "concurrent";
    case ERelationKind::Parallel: return "parallel";
    case ERelationKind::Perpendicular: return "perpendicular";
    case ERelationKind::Tangent: return "tangent";
    case ERelationKind::Concentric: return "concentric";
    case ERelationKind::EqualRadius: return "equal radius";
    case ERelationKind::EqualDistance: return "equal distance";
    case ERelationKind::Midpoint: return "midpoint";
    }
    return "";
}

// Builds an array with one object a line, for example
// {"kind":"collinear","steps":[1,2,3],"verdict":"always","text":...}. The names are made once for
// the whole list and shared by the entries.
std::string RelationsJson(const std::vector<ERelation>& relations, const EList& list)
{
    const RelationNames names = ListNames(list);
    std::string out = "[";
    for (std::size_t i = 0; i < relations.size(); ++i) {
        const ERelation& r = relations[i];
        // The comma goes before an entry, from the second on, so none trails after the last.
        out += i > 0 ? ",\n{\"kind\":" : "\n{\"kind\":";
        AppendJsonString(out, KindKey(r.kind));
        out += ",\"steps\":[";
        for (std::size_t k = 0; k < r.steps.size(); ++k)
            out += (k > 0 ? "," : "") + std::to_string(r.steps[k]);
        out += "],\"verdict\":";
        // byConstruction is tested first, so a relation with both flags set is reported as "by
        // construction", not "always".
        AppendJsonString(out, r.byConstruction ? "by construction" : r.always ? "always" : "only here");
        out += ",\"text\":";
        AppendJsonUtf8(out, RelationWords(r, names));
        out += '}';
    }
    // No relations give "[]" on one line, which is still valid JSON.
    out += relations.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace

int RunRelations(std::span<char* const> args)
{
    bool json = false;
    ERelationOptions options;
    const char* file = nullptr;
    bool optionsEnded = false;
    for (const char* arg : args) {
        // A lone "-" is taken as FILE, not as an option. An empty argument fails at arg[0], so
        // arg[1] is never read past its end.
        if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--json") == 0) {
                json = true;
            } else if (std::strcmp(arg, "--all") == 0) {
                options.byConstruction = true;
            } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
                PrintCommandHelp("relations");
                return kExitOk;
            } else if (std::strcmp(arg, "--") == 0) {
                // From here on arguments count as FILE, which lets a name such as -a be given
                // after "--".
                optionsEnded = true;
            } else {
                return UsageError("relations", (std::string("unknown option '") + arg + "'").c_str());
            }
        } else if (file) {
            return UsageError("relations", "only one FILE can be read");
        } else {
            file = arg;
        }
    }
    if (!file)
        return UsageError("relations", "no FILE given");

    ELoadResult result;
    if (!OpenConstruction(file, result))
        return kExitFailure;
    // Refers into result, which has to stay alive while list is used.
    const EList& list = *result.list;
    const std::vector<ERelation> relations = FindRelations(list, options);
    std::string out;
    if (json) {
        out = RelationsJson(relations, list);
    } else {
        const RelationNames names = ListNames(list);
        for (const ERelation& r : relations)
            out += RelationWords(r, names) + "\n";
    }
    // Finding nothing is no failure: the text form then writes nothing and exits with kExitOk.
    return WriteOutput(out) ? kExitOk : kExitFailure;
}
