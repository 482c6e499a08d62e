// libFuzzer target: any bytes read as a script give a construction or an
// error, never a crash; what reads writes back to a script that reads to the
// same construction. Two tools are known, one taking a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "EScript.h"
#include "FuzzCheck.h"
#include "ToolFile.h"

namespace {

// X and Y take the same two circles in opposite orders, which names their two different crossings;
// m needs both, since a line through one point twice can't be made.
constexpr const char* kBisect = R"({"version": 1, "name": "Bisect", "title": "Bisector",
  "inputs": [{"name": "A", "kind": "point", "at": [0, 0]}, {"name": "B", "kind": "point", "at": [1, 0]}],
  "steps": [{"name": "c", "make": "Circ", "of": ["A", "B"]}, {"name": "d", "make": "Circ", "of": ["B", "A"]},
            {"name": "X", "make": "Point", "of": ["c", "d"]}, {"name": "Y", "make": "Point", "of": ["d", "c"]},
            {"name": "m", "make": "Line", "of": ["X", "Y"]}],
  "outputs": ["m"]})";

// The circles about Q and R through P meet at P and at its mirror image, and "away" asks for the
// one that isn't P: at the example positions P is (0.3, 1), the line is the x axis and M is (0.3,
// -1).
constexpr const char* kMirror = R"({"version": 1, "name": "Mirror", "title": "Mirror",
  "inputs": [{"name": "P", "kind": "point", "at": [0.3, 1]},
             {"name": "l", "kind": "line", "points": ["Q", "R"], "at": [[0, 0], [1, 0]]}],
  "steps": [{"name": "c", "make": "Circ", "of": ["Q", "P"]}, {"name": "d", "make": "Circ", "of": ["R", "P"]},
            {"name": "M", "make": "Point", "of": ["c", "d"], "away": "P"}],
  "outputs": ["M"]})";

const EToolSet& Tools()
{
    // Built on the first call and const from then on, so one input can't change what the next one
    // sees.
    static const EToolSet tools = [] {
        EToolSet set;
        for (const char* text : {kBisect, kMirror})
            set.Add(ParseTool(text).tool);
        // Fails at once if either text above stops giving a tool of its own, instead of fuzzing on
        // with fewer tools.
        Check(set.size() == 2);
        return set;
    }();
    return tools;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The bytes have no terminating zero, so the view has to carry their size.
    const EScriptResult read = ReadScript(std::string_view(reinterpret_cast<const char*>(data), size), &Tools());
    Check(read.ok() == read.error.message.empty());
    if (!read.ok()) {
        Check(read.error.line >= 0 && read.error.column >= 0);
        return 0;
    }
    Check(read.list->stepCount() <= kMaxScriptSteps);
    const std::string script = WriteScript(*read.list, &Tools());
    const EScriptResult again = ReadScript(script, &Tools());
    Check(again.ok() && again.list->stepCount() == read.list->stepCount());
    Check(again.list->groupCount() == read.list->groupCount());
    // The second script is compared with the first, not with the input, whose layout may differ
    // from what WriteScript produces.
    Check(WriteScript(*again.list, &Tools()) == script);
    return 0;
}
