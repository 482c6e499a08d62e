/*
 * Makes displayable text from patterns: CoreText gets the pattern from the one installed
 * translation and fills in a count if there is one, and FillText separately fills in up to three
 * strings.
 */
#include "CoreTexts.h"

#include <utility>

namespace {

ECoreTranslation& Installed()
{
    static ECoreTranslation translation;
    return translation;
}

}  // namespace

void SetCoreTranslation(ECoreTranslation translation)
{
    Installed() = std::move(translation);
}

std::string CoreText(const char* context, const char* english, int count)
{
    const ECoreTranslation& translate = Installed();
    std::string pattern = translate ? translate(context, english, count) : std::string(english);
    // A count of 0 goes on to the replacement; only a negative one leaves "%n" standing.
    if (count < 0)
        return pattern;
    std::string text;
    const std::string number = std::to_string(count);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'n') {
            text += number;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string FillText(const std::string& pattern, const std::string& one, const std::string& two,
                     const std::string& three)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '3') {
            // Inserted text is not scanned again: if one is "%2", it stays "%2" in the result.
            text += pattern[i + 1] == '1' ? one : pattern[i + 1] == '2' ? two : three;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
