#include "ExerciseWriter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

// One member a line, each written compactly: a record stays "[1,2,3]"
// rather than five lines.
std::string Text(const Json& root)
{
    // The ordered JSON type keeps members as they were inserted, so the order of assignments in
    // WriteExercise is the order in the file.
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : root.items()) {
        text += first ? "  " : ",\n  ";
        text += Json(key).dump() + ": " + value.dump();
        first = false;
    }
    return text + "\n}\n";
}
}  // namespace

EMoves GoalCost(const EExerciseDraft& draft)
{
    const std::vector<char> marks = AncestorMarks(draft.records, draft.goal);
    return MovesAfter(draft.records, draft.uses, draft.startCount, marks);
}

EExerciseText WriteExercise(const EExerciseDraft& draft)
{
    const auto count = static_cast<int32_t>(draft.records.size());
    if (draft.startCount < 0 || draft.startCount >= count)
        return {{}, "the reference has no steps after the start"};
    Json given = Json::array();
    Json start = Json::array();
    Json reference = Json::array();
    for (int32_t n = 1; n <= count; ++n) {
        const ERecord& r = draft.records[static_cast<std::size_t>(n - 1)];
        if (r.IsGiven()) {
            // Given points are numbered first in an exercise.
            if (n != static_cast<int32_t>(given.size()) + 1)
                return {{},
                        "step " + std::to_string(n) +
                            " is a point given after a constructed step; an exercise "
                            "holds its given points first"};
            given.push_back(Json::array({r.at.x.Value(), r.at.y.Value()}));
            continue;
        }
        const Json record = r.IsOn() ? Json::array({r.a, r.b, r.kind, r.along}) : Json::array({r.a, r.b, r.kind});
        if (n <= draft.startCount) {
            start.push_back(record);
        } else {
            reference.push_back(record);
        }
    }
    Json root;
    root["version"] = 1;
    root["title"] = draft.title;
    root["statement"] = draft.statement;
    root["start"] = {{"given", given}, {"steps", start}};
    if (!draft.segments.empty()) {
        Json segments = Json::array();
        for (const auto& [a, b] : draft.segments)
            segments.push_back(Json::array({a, b}));
        root["segments"] = segments;
    }
    root["reference"] = reference;
    root["goal"] = draft.goal;
    if (!draft.hints.empty())
        root["hints"] = draft.hints;
    const EMoves cost = GoalCost(draft);
    // A par is at least one: a goal made of the start's curves alone costs a
    // point, which is no move.
    root["par"] = draft.par > 0 ? draft.par : std::max(cost.lines + cost.circles, 1);
    // The reference's records are written plain; the tools it used are named
    // so that a solution may use them too, and its moves with them are par.
    Json tools = Json::array();
    for (const EToolUse& use : draft.uses)
        if (use.first > draft.startCount && std::find(tools.begin(), tools.end(), use.tool) == tools.end())
            tools.push_back(use.tool);
    if (!tools.empty()) {
        root["tools"] = tools;
        root["parMoves"] = draft.parMoves > 0 ? draft.parMoves : std::max(cost.moves, 1);
    }
    if (!draft.unlocks.empty())
        root["unlocks"] = draft.unlocks;
    // Written only where it says something: a file without it shows the panel.
    if (!draft.relations)
        root["relations"] = false;
    EExerciseText out;
    out.text = Text(root);
    const EExerciseLoad load = ParseExercise(out.text);
    if (!load.ok())
        return {{}, load.error};
    return out;
}
