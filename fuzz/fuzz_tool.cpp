// libFuzzer target: any bytes read as a tool file give a tool or an error,
// never a crash; a tool that reads can be applied at its own positions, as
// one group that a deletion takes whole and a script names as one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "EScript.h"
#include "FuzzCheck.h"
#include "ToolFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const EToolLoad load = ParseTool(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(load.ok() == load.error.empty());
    if (!load.ok())
        return 0;
    const ETool& tool = *load.tool;
    Check(CheckTool(tool).empty());

    // The tool's own example, as CheckTool made it.
    EList list;
    std::vector<int32_t> inputs;
    Check(GiveToolExample(tool, list, inputs).empty());
    const int32_t before = list.stepCount();
    const EToolApplied applied = ApplyTool(list, tool, inputs);
    Check(applied.ok && applied.first == before + 1);
    Check(list.stepCount() == before + static_cast<int32_t>(tool.steps.size()) && list.groupCount() == 1);
    Check(GroupIsToolUse(list, applied.first, tool));

    // Written as one line, it reads back to the same steps.
    EToolSet tools;
    tools.Add(load.tool);
    const std::string script = WriteScript(list, &tools);
    const EScriptResult again = ReadScript(script, &tools);
    Check(again.ok() && again.list->stepCount() == list.stepCount() && again.list->groupCount() == 1);
    Check(WriteScript(*again.list, &tools) == script);

    Check(list.DeleteStep(list.stepCount()));
    Check(list.stepCount() == before && !list.HasGroups());
    return 0;
}
