/*
 * Reads tools from JSON text and writes them back. ReadStrictJson parses the text, then Read goes
 * through the fields, turns the names of points and curves into slot numbers and throws BadValue
 * at the first trouble, which ParseTool catches and returns as the load's error. WriteTool turns
 * slots back into names, so it has to number them in the same order as Read. WriteToolFile parses
 * its own output before handing it out, and LoadToolFolder gathers the tools of a folder along
 * with the errors of the files that failed.
 */
#include "ToolFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "EScript.h"
#include "StrictJson.h"
#include "TextFile.h"

using nlohmann::json;

namespace {

// A value that is not what the format wants: the field's path and the trouble.
struct BadValue {
    std::string message;
};

[[noreturn]] void Fail(const std::string& field, const std::string& what)
{
    // The message leads with the place, as in "inputs[0].kind: missing".
    throw BadValue{field + ": " + what};
}

std::string At(const std::string& field, std::size_t i)
{
    return field + "[" + std::to_string(i) + "]";
}

// The reference points into `object`, so the parsed JSON must outlive it; ParseTool keeps it for
// as long as Read runs.
const json& Member(const json& object, const char* key, const std::string& field)
{
    const auto it = object.find(key);
    if (it == object.end())
        Fail(field, "missing");
    return *it;
}

// The limit counts bytes of UTF-8, not letters.
std::string String(const json& value, const std::string& field, std::size_t most = 4096)
{
    if (!value.is_string())
        Fail(field, "expected a string");
    std::string text = value.get<std::string>();
    if (text.size() > most)
        Fail(field, "longer than " + std::to_string(most) + " bytes");
    return text;
}

// Both bounds are allowed sizes; pairs are asked for with 2 and 2.
const json& Array(const json& value, const std::string& field, std::size_t least, std::size_t most)
{
    if (!value.is_array())
        Fail(field, "expected an array");
    if (value.size() < least)
        Fail(field, "fewer than " + std::to_string(least) + " entries");
    if (value.size() > most)
        Fail(field, "more than " + std::to_string(most) + " entries");
    return value;
}

EPoint Point(const json& value, const std::string& field)
{
    // The array and size tests stand before the indexing, which they guard. A bound of exactly 1e6
    // is still accepted.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(field, "expected [x, y]");
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6)
        Fail(field, "a coordinate is not a number within 1e6 of 0");
    return EPoint(x, y);
}

int32_t Kind(const json& value, const std::string& field)
{
    const std::string word = String(value, field);
    if (word == "point")
        return kPoint;
    if (word == "line")
        return kLine;
    if (word == "circle")
        return kCirc;
    Fail(field, "\"" + word + "\" is not \"point\", \"line\" or \"circle\"");
}

// Gives the same codes as Kind but takes other words: a step makes a "Circ" where an input is a
// "circle". Case matters in both.
int32_t Operation(const json& value, const std::string& field)
{
    const std::string word = String(value, field);
    for (const auto& [name, code] : {std::pair{"Point", kPoint}, std::pair{"Line", kLine}, std::pair{"Circ", kCirc}})
        if (word == name)
            return code;
    Fail(field, "\"" + word + "\" is not \"Point\", \"Line\" or \"Circ\"");
}

