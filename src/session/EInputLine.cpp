/*
 * Turns typed text into construction steps and numbers. Read parses a line into a command;
 * PreviewOperation makes that command the list's pending step, and Construct applies it. Entered
 * then files the line in the history that Recall walks through, and CompleteAt offers the words
 * that fit at the caret. Reading and completing share the step names, cached by the list's address
 * and revision, so Forget has to drop them when that pair may no longer identify the same list.
 * The number functions at the end keep no state and convert between a double and its localized
 * spelling.
 */
#include "EInputLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include "CoreTexts.h"
#include "EList.h"
#include "EString.h"
#include "ETool.h"

namespace {

constexpr const char* kContext = "Input";

// The code points of UTF-8 text, each as its bytes: the caret and the
// columns count characters, not bytes.
std::vector<std::string_view> Characters(std::string_view text)
{
    // The views point into the caller's text and last only as long as it does.
    std::vector<std::string_view> chars;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        // Continuation bytes have the form 10xxxxxx: "é" is C3 A9, and A9 & C0 is 80, so both
        // bytes form one character. A stray continuation byte at the start still counts as one, so
        // the loop always moves on.
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        chars.push_back(text.substr(at, length));
        at += length;
    }
    return chars;
}

// Characters that end a word for completion: the syntax around names.
bool EndsWord(std::string_view c)
{
    return c == "(" || c == "," || c == ")" || c == " " || c == "\t" || c == "#";
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // An empty pattern would match at every position without advancing, and the loop would never
    // end.
    if (what.empty() || what == with)
        return;
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (std::string_view(text).substr(at, what.size()) == what) {
            out.append(with);
            at += what.size();
        } else {
            out.push_back(text[at++]);
        }
    }
    text = std::move(out);
}

std::string Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

EInputReading EInputLine::Read(std::string_view text, const EList& list, const EToolSet* tools)
{
    EInputReading reading;
    EScriptError error;
    reading.read = ReadStepLine(text, list, Names(list), reading.command, error, tools);
    if (!reading.read) {
        reading.column = error.column;
        reading.error = FillText(CoreText(kContext, QT_TRANSLATE_NOOP("Input", "Column %1: %2")),
                                 std::to_string(error.column), error.message);
    }
    return reading;
}

std::function<bool(EList&)> EInputLine::PreviewOperation(const EInputReading& reading)
{
    const bool preview = reading.IsStep();
    // An operation is due only to show a step or to remove one shown before. After a step, the
    // first line that is not a step yields one clearing operation, and further such lines yield an
    // empty function.
    if (!preview && !m_previewing)
        return {};
    m_previewing = preview;
    // Copied so that the operation can run after the reading is gone.
    const EStepCommand command = reading.command;
    return [preview, command](EList& l) {
        return preview ? l.Pending().Set(command.a, command.b, command.code) : l.Pending().Clear();
    };
}

bool EInputLine::Construct(EList& list, const EInputReading& reading)
{
    return reading.read && ApplyStepCommand(list, reading.command);
}

std::string EInputLine::Entered(std::string_view text, const EList& list)
{
    const std::string entry(text);
    // A line entered again moves to the end instead of appearing twice.
    std::erase(m_history, entry);
    m_history.push_back(entry);
    if (m_history.size() > kHistoryLength)
        m_history.erase(m_history.begin(), m_history.end() - kHistoryLength);
    // A position equal to the history's size stands for the line being typed, not for an entry.
    m_nShown = m_history.size();
    m_typing.clear();
    m_previewing = false;
    // The last step is taken to be the one this line made, so this must be called after Construct
    // has succeeded.
    const int32_t n = list.stepCount();
    return FillText(CoreText(kContext, QT_TRANSLATE_NOOP("Input", "Made %1: %2")), ToDisplayUtf8(list.Label(n).View()),
                    ToDisplayUtf8(list.Describe(n).View()));
}

std::string EInputLine::CannotText()
{
    return CoreText(kContext, QT_TRANSLATE_NOOP("Input", "The step cannot be made"));
}

std::optional<std::string> EInputLine::Recall(int direction, std::string_view typing)
{
    // With 3 entries the position runs from 0 to 3. From 3, direction -1 goes to 2, the newest
    // entry, and +1 returns to 3 and the unfinished line; a further +1 gives nothing and changes
    // nothing.
    m_nShown = std::min(m_nShown, m_history.size());
    const auto to = static_cast<std::ptrdiff_t>(m_nShown) + direction;
    if (to < 0 || to > static_cast<std::ptrdiff_t>(m_history.size()))
        return std::nullopt;
    // Saved only on leaving the typed line; later calls pass a recalled entry, which would
    // overwrite it.
    if (m_nShown == m_history.size())
        m_typing = std::string(typing);
    m_nShown = static_cast<std::size_t>(to);
    return m_nShown == m_history.size() ? m_typing : m_history[m_nShown];
}

