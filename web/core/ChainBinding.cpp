// For the node build only (benchmarks and tests): the 100,000-step chain the
// desktop's benchmarks open, as the bytes of its file.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "ConstructionFile.h"
#include "TurnChain.h"

namespace {
emscripten::val TurnChainFile(int32_t steps)
{
    EList list;
    BuildTurnChain(list, steps);
    const std::vector<unsigned char> bytes = StoreConstruction(list);
    return emscripten::val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<emscripten::val>("slice");
}
}  // namespace

EMSCRIPTEN_BINDINGS(tesmar_chain)
{
    emscripten::function("turnChainFile", &TurnChainFile);
}
