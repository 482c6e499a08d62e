#include "CoreTexts.h"

#include <algorithm>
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
    const std::string* args[] = {&one, &two, &three};
    // A pattern's "%3" stays as it is for a caller that fills two.
    const char last = three.empty() ? '2' : '3';
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= last) {
            text += *args[pattern[i + 1] - '1'];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string ChooseLanguage(std::span<const std::string> preferred, std::span<const std::string> available)
{
    const auto has = [available](const std::string& language) {
        return std::find(available.begin(), available.end(), language) != available.end();
    };
    for (std::string language : preferred) {
        // The system and the browser say "de-DE"; the files say "de_DE".
        std::replace(language.begin(), language.end(), '-', '_');
        const std::string base = language.substr(0, language.find('_'));
        if (base == "en" || base == "C")
            return {};
        if (has(language))
            return language;
        if (has(base))
            return base;
    }
    return {};
}