ECompletion EInputLine::CompleteAt(std::string_view text, int32_t cursor, const EList& list, const EToolSet* tools)
{
    ECompletion completion;
    const std::vector<std::string_view> chars = Characters(text);
    // The cursor counts characters; a negative one becomes 0 and one past the end becomes the end.
    const auto end =
        static_cast<int32_t>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(cursor, 0)), 0, chars.size()));
    int32_t from = end;
    while (from > 0 && !EndsWord(chars[static_cast<std::size_t>(from - 1)]))
        --from;
    completion.from = from;
    for (int32_t i = from; i < end; ++i)
        completion.word += chars[static_cast<std::size_t>(i)];
    completion.common = completion.word;
    // Nothing is offered for an empty word or a number, and common stays the word itself, so
    // inserting it changes nothing.
    if (completion.word.empty() || IsDigit(completion.word.front()))
        return completion;
    const std::vector<std::string>& words = Words(list, tools);
    // The words are sorted: those that begin with the word follow each other.
    for (auto it = std::lower_bound(words.begin(), words.end(), completion.word);
         it != words.end() && it->starts_with(completion.word); ++it)
        completion.words.push_back(*it);
    if (completion.words.empty())
        return completion;
    // As far as every completion agrees, character by character.
    std::vector<std::string_view> common = Characters(completion.words.front());
    // "pAB" and "pAC" leave "pA". Whole characters are compared because "é" and "è" share their
    // first byte, and a comparison by bytes could leave half a character.
    for (const std::string& other : completion.words) {
        const std::vector<std::string_view> theirs = Characters(other);
        std::size_t same = 0;
        while (same < common.size() && same < theirs.size() && common[same] == theirs[same])
            ++same;
        common.resize(same);
    }
    completion.common.clear();
    for (const std::string_view c : common)
        completion.common += c;
    return completion;
}

const std::vector<std::string>& EInputLine::Words(const EList& list, const EToolSet* tools)
{
    // The tools' words are built on every call, as they are part of the cache's key along with the
    // list and its revision.
    std::vector<std::string> toolWords;
    if (tools) {
        for (const ETool* tool : tools->All())
            toolWords.push_back(tool->name + "(");
    }
    // Tools are few and may come and go at any time; the steps' names are
    // gathered again only when the steps changed.
    if (m_pWordsList == &list && m_nWordsRevision == list.Revision() && toolWords == m_wordsTools)
        return m_words;
    const EStepNames& names = Names(list);
    m_words = toolWords;
    for (const EOperation& op : ScriptOperations())
        m_words.push_back(std::string(op.name) + "(");
    for (const std::string& name : names.Meaningful())
        m_words.push_back(name);
    // The order serves both unique, which drops only neighbouring duplicates, and the binary
    // search in CompleteAt.
    std::sort(m_words.begin(), m_words.end());
    m_words.erase(std::unique(m_words.begin(), m_words.end()), m_words.end());
    m_wordsTools = std::move(toolWords);
    m_pWordsList = &list;
    m_nWordsRevision = list.Revision();
    return m_words;
}

void EInputLine::Forget()
{
    // A new list could lie at the old address with the same revision; a null pointer matches no
    // list, so the next use gathers afresh. The typed history is kept.
    m_pWordsList = nullptr;
    m_nWordsRevision = UINT64_MAX;
    m_pNamesList = nullptr;
    m_nNamesRevision = UINT64_MAX;
    m_previewing = false;
}

const EStepNames& EInputLine::Names(const EList& list)
{
    if (m_pNamesList != &list || m_nNamesRevision != list.Revision()) {
        m_names = EStepNames(list);
        m_pNamesList = &list;
        m_nNamesRevision = list.Revision();
    }
    return m_names;
}

bool ReadTypedNumber(std::string_view text, const ENumberFormat& format, double* value)
{
    // Spelt out in C's terms first: one decimal point, a plain minus.
    std::string plain = Trimmed(text);
    // A comma is always taken as a decimal point, never as a thousands separator: "1,5" reads as
    // 1.5, while "1,234.5" ends up with two points and is refused.
    ReplaceAll(plain, format.minus, "-");
    ReplaceAll(plain, format.plus, "+");
    ReplaceAll(plain, format.decimal, ".");
    ReplaceAll(plain, ",", ".");
    ReplaceAll(plain, format.exponent, "e");
    std::replace(plain.begin(), plain.end(), 'E', 'e');
    // sign? digits [. digits] [e sign? digits], with a digit before the exponent
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < plain.size() && IsDigit(plain[at]))
            ++at;
        return at - start;
    };
    if (at < plain.size() && (plain[at] == '-' || plain[at] == '+'))
        ++at;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass and "." alone
    // does not.
    std::size_t mantissa = digits();
    if (at < plain.size() && plain[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < plain.size() && plain[at] == 'e') {
        ++at;
        if (at < plain.size() && (plain[at] == '-' || plain[at] == '+'))
            ++at;
        if (digits() == 0)
            return false;
    }
    // Whatever is left over refuses the whole text, as in "1.5x" or "1 2".
    if (at != plain.size())
        return false;
    // Read in the classic locale whatever the process's own is.
    std::istringstream in(plain);
    in.imbue(std::locale::classic());
    double read = 0;
    in >> read;
    // The spelling can be right and the number still too large, as with "1e999"; the caller's
    // value is then left untouched.
    if (in.fail() || !std::isfinite(read))
        return false;
    *value = read;
    return true;
}

std::string TypedNumberText(double value, const ENumberFormat& format)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    std::string text(buffer);
    // snprintf follows the process's locale: whatever it put is a point.
    ReplaceAll(text, ",", ".");
    std::string shown;
    // One pass maps each character once, so a sign or exponent text just inserted is not itself
    // replaced.
    for (const char c : text) {
        if (c == '.')
            shown += format.decimal;
        else if (c == '-')
            shown += format.minus;
        else if (c == '+')
            shown += format.plus;
        else if (c == 'e')
            shown += format.exponent;
        else
            shown += c;
    }
    return shown;
}

bool TypedNumberValue(std::string_view text, double start, const ENumberFormat& format, double* value)
{
    // The text shows only seven significant digits. A third appears as 0.3333333, and an unedited
    // field must give back the exact start, not the rounded number.
    if (text == TypedNumberText(start, format)) {
        *value = start;
        return true;
    }
    return ReadTypedNumber(text, format, value);
}

std::string TypedNumbersRefusalText()
{
    return CoreText(kContext, QT_TRANSLATE_NOOP("Input", "Type a number for x and for y."));
}
