// The step texts as a language: reading and writing scripts.
#include "EScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The codes of Point, Line and Circ are copied unchanged into EStepCommand::code and from there
// reach Derive and AddStep. Those of Give and On only select a branch in ReadStepLine.
constexpr EOperation kOperations[] = {
    {"Give", kVoid}, {"Point", kPoint}, {"Line", kLine}, {"Circ", kCirc}, {"On", kOnOperation},
};

// A name can be written back only when it holds no control character: the
// reader splits lines at line breaks and reads tabs as spaces.
bool Readable(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Compared as unsigned: where char is signed, the bytes of a UTF-8 sequence are negative
        // and would count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// A name the reader takes as an operation's: letters, then letters and
// digits, as Reader::Word reads them.
bool IsOperationWord(std::string_view name)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.empty() || !letter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// Columns count characters (UTF-8 sequences), not bytes.
int32_t ColumnOf(std::string_view line, std::size_t pos)
{
    int32_t column = 1;
    // Counts each byte that doesn't continue a sequence. For a two-byte letter followed by a
    // comma, the comma's byte position 2 gives column 2. A position past the end stops at the
    // line's length.
    for (std::size_t i = 0; i < pos && i < line.size(); ++i)
        column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    return column;
}

// A cursor over one line.
class Reader {
public:
    // Keeps a view of the line and a reference to the error, so both must outlive the reader.
    Reader(std::string_view line, EScriptError& error) : m_line(line), m_error(error) {}

    bool AtEnd() const { return m_pos >= m_line.size(); }
    // At the end this gives '\0', so callers can compare with a digit, bracket or '#' without
    // testing the bounds first.
    char Peek() const { return AtEnd() ? '\0' : m_line[m_pos]; }
    std::size_t Pos() const { return m_pos; }
    std::string_view Rest() const { return m_line.substr(std::min(m_pos, m_line.size())); }
    void Advance(std::size_t n) { m_pos += n; }

    void SkipSpaces()
    {
        while (!AtEnd() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t'))
            ++m_pos;
    }
    // The rest is blank or a comment.
    bool AtLineEnd()
    {
        SkipSpaces();
        return AtEnd() || Peek() == '#';
    }
    bool Take(char c)
    {
        // Spaces are skipped even when the character isn't found, so a caller that then reports
        // in.Pos() points at the offending character and not at the blank before it.
        SkipSpaces();
        if (Peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    // Letters, then letters and digits ("Circle3").
    std::string_view Word()
    {
        // Returns an empty view and stays in place when no letter is here. ReadStepLine relies on
        // this to tell a missing operation or mark from a wrong one.
        const std::size_t from = m_pos;
        while (!AtEnd() && (IsLetter(m_line[m_pos]) || (m_pos > from && IsDigit(m_line[m_pos]))))
            ++m_pos;
        return m_line.substr(from, m_pos - from);
    }
    // Decimal digits; false (with an error) when there are more than a step
    // number can have.
    bool Number(int32_t& value)
    {
        const std::size_t from = m_pos;
        value = 0;
        while (!AtEnd() && IsDigit(m_line[m_pos])) {
            // Nine digits at most: 999999999 fits in int32_t, so the multiplication below can't
            // overflow. Leading zeros count as digits too. With no digit at all the value is 0 and
            // the result true, so callers test IsDigit first.
            if (m_pos - from >= 9)
                return Fail(from, "the number " + std::string(Clip(m_line.substr(from))) + " is too large");
            value = value * 10 + (m_line[m_pos] - '0');
            ++m_pos;
        }
        return true;
    }

    // Returns false so that a caller can report and leave in one statement. Only column and
    // message are set; the line number is filled in by ReadScript.
    bool Fail(std::size_t pos, std::string message)
    {
        m_error.column = ColumnOf(m_line, pos);
        m_error.message = std::move(message);
        return false;
    }
    // A piece of the line for a message: up to a separator, and not long.
    static std::string_view Clip(std::string_view text)
    {
        // Without a separator the search gives npos, which the minimum turns into 24; substr then
        // shortens that to what is left of the text.
        const std::size_t end = std::min(text.find_first_of(",) \t#"), std::size_t{24});
        return text.substr(0, end == std::string_view::npos ? text.size() : end);
    }

private:
    std::string_view m_line;
    std::size_t m_pos = 0;
    EScriptError& m_error;
};

// One parent, ended by `delimiter`: a step number, or the longest name of an
// earlier step that the delimiter follows.
bool ReadParent(Reader& in, const EList& list, const EStepNames& names, char delimiter, int32_t& step)
{
    in.SkipSpaces();
    const std::size_t at = in.Pos();
    const std::string_view rest = in.Rest();
    // A leading digit is read as a step number, without looking at the names.
    if (Reader::IsDigit(in.Peek())) {
        if (!in.Number(step))
            return false;
        // Only steps already in the list can be parents, so a step can't refer to itself or to a
        // later one.
        if (step < 1 || step > list.stepCount())
            return in.Fail(at, "step " + std::to_string(step) + " is not a step yet");
        return true;
    }
    // Letters may be any character, the delimiter too, so a name is known by
    // what follows it; failing that, the longest name there is taken and
    // what follows is told wrong. A name that means no step although steps
    // have it (EStepNames) is refused with the reason.
    std::size_t longest = 0;
    int32_t longestStep = 0;
    std::size_t refusedLength = 0;
    // Lengths are tried from long to short, so the first name found is the longest. Starting at
    // Longest() bounds the work by the longest known name rather than by the line.
    for (std::size_t len = std::min(names.Longest(), rest.size()); len > 0; --len) {
        const std::string_view name = rest.substr(0, len);
        bool refused = false;
        const int32_t found = names.Find(name, &refused);
        if (found == 0 && !refused)
            continue;
        std::size_t after = len;
        while (after < rest.size() && (rest[after] == ' ' || rest[after] == '\t'))
            ++after;
        const bool delimited = after < rest.size() && rest[after] == delimiter;
        if (refused) {
            // Remembers the longest refused name, unless a shorter one stands right before the
            // delimiter: that one is surely what was written, so it replaces the other and ends
            // the search.
            if (refusedLength == 0 || delimited)
                refusedLength = len;
            if (!delimited)
                continue;
            // Forgets any longer name found without its delimiter, so the test after the loop
            // reports the refusal instead of accepting that name.
            longest = 0;
            break;
        }
        if (longest == 0) {
            longest = len;
            longestStep = found;
        }
        if (delimited) {
            in.Advance(len);
            step = found;
            return true;
        }
    }
    if (refusedLength > 0 && (longest == 0 || refusedLength >= longest))
        return in.Fail(at, names.Refusal(rest.substr(0, refusedLength)));
    // No name was followed by the delimiter. The step is still accepted here, and the caller's
    // Take then fails just behind the name: "Line(pA;pB)" is told that ',' is expected, not that
    // pA is unknown.
    if (longest > 0) {
        in.Advance(longest);
        step = longestStep;
        return true;
    }
    const std::string_view token = Reader::Clip(rest);
    // Empty when the text starts with a separator, as in "Line(,pB)", or when nothing is left.
    if (token.empty())
        return in.Fail(at, std::string("a step's name or number expected"));
    return in.Fail(at, std::string(token) + " is not a step yet");
}

// std::from_chars of a double. Emscripten's libc++ has none for floating
// point: there the same digits are read with strtod, which is exact too and
// never sees a locale but "C" (the '+' and hexadecimal forms from_chars
// refuses are refused before).
std::from_chars_result ReadDouble(const char* first, const char* last, double& value)
{
#if defined(__EMSCRIPTEN__)
    const char* digits = first;
    // strchr also finds the string's own terminator, so a zero byte in the input needs the
    // separate test to end the digits.
    while (digits != last && std::strchr("0123456789.eE+-", *digits) != nullptr && *digits != '\0')
        ++digits;
    // strtod needs a terminated string, which a view into the line isn't, so the characters are
    // copied first.
    const std::string text(first, digits);
    if (text.empty() || text[0] == '+')
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    // strtod stopped inside the copy; its offset is carried over to the caller's range, where the
    // reader goes on.
    return {first + (end - text.c_str()), std::errc()};
#else
    return std::from_chars(first, last, value);
#endif
}

bool ReadCoordinate(Reader& in, double& value)
{
    in.SkipSpaces();
    const std::string_view rest = in.Rest();
    const auto [end, ec] = ReadDouble(rest.data(), rest.data() + rest.size(), value);
    // from_chars accepts "inf" and "nan" as numbers, so a successful read doesn't yet mean a
    // finite value.
    if (ec != std::errc() || !std::isfinite(value))
        return in.Fail(in.Pos(), "a finite number expected");
    in.Advance(static_cast<std::size_t>(end - rest.data()));
    return true;
}

// Why a + b with this code cannot be made, once both are steps.
std::string CannotMake(const EList& list, const char* operation, int32_t a, int32_t b, int32_t code)
{
    // Finds the reason by elimination and so relies on Derive having failed already. Kinds that
    // don't fit the operation are named first; only when they fit is the position of the two steps
    // given as the cause.
    const auto curve = [&](int32_t n) { return list.KindOf(n) == kLine || list.KindOf(n) == kCirc; };
    const std::string names = StepName(list, a) + " and " + StepName(list, b);
    if (code == kPoint)
        return curve(a) && curve(b) ? names + " do not cross" : std::string(operation) + " needs two lines or circles";
    if (list.KindOf(a) != kPoint || list.KindOf(b) != kPoint)
        return std::string(operation) + " needs two points";
    return names + " are at the same place";
}

}  // namespace

std::string EScriptError::Text() const
{
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

std::span<const EOperation> ScriptOperations()
{
    return kOperations;
}

std::string StepName(const EList& list, int32_t n)
{
    return ToDisplayUtf8(list.Label(n).View());
}

EStepNames::EStepNames(const EList& list)
{
    m_steps.reserve(static_cast<std::size_t>(list.stepCount()));
    // Ascending order matters: Add overwrites the earlier entry, so the highest step number of a
    // name remains.
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        Add(list, n);
}

void EStepNames::Add(const EList& list, int32_t n)
{
    std::string name = StepName(list, n);
    // The length has to be taken before the name is moved into the map below. It is in bytes, like
    // the lengths ReadParent tries.
    m_longest = std::max(m_longest, name.size());
    const EItem* s = list.StepPtr(n);
    Steps& steps = m_steps[std::move(name)];
    // Hidden steps are split by whether they belong to a group, since only those outside one can
    // be meant by name. A visible step of a group, such as a tool's output, counts as an ordinary
    // visible step.
    if (s && s->hidden && s->group) {
        steps.inside = n;
    } else if (s && s->hidden) {
        steps.hidden = n;
        ++steps.hiddenCount;
    } else {
        steps.visible = n;
    }
}

const EStepNames::Steps* EStepNames::Lookup(std::string_view name) const
{
    const auto it = m_steps.find(std::string(name));
    return it == m_steps.end() ? nullptr : &it->second;
}

int32_t EStepNames::Find(std::string_view name, bool* refused) const
{
    const Steps* steps = Lookup(name);
    const int32_t meant = steps ? steps->Meant() : 0;
    // With two hidden steps named cAB and no visible one, Meant() is 0 although the entry exists:
    // the result is 0 and refused is true. For a name no step has, both say no.
    if (refused)
        *refused = steps && meant == 0;
    return meant;
}

std::string EStepNames::Refusal(std::string_view name) const
{
    const Steps* steps = Lookup(name);
    if (!steps || steps->Meant() != 0)
        return std::string();
    if (steps->hiddenCount > 1)
        return std::string(name) + " names " + std::to_string(steps->hiddenCount) +
               " hidden steps (the latest is step " + std::to_string(steps->hidden) + "): name one by its number";
    // Here Meant() is 0 and hiddenCount is not above 1. A count of 1 would have given a meaning,
    // so it is 0 and only steps inside a tool's use have the name.
    return std::string(name) + " is hidden inside a tool's use (step " + std::to_string(steps->inside) +
           "): name it by its number";
}

std::vector<std::string> EStepNames::Meaningful() const
{
    std::vector<std::string> names;
    // The names come in the map's unspecified order; a caller that shows them in order must sort
    // them.
    for (const auto& [name, steps] : m_steps)
        if (steps.Meant() != 0)
            names.push_back(name);
    return names;
}

bool ReadStepLine(std::string_view line, const EList& list, const EStepNames& names, EStepCommand& out,
                  EScriptError& error, const EToolSet* tools)
{
    // Both results are cleared first, so nothing of an earlier line remains. A blank or comment
    // line then returns true with Kind::Nothing.
    out = EStepCommand();
    error = EScriptError();
    Reader in(line, error);
    if (line.size() > kMaxScriptLineBytes)
        return in.Fail(kMaxScriptLineBytes,
                       "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
    if (in.AtLineEnd())
        return true;

    // An optional step number, "3)".
    if (Reader::IsDigit(in.Peek())) {
        const std::size_t at = in.Pos();
        int32_t number = 0;
        if (!in.Number(number))
            return false;
        if (!in.Take(')'))
            return in.Fail(in.Pos(), "')' expected after the step number");
        // The number is only a check, as steps are numbered by their place. With two steps in the
        // list "3)" passes, while "4)" fails with "this is step 3, not 4".
        if (number != list.stepCount() + 1)
            return in.Fail(at,
                           "this is step " + std::to_string(list.stepCount() + 1) + ", not " + std::to_string(number));
    }

    in.SkipSpaces();
    const std::size_t opAt = in.Pos();
    const std::string_view word = in.Word();
    const auto op = std::find_if(std::begin(kOperations), std::end(kOperations),
                                 [&](const EOperation& o) { return word == o.name; });
    if (word.empty())
        return in.Fail(opAt, "an operation such as Line(pA,pB) expected");
    // Tools are looked up only for words that aren't built in, so a tool named Line would not be
    // reached from a script.
    const ETool* tool = op == std::end(kOperations) && tools ? tools->Find(word) : nullptr;
    if (op == std::end(kOperations) && !tool)
        return in.Fail(opAt, "unknown operation " + std::string(word));
    if (!in.Take('('))
        return in.Fail(in.Pos(), "'(' expected after " + std::string(word));

    if (tool) {
        const std::size_t count = tool->inputs.size();
        out.inputs.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0 && !in.Take(','))
                return in.Fail(in.Pos(), tool->name + " takes " + std::to_string(count) + " inputs: ',' expected");
            // The last input is ended by ')' and the others by ','. ReadParent needs the right one
            // to tell where a name stops.
            if (!ReadParent(in, list, names, i + 1 < count ? ',' : ')', out.inputs[i]))
                return false;
        }
        out.kind = EStepCommand::Kind::Tool;
        out.tool = tool;
    } else if (op->code == kVoid) {
        double x = 0.0;
        double y = 0.0;
        if (!ReadCoordinate(in, x))
            return false;
        if (!in.Take(','))
            return in.Fail(in.Pos(), "',' expected");
        if (!ReadCoordinate(in, y))
            return false;
        out.kind = EStepCommand::Kind::Given;
        out.given = EPoint(x, y);
    } else if (op->code == kOnOperation) {
        if (!ReadParent(in, list, names, ',', out.a))
            return false;
        if (!in.Take(','))
            return in.Fail(in.Pos(), "',' expected");
        const std::size_t alongAt = in.Pos();
        if (!ReadCoordinate(in, out.along))
            return false;
        if (!IsAllowedAlong(out.along))
            return in.Fail(alongAt, std::string("the parameter must lie within ") +
                                        EString::Format("%g", kMaxAlong).Text() + " of 0");
        out.kind = EStepCommand::Kind::On;
    } else {
        if (!ReadParent(in, list, names, ',', out.a))
            return false;
        if (!in.Take(','))
            return in.Fail(in.Pos(), "',' expected");
        if (!ReadParent(in, list, names, ')', out.b))
            return false;
        out.kind = EStepCommand::Kind::Step;
        out.code = op->code;
    }
    if (!in.Take(')'))
        return in.Fail(in.Pos(), "')' expected");

    in.SkipSpaces();
    const std::size_t markAt = in.Pos();
    const std::string_view mark = in.Word();
    // The mark is refused for tools because ApplyStepCommand hides only the last step of the list,
    // which for a tool would be just one of several.
    if (mark == "hidden" && tool)
        return in.Fail(markAt, "a tool's use cannot be hidden, only its steps");
    if (mark == "hidden")
        out.hidden = true;
    else if (!mark.empty())
        return in.Fail(markAt, "unexpected " + std::string(mark) + " after the step");
    if (!in.AtLineEnd())
        return in.Fail(in.Pos(), "unexpected " + std::string(Reader::Clip(in.Rest())) + " after the step");

    // Whether the step can be made is tested only after the whole line has been read, so errors of
    // form are told first. These failures point at the operation, since no single character is to
    // blame.
    if (tool) {
        std::string why;
        if (!CanApplyTool(list, *tool, out.inputs, &why))
            return in.Fail(opAt, why);
    } else if (out.kind == EStepCommand::Kind::On) {
        const int32_t kind = list.KindOf(out.a);
        EObject probe;
        // Tested before deriving, so that a point gets this message and not the one about numbers.
        // The step pointer used next is valid because ReadParent accepts only numbers from 1 to
        // stepCount().
        if (kind != kLine && kind != kCirc)
            return in.Fail(opAt, "On needs a line or a circle");
        if (!DeriveStep({kPoint, out.a, 0, kLowerFirst, out.along}, list.StepPtr(out.a)->object, EObject(), probe))
            return in.Fail(opAt, "the point on " + StepName(list, out.a) + " lies beyond the numbers");
    } else if (out.kind == EStepCommand::Kind::Step) {
        EObject probe;
        // A trial run into an object that is thrown away: it shows that the pair combines and
        // leaves the list as it was.
        if (!list.Derive(out.a, out.b, out.code, probe))
            return in.Fail(opAt, CannotMake(list, op->name, out.a, out.b, out.code));
    }
    return true;
}

bool ApplyStepCommand(EList& list, const EStepCommand& command)
{
    bool made = false;
    if (command.kind == EStepCommand::Kind::Given)
        made = list.AddGiven(EObject(command.given));
    else if (command.kind == EStepCommand::Kind::Step)
        made = list.AddStep(command.a, command.b, command.code);
    else if (command.kind == EStepCommand::Kind::On)
        made = list.AddOn(command.a, command.along);
    else if (command.kind == EStepCommand::Kind::Tool && command.tool)
        made = ApplyTool(list, *command.tool, command.inputs).ok;
    // The new step is the last one, so its number is stepCount(). This must follow a successful
    // addition; otherwise an earlier step would be hidden.
    if (made && command.hidden)
        list.SetHidden(list.stepCount(), true);
    return made;
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// Builds into a list of its own and moves it into the result only at the end. Each early return
// therefore leaves result.list null and gives the caller no half-read construction.
EScriptResult ReadScript(std::string_view text, const EToolSet* tools)
{
    EScriptResult result;
    text = WithoutByteOrderMark(text);
    if (text.size() > kMaxScriptBytes) {
        result.error.message = "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
        return result;
    }
    auto list = std::make_unique<EList>();
    EStepNames names;
    int32_t lineNo = 0;
    // The bound includes text.size(), so an empty text still runs once, and "a\n" gives a second,
    // empty line. After the last line from is size + 1, which ends the loop.
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(from, end - from);
        // Drops the carriage return of a CRLF line end, which would otherwise be reported as
        // unexpected text after the step.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        from = end + 1;
        ++lineNo;

        EStepCommand command;
        if (!ReadStepLine(line, *list, names, command, result.error, tools)) {
            // A script that constructs before it gives a point starts from
            // the two given points of a new construction. When the line
            // fails there too, the error that read further is the one told.
            if (list->stepCount() > 0) {
                result.error.line = lineNo;
                return result;
            }
            // Copied because the second ReadStepLine clears result.error.
            const EScriptError first = result.error;
            list->Seed();
            // Seed adds steps that names hasn't seen, so the index is rebuilt before the retry.
            // The retry also sees the new step count: a script opening with "3) Circ(pA,pB)" fails
            // against the empty list, then passes after the two seeded points.
            names = EStepNames(*list);
            if (!ReadStepLine(line, *list, names, command, result.error, tools)) {
                // On equal columns the error of the second try is kept, the one made with A and B
                // present.
                if (first.column > result.error.column)
                    result.error = first;
                result.error.line = lineNo;
                return result;
            }
        }
        if (command.kind == EStepCommand::Kind::Nothing)
            continue;
        const int32_t adds = command.tool ? static_cast<int32_t>(command.tool->steps.size()) : 1;
        // Checked before applying, so a tool's use is taken whole or refused whole. With a tool of
        // 5 steps the list may hold at most 199995 steps beforehand.
        if (list->stepCount() > kMaxScriptSteps - adds) {
            result.error = {lineNo, 1, "more than " + std::to_string(kMaxScriptSteps) + " steps"};
            return result;
        }
        const int32_t before = list->stepCount();
        ApplyStepCommand(*list, command);
        // Registers whatever was added, be it one step or a tool's whole group, so the next line
        // can name it without the index being rebuilt.
        for (int32_t n = before + 1; n <= list->stepCount(); ++n)
            names.Add(*list, n);
    }
    result.list = std::move(list);
    return result;
}

namespace {

// A parent as a script names it: its name where that means it and reads
// back, its number otherwise.
std::string ParentText(const EList& list, int32_t p, const EStepNames& names)
{
    std::string name = StepName(list, p);
    // names holds just the steps the reader will know at this point. If visible steps 3 and 5
    // share a name, it means 5, so parent 3 is written as "3".
    return Readable(name) && names.Find(name) == p ? name : std::to_string(p);
}

// " 3) " and the line's text, with its comment.
void AppendLine(std::string& out, int32_t n, const std::string& text, const std::string& comment)
{
    // One-digit numbers get a leading space, so " 3)" and "12)" line up. A comment with a control
    // character is left out, since a line break in it would start a new script line.
    out += (n < 10 ? " " : "") + std::to_string(n) + ") " + text;
    if (!comment.empty() && Readable(comment))
        out += "  # " + comment;
    out += '\n';
}

}  // namespace

std::string StepText(const EList& list, int32_t n, const EStepNames& names)
{
    const EItem* s = list.StepPtr(n);
    if (!s)
        return std::string();
    std::string text;
    if (s->IsPointOn()) {
        char buffer[40];
        // 17 significant digits bring a double back exactly, unlike the panel's "%g". Such a
        // number takes at most 24 characters, as with a sign and a three-digit exponent, so this
        // buffer and the larger one for Give hold their texts.
        std::snprintf(buffer, sizeof buffer, "%.17g", s->along);
        text = "On(" + ParentText(list, s->parentA, names) + "," + buffer + ")";
    } else if (s->parentA == 0 || s->parentB == 0) {
        const EPoint p = s->object.point ? *s->object.point : EPoint();
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "Give(%.17g,%.17g)", p.x.Value(), p.y.Value());
        text = buffer;
    } else {
        text = std::string(KindWord(s->kind)) + "(" + ParentText(list, s->parentA, names) + "," +
               ParentText(list, s->parentB, names) + ")";
    }
    if (s->hidden)
        text += " hidden";
    return text;
}

std::string WriteScript(const EList& list, const EToolSet* tools)
{
    std::string out;
    EStepNames names;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        // Looked up only at a group's first step. The members of a group that isn't written as a
        // use fall through to plain lines one by one.
        const ETool* tool = s.group && s.groupIndex == 0 && tools ? tools->Find(s.group->tool) : nullptr;
        // A use of a tool not at hand is kept as a use too: whoever reads the
        // script needs the tool, and is told so, rather than getting its
        // steps flattened.
        const bool unknown = s.group && s.groupIndex == 0 && tools && !tool && IsOperationWord(s.group->tool);
        // A known tool isn't enough: a group that no longer matches what the tool makes is written
        // step by step, so that reading it back doesn't restore the tool's own result.
        if (unknown || (tool && GroupIsToolUse(list, n, *tool))) {
            std::string text = s.group->tool + "(";
            std::string made;
            for (std::size_t i = 0; i < s.group->inputs.size(); ++i)
                text += (i > 0 ? "," : "") + ParentText(list, s.group->inputs[i], names);
            // Outputs are stored as offsets from the group's first step, so with n = 3 an output
            // of 4 is step 7. Their names serve only as the line's comment.
            for (const int32_t output : s.group->outputs)
                made += (made.empty() ? "" : " ") + StepName(list, n + output);
            AppendLine(out, n, text + ")", made);
            // Moves n to the group's last step while registering the others. With n = 3 and size 5
            // it adds 3 to 6 and stops at 7, which the shared Add below registers before the loop
            // goes on to 8.
            for (const int32_t last = n + s.group->size - 1; n < last; ++n)
                names.Add(list, n);
        } else {
            AppendLine(out, n, StepText(list, n, names), StepName(list, n));
        }
        // Done after the line is written: the reader knows only earlier steps when it reads line
        // n, and a step's own name could otherwise take over the name of one of its parents.
        names.Add(list, n);
    }
    return out;
}
