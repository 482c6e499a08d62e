#include "StrictJson.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <type_traits>
#include <vector>

using nlohmann::json;

namespace {

struct Refusal {
    std::string message;
};

// A pointer into the text that remembers the last byte the parser read, so
// the reader can say where a key or a bracket it refuses stands (the SAX
// callbacks are given no position).
class Cursor {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Cursor(const char* at, const char** last) : m_at(at), m_last(last) {}
    reference operator*() const
    {
        *m_last = m_at;
        return *m_at;
    }
    Cursor& operator++()
    {
        ++m_at;
        return *this;
    }
    Cursor operator++(int)
    {
        Cursor before = *this;
        ++m_at;
        return before;
    }
    bool operator==(const Cursor& other) const { return m_at == other.m_at; }

private:
    const char* m_at;
    const char** m_last;
};

// Builds the document as json::parse does, with the refusals above.
class StrictReader {
public:
    StrictReader(json& result, std::string_view text, const char* const* last)
        : m_dom(result), m_text(text), m_last(last)
    {}

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(json::number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text)
    {
        return m_dom.number_float(value, text);
    }
    bool string(json::string_t& value) { return m_dom.string(value); }
    bool binary(json::binary_t& value) { return m_dom.binary(value); }
    bool start_object(std::size_t length)
    {
        Enter();
        m_keys.emplace_back();
        return m_dom.start_object(length);
    }
    bool key(json::string_t& key)
    {
        if (!m_keys.back().insert(key).second)
            throw Refusal{JsonPosition(m_text, KeyStart()) + "\"" + key + "\": the key is given twice"};
        return m_dom.key(key);
    }
    bool end_object()
    {
        m_keys.pop_back();
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t length)
    {
        Enter();
        return m_dom.start_array(length);
    }
    bool end_array()
    {
        --m_depth;
        return m_dom.end_array();
    }
    template <class Exception> bool parse_error(std::size_t position, const std::string& token, const Exception& error)
    {
        // A number beyond any double: `position` is just past it, and the
        // library's message has no place.
        if constexpr (std::is_same_v<Exception, json::out_of_range>)
            throw Refusal{JsonPosition(m_text, position + 1 - std::min(position, token.size())) +
                          "number out of range"};
        if constexpr (std::is_same_v<Exception, json::parse_error>) {
            // "[json.exception.parse_error.101] parse error at line 1,
            // column 2: syntax error ...": keep what follows the place,
            // which is counted here as everywhere else.
            std::string detail = error.what();
            const std::size_t colon = detail.find(": ", detail.find("parse error"));
            detail = colon == std::string::npos ? "not JSON" : detail.substr(colon + 2);
            throw Refusal{JsonPosition(m_text, std::min<std::size_t>(error.byte, m_text.size() + 1)) + detail};
        }
        return m_dom.parse_error(position, token, error);
    }

private:
    // The 1-based byte of the last one read.
    std::size_t LastByte() const { return static_cast<std::size_t>(*m_last - m_text.data()) + 1; }

    // The bracket just read opens one level more.
    void Enter()
    {
        if (++m_depth > kMaxJsonDepth)
            throw Refusal{JsonPosition(m_text, LastByte()) + "nested deeper than " + std::to_string(kMaxJsonDepth) +
                          " levels"};
    }

    // The 1-based byte of the opening quote of the key just read: the last
    // byte read is its closing quote, and a quote inside it has an odd run of
    // backslashes before it.
    std::size_t KeyStart() const
    {
        std::size_t i = LastByte() - 1;
        while (i > 0) {
            --i;
            if (m_text[i] != '"')
                continue;
            std::size_t slashes = 0;
            while (slashes < i && m_text[i - 1 - slashes] == '\\')
                ++slashes;
            if (slashes % 2 == 0)
                break;
        }
        return i + 1;
    }

    nlohmann::detail::json_sax_dom_parser<json> m_dom;
    std::string_view m_text;
    const char* const* m_last;
    std::size_t m_depth = 0;
    std::vector<std::set<std::string>> m_keys;
};

}  // namespace

std::string JsonPosition(std::string_view text, std::size_t byte)
{
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

EJsonRead ReadStrictJson(std::string_view text)
{
    EJsonRead read;
    // The parser takes a zero byte for the end of the input and says so,
    // which misleads about a binary file given in place of a text.
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        read.error = JsonPosition(text, zero + 1) + "a zero byte: not a text file";
        return read;
    }
    const char* last = text.data();
    try {
        StrictReader reader(read.value, text, &last);
        json::sax_parse(Cursor(text.data(), &last), Cursor(text.data() + text.size(), &last), &reader);
    } catch (const Refusal& refusal) {
        read.value = json();
        read.error = refusal.message;
    }
    return read;
}
