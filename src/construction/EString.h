#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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

// The program's texts are single bytes, and point letters run through the
// whole byte range. People read them as the platform the program came from
// did, in its ANSI code page Windows-1252: 0x80-0x9F are printable there
// (0x80 the euro sign), where Latin-1 has control characters. The five codes
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as
// Latin-1. Returns the text as UTF-8, for every place a person reads a label:
// drawing, panel, status bar, undo texts, clipboard and the command line.
// Stored files hold no text and are not affected.
std::string ToDisplayUtf8(std::string_view text);
