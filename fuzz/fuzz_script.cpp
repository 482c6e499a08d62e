// libFuzzer target: any bytes read as a script give a construction or an
// error, never a crash; what reads writes back to a script that reads to the
// same construction.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "EScript.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const EScriptResult read = ReadScript(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(read.ok() == read.error.message.empty());
    if (!read.ok()) {
        Check(read.error.line >= 0 && read.error.column >= 0);
        return 0;
    }
    Check(read.list->stepCount() <= kMaxScriptSteps);
    const std::string script = WriteScript(*read.list);
    const EScriptResult again = ReadScript(script);
    Check(again.ok() && again.list->stepCount() == read.list->stepCount());
    Check(WriteScript(*again.list) == script);
    return 0;
}
