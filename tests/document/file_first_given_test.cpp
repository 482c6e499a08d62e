// The points at positions 1 and 2 reopen where they were, also after A or B
// was deleted and a later given point moved up; the plain format would put
// them back at (0,0) and (1,0).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ConstructionFile.h"
#include "EList.h"

namespace {

std::vector<std::string> Givens(const EList& list)
{
    std::vector<std::string> out;
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        out.push_back(list.ListLine(n).Text());
    return out;
}

ELoadResult Reopen(const EList& list)
{
    const std::vector<unsigned char> bytes = StoreConstruction(list);
    return LoadConstruction(bytes);
}

TEST(FirstGivenPoints, ReopenWhereTheyWere)
{
    struct Row {
        const char* name;
        std::function<void(EList&)> build;
        std::size_t bytes;  // of the saved file
    } rows[] = {
        {"A deleted: B is step 1", [](EList& l) { l.DeleteStep(1); }, 4 + 12 + 28},
        {"B deleted: a placed point is step 2",
         [](EList& l) {
             l.AddGiven(EObject(EPoint(2.5, -3.25)));
             l.DeleteStep(2);
         },
         4 + 24 + 28},
        // Equal to (0,0) as a number but not as a value: kept as it was.
        {"B at -0 in x",
         [](EList& l) {
             l.AddGiven(EObject(EPoint(-0.0, 0.0)));
             l.DeleteStep(1);
             l.DeleteStep(1);
         },
         4 + 12 + 28},
        {"A and B deleted, late points move up to 1, 2 and 3",
         [](EList& l) {
             for (const EPoint p : {EPoint(2, 3), EPoint(-1, 4), EPoint(0.5, 0.5)})
                 l.AddGiven(EObject(p));
             ASSERT_TRUE(l.AddStep(3, 4, kLine));
             l.DeleteStep(1);
             l.DeleteStep(1);
         },
         4 + 48 + 28 + 48},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EList list;
        list.Seed();
        row.build(list);
        const ELoadResult result = Reopen(list);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(Givens(*result.list), Givens(list));
        for (int32_t n = 1; n <= list.stepCount(); ++n) {
            const EItem before = list.GetStep(n), after = result.list->GetStep(n);
            if (before.object.point) {
                ASSERT_TRUE(after.object.point);
                EXPECT_EQ(__builtin_bit_cast(uint64_t, after.object.point->x.Value()),
                          __builtin_bit_cast(uint64_t, before.object.point->x.Value()));
                EXPECT_EQ(__builtin_bit_cast(uint64_t, after.object.point->y.Value()),
                          __builtin_bit_cast(uint64_t, before.object.point->y.Value()));
            }
        }
        EXPECT_EQ(StoreConstruction(list).size(), row.bytes);
        EXPECT_EQ(StoreConstruction(*result.list), StoreConstruction(list));
    }
}

// The block after the records: "TSMF", a count, then (k, x, y) entries. A
// reader that knows only the plain format, or a block that is not well formed,
// gives the first two points at (0,0) and (1,0).
TEST(FirstGivenPoints, BrokenBlocksAreIgnored)
{
    EList list;
    list.Seed();
    list.AddGiven(EObject(EPoint(7, 8)));
    list.DeleteStep(1);  // (1,0), (7,8): both need an entry
    const std::vector<unsigned char> good = StoreConstruction(list);
    const std::size_t records = 4 + 24;
    ASSERT_EQ(good.size(), records + 8 + 40);
    ASSERT_EQ(std::memcmp(good.data() + records, "TSMF", 4), 0);

    const auto withByte = [&](std::size_t at, unsigned char value) {
        std::vector<unsigned char> b = good;
        b[at] = value;
        return b;
    };
    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
    } rows[] = {
        {"records only", std::vector<unsigned char>(good.begin(), good.begin() + records)},
        {"cut in the last entry", std::vector<unsigned char>(good.begin(), good.end() - 1)},
        {"other tag", withByte(records + 3, 'X')},
        {"count beyond two", withByte(records + 4, 3)},
        {"position 3", withByte(records + 8 + 20, 3)},
        {"positions not increasing", withByte(records + 8 + 20, 1)},
        {"after a broken TSMG",
         [&] {
             std::vector<unsigned char> b(good.begin(), good.begin() + records);
             for (const char c : {'T', 'S', 'M', 'G', '\x01', '\0', '\0', '\0'})
                 b.push_back(static_cast<unsigned char>(c));
             b.insert(b.end(), good.begin() + records, good.end());
             return b;
         }()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ELoadResult result = LoadConstruction(row.bytes);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(Givens(*result.list),
                  (std::vector<std::string>{" 1) pA   Give(0.00,0.00)", " 2) pB   Give(1.00,0.00)"}));
    }
    const ELoadResult result = LoadConstruction(good);
    EXPECT_EQ(Givens(*result.list), (std::vector<std::string>{" 1) pA   Give(1.00,0.00)", " 2) pB   Give(7.00,8.00)"}));
}

}  // namespace
