/*
 * Checks a JSON catalogue and puts it in place as the core's translation. InstallCatalogue builds
 * a Catalogue from the parsed text, returning a reason at the first structural fault, and hands it
 * to SetCoreTranslation inside a function that calls Translate for each sentence. Translate looks
 * up the context, then the English text, then a form by count, and falls back to English where a
 * lookup finds nothing.
 */
#include "Catalogue.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "CoreTexts.h"

namespace {

struct Message {
    std::vector<std::string> forms;  // one for a plain message, two for a numerus one
};

struct Catalogue {
    // With singular = [1], a count of 1 takes forms[0], while 0 and 2 take forms[1].
    std::vector<int64_t> singular;  // the counts that take the first of two forms
    // std::less<> lets Translate search with a string_view, so a lookup builds no temporary
    // string.
    std::map<std::string, std::map<std::string, Message, std::less<>>, std::less<>> contexts;
};

std::string Translate(const Catalogue& catalogue, const char* context, const char* english, int count)
{
    const auto c = catalogue.contexts.find(std::string_view(context));
    if (c == catalogue.contexts.end())
        return english;
    const auto m = c->second.find(std::string_view(english));
    if (m == c->second.end())
        return english;
    const std::vector<std::string>& forms = m->second.forms;
    if (forms.size() == 1)
        return forms.front();
    // A numerus message asked without a count has no form to choose.
    if (count < 0)
        return english;
    const bool first =
        std::find(catalogue.singular.begin(), catalogue.singular.end(), count) != catalogue.singular.end();
    // The index stays in range because the loader admits messages of one or two forms and nothing
    // else, and one form was answered above.
    return forms[first ? 0 : 1];
}

}  // namespace

std::string InstallCatalogue(std::string_view json)
{
    // With exceptions turned off, a malformed text comes back as a discarded value, which the next
    // check catches.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return "the catalogue is not a JSON object";
    // Filled apart from the translation in use, so that each early return below leaves that one
    // untouched.
    auto catalogue = std::make_shared<Catalogue>();
    const auto plural = parsed.find("plural");
    if (plural == parsed.end() || !plural->is_object() || !plural->contains("singular") ||
        !(*plural)["singular"].is_array())
        return "the catalogue has no plural rule";
    for (const auto& n : (*plural)["singular"]) {
        if (!n.is_number_integer())
            return "the catalogue's plural rule is not a list of counts";
        catalogue->singular.push_back(n.get<int64_t>());
    }
    const auto contexts = parsed.find("contexts");
    if (contexts == parsed.end() || !contexts->is_object())
        return "the catalogue has no contexts";
    for (const auto& [name, messages] : contexts->items()) {
        if (!messages.is_object())
            return "the context " + name + " is not an object";
        auto& into = catalogue->contexts[name];
        for (const auto& [source, translation] : messages.items()) {
            Message message;
            if (translation.is_string()) {
                message.forms.push_back(translation.get<std::string>());
            } else if (translation.is_array() && translation.size() == 2 && translation[0].is_string() &&
                       translation[1].is_string()) {
                message.forms = {translation[0].get<std::string>(), translation[1].get<std::string>()};
            } else {
                continue;  // a shape this page does not know: English
            }
            into.emplace(source, std::move(message));
        }
    }
    // The function holds a share of the catalogue, which therefore lives as long as the installed
    // translation does, well past this call.
    SetCoreTranslation([catalogue](const char* context, const char* english, int count) {
        return Translate(*catalogue, context, english, count);
    });
    return {};
}
