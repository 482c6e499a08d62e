// Every file of tests/data, the turning chain and random constructions
// derive to the same bits as recorded in tests/data/derivation_bits.txt,
// which was written by this test (TESMAR_WRITE_BITS=path) with the plain
// derivation of one step from its parents' order, before crossings became a
// field of their own. Equal hashes of every number and double of every step
// mean the same construction to the last bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../../bench/TurnChain.h"
#include "../StepBits.h"
#include "../construction/ListFixtures.h"
#include "ConstructionFile.h"

namespace fs = std::filesystem;

namespace {

uint64_t Fnv1a(const std::vector<uint64_t>& words)
{
    uint64_t h = 14695981039346656037ull;
    for (uint64_t w : words)
        for (int i = 0; i < 8; ++i) {
            h ^= (w >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    return h;
}

std::string Fingerprint(const EList& list)
{
    std::ostringstream out;
    out << list.stepCount() << ' ' << std::hex << Fnv1a(StepBits(list));
    std::vector<uint64_t> bytes;
    for (unsigned char c : StoreConstruction(list))
        bytes.push_back(c);
    out << ' ' << Fnv1a(bytes);
    return out.str();
}

std::map<std::string, std::string> Fingerprints()
{
    std::map<std::string, std::string> all;
    for (const fs::directory_entry& e : fs::directory_iterator(TESMAR_TEST_DATA)) {
        if (e.path().extension() != ".tsm")
            continue;
        const ELoadResult r = LoadConstructionFile(e.path());
        if (r.ok())
            all["file " + e.path().filename().string()] = Fingerprint(*r.list);
    }
    for (int32_t steps : {1000, 30001}) {
        EList list;
        BuildTurnChain(list, steps, {EPoint(0.25, 3.0)});
        all["turning chain " + std::to_string(steps)] = Fingerprint(list);
    }
    // The random constructions draw with std::uniform_int_distribution, whose
    // numbers each standard library makes its own way: they were recorded
    // with GCC's, and another library (emscripten's libc++) builds other
    // constructions from the same seeds.
#if defined(__GLIBCXX__)
    for (unsigned seed : {20261216u, 20261217u, 99u, 7u, 1234567u}) {
        EList list;
        BuildRandom(list, seed, 2000);
        all["random " + std::to_string(seed)] = Fingerprint(list);
    }
#endif
    return all;
}

TEST(DerivationBits, AsRecordedBeforeCrossingsWereExplicit)
{
    const std::map<std::string, std::string> now = Fingerprints();
    if (const char* path = std::getenv("TESMAR_WRITE_BITS")) {
        std::ofstream out(path);
        for (const auto& [name, print] : now)
            out << name << '\t' << print << '\n';
        GTEST_SKIP() << "written to " << path;
    }
    std::ifstream in(fs::path(TESMAR_TEST_DATA) / "derivation_bits.txt");
    ASSERT_TRUE(in);
    std::map<std::string, std::string> recorded;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        recorded[line.substr(0, tab)] = line.substr(tab + 1);
    }
    EXPECT_GE(recorded.size(), 25u);
    for (const auto& [name, print] : recorded) {
        SCOPED_TRACE(name);
#if !defined(__GLIBCXX__)
        if (name.rfind("random ", 0) == 0)
            continue;
#endif
        ASSERT_TRUE(now.count(name));
        EXPECT_EQ(now.at(name), print);
    }
}

}  // namespace
