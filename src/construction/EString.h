#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>

// The program's own heap string: a zero-terminated single-byte buffer of
// exactly the text's length plus one, or none.
class EString {
public:
    EString() = default;
    explicit EString(const char* text);

    // printf-style: a counting pass sizes the buffer exactly, then the text is
    // formatted into it.
    [[gnu::format(printf, 1, 2)]] static EString Format(const char* format, ...);
    static EString FormatV(const char* format, va_list args);

    const char* Text() const { return m_text ? m_text.get() : ""; }
    bool IsNull() const { return !m_text; }
    std::size_t Length() const;

private:
    std::unique_ptr<char[]> m_text;
};
