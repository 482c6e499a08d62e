// The sentence that says which records an open left out: every record named
// up to a few, then the first of them and how many more, in the reader's
// language.
#include <gtest/gtest.h>

#include <numeric>
#include <string_view>

#include "CoreTexts.h"
#include "SkippedRecords.h"

TEST(SkippedRecordsText, NamesTheFirstRecordsAndCountsTheRest)
{
    std::vector<int32_t> many(1'000'000);
    std::iota(many.begin(), many.end(), 3);
    const struct {
        const char* name;
        std::vector<int32_t> skipped;
        int32_t records;
        std::string text;
    } rows[] = {
        {"nothing left out", {}, 6, ""},
        {"one", {3}, 4, "1 of the 4 records of a.tsm could not be made and were left out (records 3)."},
        {"as many as are named",
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         12,
         "10 of the 12 records of a.tsm could not be made and were left out (records 3, 4, 5, 6, 7, 8, 9, 10, 11, "
         "12)."},
        {"one more",
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40},
         40,
         "11 of the 40 records of a.tsm could not be made and were left out (records 3, 4, 5, 6, 7, 8, 9, 10, 11, "
         "12, … and 1 more)."},
        {"a million", many, 1'000'002,
         "1000000 of the 1000002 records of a.tsm could not be made and were left out (records 3, 4, 5, 6, 7, 8, 9, "
         "10, 11, 12, … and 999990 more)."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SkippedRecordsText(row.skipped, row.records, "a.tsm"), row.text);
    }
}

// The pattern comes from the translation, and its numbers go where it puts
// them; a name with a percent sign stays as it is.
TEST(SkippedRecordsText, TakesThePatternFromTheTranslation)
{
    SetCoreTranslation([](const char* context, const char* english, int) -> std::string {
        if (std::string_view(context) != "SkippedRecords")
            return english;
        return std::string(english).find("more") != std::string::npos
                   ? "%3: %1 von %2 weggelassen (%4, … und %5 weitere)."
                   : "%3: %1 von %2 weggelassen (%4).";
    });
    EXPECT_EQ(SkippedRecordsText(std::vector<int32_t>{3, 5}, 9, "50%1.tsm"), "50%1.tsm: 2 von 9 weggelassen (3, 5).");
    std::vector<int32_t> many(12);
    std::iota(many.begin(), many.end(), 3);
    EXPECT_EQ(SkippedRecordsText(many, 20, "b.tsm"),
              "b.tsm: 12 von 20 weggelassen (3, 4, 5, 6, 7, 8, 9, 10, 11, 12, … und 2 weitere).");
    SetCoreTranslation({});
}
