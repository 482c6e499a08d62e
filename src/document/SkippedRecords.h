#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The sentence that says which records an open left out, for every face:
// "2 of the 9 records of a.tsm could not be made and were left out (records
// 3, 4)." Past kSkippedRecordsNamed records it names the first of them and
// how many more ("… and 86990 more"), so that its length is bounded whatever
// the file. Empty when nothing was left out.
inline constexpr std::size_t kSkippedRecordsNamed = 10;

// The patterns (context "SkippedRecords") are read through CoreText, in the
// reader's language.
std::string SkippedRecordsText(std::span<const int32_t> skipped, int32_t records, const std::string& name);