ETool Read(const json& root)
{
    if (!root.is_object())
        Fail("(top)", "expected an object");
    const json& version = Member(root, "version", "version");
    // is_number_integer is false for 1.0. The version is judged before the other fields, so a file
    // of a newer format is reported as such and not as a bad field.
    if (!version.is_number_integer() || version.get<int64_t>() < 1)
        Fail("version", "expected a whole number from 1");
    if (version.get<int64_t>() > 1)
        Fail("version", std::to_string(version.get<int64_t>()) + " is newer than this program reads (1)");

    ETool tool;
    tool.name = String(Member(root, "name", "name"), "name", kMaxToolNameBytes);
    if (!IsToolName(tool.name))
        Fail("name", "\"" + tool.name + "\" is not letters followed by letters and digits");
    if (IsOperationName(tool.name))
        Fail("name", "\"" + tool.name + "\" is an elementary step's name");
    tool.title = String(Member(root, "title", "title"), "title");
    // The test is needed: reading a missing key of a const object with [] is undefined.
    if (root.contains("description"))
        tool.description = String(root["description"], "description");

    // Names to slots, as the steps name their parents.
    std::map<std::string, int32_t> slots;
    const auto Name = [&](const json& value, const std::string& field) {
        std::string name = String(value, field, 64);
        if (name.empty())
            Fail(field, "empty");
        if (slots.count(name))
            Fail(field, "\"" + name + "\" is named twice");
        // The right side of an assignment is evaluated first, so size() does not yet count this
        // name and the first one gets slot 1.
        slots[name] = static_cast<int32_t>(slots.size()) + 1;
        return name;
    };
    // Finds names given so far, so a step can refer to inputs and to earlier steps but not to
    // itself or a later one. That rules out cycles.
    const auto Slot = [&](const json& value, const std::string& field) {
        const std::string name = String(value, field, 64);
        const auto it = slots.find(name);
        if (it == slots.end())
            Fail(field, "\"" + name + "\" is not named before it");
        return it->second;
    };

    const json& inputs = Array(Member(root, "inputs", "inputs"), "inputs", 1, kMaxToolInputs);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string field = At("inputs", i);
        const json& in = inputs[i];
        if (!in.is_object())
            Fail(field, "expected an object");
        EToolInput input;
        input.kind = Kind(Member(in, "kind", field + ".kind"), field + ".kind");
        if (input.kind == kPoint) {
            input.name = Name(Member(in, "name", field + ".name"), field + ".name");
            input.at[0] = Point(Member(in, "at", field + ".at"), field + ".at");
        } else {
            // A line or circle takes three slots: its two points, then itself. With a point A
            // followed by a line l through P and Q, the slots are A 1, P 2, Q 3 and l 4. WriteTool
            // fills its list of names in this order, so the two must change together.
            const json& points = Array(Member(in, "points", field + ".points"), field + ".points", 2, 2);
            const json& at = Array(Member(in, "at", field + ".at"), field + ".at", 2, 2);
            for (std::size_t k = 0; k < 2; ++k) {
                input.points[k] = Name(points[k], At(field + ".points", k));
                input.at[k] = Point(at[k], At(field + ".at", k));
            }
            input.name = Name(Member(in, "name", field + ".name"), field + ".name");
        }
        tool.inputs.push_back(std::move(input));
    }

    const json& steps = Array(Member(root, "steps", "steps"), "steps", 1, kMaxToolSteps);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string field = At("steps", i);
        const json& s = steps[i];
        if (!s.is_object())
            Fail(field, "expected an object");
        EToolStep step;
        step.op = Operation(Member(s, "make", field + ".make"), field + ".make");
        const json& of = Array(Member(s, "of", field + ".of"), field + ".of", 2, 2);
        step.a = Slot(of[0], At(field + ".of", 0));
        step.b = Slot(of[1], At(field + ".of", 1));
        const bool near = s.contains("near");
        const bool away = s.contains("away");
        if (near && away)
            Fail(field, "\"near\" and \"away\" cannot both be given");
        // Two curves can cross in more than one place, which is what the pick decides; a line or
        // circle through given points has no such choice. With neither key, step.pick keeps its
        // default.
        if ((near || away) && step.op != kPoint)
            Fail(field + (near ? ".near" : ".away"), "only a crossing picks by a point");
        if (near || away) {
            step.pick = near ? EPick::kNear : EPick::kAway;
            const std::string key = near ? "near" : "away";
            step.pickSlot = Slot(s[key], field + "." + key);
        }
        // Named after its parents are looked up, so that "of", "near" and "away" cannot mean the
        // step itself.
        step.name = Name(Member(s, "name", field + ".name"), field + ".name");
        tool.steps.push_back(std::move(step));
    }

    const json& outputs = Array(Member(root, "outputs", "outputs"), "outputs", 1, kMaxToolSteps);
    // Slots of the steps follow those of the inputs, so InputSlots has to count three for a line
    // or circle, as above.
    const int32_t firstStep = tool.InputSlots() + 1;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const int32_t slot = Slot(outputs[i], At("outputs", i));
        if (slot < firstStep)
            Fail(At("outputs", i), "an input cannot be an output");
        // Outputs are kept as indexes into tool.steps, from 0. With four input slots firstStep is
        // 5, and an output in slot 6 becomes 1.
        tool.outputs.push_back(slot - firstStep);
    }
    // Sorting brings equal entries side by side for adjacent_find. It also means that outputs end
    // up in the order of the steps, not of the file.
    std::sort(tool.outputs.begin(), tool.outputs.end());
    if (std::adjacent_find(tool.outputs.begin(), tool.outputs.end()) != tool.outputs.end())
        Fail("outputs", "a step is named twice");

    // CheckTool looks at the finished tool, so its reason is passed on without a field path.
    if (const std::string why = CheckTool(tool); !why.empty())
        throw BadValue{why};
    return tool;
}

}  // namespace

