// The input bar and Place Point for the page: the session's calls, answered
// as JSON, and noted in the journal as what they did.
#include <nlohmann/json.hpp>

#include "Session.h"

using nlohmann::json;

namespace {

// Indent -1 keeps the answer on one line and non-ASCII letters stay as they are. Invalid UTF-8 is
// replaced with U+FFFD, where the default handler would throw.
std::string Dump(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The text as one line, as the journal keeps it: a field holds no line
// breaks, and a break pasted in is read as a blank.
std::string OneLine(std::string text)
{
    // Each break becomes one blank, so "a\r\nb" turns into "a", two blanks and "b": the length
    // stays the same, and so do the positions of the characters after it.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// An empty argument keeps ENumberFormat's own default for that field.
ENumberFormat FormatOf(const std::string& decimal, const std::string& minus)
{
    ENumberFormat format;
    if (!decimal.empty())
        format.decimal = decimal;
    if (!minus.empty())
        format.minus = minus;
    return format;
}

}  // namespace

std::string Session::TypeLine(const std::string& typed)
{
    const std::string text = OneLine(typed);
    Take(m_session.TypeLine(text));
    // Typing that leaves the choice alone adds no journal line. Take must run first, since it
    // stores the report read here.
    if (m_change.choiceChanged)
        Note("P " + text);
    const EInputReading& reading = m_session.InputReading();
    return Dump({{"read", reading.read}, {"column", reading.column}, {"error", reading.error}});
}

std::string Session::EnterLine(const std::string& typed)
{
    const std::string text = OneLine(typed);
    const bool made = Take(m_session.EnterLine(text));
    if (made)
        Note("L " + text);
    // The column counts only for a refused line; a finished one answers 0 and an empty "refused".
    return Dump({{"done", made},
                 {"refused", made ? std::string() : m_change.refused},
                 {"column", made ? 0 : m_session.InputReading().column},
                 {"message", made ? m_session.InputMessage() : std::string()}});
}

std::string Session::CompleteLine(const std::string& text, int32_t cursor)
{
    const ECompletion completion = m_session.CompleteLine(text, cursor);
    return Dump({{"from", completion.from},
                 {"word", completion.word},
                 {"words", completion.words},
                 {"common", completion.common},
                 {"offered", completion.Offered()}});
}

std::string Session::RecallLine(int32_t direction, const std::string& typing)
{
    // Any negative direction counts as up; zero and above count as down.
    const std::optional<std::string> text = m_session.RecallLine(direction < 0 ? -1 : +1, typing);
    // The bare null means no entry, which the page can tell from an entry that is the empty string
    // "".
    return text ? Dump(*text) : "null";
}

std::string Session::PlaceFields(int32_t n, const std::string& decimal, const std::string& minus) const
{
    // This check must come before the point is dereferenced below.
    if (!List().IsGivenPoint(n))
        return "null";
    const ENumberFormat format = FormatOf(decimal, minus);
    const EPoint at = *List().StepPtr(n)->object.point;
    return Dump({{"label", ToDisplayUtf8(List().Label(n).View())},
                 {"x", TypedNumberText(at.x.Value(), format)},
                 {"y", TypedNumberText(at.y.Value(), format)}});
}

std::string Session::PlacePoint(int32_t n, const std::string& x, const std::string& y, const std::string& decimal,
                                const std::string& minus)
{
    const bool moved = Take(m_session.PlacePoint(n, x, y, FormatOf(decimal, minus)));
    // The typed texts and their number format are not handed on to the journal.
    if (moved)
        NoteMove();
    return Dump({{"done", moved}, {"refused", m_change.refused}});
}

bool Session::ReplayLine(const std::string& op)
{
    // Drops the two-character prefix, so "L abc" leaves "abc"; op needs at least two characters,
    // or substr throws.
    const std::string text = op.substr(2);
    if (op.starts_with("L "))
        return json::parse(EnterLine(text)).value("done", false);
    if (op.starts_with("P ")) {
        TypeLine(text);
        // The same condition under which TypeLine noted the line, so a replay that leaves the
        // choice unchanged counts as failed.
        return m_change.choiceChanged;
    }
    return false;
}
