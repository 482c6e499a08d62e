// Writes the chain of the window's benchmark (bench/TurnChain.h, with the
// given points D and E) as a construction file, for the browser benchmark;
// with --free, STEPS given points instead (bench/FreePoints.h); with
// --family, the family of distinct objects (bench/DistinctFamily.h, seed 1,
// the same given points D and E).
// Usage: web_chain [--free | --family] STEPS FILE
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ConstructionFile.h"
#include "DistinctFamily.h"
#include "EList.h"
#include "FreePoints.h"
#include "TurnChain.h"

int main(int argc, char** argv)
{
    const bool free = argc == 4 && std::string_view(argv[1]) == "--free";
    const bool family = argc == 4 && std::string_view(argv[1]) == "--family";
    if (argc != 3 && !free && !family) {
        std::fprintf(stderr, "usage: web_chain [--free | --family] STEPS FILE\n");
        return 2;
    }
    argv += argc == 4 ? 1 : 0;
    const long steps = std::strtol(argv[1], nullptr, 10);
    if (steps < 6 || steps > 10'000'000) {
        std::fprintf(stderr, "web_chain: STEPS must be 6..10000000\n");
        return 2;
    }
    EList list;
    if (free) {
        BuildFreePoints(list, steps);
    } else if (family) {
        if (BuildDistinctFamily(list, static_cast<int32_t>(steps), 1, {EPoint(-3.0, 2.0), EPoint(3.0, 2.0)}) != steps) {
            std::fprintf(stderr, "web_chain: the family ran dry\n");
            return 1;
        }
    } else {
        BuildTurnChain(list, static_cast<int32_t>(steps), {EPoint(-3.0, 2.0), EPoint(3.0, 2.0)});
    }
    const std::vector<unsigned char> bytes = StoreConstruction(list);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "web_chain: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