bool IsToolName(std::string_view name)
{
    // Plain ASCII ranges, independent of the locale: an accented letter is refused, and each
    // accepted letter is one byte, so the byte limit is also a limit in letters.
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !name.empty() && name.size() <= kMaxToolNameBytes && letter(name[0]) &&
           std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

bool IsOperationName(std::string_view name)
{
    const auto operations = ScriptOperations();
    return std::any_of(operations.begin(), operations.end(), [&](const EOperation& op) { return name == op.name; });
}

EToolLoad ParseTool(std::string_view text)
{
    EToolLoad load;
    // Tested before parsing, so oversized text costs no parse.
    if (text.size() > kMaxToolBytes) {
        load.error = "larger than a tool may be (" + std::to_string(kMaxToolBytes) + " bytes)";
        return load;
    }
    EJsonRead read = ReadStrictJson(text);
    if (!read.ok()) {
        load.error = std::move(read.error);
        return load;
    }
    try {
        load.tool = std::make_shared<const ETool>(Read(read.value));
    } catch (const BadValue& e) {
        // BadValue comes from the checks in Read; the second handler takes what the JSON library
        // throws. Either way the caller gets an error text, not an exception.
        load.error = e.message;
    } catch (const json::exception& e) {
        load.error = std::string("unexpected value: ") + e.what();
    }
    return load;
}

EToolLoad LoadToolFile(const std::filesystem::path& path)
{
    EToolLoad load;
    std::string text;
    if (!ReadTextFile(path, kMaxToolBytes, text, load.error))
        return load;
    return ParseTool(text);
}

// Writes the fields in the order they are added, which ordered_json keeps. It makes no checks of
// its own; WriteToolFile does that by reading the result back.
std::string WriteTool(const ETool& tool)
{
    using ordered = nlohmann::ordered_json;
    std::vector<std::string> names;  // by slot, from 1
    const auto Position = [](const EPoint& p) { return ordered::array({p.x.Value(), p.y.Value()}); };
    ordered inputs = ordered::array();
    for (const EToolInput& in : tool.inputs) {
        ordered entry = {{"name", in.name},
                         {"kind", in.kind == kPoint  ? "point"
                                  : in.kind == kLine ? "line"
                                                     : "circle"}};
        if (in.kind == kPoint) {
            entry["at"] = Position(in.at[0]);
        } else {
            entry["points"] = {in.points[0], in.points[1]};
            // A braced list becomes a JSON object when all its elements are pairs that begin with
            // a string. These pairs begin with numbers, so the result is an array of two points.
            entry["at"] = {Position(in.at[0]), Position(in.at[1])};
            names.insert(names.end(), {in.points[0], in.points[1]});
        }
        names.push_back(in.name);
        inputs.push_back(std::move(entry));
    }
    ordered steps = ordered::array();
    for (const EToolStep& step : tool.steps) {
        // Slot 1 is names[0]. For a slot that has no name yet, at() throws std::out_of_range.
        const auto Named = [&](int32_t slot) { return names.at(static_cast<std::size_t>(slot - 1)); };
        // KindWord has to give the words that Operation accepts, or reading the text back fails.
        ordered entry = {{"name", step.name}, {"make", KindWord(step.op)}, {"of", {Named(step.a), Named(step.b)}}};
        if (step.pick != EPick::kOrder)
            entry[step.pick == EPick::kNear ? "near" : "away"] = Named(step.pickSlot);
        // Added once the entry is built, as in Read, so the step's slot follows those of its
        // parents.
        names.push_back(step.name);
        steps.push_back(std::move(entry));
    }
    ordered outputs = ordered::array();
    for (const int32_t output : tool.outputs)
        outputs.push_back(tool.steps.at(static_cast<std::size_t>(output)).name);
    ordered root = {{"version", 1}, {"name", tool.name}, {"title", tool.title}};
    if (!tool.description.empty())
        root["description"] = tool.description;
    root["inputs"] = std::move(inputs);
    root["steps"] = std::move(steps);
    root["outputs"] = std::move(outputs);
    return root.dump(2) + "\n";
}

EToolText WriteToolFile(const ETool& tool)
{
    EToolText result;
    // The limits said in the user's terms before the reader's field paths.
    if (tool.steps.size() > kMaxToolSteps)
        result.error = "a tool has at most " + std::to_string(kMaxToolSteps) + " steps; this one needs " +
                       std::to_string(tool.steps.size());
    else if (tool.inputs.size() > kMaxToolInputs)
        result.error = "a tool has at most " + std::to_string(kMaxToolInputs) + " inputs; this one needs " +
                       std::to_string(tool.inputs.size());
    if (!result.ok())
        return result;
    result.text = WriteTool(tool);
    // Reading the text back puts the tool through every check of the reader, CheckTool included.
    // On failure the text is cleared, so a result holds either a text or an error.
    if (const EToolLoad back = ParseTool(result.text); !back.ok()) {
        result.error = back.error;
        result.text.clear();
    }
    return result;
}

EToolFolder LoadToolFolder(const std::filesystem::path& folder)
{
    EToolFolder result;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // A folder that is missing or cannot be opened sets ec, and the result is then empty without
    // an error. An error on the way ends the listing and keeps the files found so far. The
    // extension is compared exactly, so ".TSMT" is passed over.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".tsmt")
            files.push_back(it->path());
    // A directory is listed in no fixed order. Sorting settles which of two files with the same
    // tool name wins: the first by path is kept, the other is reported.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        EToolLoad load = LoadToolFile(file);
        const std::string name = file.filename().string();
        if (!load.ok())
            result.errors.push_back(name + ": " + load.error);
        else if (!result.tools.Add(load.tool))
            result.errors.push_back(name + ": a tool named " + load.tool->name + " is there already");
    }
    return result;
}
