// Points on curves through the file: they come back bit for bit, with every
// other block; a reader that knows no such block leaves their records out
// and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../StepBits.h"
#include "ConstructionFile.h"
#include "EList.h"
#include "SkippedRecords.h"

namespace {

// A, B, lAB, cAB, C on lAB (hidden), D on cAB, lCD, a given point E, and
// the crossing of lCD with cAB that follows C and D.
void BuildPointsOn(EList& list)
{
    list.Seed();
    ASSERT_TRUE(list.AddStep(1, 2, kLine));
    ASSERT_TRUE(list.AddStep(1, 2, kCirc));
    ASSERT_TRUE(list.AddOn(3, 0.1));
    ASSERT_TRUE(list.AddOn(4, -2.0000000000000004));
    ASSERT_TRUE(list.AddStep(5, 6, kLine));
    ASSERT_TRUE(list.AddGiven(EObject(EPoint(0.5, 2.0))));
    ASSERT_TRUE(list.AddStep(7, 4, kPoint));
    list.SetHidden(5, true);
}

TEST(FilePointOn, ComesBackBitForBitAfterItSlid)
{
    EList list;
    BuildPointsOn(list);
    // Slid: a parameter no literal gives, and a crossing that may have swapped.
    ASSERT_TRUE(list.MoveOn(5, 0.7071067811865476 / 3.0));
    const std::vector<unsigned char> bytes = StoreConstruction(list);
    const ELoadResult back = LoadConstruction(bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(back.skipped.empty());
    EXPECT_EQ(StepBits(*back.list), StepBits(list));
    EXPECT_TRUE(back.list->IsHidden(5));
    EXPECT_EQ(StoreConstruction(*back.list), bytes);
}

// The block's tag changed to one no reader knows is what a reader without the
// block sees: every record the same, the block trailing bytes.
TEST(FilePointOn, AReaderWithoutTheBlockLeavesTheirRecordsOutAndSaysSo)
{
    EList list;
    BuildPointsOn(list);
    std::vector<unsigned char> bytes = StoreConstruction(list);
    const auto tag = std::search(bytes.begin(), bytes.end(), std::begin("PTON"), std::end("PTON") - 1);
    ASSERT_NE(tag, bytes.end());
    tag[3] = 'X';
    const ELoadResult old = LoadConstruction(bytes);
    ASSERT_TRUE(old.ok());
    // C and D have no second parent; lCD and the crossing then name steps
    // that are not what they were, and go too. A, B, lAB, cAB and E stay.
    EXPECT_EQ(old.skipped, (std::vector<int32_t>{5, 6, 7, 9}));
    ASSERT_EQ(old.list->stepCount(), 5);
    EXPECT_TRUE(old.list->IsGivenPoint(5));
    EXPECT_EQ(SkippedRecordsText(old.skipped, old.records, "on.tsm"),
              "4 of the 9 records of on.tsm could not be made and were left out (records 5, 6, 7, 9).");
}

TEST(FilePointOn, AHostileEntryLeavesItsRecordOutAlone)
{
    EList list;
    BuildPointsOn(list);
    const std::vector<unsigned char> good = StoreConstruction(list);
    const auto tag = std::search(good.begin(), good.end(), std::begin("PTON"), std::end("PTON") - 1);
    ASSERT_NE(tag, good.end());
    const std::size_t first = static_cast<std::size_t>(tag - good.begin()) + 12;  // the first entry's k
    const auto withAlong = [&](uint64_t bits) {
        std::vector<unsigned char> bytes = good;
        for (int i = 0; i < 8; ++i)
            bytes[first + 4 + i] = static_cast<unsigned char>(bits >> (8 * i));
        return bytes;
    };
    const struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
        std::vector<int32_t> skipped;
    } rows[] = {
        {"NaN", withAlong(0x7ff8000000000000u), {5, 7, 9}},
        {"infinity", withAlong(0x7ff0000000000000u), {5, 7, 9}},
        {"1e300", withAlong(__builtin_bit_cast(uint64_t, 1e300)), {5, 7, 9}},
        {"entry past the records",
         [&] {
             std::vector<unsigned char> bytes = good;
             bytes[first] = 200;  // no longer increasing within 1..N: no block
             return bytes;
         }(),
         {5, 6, 7, 9}},
        {"block cut short", std::vector<unsigned char>(good.begin(), good.end() - 1), {5, 6, 7, 9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ELoadResult r = LoadConstruction(row.bytes);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.skipped, row.skipped);
    }
}

}  // namespace
