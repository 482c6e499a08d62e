/*
 * Builds the sentence about left-out records: the length of the list picks one of two marked
 * patterns, CoreText gives its wording, and only then are the numbers and the name put in.
 */
#include "SkippedRecords.h"

#include <algorithm>

#include "CoreTexts.h"

namespace {

// `pattern` with %1 to %5 replaced by `args`.
std::string Fill(const std::string& pattern, std::span<const std::string> args)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A character below '1' wraps to a huge index, so "%0" stays as written, as does a digit
        // past the last argument. Inserted text is not scanned again, so a name holding "%1" keeps
        // it.
        const std::size_t arg = i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : args.size();
        if (pattern[i] == '%' && arg < args.size()) {
            text += args[arg];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace

std::string SkippedRecordsText(std::span<const int32_t> skipped, int32_t records, const std::string& name)
{
    if (skipped.empty())
        return {};
    const bool all = skipped.size() <= kSkippedRecordsNamed;
    std::string which;
    for (std::size_t i = 0; i < skipped.size() && i < kSkippedRecordsNamed; ++i)
        which += (i > 0 ? ", " : "") + std::to_string(skipped[i]);
    const char* english =
        all ? QT_TRANSLATE_NOOP("SkippedRecords",
                                "%1 of the %2 records of %3 could not be made and were left out (records %4).")
            : QT_TRANSLATE_NOOP("SkippedRecords", "%1 of the %2 records of %3 could not be made and were left out "
                                                  "(records %4, … and %5 more).");
    // With 12 skipped records %4 lists ten and %5 is 2; with ten or fewer %5 is 0 and the pattern
    // has no place for it.
    const std::string args[] = {std::to_string(skipped.size()), std::to_string(records), name, which,
                                std::to_string(skipped.size() - std::min(skipped.size(), kSkippedRecordsNamed))};
    return Fill(CoreText("SkippedRecords", english), args);
}
